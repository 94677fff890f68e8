// Opening a link outside the app: a web page in the browser or a mail to
// write. Only https and mailto links leave; anything else is refused with a
// warning, since a page of ours has no reason to travel unencrypted and no
// other scheme belongs in a children's app. Every link is written to the log
// as "[link] " + the link, which is all that happens headless (tests read it
// there); the window backend opens it as well (setOpener).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rt::links {

// False, with a warning, for a link that is not https or mailto.
bool open(std::string_view link);

// What opens a link on this platform; none (the default, headless) only logs it.
void setOpener(std::function<void(const std::string&)> opener);

}  // namespace rt::links
