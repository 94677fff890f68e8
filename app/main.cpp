// orbilo: the app. In a window by default; --headless for tests, scripted
// sessions and screenshots.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/content_check/content_check.h"
#include "app/headless_host.h"
#include "app/log_history.h"
#include "app/monkey_session.h"
#include "app/options.h"
#include "app/resource_folder.h"
#include "app/script_runner.h"
#include "app/session.h"
#include "app/startup_report.h"
#include "app/window_host.h"
#include "runtime/backends/process_memory.h"
#include "runtime/log/log.h"

// Exit status: 2 for bad options; 1 for no resource folder, no window, an unreadable script or a
// failed screenshot; otherwise that of the check, monkey or script run, or 0.
int main(int argc, char** argv)
{
    // Taken before anything else, so start-up times include option parsing and the folder search.
    const StartupReport::Clock::time_point processStart = StartupReport::Clock::now();
    std::string error;
    std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        // No options and no error text means the usage was asked for: it goes to standard output
        // with status 0. With an error it goes to standard error.
        if (!error.empty()) std::fprintf(stderr, "orbilo: %s\n", error.c_str());
        std::fputs(usageText(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }

    // A folder given by option is the only candidate, so a wrong one fails instead of falling back
    // to the usual places.
    const rt::Result<std::filesystem::path> resources =
        findResources(options->resources.empty()
                          ? resourceCandidates(executableFolder(argc > 0 ? argv[0] : nullptr), ORBILO_INSTALLED_DATA)
                          : std::vector<std::filesystem::path>{options->resources});
    if (!resources) {
        std::fprintf(stderr, "orbilo: %s; give the folder with --resources DIR\n", resources.problem().message.c_str());
        return 1;
    }
    // Written back so that the session and the monkey, which receive the options, use the folder
    // that was found.
    options->resources = resources->string();
    if (options->check) return runContentCheck(*resources, std::cout, std::cerr);

    rt::returnLargeBlocksPromptly();
    // Created before the session so that lines logged while it is built are kept, and destroyed
    // after it.
    LogHistory log;
    if (options->monkeySeconds) return playMonkey(*options, log);
    // Declared ahead of the host, which keeps a pointer to it and must not outlive it.
    StartupReport startupReport(processStart, std::cout);
    StartupReport* startup = options->reportStartup ? &startupReport : nullptr;
    Session session(*options);
    // Declared after the session, so it is destroyed first; it works on the session's runtime.
    std::unique_ptr<Host> host;
    // Non-owning views of the host for calls that the Host interface lacks; just one of the two
    // gets set.
    HeadlessHost* headless = nullptr;
    WindowHost* window = nullptr;
    if (options->headless) {
        auto h = std::make_unique<HeadlessHost>(session.runtime(), *options, startup);
        headless = h.get();
        host = std::move(h);
    } else if (auto w = WindowHost::open(session.runtime(), *options, startup)) {
        window = w.get();
        host = std::move(w);
    } else {
        return 1;  // the error says why; --headless needs no display
    }
    // Comes after the host exists, so a window that cannot open ends the run before the session
    // starts.
    session.start();

    int status = 0;
    if (!options->script.empty()) {
        std::ifstream script(options->script);
        if (!script) {
            rt::log::error("The script " + options->script + " cannot be read");
            return 1;
        }
        ScriptRunner runner(session.runtime(), *host, log);
        runner.setMonkey(monkeySettingsFrom(*options, options->seed.value_or(1), session.runtime().dataFolder()));
        status = runner.run(script, options->script);
    } else if (headless) {
        // Runs 600 frames unless told otherwise, or fewer if the app quits.
        for (int i = 0; i < options->frames.value_or(600) && !host->finished(); ++i) host->frame();
        if (options->screenshot.empty()) headless->draw();  // the last frame is drawn even when nobody keeps it
    } else {
        window->run(options->frames);
    }
    if (startup) startup->finish(session.runtime().clock().frame);
    // A failed screenshot turns even a successful script run into status 1.
    if (!options->screenshot.empty() && !host->screenshot(options->screenshot)) status = 1;
    return status;
}
