/*
 * Switches the earth world between two sets of objects by activating one and deactivating the
 * other. Touch messages naming the sun or the moon, the back button and the back step all end in
 * SwapView, which picks its direction from isSwaped. No flag is stored: the activity of main is
 * the state.
 */
#include "worlds/earth/custom_earth.h"

#include "audio/audio_manager.h"
#include "core/messages.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

namespace {
// An unset or vanished reference is skipped, so optional objects need no check by the caller.
void setActive(const rt::Ref<rt::Object>& object, bool active)
{
    if (rt::Object* o = object.get()) o->setActive(active);
}
}  // namespace

// Also true when a parent of main is inactive; without a main object it is false.
bool CustomEarth::isSwaped() const
{
    const rt::Object* view = main.get();
    return view && !view->activeInHierarchy();
}

void CustomEarth::SwapView(std::string_view viewName)
{
    if (!isSwaped()) {
        setActive(main, false);
        setActive(buttons, false);
        const bool sun = viewName == "sun";
        // The variant is chosen before orbit itself is activated, so the wrong body is not shown
        // first. Any name other than "sun" selects the moon.
        setActive(orbitEarth, sun);
        setActive(orbitMoon, !sun);
        setActive(orbit, true);
        setActive(orbitButtons, true);
    } else {
        setActive(main, true);
        setActive(buttons, true);
        setActive(orbit, false);
        setActive(orbitButtons, false);
    }
}

void CustomEarth::BackToMainView() { TakeBackStep(); }

// The result tells the caller whether the step was used up; false means the main view was already
// showing. SwapView does not read the name on this path.
bool CustomEarth::TakeBackStep()
{
    if (!isSwaped()) return false;
    AudioManager::PlayEffect(AudioManager::EffectAudio::backOrClose);
    SwapView({});
    return true;
}

void CustomEarth::listen()
{
    // Keeps a second call from registering a second listener, which would swap the view twice for
    // one touch.
    if (touchedListener_) return;
    touchedListener_ = rt::runtime().messages().addListener(
        Messages::OnItemTouchedOnWorldSceneController, *this, [this](const rt::Message& message) {
            const auto* touched = message.dataAs<rt::Ref<rt::Object>>();
            rt::Object* item = touched ? touched->get() : nullptr;
            if (item && (item->name() == "moon" || item->name() == "sun")) SwapView(item->name());
        });
}

// Listening starts on the first frame and, after a disable, again with the next enable.
void CustomEarth::onStart()
{
    hasStarted_ = true;
    listen();
}

void CustomEarth::onEnable()
{
    if (hasStarted_) listen();
}

// Clearing the id is what lets listen register again on the next enable.
void CustomEarth::onDisable()
{
    rt::runtime().messages().removeListener(touchedListener_);
    touchedListener_ = {};
}

void CustomEarth::registerType()
{
    rt::TypeBuilder<CustomEarth>("CustomEarth")
        .field("main", &CustomEarth::main)
        .field("orbit", &CustomEarth::orbit)
        .field("buttons", &CustomEarth::buttons)
        .field("orbitEarth", &CustomEarth::orbitEarth)
        .field("orbitMoon", &CustomEarth::orbitMoon)
        .field("orbitButtons", &CustomEarth::orbitButtons)
        .method("BackToMainView", &CustomEarth::BackToMainView);
}
