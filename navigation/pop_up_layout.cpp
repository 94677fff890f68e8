/*
 * Shows a pin in a pop-up that is hidden on closing and reused for the next pin. onCreate notes
 * every element's opacity before any fade touches it, and later fades run between 0 and those
 * values. UpdateView switches the pop-up on and fills it, while onUpdate keeps the voice-over
 * buttons matched to the audio. CloseMe fades the tree out, and the end of the panel's fade calls
 * CloseAfterFadeOut, which announces the close and readies the object for another opening.
 * Elements switched on during the opening fade go through setShown, which lets them join it
 * midway.
 */
#include "navigation/pop_up_layout.h"

#include <algorithm>
#include <string>

#include "audio/audio_manager.h"
#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/messages.h"
#include "localisation/text_case.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/tweens/fadeable.h"
#include "runtime/tweens/tweens.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text_label.h"
#include "runtime/ui/ui_image.h"
#include "transitions/fade_in_text_mesh.h"

namespace {

// As a fade step reads it: the first fadeable component's, 1 without one.
float opacityOf(const rt::Object& object)
{
    for (int i = 0; i < object.componentCount(); ++i)
        if (const auto* fadeable = dynamic_cast<const rt::Fadeable*>(&object.component(i))) return fadeable->opacity();
    return 1;
}

// Null for an unset reference as well as for an object without a button, so onStart connects only
// what the pop-up has.
rt::Button* buttonOn(const rt::Ref<rt::Object>& object)
{
    rt::Object* o = object.get();
    return o ? o->getComponent<rt::Button>() : nullptr;
}

void setLabelOpacity(rt::TextLabel* label, float opacity)
{
    // A pop-up may have a rich description without a rich title, so null is accepted here.
    if (!label) return;
    rt::Color color = label->color();
    color.a = opacity;
    label->setColor(color);
}

}  // namespace

rt::Object* PopUpLayout::firstChild() const { return object().childCount() > 0 ? object().child(0) : nullptr; }

void PopUpLayout::onCreate()
{
    // The whole tree, inactive parts included: those are shown later.
    authoredOpacities_.clear();
    // The list must be taken before the first fade: after a close the elements stand at 0, and
    // reading their opacity then would make the next opening fade from 0 to 0.
    std::vector<rt::Object*> pending{&object()};
    while (!pending.empty()) {
        rt::Object* o = pending.back();
        pending.pop_back();
        authoredOpacities_.emplace_back(o, opacityOf(*o));
        for (int i = 0; i < o->childCount(); ++i) pending.push_back(o->child(i));
    }
}

// An element added to the tree after onCreate is not in the list and counts as fully opaque.
float PopUpLayout::authoredOpacity(const rt::Object& element) const
{
    for (const auto& [object, opacity] : authoredOpacities_)
        if (object.get() == &element) return opacity;
    return 1;
}

void PopUpLayout::onEnable()
{
    // The last close may have run this down to 0; the next close has to start from 1 again.
    alpha = 1;
    if (!forceFadeInOnEnable) return;
    layout = firstChild();
    rt::Object* panel = layout.get();
    if (!panel) return;
    const float duration = AppPreferences::fadeOutTimePopUps;
    fade(*panel, duration, Fade::In);
    FadeChildren(*panel, duration, Fade::In);
    // Keeps the end time of the opening fade, from which setShown works out how far it has got.
    openingFadeEndsAt_ = rt::runtime().clock().time + duration;
}

void PopUpLayout::onStart()
{
    rt::Ref<PopUpLayout> self(this);
    // The two buttons mirror the audio state: the one shown during playback stops it, the one
    // shown in silence starts it.
    if (rt::Button* button = buttonOn(soundButtonPlaying))
        button->onClick.addListener([self] {
            if (PopUpLayout* popUp = self.get()) popUp->StopVoiceover();
        });
    if (rt::Button* button = buttonOn(soundButtonNotPlaying))
        button->onClick.addListener([self] {
            if (PopUpLayout* popUp = self.get()) popUp->PlayVoiceover();
        });
    if (rt::Button* button = closeMe.get())
        button->onClick.addListener([self] {
            if (PopUpLayout* popUp = self.get()) popUp->CloseMe();
        });
    // onEnable finds the panel only when it forces a fade-in, so it is looked up here for the
    // other case too.
    layout = firstChild();
}

