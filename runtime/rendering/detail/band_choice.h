// Which band of a picture to draw from this frame. The band that suits the
// drawn size is used when it is ready; otherwise a ready one stands in while
// the size keeps changing (a zoom), and the suitable one is made
//   - at once when nothing is ready,
//   - when the wanted band has held for kSettleFrames frames, or
//   - when the stand-in would be stretched to twice its size or more,
// the last two within kRastersPerFrame new bands a frame. A band being made
// in the background leaves its stand-in on the screen meanwhile.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

#include "runtime/rendering/picture_band.h"

namespace rt::detail {

struct BandPick {
    PictureBand band;                    // to draw from, made first when it is not ready
    std::optional<PictureBand> standIn;  // a ready band to draw while `band` is made elsewhere
};

class BandChoice {
public:
    static constexpr int kSettleFrames = 4;
    static constexpr int kRastersPerFrame = 2;

    // Starts a frame: the frame's allowance of new bands is full again.
    void beginFrame(std::uint64_t frame);
    // The band to draw picture `serial` from, given the band its drawn size
    // wants and the bands ready now.
    BandPick choose(std::uint64_t serial, PictureBand wanted, std::span<const PictureBand> ready);
    int madeThisFrame() const { return made_; }

private:
    struct Key {
        std::uint64_t serial;
        PictureBand band;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Wish {
        std::uint64_t firstFrame = 0, lastFrame = 0;
    };

    bool settled(const Key& key);
    BandPick make(PictureBand wanted, const PictureBand* standIn);

    std::unordered_map<Key, Wish, KeyHash> wishes_;
    std::uint64_t frame_ = 0;
    int made_ = 0;
};

}  // namespace rt::detail
