// A touchable animated item (`PersonalizedAnimation`) fires, on a touch, the
// trigger at each index of `animationsTriggers` on the Animator at the same
// index of `animators`. A trigger its Animator's state machine does not
// declare, or a pair with one half missing, makes the touch do nothing but
// log; this names the file, the object and the trigger.
#pragma once

#include <string_view>

namespace rt {
class Object;
}
class ContentReport;

// `root` and its children, read from `file` (not live).
void checkTouchTriggers(const rt::Object& root, std::string_view file, ContentReport& report);
