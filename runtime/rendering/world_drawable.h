// The base of everything drawn in the world: sprites, lines and trails (and
// any other kind a module adds). While active and enabled a drawable is on the
// renderer's list; each frame the renderer sorts the list (see renderer.h),
// skips what lies outside the main camera's view, and calls draw().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/objects/component.h"
#include "runtime/physics2d/bounds2d.h"

namespace rt {

class Renderer;
class WorldView;
namespace detail {
struct DrawableSlot;
}

class WorldDrawable : public Component {
public:
    // The type "WorldDrawable" with its content fields "sortingLayer" (a
    // name, sorting_layers.h) and "sortingOrder".
    static void registerType();

    std::string sortingLayer = "Default";
    int sortingOrder = 0;  // higher draws later, in front

    // The axis-aligned world box of what it draws.
    virtual Bounds2D worldBounds() const = 0;
    // Draws with the renderer's drawing calls, in screen pixels through `view`.
    virtual void draw(Renderer& renderer, const WorldView& view) = 0;

    // Grows each time a drawable becomes enabled; later ones draw in front of
    // earlier ones that sort the same.
    std::uint64_t enableSerial() const { return enableSerial_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend struct detail::DrawableSlot;
    std::uint64_t enableSerial_ = 0;
    std::size_t drawListSlot_ = static_cast<std::size_t>(-1);  // where it is on the renderer's list
};

}  // namespace rt
