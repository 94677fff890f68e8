// The per-frame layout walk below a canvas: each element placed in its
// parent's rectangle, layout groups arranged before their rows are walked.
// Inactive elements are placed too, so that they show in the right place the
// moment they are switched on.
#pragma once

#include "runtime/ui/rect.h"

namespace rt {
class Object;
}

namespace rt::ui::detail {

// Lays out the children of `object`, whose rectangle is `objectRect`, and everything below them.
void layoutChildren(Object& object, const Rect& objectRect);

}  // namespace rt::ui::detail
