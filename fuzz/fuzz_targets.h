// The fuzz targets. Each takes any bytes as content of its kind, loads them as
// the app would and uses what loaded for a moment. The same functions run
// under libFuzzer (libfuzzer_main.cpp, tools/fuzz) and in the test suite,
// which replays every input that ever failed (tests/fixtures/fuzz/<target>/).
// Bad content is never a failure of a target: only a crash, a hang or a
// sanitizer report is.
#pragma once

#include <span>
#include <string_view>

struct FuzzTarget {
    std::string_view name;  // also names its corpus, dictionary and fixtures folders
    void (*run)(std::string_view input);
};

// Every target, in the order tools/run-fuzz runs them; none for an unknown name.
std::span<const FuzzTarget> fuzzTargets();
const FuzzTarget* findFuzzTarget(std::string_view name);

// A scene or template file, made live for a few frames and drawn.
void fuzzScenes(std::string_view input);
// A state machine or clip file, played on objects that its clips animate.
void fuzzAnimations(std::string_view input);
// A texts file, the pins file or a text settings record, loaded at start-up
// and used by the lookups and labels that show texts.
void fuzzTexts(std::string_view input);
// A stored settings file: parsed, loaded by the store, changed and read back.
void fuzzSettings(std::string_view input);
// An SVG or PNG picture through the picture loader, rasterised at a few sizes.
void fuzzPictures(std::string_view input);
// A session script run against the app.
void fuzzScripts(std::string_view input);
