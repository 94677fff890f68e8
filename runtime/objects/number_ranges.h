// The ranges a number written in content may take (table in docs/content-authoring.md).
// Every number a content file gives is finite and at most kNumberLimit in size,
// which fields::parseFloat checks; fields with a meaning take a narrower range,
// so that no authored value can stall a frame (a loop of a billionth of a
// second, a speed of 1e30) or put an infinity into a transform.
#pragma once

#include <string>

#include "runtime/math/vec.h"

namespace rt::fields {

// Positions, scales, angles, key values: a map is a few thousand units wide.
inline constexpr float kNumberLimit = 1e6f;

struct Range {
    float min = -kNumberLimit;
    float max = kNumberLimit;

    bool holds(float value) const { return value >= min && value <= max; }  // false for NaN
    bool holds(Vec2 v) const { return holds(v.x) && holds(v.y); }
    bool holds(Vec3 v) const { return holds(v.x) && holds(v.y) && holds(v.z); }
    // "from 0 to 3600", for log lines.
    std::string text() const;
};

inline constexpr Range kAnyNumber{};
// Said after a number that did not read, so that "inf" or 1e30 is not a mystery.
inline constexpr const char* kNumberRule = "; numbers must be finite, from -1000000 to 1000000";
// Delays, durations, blends, times within a clip: an hour at most.
inline constexpr Range kSeconds{0, 3600};
// A clip's length: a loop shorter than a millisecond would run thousands of times a frame.
inline constexpr Range kClipLength{0.001f, 3600};
// How many plays of its clip a state waits for before an exit time is reached.
inline constexpr Range kPlays{0, 100};
// State and Animator speeds, times the clip's own pace.
inline constexpr Range kSpeed{0, 100};
inline constexpr Range kVolume{0, 1};
// Fractions and opacities.
inline constexpr Range kUnit{0, 1};
// Orthographic sizes and extents that a view divides by.
inline constexpr Range kSize{0.0001f, kNumberLimit};

}  // namespace rt::fields
