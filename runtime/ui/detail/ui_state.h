// The interface system of one runtime, a service of it: its enabled canvases
// and the pointers it follows. Made when the first canvas of a runtime is
// enabled; while it exists, its frame step (layout, then pointer events) runs
// at Phase::Input and it answers the runtime's Input::isPointerOverUi.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/objects/handle.h"

namespace rt {
class Canvas;
class Runtime;
}  // namespace rt

namespace rt::ui::detail {

class PointerDispatch;

class UiState {
public:
    explicit UiState(Runtime& runtime);
    ~UiState();
    UiState(const UiState&) = delete;
    UiState& operator=(const UiState&) = delete;

    static UiState& of(Runtime& runtime);
    // None until a canvas of that runtime has been enabled.
    static UiState* find(const Runtime& runtime);

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // The enabled root canvases, back to front.
    std::vector<Canvas*> canvases() const;
    // Lays every root canvas out over the current screen.
    void layout();
    void frameStep();

private:
    Runtime& runtime_;
    std::uint64_t system_ = 0;
    std::vector<Ref<Canvas>> canvases_;
    std::unique_ptr<PointerDispatch> pointers_;
};

}  // namespace rt::ui::detail
