// The information pop-up of a pin: title, text, picture and the spoken
// voice-over, with a button to stop or replay it and a close button. One
// instance serves every pin of a world; it is filled again for each pin,
// fades out on closing and then announces "PopUpClosed".
//
// Fades take every active element from its authored opacity to 0 on closing
// and back on opening (with forceFadeInOnEnable), so a half-transparent
// dimmer stays half-transparent. An element the pop-up switches on while the
// opening fade runs (a voice-over button, a title) joins that fade instead of
// popping up at full opacity.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "localisation/pins_manager.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Button;
class Object;
class RichTextLabel;
class TextLabel;
class UiImage;
}  // namespace rt

class PopUpLayout : public rt::Component {
public:
    rt::Ref<rt::TextLabel> title;                   // used when titleMeshPro is not set
    rt::Ref<rt::TextLabel> description;             // used when descriptionMeshPro is not set
    rt::Ref<rt::RichTextLabel> titleMeshPro;        // optional; takes precedence over title
    rt::Ref<rt::RichTextLabel> descriptionMeshPro;  // optional; takes precedence over description
    rt::Ref<rt::UiImage> image;                     // optional: the pin's picture
    rt::Ref<rt::Button> closeMe;
    bool forceTitleUpperCase = false;           // the plain title only
    rt::Ref<rt::Object> soundButtonPlaying;     // shown while the voice-over plays; stops it
    rt::Ref<rt::Object> soundButtonNotPlaying;  // shown while it does not; replays it
    bool autoPlayVoiceover = true;
    float delayVoiceover = 1;  // seconds
    bool forceFadeInOnEnable = false;
    std::optional<XMLWorldPin> itemData;  // the pin shown
    rt::Ref<rt::Object> layout;           // the first child of the root: the visible panel
    bool closing = false;
    float alpha = 1;  // opacity of the rich labels during the close fade

    // Opens the pop-up filled with `pin` and starts its voice-over.
    void UpdateView(const XMLWorldPin& pin);
    void PlayVoiceover();
    void StopVoiceover();
    // Fades out over AppPreferences::fadeOutTimePopUps; a close already
    // running ignores further requests.
    void CloseMe();
    void CloseAfterFadeOut();

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    static void registerType();

private:
    enum class Fade { In, Out };

    // Every active child of `target`, and their active children in turn.
    void FadeChildren(rt::Object& target, float duration, Fade fade);
    void FadeOutChildren(rt::Object& target, float duration);
    void fade(rt::Object& element, float duration, Fade fade);
    float authoredOpacity(const rt::Object& element) const;
    // Shows or hides an element; one shown during the opening fade joins it.
    void setShown(rt::Object* element, bool shown);
    void joinOpeningFade(rt::Object& element, float progress, float remaining);
    void updateVoiceOverButtons();
    rt::Object* firstChild() const;

    std::vector<std::pair<rt::Ref<rt::Object>, float>> authoredOpacities_;
    double openingFadeEndsAt_ = 0;  // clock time, seconds
};
