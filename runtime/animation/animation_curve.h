// A keyframed curve: values of one to four channels at times in seconds. Each
// key says how the curve goes on to the next key:
//   Constant  holds the key's value until the next key
//   Linear    a straight line
//   Smooth    a cubic that leaves and reaches keys without a jolt: flat at the
//             first and last key and at a key that is a peak or a trough, so it
//             never overshoots those; between two keys alone it is smoothstep
// Before the first key the curve holds the first value, after the last the last.
#pragma once

#include <vector>

#include "runtime/animation/animatable_property.h"

namespace rt::animation {

enum class Interpolation { Constant, Linear, Smooth };

struct CurveKey {
    float time = 0;  // seconds from the start of the clip
    Channels value{};
    Interpolation interpolation = Interpolation::Linear;  // towards the next key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys at the same time keep their order (a jump).
    AnimationCurve(int channels, std::vector<CurveKey> keys);

    int channels() const { return channels_; }
    const std::vector<CurveKey>& keys() const { return keys_; }

    Channels sample(float time) const;
    // The last key at or before `time`; 0 before the first key, -1 without keys.
    int keyIndexAt(float time) const;

private:
    int channels_ = 0;
    std::vector<CurveKey> keys_;
    std::vector<Channels> slopes_;  // per key, value units per second, for Smooth
};

}  // namespace rt::animation
