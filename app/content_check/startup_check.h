// The app started headless on the content, from the first scene until the
// home is shown: what start-up logs as a warning or an error, then what the
// self-check `Tests` finds (navigation/configuration_tests.h), then the
// registry and the home's world buttons (worlds_check.h).
#pragma once

class ContentReport;
namespace rt {
class Runtime;
}

// `runtime` holds the content, every type registered and its scene files installed, nothing loaded yet. Answers
// whether the home was reached (and then checked with checkHome).
bool checkStartUpAndHome(rt::Runtime& runtime, ContentReport& report);

// With the home shown: the self-check `Tests`, the registry and the home's world buttons.
void checkHome(ContentReport& report);
