/*
 * Walks the tree below an object from parent to child, since each element is placed against a
 * rectangle that must be settled first.
 */
#include "runtime/ui/detail/layout_pass.h"

#include "runtime/objects/object.h"
#include "runtime/ui/detail/enabled_components.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/vertical_layout_group.h"

namespace rt::ui::detail {

void layoutChildren(Object& object, const Rect& objectRect)
{
    for (int i = 0; i < object.childCount(); ++i) {
        Object& child = *object.child(i);
        RectTransform* rect = child.getComponent<RectTransform>();
        if (!rect) continue;  // not part of the interface, nor anything below it
        rect->place(objectRect);
        forEachEnabled<VerticalLayoutGroup>(child, [](VerticalLayoutGroup& group) { group.arrange(); });
        // The same parent rectangle as in place(), so grandchildren are measured against where
        // this child now lies.
        layoutChildren(child, rect->rectIn(objectRect));
    }
}

}  // namespace rt::ui::detail
