/*
 * Runs the drag of one sorting item. The item itself stays where it is, hidden, while a copy held
 * in clone follows the finger. Dropped decides between the subclass's OkTransition and a slide
 * back home; a release on no target also slides back. The drag opens with the game's DisableAll,
 * and TransitionCompleted or the subclass's completion must call EnableAll to close it.
 */
#include "games/sorting/sorting_element.h"

#include "audio/audio_manager.h"
#include "games/sorting/sorting_game.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/ui/ui_image.h"

namespace {
constexpr float kReturnTime = 0.2f;
}  // namespace

SortingGame* SortingElement::sortingGame()
{
    if (!game) game = findGame();
    return game.get();
}

void SortingElement::onBeginDrag(const rt::PointerEvent& event)
{
    SortingGame* owner = sortingGame();
    if (owner) owner->DisableAll(&object());
    rt::log::info("OnBeginDrag: " + object().name());
    // Only one copy is tracked, so one left from an earlier drag goes before clone is overwritten.
    if (rt::Object* old = clone.get()) rt::runtime().destroy(*old);
    // From where the finger went down: a first move that jumps far still leaves the copy under the finger.
    oldPointerPostion = event.pressPosition;
    originalPosition = object().position();
    dropped = false;
    // Copied before HideMe below; afterwards the copy would start out hidden like the item.
    rt::Object* copy = rt::runtime().instantiate(object(), object().parent(), rt::KeepWorld::Yes);
    if (copy) {
        copy->setName("DraggingElement");
        // The copy brings its own SortingElement, which is disabled so that it does not act as a
        // second item.
        if (auto* element = copy->getComponent<SortingElement>()) element->setEnabled(false);
        copy->setPosition(originalPosition);
        copy->moveToLast();
        // The copy lies under the finger; left as a raycast target it would cover the container
        // meant to receive the drop.
        for (rt::UiImage* image : copy->getComponentsInChildren<rt::UiImage>(true)) image->raycastTarget = false;
        clone = copy;
    }
    HideMe();
}

void SortingElement::onDrag(const rt::PointerEvent& event)
{
    // Moves by the finger's offset from the press, so the grab point is kept: an item at x = 300
    // pressed at 320 stands at 330 when the finger reaches 350.
    newX = originalPosition.x + (event.position.x - oldPointerPostion.x);
    newY = originalPosition.y + (event.position.y - oldPointerPostion.y);
    if (rt::Object* copy = clone.get()) copy->setPosition({newX, newY, originalPosition.z});
}

void SortingElement::onEndDrag(const rt::PointerEvent&)
{
    rt::log::info("OnEndDrag: " + object().name());
    // Relies on Dropped having run first. It sets the flag for wrong targets too, so the way back
    // is not started twice.
    if (!dropped) ReturnToOrginalPosition();
}

void SortingElement::Dropped(rt::Object& target)
{
    dropped = true;
    rt::log::info("Dropped: ");
    if (container && container.get() == &target) {
        rt::log::info("correct");
        if (SortingGame* owner = sortingGame()) owner->ItemPlacedOK();
        // The item is not shown again on this path; only TransitionCompleted calls ShowMe.
        OkTransition();
    } else {
        rt::log::info("wrong");
        ReturnToOrginalPosition();
        AudioManager::PlayEffect(AudioManager::EffectAudio::wrong);
    }
}

void SortingElement::ReturnToOrginalPosition()
{
    rt::Object* copy = clone.get();
    if (!copy) {
        // With no copy to slide, finishes at once, so the item reappears and the game is enabled
        // again.
        TransitionCompleted();
        return;
    }
    rt::Ref<SortingElement> self(this);
    transitionMove = rt::runtime().tweens().chain(*copy).move({.from = copy->position(),
                                                               .to = object().position(),
                                                               .duration = kReturnTime,
                                                               .space = rt::Space::World,
                                                               .onComplete = [self] {
                                                                   if (SortingElement* e = self.get())
                                                                       e->TransitionCompleted();
                                                               }});
}

void SortingElement::TransitionCompleted()
{
    if (rt::Object* copy = clone.get()) rt::runtime().destroy(*copy);
    clone = nullptr;
    dropped = false;
    if (SortingGame* owner = sortingGame()) owner->EnableAll();
    ShowMe();
}

void SortingElement::HideMe()
{
    // Hides the image and children but leaves the object active, since this component still has to
    // handle the rest of the drag.
    if (auto* image = object().getComponent<rt::UiImage>()) image->setEnabled(false);
    for (int i = 0; i < object().childCount(); ++i) object().child(i)->setActive(false);
}

void SortingElement::ShowMe()
{
    if (auto* image = object().getComponent<rt::UiImage>()) image->setEnabled(true);
    for (int i = 0; i < object().childCount(); ++i) object().child(i)->setActive(true);
}

void SortingElement::registerType()
{
    rt::TypeBuilder<SortingElement>("SortingElement")
        .method("ReturnToOrginalPosition", &SortingElement::ReturnToOrginalPosition);
}
