/*
 * Evaluates a keyframed curve at a time. The constructor sorts the keys and works out one slope
 * per key and channel in advance, so sampling only has to find a segment and blend its two ends.
 * sample() finds the segment through keyIndexAt() and lets the segment's first key choose the kind
 * of interpolation. Keys and slopes share their indices, so neither may change without the other.
 */
#include "runtime/animation/animation_curve.h"

#include <algorithm>

namespace rt::animation {

AnimationCurve::AnimationCurve(int channels, std::vector<CurveKey> keys) : channels_(channels), keys_(std::move(keys))
{
    std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    const std::size_t n = keys_.size();
    slopes_.assign(n, Channels{});
    // The first and last key keep slope zero. Values 0, 1, 3 at 0, 1, 2 s give the middle key (3 -
    // 0) / 2 = 1.5 per second.
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const CurveKey& before = keys_[k - 1];
        const CurveKey& key = keys_[k];
        const CurveKey& after = keys_[k + 1];
        const float span = after.time - before.time;
        if (span <= 0) continue;
        for (int c = 0; c < channels_; ++c) {
            const float in = key.value[c] - before.value[c];
            const float out = after.value[c] - key.value[c];
            // A peak or a trough stays flat, so the curve does not swing past it.
            slopes_[k][c] = in * out <= 0 ? 0 : (after.value[c] - before.value[c]) / span;
        }
    }
}

int AnimationCurve::keyIndexAt(float time) const
{
    if (keys_.empty()) return -1;
    auto after =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const CurveKey& key) { return t < key.time; });
    // upper_bound finds the first key later than the time, so among keys at one time the last
    // wins.
    return after == keys_.begin() ? 0 : int(after - keys_.begin()) - 1;
}

Channels AnimationCurve::sample(float time) const
{
    if (keys_.empty()) return {};
    const int k = keyIndexAt(time);
    const CurveKey& from = keys_[k];
    if (std::size_t(k) + 1 >= keys_.size() || time <= from.time) return from.value;
    const CurveKey& to = keys_[k + 1];
    const float span = to.time - from.time;
    if (from.interpolation == Interpolation::Constant || span <= 0) return from.value;
    const float s = (time - from.time) / span;
    Channels out{};
    if (from.interpolation == Interpolation::Linear) {
        for (int c = 0; c < channels_; ++c) out[c] = from.value[c] + (to.value[c] - from.value[c]) * s;
        return out;
    }
    // Cubic Hermite basis.
    const float s2 = s * s;
    // Slopes are per second while s runs from 0 to 1, hence the factor span below. With flat ends
    // from 0 to 1, s = 0.25 gives 0.15625.
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    for (int c = 0; c < channels_; ++c)
        out[c] = h00 * from.value[c] + h10 * span * slopes_[k][c] + h01 * to.value[c] + h11 * span * slopes_[k + 1][c];
    return out;
}

}  // namespace rt::animation
