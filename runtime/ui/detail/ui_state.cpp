#include "runtime/ui/detail/ui_state.h"

#include <algorithm>
#include <utility>

#include "runtime/input/input.h"
#include "runtime/runtime.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/detail/pointer_dispatch.h"
#include "runtime/ui/detail/raycast.h"

namespace rt::ui::detail {

namespace {
// A later runtime at the address of an ended one finds its entry expired.
std::vector<std::pair<const Runtime*, std::weak_ptr<UiState>>>& states()
{
    static std::vector<std::pair<const Runtime*, std::weak_ptr<UiState>>> all;
    return all;
}
}  // namespace

UiState::UiState(Runtime& runtime) : runtime_(runtime), pointers_(std::make_unique<PointerDispatch>(*this)) {}

UiState::~UiState() = default;

UiState* UiState::find(const Runtime& runtime)
{
    for (auto& [owner, state] : states())
        if (owner == &runtime)
            if (std::shared_ptr<UiState> live = state.lock()) return live.get();
    return nullptr;
}

UiState& UiState::of(Runtime& runtime)
{
    if (UiState* existing = find(runtime)) return *existing;
    auto& all = states();
    std::erase_if(all, [](const auto& entry) { return entry.second.expired(); });
    auto state = std::make_shared<UiState>(runtime);
    all.emplace_back(&runtime, state);
    runtime.addSystem(Phase::Input, [state](float) { state->frameStep(); });
    std::weak_ptr<UiState> weak = state;
    runtime.input().setPointerOverUiQuery([weak](Vec2 point) {
        std::shared_ptr<UiState> live = weak.lock();
        return live && raycast(*live, point) != nullptr;
    });
    return *state;
}

void UiState::addCanvas(Canvas& canvas)
{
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
    for (const Ref<Canvas>& ref : canvases_)
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRoot()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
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
    layout();
    pointers_->update(runtime_.input());
}

}  // namespace rt::ui::detail
