// The arguments of one script line, read against what its command takes, so
// that every command's usage and argument errors come from one description.
//   static const std::vector<ArgumentSpec> drag{{"X1", Number}, ..., {"SECONDS", Number}};
//   rt::Result<ScriptArguments> args = parseArguments("drag 10 10 200 10 0.5", drag);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/log/result.h"

enum class ArgumentKind {
    Number,  // a decimal number
    Word,    // one word: a path, a tag, a file
    Text,    // the rest of the line as written, less the arguments after it
};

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
    double number(std::size_t i) const;  // only for a Number argument that has()

private:
    std::vector<std::string> values_;
};

// "tap X Y", "back [SECONDS]", "expect-log-order TEXT".
std::string usageOf(std::string_view command, const std::vector<ArgumentSpec>& specs);

// `line` starts with the command's own word. A problem says which argument is
// wrong and shows the command's usage.
rt::Result<ScriptArguments> parseArguments(std::string_view line, const std::vector<ArgumentSpec>& specs);
