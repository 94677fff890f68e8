/*
 * Splits a script line into words, hands them out to the specs in order and returns the values as
 * text, or a problem that ends with the command's usage. Numeric words are checked against their
 * kind's range here, and number() parses them again when a handler asks.
 */
#include "app/script_arguments.h"

#include <algorithm>
#include <cmath>

#include "runtime/platform/compat.h"  // std::from_chars, std::to_chars

namespace {

struct Word {
    std::size_t begin, end;  // offsets in the line
};

// Splits at blanks but keeps offsets instead of copies, so that a Text can be cut from the line
// with its inner spacing as written. A carriage return counts as a blank.
std::vector<Word> wordsOf(std::string_view line)
{
    std::vector<Word> words;
    for (std::size_t at = 0;;) {
        const std::size_t begin = line.find_first_not_of(" \t\r", at);
        if (begin == std::string_view::npos) return words;
        // The last word has no blank after it, and min turns that npos into the end of the line.
        at = std::min(line.find_first_of(" \t\r", begin), line.size());
        words.push_back({begin, at});
    }
}

struct NumberRange {
    double least, most;
    bool whole;
};

NumberRange rangeOf(ArgumentKind kind)
{
    switch (kind) {
    case ArgumentKind::Seconds: return {0, kLongestSeconds, false};
    case ArgumentKind::Count: return {0, kLargestCount, true};
    default: return {-kLargestNumber, kLargestNumber, false};
    }
}

// The limits are whole numbers, so the cast loses nothing and the message says 86400 rather than
// 86400.000000.
std::string wholeText(double value) { return std::to_string(static_cast<long long>(value)); }

// Empty when `s` is a number that `kind` takes; else what is wrong with it.
std::string numberProblem(std::string_view s, ArgumentKind kind)
{
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole word must be used up, so "10px" is refused. A number too large for a double passes
    // this test, to get the range message below instead.
    if (s.empty() || end != s.data() + s.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return "must be a number";
    const NumberRange range = rangeOf(kind);
    // NaN fails both comparisons; a number too large for a double is out of range too.
    const bool within = ec == std::errc() && value >= range.least && value <= range.most;
    // As a Count, 2.5 is in range but differs from its floor of 2, so it is refused as not whole.
    if (within && (!range.whole || value == std::floor(value))) return {};
    return std::string("must be ") + (range.whole ? "a whole number " : "") + "from " + wholeText(range.least) +
           " to " + wholeText(range.most);
}

bool isNumeric(ArgumentKind kind)
{
    return kind == ArgumentKind::Number || kind == ArgumentKind::Seconds || kind == ArgumentKind::Count;
}

}  // namespace

// Parses without checking the outcome, because parseArguments has already refused a numeric word
// that does not read as a number in range.
double ScriptArguments::number(std::size_t i) const
{
    double value = 0;
    std::from_chars(values_[i].data(), values_[i].data() + values_[i].size(), value);
    return value;
}

std::string usageOf(std::string_view command, const std::vector<ArgumentSpec>& specs)
{
    std::string usage(command);
    for (const ArgumentSpec& spec : specs)
        usage += spec.optional ? " [" + std::string(spec.name) + "]" : " " + std::string(spec.name);
    return usage;
}

rt::Result<ScriptArguments> parseArguments(std::string_view line, const std::vector<ArgumentSpec>& specs)
{
    const std::vector<Word> words = wordsOf(line);
    const std::string_view command = words.empty() ? line : line.substr(words[0].begin, words[0].end - words[0].begin);
    auto problem = [&](const std::string& what) {
        return rt::Problem{.message = std::string(command) + ": " + what + " (usage: " + usageOf(command, specs) + ")"};
    };

    // Which word each argument is: a Text takes the words between those
    // before it and those after it, at least one unless it is optional.
    std::size_t textAt = specs.size();
    for (std::size_t i = 0; i < specs.size(); ++i)
        if (specs[i].kind == ArgumentKind::Text) textAt = i;
    // The command's own word is not an argument. As only the last argument may be optional,
    // specs[given] is the first one missing: "tap 10" gives 1 of 2 and needs Y.
    const std::size_t given = words.empty() ? 0 : words.size() - 1;
    std::size_t required = 0;
    for (const ArgumentSpec& spec : specs) required += spec.optional ? 0 : 1;
    if (given < required) return problem("needs " + std::string(specs[given].name));
    // Only a Text can take in extra words. For "tap 1 2 3" there are two specs, so words[3] is the
    // first word too many.
    if (textAt == specs.size() && given > specs.size())
        return problem("too many arguments, from \"" + std::string(line.substr(words[specs.size() + 1].begin)) + "\"");

    std::vector<std::string> values;
    std::size_t next = 1;  // the next word to read
    for (std::size_t i = 0; i < specs.size() && next < words.size(); ++i) {
        const ArgumentSpec& spec = specs[i];
        std::string value;
        if (spec.kind == ArgumentKind::Text) {
            // Each argument after the Text takes one word from the end of the line. In "wait-log
            // level done 5" one spec follows, so last is 4 - 1 = 3 and the text is "level done".
            const std::size_t after = specs.size() - i - 1;
            const std::size_t last = words.size() - after;  // one past the text's last word
            if (last <= next) return problem("needs " + std::string(spec.name));
            value = line.substr(words[next].begin, words[last - 1].end - words[next].begin);
            next = last;
        } else {
            value = line.substr(words[next].begin, words[next].end - words[next].begin);
            ++next;
            if (isNumeric(spec.kind))
                if (const std::string wrong = numberProblem(value, spec.kind); !wrong.empty())
                    return problem(std::string(spec.name) + " " + wrong + ", not \"" + value + "\"");
        }
        values.push_back(std::move(value));
    }
    return ScriptArguments(std::move(values));
}