void PopUpLayout::UpdateView(const XMLWorldPin& pin)
{
    object().setActive(true);
    // A copy is kept because PlayVoiceover needs the pin's audio after this call has returned.
    itemData = pin;
    const std::vector<std::string> parts = PinsManager::GetTextFromPin(pin);
    // Part 0 is the heading and part 1 the body. A missing part shows "No text", but a part that
    // is present and empty stays empty, and an empty heading hides the rich title.
    const std::string heading = parts.empty() ? "No text" : parts[0];
    const std::string body = parts.size() < 2 ? "No text" : parts[1];

    if (rt::RichTextLabel* label = titleMeshPro.get()) {
        label->setText(heading);
        // Shown again for the next pin that has a title.
        setShown(&label->object(), !heading.empty());
    } else if (rt::TextLabel* plain = title.get()) {
        plain->setText(forceTitleUpperCase ? ToUpperText(heading) : heading);
    }
    if (rt::TextLabel* label = descriptionMeshPro ? descriptionMeshPro.get() : description.get()) label->setText(body);

    if (rt::UiImage* picture = image.get()) {
        // A pin without a picture hides the frame rather than showing the previous pin's.
        const std::optional<std::string> path = PinsManager::GetSpritePathFromPin(pin);
        if (path) picture->setPicture(*path);
        setShown(&picture->object(), path.has_value());
    }
    // Only this automatic start passes the delay; a press on the play button goes through
    // PlayVoiceover without it.
    if (autoPlayVoiceover && !pin.audio1.empty()) AudioManager::PlayVoiceOver(pin.audio1, delayVoiceover);
}

void PopUpLayout::PlayVoiceover()
{
    if (itemData && !itemData->audio1.empty()) AudioManager::PlayVoiceOver(itemData->audio1);
}

void PopUpLayout::StopVoiceover() { AudioManager::StopVoiceOver(); }

void PopUpLayout::onUpdate()
{
    // While closing the buttons keep their state, so none appears mid-fade.
    if (!closing) updateVoiceOverButtons();

    if (closing && descriptionMeshPro && alpha > 0) {
        alpha = std::max(0.0f, alpha - rt::runtime().clock().deltaTime);
        setLabelOpacity(descriptionMeshPro.get(), alpha);
        setLabelOpacity(titleMeshPro.get(), alpha);
    }

    if (rt::runtime().input().backKeyHeld() && AppManager::globalState == GlobalState::PopUpOpen) CloseMe();
}

void PopUpLayout::updateVoiceOverButtons()
{
    // With voice-over disabled both buttons are hidden; otherwise exactly one is wanted. This runs
    // on each frame outside a close, and setShown returns early when nothing changes.
    const bool available = AudioManager::IsVoiceOverEnabled();
    const bool playing = available && AudioManager::IsVoiceoverPlaying();
    setShown(soundButtonPlaying.get(), available && playing);
    setShown(soundButtonNotPlaying.get(), available && !playing);
}

void PopUpLayout::CloseMe()
{
    // The back key held down asks on every frame; one close is enough.
    if (closing) return;
    AudioManager::PlayEffect(AudioManager::EffectAudio::backOrClose);
    AudioManager::StopVoiceOver();
    // Set before any fade starts, so onUpdate stops switching buttons and further close requests
    // return at once.
    closing = true;
    if (!layout) layout = firstChild();
    rt::Object* panel = layout.get();
    // Without a panel there is no fade whose end could finish the close, so it is finished
    // directly.
    if (!panel) {
        rt::log::warning("The pop-up " + object().name() + " has no panel to fade; it closes at once");
        CloseAfterFadeOut();
        return;
    }
    const float duration = AppPreferences::fadeOutTimePopUps;
    rt::Ref<PopUpLayout> self(this);
    rt::runtime().tweens().fade(
        *panel, {.from = authoredOpacity(*panel), .to = 0.0f, .duration = duration, .onComplete = [self] {
                     if (PopUpLayout* popUp = self.get()) popUp->CloseAfterFadeOut();
                 }});
    FadeOutChildren(object(), duration);
    if (descriptionMeshPro) {
        // Their own fade-in would fight the close fade.
        for (const rt::RichTextLabel* label : {descriptionMeshPro.get(), titleMeshPro.get()})
            if (label)
                if (auto* fadeIn = label->object().getComponent<FadeInTextMesh>()) fadeIn->fading = false;
    }
}

