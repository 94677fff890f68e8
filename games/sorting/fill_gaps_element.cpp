/*
 * Slides a correctly placed item's copy onto its gap, then swaps the gap for the finished picture.
 * SortingElement::Dropped calls OkTransition, whose tween calls TransitionOKCompleted at its end.
 * The item's object name ties everything together: the same name finds the filled-in picture and
 * the animation in the game's two containers.
 */
#include "games/sorting/fill_gaps_element.h"

#include "games/sorting/fill_the_gaps.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "worlds/common/personalized_animation.h"

SortingGame* FillGapsElement::findGame() const { return rt::runtime().findFirstActive<FillTheGaps>(); }

void FillGapsElement::OkTransition()
{
    rt::Object* copy = clone.get();
    rt::Object* target = container.get();
    if (!copy || !target) return;
    // Guards the callback: if the item is destroyed during the slide, the Ref comes back null and
    // the completion is skipped.
    rt::Ref<SortingElement> self(this);
    transitionMove = rt::runtime().tweens().chain(*copy).move({.from = copy->position(),
                                                               .to = target->position(),
                                                               .duration = 0.3f,
                                                               .space = rt::Space::World,
                                                               .onComplete = [self] {
                                                                   if (SortingElement* e = self.get())
                                                                       e->TransitionOKCompleted();
                                                               }});
}

void FillGapsElement::TransitionOKCompleted()
{
    // The copy has served its purpose once it lies on the gap; the filled-in picture, already
    // authored in place, is shown instead.
    if (rt::Object* copy = clone.get()) rt::runtime().destroy(*copy);
    clone = nullptr;
    if (rt::Object* gap = container.get()) gap->setActive(false);
    auto* owner = dynamic_cast<FillTheGaps*>(sortingGame());
    if (!owner) return;
    // An item named "wheel" reveals the child "wheel" of okElementsContainer. Without such a child
    // a warning is logged and no stars appear, but the steps below still run.
    const std::string& name = object().name();
    if (rt::Object* filled = owner->okElementsContainer.get()) {
        if (rt::Object* part = filled->findChild(name)) {
            part->setActive(true);
            owner->showStarsAt(part->position().xy());
        } else {
            rt::log::warning("The game " + owner->object().name() + " has no filled-in picture " + name);
        }
    }
    // Each link is optional: a missing container, child or component just means no animation.
    if (rt::Object* animations = owner->animationsContainer.get())
        if (rt::Object* animated = animations->findChild(name))
            if (auto* animation = animated->getComponent<PersonalizedAnimation>()) animation->StartAnimation();
    owner->EnableAll();
}

void FillGapsElement::registerType() { rt::TypeBuilder<FillGapsElement>("FillGapsElement").base<SortingElement>(); }
