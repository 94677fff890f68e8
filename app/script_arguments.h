// The arguments of one script line, read against what its command takes, so
// that every command's usage and argument errors come from one description.
//   static const std::vector<ArgumentSpec> drag{{"X1", Number}, ..., {"SECONDS", Number}};
//   rt::Result<ScriptArguments> args = parseArguments("drag 10 10 200 10 0.5", drag);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/log/result.h"

// Every number is checked against its kind's range before a command sees it,
// so that a typo ("frames 42666666336333335", "wait 1e300", "tap nan 10")
// fails its line instead of wrapping round or waiting no time at all.
enum class ArgumentKind {
    Number,   // a decimal number: a place on the screen, a camera position or size
    Seconds,  // a decimal number of seconds of app time
    Count,    // a whole number: frames, an index
    Word,     // one word: a path, a tag, a file
    Text,     // the rest of the line as written, less the arguments after it
};

// The numbers each kind takes, ends included.
inline constexpr double kLargestNumber = 1'000'000;  // far beyond any screen, well within a float
inline constexpr double kLongestSeconds = 86'400;    // a day of app time
inline constexpr double kLargestCount = 5'184'000;   // a day of frames at 60 a second

struct ArgumentSpec {
    std::string_view name;  // as the usage shows it: "X", "PATH", "SECONDS"
    ArgumentKind kind;
    bool optional = false;  // only the last argument may be optional
};

// The values in the order of the specs; a missing optional one is not there.
class ScriptArguments {
public:
    explicit ScriptArguments(std::vector<std::string> values) : values_(std::move(values)) {}
    bool has(std::size_t i) const { return i < values_.size(); }
    const std::string& word(std::size_t i) const { return values_[i]; }
    const std::string& text(std::size_t i) const { return values_[i]; }
    // Only for a Number, Seconds or Count argument that has(); within its kind's range.
    double number(std::size_t i) const;
    int count(std::size_t i) const { return int(number(i)); }

private:
    std::vector<std::string> values_;
};

// "tap X Y", "back [SECONDS]", "expect-log-order TEXT".
std::string usageOf(std::string_view command, const std::vector<ArgumentSpec>& specs);

// `line` starts with the command's own word. A problem says which argument is
// wrong and shows the command's usage.
rt::Result<ScriptArguments> parseArguments(std::string_view line, const std::vector<ArgumentSpec>& specs);