void PopUpLayout::CloseAfterFadeOut()
{
    rt::runtime().messages().send({.name = Messages::PopUpClosed});
    object().setActive(false);
    // Cleared because the same object opens again; left set, it would block the next CloseMe and
    // freeze the voice-over buttons.
    closing = false;
}

void PopUpLayout::fade(rt::Object& element, float duration, Fade direction)
{
    // An element authored at 0.4 fades in from 0 to 0.4 and out from 0.4 to 0, so translucent
    // parts never turn solid.
    const float authored = authoredOpacity(element);
    if (direction == Fade::In)
        rt::runtime().tweens().fade(element, {.from = 0.0f, .to = authored, .duration = duration});
    else
        rt::runtime().tweens().fade(element, {.from = authored, .to = 0.0f, .duration = duration});
}

// activeSelf rather than activeInHierarchy: when the pop-up is being enabled,
// its children are switched on only after its own components.
void PopUpLayout::FadeChildren(rt::Object& target, float duration, Fade direction)
{
    for (int i = 0; i < target.childCount(); ++i) {
        rt::Object& child = *target.child(i);
        // A hidden child is skipped with its whole branch; if it is shown during the opening,
        // setShown fades it in.
        if (!child.activeSelf()) continue;
        fade(child, duration, direction);
        FadeChildren(child, duration, direction);
    }
}

void PopUpLayout::FadeOutChildren(rt::Object& target, float duration) { FadeChildren(target, duration, Fade::Out); }

void PopUpLayout::setShown(rt::Object* element, bool shown)
{
    if (!element || element->activeSelf() == shown) return;
    element->setActive(shown);
    // Only an element just switched on in a visible pop-up with a forced fade-in goes further.
    // Hiding takes effect at once, without a fade.
    if (!shown || !forceFadeInOnEnable || !object().activeInHierarchy()) return;
    const double remaining = openingFadeEndsAt_ - rt::runtime().clock().time;
    const float duration = AppPreferences::fadeOutTimePopUps;
    // Once the opening fade is over, the element simply appears. The duration test also keeps the
    // division below from dividing by zero.
    if (remaining <= 0 || duration <= 0) return;
    // With a fade of 0.5 and 0.2 remaining, progress is 1 - 0.2 / 0.5 = 0.6. An element authored
    // at 0.5 then starts at 0.3 and reaches 0.5 together with the rest.
    joinOpeningFade(*element, float(1 - remaining / duration), float(remaining));
}

void PopUpLayout::joinOpeningFade(rt::Object& element, float progress, float remaining)
{
    const float authored = authoredOpacity(element);
    rt::runtime().tweens().fade(element, {.from = authored * progress, .to = authored, .duration = remaining});
    // Active children get the same progress and remaining time, each scaled by its own authored
    // opacity, so the branch stays in step.
    for (int i = 0; i < element.childCount(); ++i)
        if (element.child(i)->activeSelf()) joinOpeningFade(*element.child(i), progress, remaining);
}

// Registers the references and settings given from outside; the panel, the shown pin and the fade
// state are worked out at run time and left out.
void PopUpLayout::registerType()
{
    rt::TypeBuilder<PopUpLayout>("PopUpLayout")
        .field("title", &PopUpLayout::title)
        .field("description", &PopUpLayout::description)
        .field("titleMeshPro", &PopUpLayout::titleMeshPro)
        .field("descriptionMeshPro", &PopUpLayout::descriptionMeshPro)
        .field("image", &PopUpLayout::image)
        .field("closeMe", &PopUpLayout::closeMe)
        .field("forceTitleUpperCase", &PopUpLayout::forceTitleUpperCase)
        .field("soundButtonPlaying", &PopUpLayout::soundButtonPlaying)
        .field("soundButtonNotPlaying", &PopUpLayout::soundButtonNotPlaying)
        .field("autoPlayVoiceover", &PopUpLayout::autoPlayVoiceover)
        .field("delayVoiceover", &PopUpLayout::delayVoiceover, rt::fields::kSeconds)
        .field("forceFadeInOnEnable", &PopUpLayout::forceFadeInOnEnable)
        .method("PlayVoiceover", &PopUpLayout::PlayVoiceover)
        .method("StopVoiceover", &PopUpLayout::StopVoiceover)
        .method("CloseMe", &PopUpLayout::CloseMe)
        .method("CloseAfterFadeOut", &PopUpLayout::CloseAfterFadeOut);
}
