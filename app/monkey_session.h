// orbilo --headless --monkey SECONDS: the monkey plays that much app time on
// the headless host. When the child closes the app (the back key on the
// home), the app is opened again, as a child would, and the monkey goes on.
// At the end it prints its figures: app and wall time, gestures, launches and
// the peak resident memory of the first and the last ten minutes.
#pragma once

#include <cstdint>
#include <string>

#include "app/monkey.h"

struct Options;
class LogHistory;

// The monkey's settings from the command line; `seed` is the run's.
MonkeySettings monkeySettingsFrom(const Options& options, std::uint64_t seed, const std::string& dataFolder);

// 0 when every check held; 1 after printing the fault.
int playMonkey(Options options, LogHistory& log);
