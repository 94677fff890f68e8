#include "runtime/ui/detail/fill_mask.h"

#include <cmath>

#include "runtime/rendering/image.h"

namespace rt::ui::detail {

namespace {
constexpr float kQuarterTurn = 1.57079632679489662f;

// A stand-in for the angle of (x, y) that grows with it around the whole
// circle, from 0 along +x through 1 (+y), 2 (-x) and 3 (-y) towards 4, so
// that sorting points into sectors needs no trigonometry per point. A quarter
// turn adds exactly 1 and a mirror image across x reads 4 minus it.
float diamondAngle(float x, float y)
{
    if (y >= 0) return x >= 0 ? y / (x + y) : 1 + -x / (-x + y);
    return x < 0 ? 2 + -y / (-x - y) : 3 + x / (x - y);
}

// The diamond measure of a sweep of `turns` (0..1) of a full turn.
float diamondSweep(float turns)
{
    const float angle = turns * 4 * kQuarterTurn;
    const float quarters = std::floor(turns * 4);
    const float rest = angle - quarters * kQuarterTurn;
    return quarters + std::sin(rest) / (std::sin(rest) + std::cos(rest));
}

float originDiamond(FillOrigin origin)
{
    switch (origin) {
    case FillOrigin::Right: return 0;
    case FillOrigin::Top: return 1;
    case FillOrigin::Left: return 2;
    case FillOrigin::Bottom: return 3;
    }
    return 2;
}

class FillTest {
public:
    explicit FillTest(const FillShape& shape)
        : shape_(shape), amount_(clamp01(shape.amount)), limit_(diamondSweep(amount_))
    {
    }

    // (u, v): fractions of the rectangle from its bottom-left corner.
    bool inside(float u, float v) const
    {
        if (shape_.method == FillMethod::None || amount_ >= 1) return true;
        if (amount_ <= 0) return false;
        switch (shape_.method) {
        case FillMethod::Horizontal: return (shape_.origin == FillOrigin::Right ? 1 - u : u) < amount_;
        case FillMethod::Vertical: return (shape_.origin == FillOrigin::Top ? 1 - v : v) < amount_;
        case FillMethod::Radial: {
            const float x = u - 0.5f, y = v - 0.5f;
            if (x == 0 && y == 0) return true;
            float swept = diamondAngle(x, y) - originDiamond(shape_.origin);
            if (shape_.clockwise) swept = -swept;
            if (swept < 0) swept += 4;
            if (swept >= 4) swept -= 4;
            return swept < limit_;
        }
        case FillMethod::None: break;
        }
        return true;
    }

private:
    FillShape shape_;
    float amount_;
    float limit_;  // the amount as a diamond sweep
};
}  // namespace

bool insideFill(const FillShape& shape, float u, float v) { return FillTest(shape).inside(u, v); }

void cutFill(const Image& source, const FillShape& shape, Image& out)
{
    if (out.width() != source.width() || out.height() != source.height()) out = Image(source.width(), source.height());
    const FillTest test(shape);
    const int w = source.width(), h = source.height();
    for (int row = 0; row < h; ++row) {
        const std::uint32_t* from = source.row(row);
        std::uint32_t* to = out.row(row);
        const float v = (float(h - row) - 0.5f) / float(h);  // rows run top first
        for (int x = 0; x < w; ++x) {
            const float u = (float(x) + 0.5f) / float(w);
            to[x] = test.inside(u, v) ? from[x] : from[x] & 0x00FFFFFFu;
        }
    }
    out.markChanged();
}

}  // namespace rt::ui::detail
