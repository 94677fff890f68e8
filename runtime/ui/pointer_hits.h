// Which interface element is under a screen point: what pointer events go to
// (pointer_handlers.h) and what Input::isPointerOverUi answers, so that a
// touch on a button does not also reach the world behind it.
//
// Canvases are tried front first (canvas.h). Within one, later siblings are in
// front of earlier ones and children in front of their parent. An element is
// hit where an enabled Image with raycastTarget covers the point; text labels
// are never hit. Inactive objects, everything below a CanvasGroup whose
// blocksRaycasts is off, and everything below a RectMask outside its rectangle
// are passed over. A button that is not interactable is still hit: it takes
// the pointer and does nothing with it.
#pragma once

#include "runtime/math/vec.h"

namespace rt {
class Object;
}

namespace rt::ui {

// The front-most element hit at `screenPoint` (pixels, origin bottom-left, y
// up); none over nothing, and while no canvas has been enabled.
Object* raycast(Vec2 screenPoint);

}  // namespace rt::ui
