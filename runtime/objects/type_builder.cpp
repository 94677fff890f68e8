/*
 * Non-template half of by-name calls with two arguments: splitTwoArgs cuts the one text in two and
 * parses each part by its type name, and logSkippedCall reports a text that did not read.
 */
#include "runtime/objects/type_builder.h"

#include <string_view>

#include "runtime/log/log.h"
#include "runtime/objects/component.h"
#include "runtime/objects/object.h"

namespace rt::detail {

Result<std::pair<MethodArg, MethodArg>> splitTwoArgs(const MethodArg& arg, const char* firstType,
                                                     const char* secondType)
{
    const auto* text = std::get_if<std::string>(&arg);
    const std::string expected = std::string("expects two arguments, a ") + firstType + " and a " + secondType +
                                 ", as one text separated by a space";
    if (!text) return Problem{expected + "; found no text"};
    const std::string_view all(*text);
    const std::size_t firstEnd = all.find(' ');
    // For "false 0.5" firstEnd is 5 and secondStart is 6; more spaces only move secondStart on.
    // The second part runs to the end of the text, later spaces included. Starting from 0 when
    // there is no space avoids searching from npos; the next check refuses that text.
    const std::size_t secondStart = all.find_first_not_of(' ', firstEnd == std::string_view::npos ? 0 : firstEnd);
    if (firstEnd == std::string_view::npos || secondStart == std::string_view::npos)
        return Problem{expected + "; found \"" + *text + "\""};
    Result<MethodArg> first = fields::parseMethodArg(firstType, all.substr(0, firstEnd));
    Result<MethodArg> second = fields::parseMethodArg(secondType, all.substr(secondStart));
    if (!first) return Problem{"first argument " + first.problem().message};
    if (!second) return Problem{"second argument " + second.problem().message};
    return std::pair{std::move(*first), std::move(*second)};
}

void logSkippedCall(const Component& c, const std::string& method, const Problem& problem)
{
    log::error("By-name call " + method + " on \"" + c.object().name() + "\": " + problem.message +
               "; the call is skipped");
}

}  // namespace rt::detail
