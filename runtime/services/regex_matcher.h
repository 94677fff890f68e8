// A regular expression (ECMAScript syntax) that never fails its caller: an
// invalid pattern logs an error once and then matches nothing, and a match
// that the engine gives up on (a pattern too complex for the text) logs an
// error and counts as no match. The compiled form is internal.
//
// NOTE: the standard library's engine recurses about once per character of
// the text and overflows the stack (a crash, not an error) on texts of some
// thousands of characters, so a text longer than kLongestRegexText is not
// matched: an error is logged and the answer is no match.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

inline constexpr std::size_t kLongestRegexText = 512;  // bytes; e-mail addresses have at most 254. Safe on a 1 MB stack

enum class LetterCase { Sensitive, Insensitive };

class RegexMatcher {
public:
    explicit RegexMatcher(std::string pattern, LetterCase letterCase = LetterCase::Sensitive);

    const std::string& pattern() const { return pattern_; }
    bool valid() const { return compiled_ != nullptr; }

    // The whole text matches the pattern.
    bool matches(std::string_view text) const;
    // Some part of the text matches the pattern.
    bool findsIn(std::string_view text) const;

private:
    struct Compiled;
    std::string pattern_;
    std::shared_ptr<const Compiled> compiled_;  // none when the pattern is invalid; shared by copies
};

}  // namespace rt
