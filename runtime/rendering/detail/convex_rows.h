// Which pixel centres of each row lie inside a convex polygon, clipped to a
// box: the coverage rule of the software canvas.
//
// An edge's x at a row is worked out from its upper endpoint, whichever
// polygon it belongs to, so polygons that share an edge get the same x for it.
// A centre exactly on an edge goes to the polygon on the edge's right (for an
// edge that is not horizontal) or below it (for a horizontal one): shapes that
// share an edge neither overlap nor leave a gap. Rows and columns come out
// clipped, so the cost follows the visible part and no huge coordinate ever
// reaches an int.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "runtime/rendering/detail/software_canvas.h"

namespace rt::detail {

struct PointD {
    double x = 0, y = 0;
};

class ConvexRows {
public:
    // The corners of a triangle or a parallelogram in order, either winding,
    // all finite. False when the shape has no area.
    bool set(std::span<const PointD> corners, const PixelBox& clip);

    // The rows [firstRow, endRow) that may hold centres inside.
    int firstRow() const { return firstRow_; }
    int endRow() const { return endRow_; }

    // The columns [first, second) of `row` whose centres lie inside; empty when first >= second.
    std::pair<int, int> columns(int row) const;

private:
    struct Edge {
        double x, y, dxdy;  // the upper endpoint, and x per unit of y
    };
    // A triangle or a parallelogram has one or two edges on either side that
    // are not horizontal; a side of one repeats it, so every row runs the same
    // steps.
    static constexpr int kEdgesASide = 2;
    std::array<Edge, kEdgesASide> left_{}, right_{};
    double clipX0_ = 0, clipX1_ = 0;
    int firstRow_ = 0, endRow_ = 0;
};

// ceil(v) for v in [-1, 2^31).
inline int ceilToInt(double v)
{
    const int i = int(v);
    return i + int(double(i) < v);
}

inline std::pair<int, int> ConvexRows::columns(int row) const
{
    const double y = row + 0.5;
    double from = clipX0_, to = clipX1_;
    for (const Edge& e : left_) from = std::max(from, e.x + (y - e.y) * e.dxdy);
    for (const Edge& e : right_) to = std::min(to, e.x + (y - e.y) * e.dxdy);
    // Centres at x + 0.5 from `from` on, and before `to`.
    return {ceilToInt(std::min(from, clipX1_) - 0.5), ceilToInt(std::max(to, clipX0_) - 0.5)};
}

}  // namespace rt::detail
