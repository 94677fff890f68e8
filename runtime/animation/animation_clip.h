// An animation clip, as read from its file (animation_library.h, docs/animation.md):
// curves on properties of the object that plays it and of its descendants by
// path, and events that call a method by name on the playing object's
// components at given times. Clips are immutable once read and shared by every
// state machine that plays them.
#pragma once

#include <string>
#include <vector>

#include "runtime/animation/animatable_property.h"
#include "runtime/animation/animation_curve.h"
#include "runtime/objects/method_arg.h"

namespace rt::animation {

enum class Wrap { Once, Loop };

struct ClipCurve {
    std::string path;       // below the playing object, "A/B"; empty: the object itself
    std::string component;  // type name; empty: a property of the object
    const AnimatableProperty* property = nullptr;
    AnimationCurve curve;
    std::vector<std::string> texts;  // Text properties: the value of each key
    int line = 0;                    // in the clip file, for error lines
};

struct ClipEvent {
    float time = 0;  // seconds from the start of the clip
    std::string method;
    MethodArg arg;  // none, text, a number or an integer
    int line = 0;
};

struct AnimationClip {
    std::string fileName;  // resource path with extension, for error lines
    float length = 0;      // seconds
    Wrap wrap = Wrap::Once;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // by time; events at the same time in file order
};

}  // namespace rt::animation
