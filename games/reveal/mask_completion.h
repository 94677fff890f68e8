// When a scratch-off mask counts as finished: the erasable area is 460 x 307
// mask pixels, so a mask of W x H pixels may keep (W x H - 460 x 307) x the
// tolerance of its pixels black (rounded down). A 1024 x 512 mask at
// tolerance 1 is finished with 383,068 black pixels or fewer.
#pragma once

#include <cstdint>

#include "runtime/math/vec.h"

struct MaskCompletion {
    static constexpr rt::Vec2 kActiveZone{460, 307};

    // Never below 0: a mask smaller than the erasable area is finished when
    // nothing black is left (`tooSmall` says so), rather than never.
    static MaskCompletion forMask(int width, int height, float tolerance);

    double pixelsToBeLeft = 0;
    bool tooSmall = false;

    bool finished(std::int64_t blackPixels) const { return double(blackPixels) <= pixelsToBeLeft; }
};
