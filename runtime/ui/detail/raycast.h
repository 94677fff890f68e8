// Hit testing over one runtime's canvases (pointer_hits.h has the rules).
#pragma once

#include "runtime/math/vec.h"

namespace rt {
class Object;
}

namespace rt::ui::detail {

class UiState;

Object* raycast(const UiState& ui, Vec2 screenPoint);

}  // namespace rt::ui::detail
