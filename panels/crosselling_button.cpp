/*
 * Settles which of the button's two icons remains and fades the button in and out. onStart
 * destroys the icon that is not wanted, so the choice holds for the life of the button. Disable
 * and Show both go through fadeAll with opposite opacities.
 */
#include "panels/crosselling_button.h"

#include "core/app_preferences.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

void CrossellingButton::onStart()
{
    rt::Object* prefered = preferedIcon.get();
    rt::Object* other = auxiliarIcon.get();
    // Without a preferred icon this is false, and the auxiliary icon is then destroyed too.
    const bool promotesItself = prefered && prefered->name() == AppPreferences::appId;
    if (promotesItself) {
        rt::runtime().destroy(*prefered);
        if (other) other->setActive(true);
    } else {
        if (prefered) prefered->setActive(true);
        if (other) rt::runtime().destroy(*other);
    }
}

void CrossellingButton::fadeAll(float from, float to, bool thenHide)
{
    rt::Tweens& tweens = rt::runtime().tweens();
    const rt::FadeStep step{.from = from, .to = to, .duration = 0.5f};
    if (rt::Object* back = background.get()) tweens.fade(*back, step);
    rt::Object* icons = iconContainer.get();
    if (!icons) return;
    rt::FadeStep last = step;
    if (thenHide) {
        // Deactivation hangs on the icon container's fade alone, so it runs once however many
        // icons there are; without a container the button stays active.
        rt::Ref<rt::Object> button(&object());
        last.onComplete = [button] {
            if (rt::Object* b = button.get()) b->setActive(false);
        };
    }
    transitionFade = tweens.fade(*icons, last);
    for (int i = 0; i < icons->childCount(); ++i) tweens.fade(*icons->child(i), step);
}

void CrossellingButton::Disable() { fadeAll(1, 0, true); }

void CrossellingButton::Show() { fadeAll(0, 1, false); }

void CrossellingButton::registerType()
{
    rt::TypeBuilder<CrossellingButton>("CrossellingButton")
        .field("preferedIcon", &CrossellingButton::preferedIcon)
        .field("auxiliarIcon", &CrossellingButton::auxiliarIcon)
        .field("background", &CrossellingButton::background)
        .field("iconContainer", &CrossellingButton::iconContainer)
        .method("Disable", &CrossellingButton::Disable);
}
