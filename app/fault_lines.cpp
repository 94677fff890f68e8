/*
 * Judges a log line by its level first, then by a case-sensitive substring search for each excused
 * fragment, from a table built on first use.
 */
#include "app/fault_lines.h"

const std::vector<ExpectedError>& expectedErrors()
{
    static const std::vector<ExpectedError> table{
        {"CLOSING APPLICATION", "the back key on the home closes the app, which says so at error level"},
    };
    return table;
}

bool isFaultLine(rt::LogLevel level, std::string_view text)
{
    if (level != rt::LogLevel::Error) return false;
    // One fragment found anywhere in the text excuses the whole line, so fragments should be
    // specific.
    for (const ExpectedError& expected : expectedErrors())
        if (text.find(expected.fragment) != std::string_view::npos) return false;
    return true;
}
