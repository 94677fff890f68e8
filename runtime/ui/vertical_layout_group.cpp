/*
 * Places the active children that have a RectTransform one below another. The height is fitted
 * first, because a new size can move the top edge from which the rows are then placed.
 */
#include "runtime/ui/vertical_layout_group.h"

#include <vector>

#include "runtime/objects/object.h"
#include "runtime/ui/rect_transform.h"

namespace rt {

void VerticalLayoutGroup::arrange()
{
    RectTransform* own = object().getComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < object().childCount(); ++i) {
        Object& child = *object().child(i);
        if (!child.activeSelf()) continue;
        if (auto* row = child.getComponent<RectTransform>()) rows.push_back(row);
    }

    if (fitHeight) {
        Rect ownRect = own->rect();
        // Three rows of 20 with spacing 5 and both paddings 10 need 20 + 60 + 10 = 90.
        float height = paddingTop + paddingBottom;
        for (std::size_t i = 0; i < rows.size(); ++i)
            height += rows[i]->rectIn(ownRect).height() + (i > 0 ? spacing : 0);
        if (ownRect.height() != height) own->setSize({ownRect.width(), height});
    }

    const Rect ownRect = own->rect();
    float top = ownRect.max.y - paddingTop;
    for (RectTransform* row : rows) {
        const Rect rowRect = row->rectIn(ownRect);
        // With top at 45 and a row reaching 10 above its pivot, the pivot goes to 35. The anchor's
        // height is then subtracted, as anchoredPosition counts from there.
        const float pivotY = top - rowRect.max.y;  // rowRect is relative to the row's pivot
        const Vec2 at = row->anchoredPosition();
        row->setAnchoredPosition({at.x, pivotY - row->anchorReference(ownRect).y});
        top -= rowRect.height() + spacing;
    }
}

}  // namespace rt
