/*
 * Animates a correctly placed item in two stages. SortingElement::Dropped starts the first, which
 * tweens the dragged copy above its container; the tween's callback starts the second, which
 * either drops the copy into the pile or destroys it, then calls the game's EnableAll to end what
 * DisableAll began with the drag. Both stages share the inherited clone and container references.
 */
#include "games/sorting/drag_containers_element.h"

#include "games/sorting/drag_to_containers.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/services/random.h"

namespace {
constexpr float kJumpHeight = 100;  // pixels above the container
constexpr float kPileSpread = 80;   // pixels either side of the container's centre
}  // namespace

// Called by sortingGame() while its stored reference is empty, so a game once found is not
// searched for on every call.
SortingGame* DragContainersElement::findGame() const { return rt::runtime().findFirstActive<DragToContainers>(); }

void DragContainersElement::OkTransition()
{
    rt::Object* copy = clone.get();
    rt::Object* target = container.get();
    if (!copy || !target) return;
    const rt::Vec3 c = target->position();
    // The callback holds a Ref, not a bare this: if the item is gone before the tween ends, get()
    // gives null and nothing is called.
    rt::Ref<SortingElement> self(this);
    transitionMove = rt::runtime()
                         .tweens()
                         .chain(*copy)
                         .move({.from = copy->position(),
                                .to = rt::Vec3{c.x, c.y + kJumpHeight, c.z},
                                .duration = 0.3f,
                                .ease = rt::Ease::OutElastic,
                                .space = rt::Space::World})
                         .scale({.to = rt::Vec3{1.2f, 1.2f, 1.2f},
                                 .duration = 0.3f,
                                 .ease = rt::Ease::OutElastic,
                                 .onComplete = [self] {
                                     // Attached to the scale alone, so the second stage is started
                                     // once, not once for each tween.
                                     if (SortingElement* e = self.get()) e->TransitionOKCompleted();
                                 }});
}

void DragContainersElement::TransitionOKCompleted()
{
    auto* owner = dynamic_cast<DragToContainers*>(sortingGame());
    rt::Object* copy = clone.get();
    rt::Object* target = container.get();
    if (copy && target) {
        if (owner && owner->keepItemsWhenCompleted) {
            // As a sibling of the container, moved to the first place, the copy is drawn behind
            // it; KeepWorld stops it from jumping when the parent changes.
            copy->setParent(target->parent(), rt::KeepWorld::Yes);
            copy->moveToFirst();
            const rt::Vec3 c = target->position();
            // A container at x = 400 gets its items anywhere from 320 to 480.
            const float x = rt::Random::shared().range(c.x - kPileSpread, c.x + kPileSpread);
            rt::runtime()
                .tweens()
                .chain(*copy)
                .move({.from = copy->position(),
                       .to = rt::Vec3{x, c.y, c.z},
                       .duration = 0.3f,
                       .ease = rt::Ease::OutElastic,
                       .space = rt::Space::World})
                .scale({.to = rt::Vec3{0.9f, 0.9f, 0.9f}, .duration = 0.2f, .ease = rt::Ease::OutElastic});
            // The copy is kept; this item is done with it.
            clone = nullptr;
        } else {
            rt::runtime().destroy(*copy);
            clone = nullptr;
        }
    }
    // The drop has no callback, so the stars and EnableAll come as it starts, without waiting for
    // the copy to settle.
    if (owner) {
        if (target) owner->showStarsAt(target->position().xy());
        owner->EnableAll();
    }
}

void DragContainersElement::registerType()
{
    rt::TypeBuilder<DragContainersElement>("DragContainersElement").base<SortingElement>();
}
