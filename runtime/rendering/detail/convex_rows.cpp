#include "runtime/rendering/detail/convex_rows.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace rt::detail {

bool ConvexRows::set(std::span<const PointD> corners, const PixelBox& clip)
{
    assert(corners.size() >= 3 && corners.size() <= 4);
    // Taken about the first corner, so that far-off polygons keep their digits.
    const PointD o = corners[0];
    double twiceArea = 0, top = o.y, bottom = o.y;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const PointD p = corners[k], q = corners[(k + 1) % corners.size()];
        twiceArea += (p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    if (!(twiceArea != 0) || !std::isfinite(twiceArea)) return false;

    int leftCount = 0, rightCount = 0;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const PointD p = corners[k], q = corners[(k + 1) % corners.size()];
        if (p.y == q.y) continue;  // a horizontal edge only bounds the rows
        const PointD upper = p.y < q.y ? p : q, lower = p.y < q.y ? q : p;
        const Edge edge{upper.x, upper.y, (lower.x - upper.x) / (lower.y - upper.y)};
        // y runs down: the inside lies right of an edge that runs up the
        // screen on a clockwise polygon, or down it on an anticlockwise one.
        int& count = (q.y - p.y) * twiceArea < 0 ? leftCount : rightCount;
        if (count == kEdgesASide) return false;  // not a triangle or parallelogram
        ((q.y - p.y) * twiceArea < 0 ? left_ : right_)[std::size_t(count++)] = edge;
    }
    // Every side of a polygon with area has an edge that is not horizontal.
    std::fill(left_.begin() + leftCount, left_.end(), left_[0]);
    std::fill(right_.begin() + rightCount, right_.end(), right_[0]);
    clipX0_ = clip.x0;
    clipX1_ = clip.x1;
    firstRow_ = ceilToInt(std::clamp(top, double(clip.y0), double(clip.y1)) - 0.5);
    endRow_ = ceilToInt(std::clamp(bottom, double(clip.y0), double(clip.y1)) - 0.5);
    return true;
}

}  // namespace rt::detail
