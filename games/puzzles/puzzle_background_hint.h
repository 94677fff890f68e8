// A background picture of an animated puzzle that belongs to an animation
// group: hidden when its group comes alive, or when the final animation starts.
#pragma once

#include <string>

#include "runtime/objects/component.h"

class PuzzleBackgroundHint : public rt::Component {
public:
    std::string animationName;
    bool hideOnCompleteAnimation = false;
    bool hideOnAnimation = false;

    static void registerType();
};
