// A property a fuzz target checks beyond "no crash": when it does not hold,
// the process stops with the reason, which libFuzzer keeps as a crash and the
// test suite sees as a failing test.
#pragma once

#include <string_view>

void fuzzCheck(bool holds, std::string_view what);
