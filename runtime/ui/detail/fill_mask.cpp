#include "runtime/ui/detail/fill_mask.h"

#include <algorithm>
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
// The point on the edge of the unit square about (0.5, 0.5) in the direction
// of a diamond measure (the inverse of diamondAngle, scaled to the edge).
Vec2 edgeAt(float diamond)
{
    diamond -= 4 * std::floor(diamond / 4);
    const int quarter = std::min(int(diamond), 3);
    const float t = diamond - float(quarter);
    const Vec2 local{1 - t, t};
    const Vec2 dir = quarter == 0   ? local
                     : quarter == 1 ? Vec2{-local.y, local.x}
                     : quarter == 2 ? Vec2{-local.x, -local.y}
                                    : Vec2{local.y, -local.x};
    const float reach = 0.5f / std::max(std::fabs(dir.x), std::fabs(dir.y));
    return {0.5f + dir.x * reach, 0.5f + dir.y * reach};
}

// Fractions [u0, u1] x [v0, v1] of the rectangle.
struct FillBox {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    void add(Vec2 p)
    {
        u0 = std::min(u0, p.x);
        v0 = std::min(v0, p.y);
        u1 = std::max(u1, p.x);
        v1 = std::max(v1, p.y);
    }
};

// A box holding every point inside one of the shapes and outside the other.
FillBox changedBetween(const FillShape& from, const FillShape& to)
{
    const float a = clamp01(from.amount), b = clamp01(to.amount);
    const bool sameKind = from.method == to.method && from.origin == to.origin && from.clockwise == to.clockwise;
    if (!sameKind || from.method == FillMethod::None) return {};
    const float lo = std::min(a, b), hi = std::max(a, b);
    switch (from.method) {
    case FillMethod::Horizontal:
        return from.origin == FillOrigin::Right ? FillBox{1 - hi, 0, 1 - lo, 1} : FillBox{lo, 0, hi, 1};
    case FillMethod::Vertical:
        return from.origin == FillOrigin::Top ? FillBox{0, 1 - hi, 1, 1 - lo} : FillBox{0, lo, 1, hi};
    case FillMethod::Radial: {
        // The sector between the two amounts: its corners are the centre, where
        // its two sides meet the edge, and the rectangle's corners it sweeps past.
        const float start = diamondSweep(lo), end = diamondSweep(hi);
        const float sense = from.clockwise ? -1.0f : 1.0f;
        const float origin = originDiamond(from.origin);
        FillBox box{0.5f, 0.5f, 0.5f, 0.5f};
        box.add(edgeAt(origin + sense * start));
        box.add(edgeAt(origin + sense * end));
        for (float corner = 0.5f; corner < 4; corner += 1) {
            float swept = (corner - origin) * sense;
            swept -= 4 * std::floor(swept / 4);
            if (swept > start && swept < end) box.add(edgeAt(corner));
        }
        return box;
    }
    case FillMethod::None: break;
    }
    return {};
}

// Rewrites the pixels of `out` in columns [x0, x1) and rows [y0, y1).
void cutPixels(const Image& source, const FillTest& test, int x0, int y0, int x1, int y1, Image& out)
{
    const int w = source.width(), h = source.height();
    for (int row = y0; row < y1; ++row) {
        const std::uint32_t* from = source.row(row);
        std::uint32_t* to = out.row(row);
        const float v = (float(h - row) - 0.5f) / float(h);  // rows run top first
        for (int x = x0; x < x1; ++x) {
            const float u = (float(x) + 0.5f) / float(w);
            to[x] = test.inside(u, v) ? from[x] : from[x] & 0x00FFFFFFu;
        }
    }
}

}  // namespace

bool insideFill(const FillShape& shape, float u, float v) { return FillTest(shape).inside(u, v); }

void cutFill(const Image& source, const FillShape& shape, Image& out)
{
    if (out.width() != source.width() || out.height() != source.height()) out = Image(source.width(), source.height());
    cutPixels(source, FillTest(shape), 0, 0, source.width(), source.height(), out);
    out.markChanged();
}

void recutFill(const Image& source, const FillShape& from, const FillShape& to, Image& out)
{
    if (out.width() != source.width() || out.height() != source.height()) {
        cutFill(source, to, out);
        return;
    }
    const FillBox box = changedBetween(from, to);
    const int w = source.width(), h = source.height();
    // Two pixels more on each side: the box's sides are worked out in floats.
    constexpr int kMargin = 2;
    const int x0 = std::clamp(int(std::floor(box.u0 * float(w))) - kMargin, 0, w);
    const int x1 = std::clamp(int(std::ceil(box.u1 * float(w))) + kMargin, 0, w);
    const int y0 = std::clamp(int(std::floor((1 - box.v1) * float(h))) - kMargin, 0, h);
    const int y1 = std::clamp(int(std::ceil((1 - box.v0) * float(h))) + kMargin, 0, h);
    cutPixels(source, FillTest(to), x0, y0, x1, y1, out);
    out.markRowsChanged(y0, y1);
}

}  // namespace rt::ui::detail
