// The writer that the settings kill test stops with SIGKILL at random moments.
//
//   settings_writer FOLDER
//
// Saves a counter in the stored settings of FOLDER over and over, one more
// each time, starting after the stored value, and prints each value on a line
// of its own once its save has returned: a printed value is acknowledged, so a
// later reload must find it, or the one after it (the write in flight). Exits
// with status 3 at the first error the store logs (a save that failed, a file
// found damaged), after printing it on the standard error.
#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/log/log.h"
#include "runtime/persistence/settings_store.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: settings_writer FOLDER\n");
        return 2;
    }
    bool failed = false;
    rt::log::setSink([&failed](rt::LogLevel level, std::string_view text) {
        std::fprintf(stderr, "[%s] %.*s\n", std::string(rt::levelName(level)).c_str(), int(text.size()), text.data());
        if (level == rt::LogLevel::Error) failed = true;
    });
    rt::SettingsStore store(argv[1]);
    if (failed) return 3;
    for (int value = store.getInt("counter") + 1;; ++value) {
        store.setInt("counter", value);
        if (failed) return 3;
        // One flushed line a value, so that the test reads each as soon as it is acknowledged.
        std::printf("%d\n", value);
        std::fflush(stdout);
    }
}
