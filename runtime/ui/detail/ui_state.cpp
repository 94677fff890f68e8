/*
 * Holds one runtime's canvases and runs their layout and pointer events each frame. The
 * constructor hooks the frame step and the pointer query into the runtime; both capture this
 * object, so the destructor must unhook them.
 */
#include "runtime/ui/detail/ui_state.h"

#include <algorithm>

#include "runtime/input/input.h"
#include "runtime/runtime.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/detail/pointer_dispatch.h"
#include "runtime/ui/detail/raycast.h"

namespace rt::ui::detail {

UiState::UiState(Runtime& runtime) : runtime_(runtime), pointers_(std::make_unique<PointerDispatch>(*this))
{
    system_ = runtime.addSystem(Phase::Input, [this](float) { frameStep(); });
    runtime.input().setPointerOverUiQuery([this](Vec2 point) { return raycast(*this, point) != nullptr; });
}

UiState::~UiState()
{
    runtime_.removeSystem(system_);
    runtime_.input().setPointerOverUiQuery(nullptr);
}

UiState* UiState::find(const Runtime& runtime) { return runtime.findService<UiState>(); }

UiState& UiState::of(Runtime& runtime) { return runtime.service<UiState>(); }

void UiState::addCanvas(Canvas& canvas)
{
    // Keeps a canvas from being listed twice, and clears out dead entries on the way.
    removeCanvas(canvas);
    canvases_.emplace_back(canvas);
}

void UiState::removeCanvas(Canvas& canvas)
{
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiState::canvases() const
{
    std::vector<Canvas*> out;
    // Checked at each call, since a listed canvas can become nested or inactive.
    for (const Ref<Canvas>& ref : canvases_)
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRoot()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // As (order, serial), the canvases (1, 2), (0, 7) and (0, 5) come out as (0, 5), (0, 7),
        // (1, 2).
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSerial() < b->enableSerial();
    });
    return out;
}

void UiState::layout()
{
    for (Canvas* canvas : canvases()) canvas->layout();
}

void UiState::frameStep()
{
    // Layout goes first so that hit tests use this frame's rectangles.
    layout();
    pointers_->update(runtime_.input());
}

}  // namespace rt::ui::detail
