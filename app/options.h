// The command line of the orbilo executable.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Options {
    bool check = false;  // the command "orbilo check": checks the content and exits (app/content_check/)
    bool headless = false;
    int width = 1920;  // pixels; the window keeps this aspect
    int height = 1080;
    bool sizeGiven = false;
    std::string resources;  // empty: found beside the executable (resource_folder.h)
    std::string dataDir;    // empty: the platform's user data folder
    std::optional<unsigned long long> seed;
    std::vector<std::pair<std::string, std::string>> device;    // --device KEY=VALUE
    std::vector<std::pair<std::string, std::string>> settings;  // --setting KEY=VALUE
    std::string script;
    std::string screenshot;
    // --frames N: frames to run without a script; none: 600 headless, until closed in a window.
    std::optional<int> frames;
    bool reportStartup = false;  // print when the first frame with content was shown (startup_report.h)
    int drawEvery = 0;           // headless: draw every Nth frame as well as at screenshots; 0: only at screenshots
    bool traceMemory = false;
    bool traceFrames = false;
    int pictureMemoryMiB = 0;      // each of the raster and texture budgets; 0: the default
    std::string inspectAnimation;  // --inspect-animation PATH: print a state machine and exit
    // --monkey SECONDS: headless, the monkey plays that much app time (monkey.h).
    std::optional<double> monkeySeconds;
    // For --monkey and the script command monkey:
    std::string monkeyWorld;        // --monkey-world NAME: reached first, from the home
    std::string monkeyScreenshots;  // --monkey-screenshots DIR; empty: "monkey" in the data folder
    double monkeyFrameLimit = 1;    // --monkey-frame-limit SECONDS: a frame's wall time that fails the run
};

// Parses argv; on a mistake, fills `error` and answers none.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usageText();
