/*
 * Compiles a pattern once, in the constructor, and turns failures into "no match". matches() and
 * findsIn() first test that a compiled form exists, then go through guarded(), which limits the
 * text's length and catches what the engine throws.
 */
#include "runtime/services/regex_matcher.h"

#include <regex>

#include "runtime/log/log.h"

namespace rt {

// Defined here so that the header needs no <regex>.
struct RegexMatcher::Compiled {
    std::regex regex;
};

namespace {
// A match the engine cannot be trusted with, or that it gave up on, counts as no match.
template <class Match>
bool guarded(const std::string& pattern, std::string_view text, Match match)
{
    if (text.size() > kLongestRegexText) {
        log::error("Regular expression \"" + pattern + "\" not tried on a text of " + std::to_string(text.size()) +
                   " bytes (the longest it takes is " + std::to_string(kLongestRegexText) + ")");
        return false;
    }
    try {
        // Called inside the try, since the engine can also throw while matching, not just while
        // compiling.
        return match();
    } catch (const std::regex_error& error) {
        log::error("Regular expression \"" + pattern + "\" gave up on a text of " + std::to_string(text.size()) +
                   " bytes: " + error.what());
        return false;
    }
}
}  // namespace

RegexMatcher::RegexMatcher(std::string pattern, LetterCase letterCase) : pattern_(std::move(pattern))
{
    auto flags = std::regex::ECMAScript;
    if (letterCase == LetterCase::Insensitive) flags |= std::regex::icase;
    try {
        // If the regex constructor throws, compiled_ stays null, which is what valid() and both
        // match methods test.
        compiled_ = std::make_shared<const Compiled>(Compiled{std::regex(pattern_, flags)});
    } catch (const std::regex_error& error) {
        log::error("Invalid regular expression \"" + pattern_ + "\": " + error.what() + "; it matches nothing");
    }
}

bool RegexMatcher::matches(std::string_view text) const
{
    if (!compiled_) return false;
    // With the pattern "a+", "aab" fails here but succeeds in findsIn().
    return guarded(pattern_, text, [&] { return std::regex_match(text.begin(), text.end(), compiled_->regex); });
}

bool RegexMatcher::findsIn(std::string_view text) const
{
    if (!compiled_) return false;
    return guarded(pattern_, text, [&] { return std::regex_search(text.begin(), text.end(), compiled_->regex); });
}

}  // namespace rt
