/*
 * Picks the band to draw a picture from and counts newly made ones per frame. choose() settles the
 * plain cases first, then weighs the wish's age from settled() against the allowance that make()
 * uses up. beginFrame() must come before a frame's choices, since it sets the frame number and
 * clears the count.
 */
#include "runtime/rendering/detail/band_choice.h"

#include <algorithm>
#include <functional>

namespace rt::detail {

namespace {

// Wishes not renewed for this many frames are forgotten.
constexpr std::uint64_t kForgetFrames = 60;

bool covers(PictureBand a, PictureBand b) { return a.x >= b.x && a.y >= b.y; }

}  // namespace

std::size_t BandChoice::KeyHash::operator()(const Key& k) const
{
    const std::uint64_t band = std::uint64_t(std::uint16_t(k.band.x)) << 16 | std::uint16_t(k.band.y);
    return std::hash<std::uint64_t>()(k.serial * 0x9E3779B97F4A7C15ull ^ band);
}

void BandChoice::beginFrame(std::uint64_t frame)
{
    frame_ = frame;
    made_ = 0;
    if (frame % kForgetFrames == 0)
        std::erase_if(wishes_, [frame](const auto& w) { return w.second.lastFrame + kForgetFrames < frame; });
}

bool BandChoice::settled(const Key& key)
{
    Wish& wish = wishes_[key];
    // One frame without the wish starts it over. Wanted first in frame 10 and in each frame since,
    // it is settled from frame 14.
    if (wish.lastFrame + 1 < frame_ || wish.firstFrame == 0) wish.firstFrame = frame_;
    wish.lastFrame = frame_;
    return frame_ - wish.firstFrame >= std::uint64_t(kSettleFrames);
}

BandPick BandChoice::make(PictureBand wanted, const PictureBand* standIn)
{
    ++made_;
    if (standIn) return {wanted, *standIn};
    return {wanted, std::nullopt};
}

BandPick BandChoice::choose(std::uint64_t serial, PictureBand wanted, std::span<const PictureBand> ready)
{
    if (std::find(ready.begin(), ready.end(), wanted) != ready.end()) return {wanted, std::nullopt};
    // This ignores the allowance yet still counts against it, so later pictures this frame may
    // have to wait.
    if (ready.empty()) return make(wanted, nullptr);
    // Asked even when the allowance is spent, so that a waiting wish keeps its age.
    const bool held = settled({serial, wanted});
    const bool allowance = made_ < kRastersPerFrame;

    // The smallest ready band at least as large, else the largest smaller one.
    const PictureBand* above = nullptr;
    const PictureBand* below = nullptr;
    for (const PictureBand& b : ready) {
        if (covers(b, wanted)) {
            if (!above || b.x + b.y < above->x + above->y) above = &b;
        } else if (!below || b.x + b.y > below->x + below->y) {
            below = &b;
        }
    }
    if (above) return held && allowance ? make(wanted, above) : BandPick{*above, std::nullopt};
    // `below` is set here, because `ready` is not empty and none of its bands covered the wanted
    // one.
    const int shortfall = std::max(wanted.x - below->x, wanted.y - below->y);
    // Two steps of the ladder are twice the size: stretched that far it blurs.
    if (allowance && (held || shortfall >= 2)) return make(wanted, below);
    return {*below, std::nullopt};
}

}  // namespace rt::detail
