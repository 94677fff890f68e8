/*
 * Runs one monkey over as many launches of the app as its playing time takes. Each launch gets a
 * fresh Session and host, while the Monkey lives outside the loop and carries its played time,
 * counts and random source across them. An app that quits leads to another round; a fault or the
 * end of the time leaves the loop, and the result becomes the exit code and the printed figures.
 */
#include "app/monkey_session.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "app/headless_host.h"
#include "app/log_history.h"
#include "app/options.h"
#include "app/session.h"
#include "core/app_services.h"

namespace {
constexpr int kTenMinutes = 600;  // samples, one a second
}  // namespace

MonkeySettings monkeySettingsFrom(const Options& options, std::uint64_t seed, const std::string& dataFolder)
{
    MonkeySettings settings;
    settings.seed = seed;
    settings.startWorld = options.monkeyWorld;
    settings.frameWallLimitSeconds = options.monkeyFrameLimit;
    settings.screenshotFolder = options.monkeyScreenshots.empty()
                                    ? (std::filesystem::path(dataFolder) / "monkey").string()
                                    : options.monkeyScreenshots;
    return settings;
}

// `options.monkeySeconds` must be set, since it is read without a check. `options` is a copy, so
// the changes made here stay in this run.
int playMonkey(Options options, LogHistory& log)
{
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    // The child's settings stay out of it: a folder of the run's own unless one is given.
    if (options.dataDir.empty()) {
        // The seed is in the folder's name, so a repeated seed finds its old folder; it is emptied
        // to start alike. A folder given by the caller is left as it is. This happens once, before
        // the first launch, so later launches find what earlier ones saved.
        options.dataDir = (std::filesystem::temp_directory_path() / ("orbilo-monkey-" + std::to_string(seed))).string();
        std::error_code ignored;
        std::filesystem::remove_all(options.dataDir, ignored);
    }
    if (options.drawEvery == 0) options.drawEvery = 10;  // drawing while things move, as the flow tests do
    std::printf("monkey: seed %llu, %.0f s of app time, data in %s\n", static_cast<unsigned long long>(seed),
                *options.monkeySeconds, options.dataDir.c_str());
    std::fflush(stdout);

    Monkey monkey(log, monkeySettingsFrom(options, seed, options.dataDir));
    const auto began = std::chrono::steady_clock::now();
    MonkeyEnd end;
    do {
        // Each launch starts from what a fresh process has; its random source follows from the seed.
        if (monkey.launches() > 0) ResetAppServices();
        // With seed 7 and two launches behind it, the next one runs on seed 9.
        options.seed = seed + std::uint64_t(monkey.launches());
        // Made inside the loop, so that the host and then the session are gone before the next
        // round resets the services.
        Session session(options);
        HeadlessHost host(session.runtime(), options);
        session.start();
        // Only the time still missing: of 600 s with 250 played, this launch gets 350.
        end = monkey.play(session.runtime(), host, *options.monkeySeconds - monkey.appSeconds());
        if (end.why == MonkeyEnd::Why::AppQuit) {
            std::printf("monkey: the app closed at %.1f s of app time; it opens again\n", monkey.appSeconds());
            std::fflush(stdout);
        }
    } while (end.why == MonkeyEnd::Why::AppQuit);

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (end.why == MonkeyEnd::Why::Fault) {
        std::fprintf(stderr, "monkey: FAULT: %s\n", end.fault.c_str());
        return 1;
    }
    const MemoryPeaks& memory = monkey.memory();
    std::printf(
        "monkey: seed %llu: %.1f s of app time in %.1f s of wall time, %d gestures, %d launches; every check held; "
        "peak RSS %.1f MiB in the first 10 min, %.1f MiB in the last 10 min\n",
        static_cast<unsigned long long>(seed), monkey.appSeconds(), wall, monkey.gestures(), monkey.launches(),
        memory.firstPeak(kTenMinutes), memory.lastPeak(kTenMinutes));
    std::printf("monkey: reached %s\n", monkey.reach().summary().c_str());
    return 0;
}
