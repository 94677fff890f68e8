/*
 * Decides which links may leave the app and passes those on: open() checks the scheme, logs the
 * link and calls the function stored by setOpener, if there is one.
 */
#include "runtime/device/links.h"

#include <cctype>

#include "runtime/log/log.h"

namespace rt::links {

namespace {

std::function<void(const std::string&)>& opener()
{
    static std::function<void(const std::string&)> current;
    return current;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool open(std::string_view link)
{
    const bool web = startsWithNoCase(link, "https://") && link.size() > 8;
    const bool mail = startsWithNoCase(link, "mailto:") && link.size() > 7;
    // The length 5 is needed because the set begins with a NUL, at which a plain C string would
    // end.
    const bool control = link.find_first_of(std::string_view("\0\r\n\t ", 5)) != std::string_view::npos;
    if ((!web && !mail) || control) {
        log::warning("Link refused (only https and mailto links leave the app): " + std::string(link.substr(0, 200)));
        return false;
    }
    log::info("[link] " + std::string(link));
    if (opener()) opener()(std::string(link));
    // True means the link was accepted, even when no opener is set.
    return true;
}

void setOpener(std::function<void(const std::string&)> opener_) { opener() = std::move(opener_); }

}  // namespace rt::links
