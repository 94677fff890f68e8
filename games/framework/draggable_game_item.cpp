/*
 * Keeps a dragged item's home position and returns the item to it with a tween, and fills its
 * labels from the games texts. The home is stored in local coordinates, either by an early
 * setInitialPosition call or by onStart.
 */
#include "games/framework/draggable_game_item.h"

#include "localisation/language_manager.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/tweens/tweens.h"
#include "runtime/ui/text_label.h"

void DraggableGameItem::onStart()
{
    // A game may have placed the item elsewhere by now, so a home that was set explicitly must not
    // be overwritten.
    if (!initialPositionSet_) setInitialPosition(object().localPosition());
}

void DraggableGameItem::setInitialPosition(rt::Vec3 local)
{
    initialPosition = local;
    initialPositionSet_ = true;
}

void DraggableGameItem::wrongTransition()
{
    rt::log::info("Draggable Item wrong Transition");
    // Both ends are local: the item goes back to where it started in its own
    // parent, wherever that parent sits in the world.
    rt::runtime().tweens().chain(object()).move({.from = object().localPosition(),
                                                 .to = initialPosition,
                                                 .duration = 0.5f,
                                                 .ease = rt::Ease::InOutBack,
                                                 .space = rt::Space::Local});
}

// A null label is ignored. An id without a text, such as "sailboat", is shown as it is, so the
// label is not left blank.
void DraggableGameItem::updateText(rt::TextLabel* label)
{
    if (!label) return;
    std::string text = LanguageManager::GetText(LanguageManager::XmlSource::games, "DragGame", data.id);
    label->setText(text.empty() ? data.id : text);
}

void DraggableGameItem::registerType()
{
    rt::TypeBuilder<DraggableGameItem>("DraggableGameItem")
        .field("data", &DraggableGameItem::data)
        .field("onContainer", &DraggableGameItem::onContainer)
        .method("wrongTransition", &DraggableGameItem::wrongTransition);
}
