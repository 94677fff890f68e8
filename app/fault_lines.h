// Which log lines the monkey takes for a fault: every error-level line, except
// the few that the app prints at error level on a path that works as meant.
// Warnings and information never are: a missing voice-over clip in a language
// without voice-over, a back key pressed while a pop-up is open and the like
// are logged as warnings.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/log/log.h"

struct ExpectedError {
    std::string_view fragment;  // part of the line's text
    std::string_view why;       // why it is no fault
};

const std::vector<ExpectedError>& expectedErrors();

bool isFaultLine(rt::LogLevel level, std::string_view text);
