/*
 * Drives the information pop-up through stepped frames and checks its buttons, fades and texts by
 * the state of its objects. A test calls prepare() for the language, services, audio and canvas,
 * then usually fromTemplate() for a pop-up on that canvas, then open() to fill it with a pin. The
 * order matters, because each call uses what the one before left in the fixture: element(), for
 * one, needs the `root` that fromTemplate() sets. Touches and the back key are queued as input
 * events and take effect as frames are stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "app_fixture.h"
#include "audio/audio_controller.h"
#include "bootstrap/initialize_corvane.h"
#include "bootstrap/register_app_types.h"
#include "core/messages.h"
#include "navigation/pop_up_layout.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_player.h"
#include "runtime/input/input.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/register_types.h"
#include "runtime/rendering/text_rasterizer.h"
#include "runtime/resources/resources.h"
#include "runtime/tweens/fadeable.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text_label.h"
#include "runtime/ui/ui_image.h"

namespace {

constexpr int kFramesPerSecond = 60;

// Takes the first Fadeable among the components. Without one the result is -1, outside the range
// of an opacity, so a comparison fails instead of passing for a faded-out element.
float opacity(const rt::Object& object)
{
    for (int i = 0; i < object.componentCount(); ++i)
        if (const auto* f = dynamic_cast<const rt::Fadeable*>(&object.component(i))) return f->opacity();
    return -1;
}

// The information pop-up template on a canvas, with the first scene's audio,
// opened the way the world controller opens it.
class PopUp : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
        ConfigureOrbilo();
        runtime().messages().addListener(Messages::PopUpClosed, [this](const rt::Message&) { ++closed; });
    }

    // The language goes into the stored settings before InitializeAll(), which sets the services
    // up with it. A later call in the same test makes new audio and canvas objects, and the
    // fixture's pointers move to those.
    void prepare(const char* language)
    {
        runtime().storedSettings().setString("language", language);
        OneClassToRuleThemAll::InitializeAll(true);
        rt::Object& audio = runtime().createObject("Audio");
        audioController = &audio.addComponent<AudioController>();
        audioController->effectsPlayer = &audio.createChild("Effects").addComponent<rt::AudioPlayer>();
        audioController->voiceOverPlayer = &audio.createChild("VoiceOver").addComponent<rt::AudioPlayer>();
        audioController->effectButtonBackOrClose = rt::AudioClip::load("Audio/Effects/back");
        canvas = &runtime().createObject("ModalPanelCanvas");
        canvas->addComponent<rt::RectTransform>();
        canvas->addComponent<rt::Canvas>();
    }

    PopUpLayout& fromTemplate()
    {
        const rt::Object* prefab = runtime().resources().loadTemplate("Prefabs/Canvas/PopUpModalPanel");
        EXPECT_NE(prefab, nullptr);
        rt::Object& made = *runtime().instantiate(*prefab, canvas);
        made.setActive(false);  // as the world controller keeps it between pins
        root = &made;
        return *made.getComponent<PopUpLayout>();
    }

    // The state is set as well as the view, because the back key closes the pop-up only in
    // PopUpOpen. UpdateView() also shows the object, which is inactive until then.
    void open(PopUpLayout& popUp, const XMLWorldPin& pin)
    {
        AppManager::globalState = GlobalState::PopUpOpen;
        popUp.UpdateView(pin);
    }
    void open(PopUpLayout& popUp, const char* pinId) { open(popUp, *PinsManager::GetPin(pinId)); }

    rt::Object& element(const char* path) const { return *root->findChild(path); }
    void steps(int frames)
    {
        for (int i = 0; i < frames; ++i) runtime().step();
    }
    // Down and up go in on separate frames, so a click takes two steps. The button's place is read
    // first, while it is still shown.
    void click(const rt::Object& button)
    {
        const rt::Vec2 at = button.getComponent<rt::RectTransform>()->screenRect().center();
        runtime().input().queue(rt::InputEvent::touchDown(0, at));
        runtime().step();
        runtime().input().queue(rt::InputEvent::touchUp(0, at));
        runtime().step();
    }

    AudioController* audioController = nullptr;
    rt::Object* canvas = nullptr;
    rt::Object* root = nullptr;
    int closed = 0;
};

TEST_F(PopUp, VoiceOverButtonsFollowTheAudio)
{
    prepare("en");
    PopUpLayout& popUp = fromTemplate();
    open(popUp, "earth_oceans");
    rt::Object& playing = element("Layout/Panel/SoundButtonPlaying");
    rt::Object& notPlaying = element("Layout/Panel/SoundButtonNotPlaying");
    runtime().step();
    EXPECT_TRUE(playing.activeSelf()) << "a voice-over waiting for its delay counts as playing";
    EXPECT_FALSE(notPlaying.activeSelf());

    steps(kFramesPerSecond);
    click(playing);
    EXPECT_FALSE(audioController->voiceOverPlayer->isPlaying());
    // The buttons follow the player's state as frames run, so the swap is looked for one step
    // after the click has stopped the voice-over.
    runtime().step();
    EXPECT_FALSE(playing.activeSelf());
    EXPECT_TRUE(notPlaying.activeSelf());

    click(notPlaying);
    EXPECT_TRUE(audioController->voiceOverPlayer->isPlaying());
    EXPECT_FLOAT_EQ(audioController->voiceOverPlayer->delayLeft(), 0.0f) << "a replay starts at once";
    runtime().step();
    EXPECT_TRUE(playing.activeSelf());

    // Without voice-over for the language, or with the effects off, neither shows.
    AudioManager::SwitchEffects();
    runtime().step();
    EXPECT_FALSE(playing.activeSelf());
    EXPECT_FALSE(notPlaying.activeSelf());
    AudioManager::SwitchEffects();
    LanguageManager::ChangeLanguage(LanguageCode::ca, true);
    runtime().step();
    EXPECT_FALSE(playing.activeSelf());
    EXPECT_FALSE(notPlaying.activeSelf());
}

// A child sees what a touch will do: while it speaks, waves keep coming out of
// the speaker one after the other; once quiet, a button of another colour and
// picture offers it again.
TEST_F(PopUp, SpeakingButtonsWavesMoveAndTheQuietOneLooksOtherwise)
{
    prepare("en");
    PopUpLayout& popUp = fromTemplate();
    open(popUp, "earth_oceans");
    rt::Object& playing = element("Layout/Panel/SoundButtonPlaying");
    rt::Object& notPlaying = element("Layout/Panel/SoundButtonNotPlaying");
    runtime().step();
    ASSERT_TRUE(playing.activeSelf());

    const char* waves[] = {"Wave1", "Wave2", "Wave3"};
    // Each wave's size over one loop of 1.2 s, and the moment each first appears.
    float smallest[3] = {1, 1, 1}, largest[3] = {0, 0, 0};
    int appearsAt[3] = {-1, -1, -1};
    // Worked out from the left in whole numbers: 60 * 6 = 360, and 360 / 5 = 72 frames, or 1.2 s.
    // With 6 / 5 taken first it would be 60.
    for (int frame = 0; frame < kFramesPerSecond * 6 / 5; ++frame) {
        runtime().step();
        for (int w = 0; w < 3; ++w) {
            const rt::Object* wave = playing.findChild(waves[w]);
            ASSERT_NE(wave, nullptr) << waves[w];
            const float size = wave->localScale().x;
            smallest[w] = std::min(smallest[w], size);
            largest[w] = std::max(largest[w], size);
            // Keeps the first frame above half size. A wave that stayed smaller would leave -1 and
            // could mislead the order check, but the full-size check below fails for it.
            if (appearsAt[w] < 0 && size > 0.5f) appearsAt[w] = frame;
        }
    }
    for (int w = 0; w < 3; ++w) {
        EXPECT_NEAR(smallest[w], 0, 0.1f) << waves[w] << " is gone at some moment";
        EXPECT_FLOAT_EQ(largest[w], 1) << waves[w] << " is full size at another";
        EXPECT_FALSE(playing.findChild(waves[w])->getComponent<rt::UiImage>()->raycastTarget)
            << waves[w] << " leaves touches to the button";
    }
    EXPECT_LT(appearsAt[0], appearsAt[1]) << "the waves come out one after the other";
    EXPECT_LT(appearsAt[1], appearsAt[2]);

    steps(kFramesPerSecond);
    click(playing);
    runtime().step();
    ASSERT_TRUE(notPlaying.activeSelf());
    const auto* quiet = notPlaying.getComponent<rt::UiImage>();
    const auto* speaking = playing.getComponent<rt::UiImage>();
    EXPECT_EQ(quiet->picturePath(), "Images/ui/button_replay");
    EXPECT_EQ(speaking->picturePath(), "Images/ui/button_sound_playing");
    EXPECT_EQ(notPlaying.childCount(), 0) << "nothing moves on the quiet button";
}

TEST_F(PopUp, ClosingFadesEveryActiveElementThenAnnouncesOnce)
{
    prepare("en");
    PopUpLayout& popUp = fromTemplate();
    open(popUp, "earth_crust");
    rt::Object& dimmer = element("Layout/Dimmer");
    rt::Object& panel = element("Layout/Panel");
    rt::Object& title = element("Layout/Panel/Title");
    rt::Object& hiddenButton = element("Layout/Panel/SoundButtonNotPlaying");
    // 0x99 is 153, and 153 / 255 = 0.6. That is the dimmer's authored opacity, so its fades run
    // between 0 and 0.6 while the panel's run between 0 and 1.
    constexpr float kDimmer = float(0x99) / 255;
    steps(kFramesPerSecond);
    EXPECT_NEAR(opacity(dimmer), kDimmer, 1e-5f);
    EXPECT_FLOAT_EQ(opacity(panel), 1);

    AppManager::globalState = GlobalState::None;
    runtime().input().queue(rt::InputEvent::backDown());
    runtime().step();
    EXPECT_FALSE(popUp.closing) << "the back key closes the pop-up only while it is the open one";
    AppManager::globalState = GlobalState::PopUpOpen;
    // No new event is queued: the key went down while the state was None. That the close begins
    // now shows that a held key counts, not just the moment of the press.
    runtime().step();  // the key is still held
    EXPECT_TRUE(popUp.closing);
    EXPECT_FALSE(audioController->voiceOverPlayer->isPlaying()) << "the voice-over stops as the close begins";
    runtime().input().queue(rt::InputEvent::backUp());

    // 30 frames are half of the one-second fade: the dimmer is at 0.3 and the panel at 0.5. The
    // step that began the close does not count, or the panel would be lower by one frame's share.
    steps(kFramesPerSecond / 2);
    EXPECT_NEAR(opacity(dimmer), kDimmer / 2, 1e-4f);
    EXPECT_NEAR(opacity(panel), 0.5f, 1e-4f);
    EXPECT_NEAR(opacity(title), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(opacity(hiddenButton), 1) << "inactive elements are left alone";
    EXPECT_EQ(closed, 0);
    // The second half brings the fade to 0; only then is the pop-up hidden, the message sent and
    // `closing` cleared for the next opening.
    steps(kFramesPerSecond / 2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(popUp.closing);
    EXPECT_FLOAT_EQ(opacity(panel), 0);

    // Opened again, every element comes back to its authored opacity.
    open(popUp, "earth_mantle");
    steps(kFramesPerSecond / 2);
    EXPECT_NEAR(opacity(dimmer), kDimmer / 2, 1e-4f);
    steps(kFramesPerSecond / 2);
    EXPECT_NEAR(opacity(dimmer), kDimmer, 1e-5f);
    EXPECT_FLOAT_EQ(opacity(panel), 1);
    EXPECT_FLOAT_EQ(opacity(title), 1);
    EXPECT_EQ(closed, 1);
}

// The title is hidden by the first pin and shown by the second, and the speaking button is looked
// for only after some steps. Both must take the panel's current opacity, still under half after 15
// of 60 frames; an element shown at its authored 1 would stand out.
TEST_F(PopUp, ElementsShownWhileOpeningJoinTheFade)
{
    prepare("en");
    AppPreferences::pinsTextSeparator = "The crust";  // leaves the crust's title part empty
    PopUpLayout& popUp = fromTemplate();
    open(popUp, "earth_crust");
    rt::Object& title = element("Layout/Panel/Title");
    EXPECT_FALSE(title.activeSelf()) << "an empty rich title is hidden";
    popUp.CloseMe();
    // The close has to finish before the pop-up opens again, so that the second opening fades in
    // from 0.
    steps(kFramesPerSecond);

    AppPreferences::pinsTextSeparator = "||";
    open(popUp, "earth_mantle");
    rt::Object& panel = element("Layout/Panel");
    rt::Object& playing = element("Layout/Panel/SoundButtonPlaying");
    EXPECT_TRUE(title.activeSelf()) << "and shown again for a pin with a title";
    steps(kFramesPerSecond / 4);
    ASSERT_TRUE(playing.activeSelf());
    EXPECT_NEAR(opacity(title), opacity(panel), 1e-4f);
    EXPECT_NEAR(opacity(playing), opacity(panel), 1e-4f);
    EXPECT_LT(opacity(playing), 0.5f);
}

TEST_F(PopUp, PlainLabelsAndMissingParts)
{
    prepare("en");
    rt::Object& made = canvas->createChild("PlainPopUp");
    made.setActive(false);
    made.addComponent<rt::RectTransform>();
    // Only the title and description are given. The picture, buttons and rich labels are not set
    // here, so opening it also shows that UpdateView() manages without them.
    PopUpLayout& plain = made.addComponent<PopUpLayout>();
    rt::Object& panel = made.createChild("Panel");
    plain.title = &panel.createChild("Title").addComponent<rt::TextLabel>();
    plain.description = &panel.createChild("Description").addComponent<rt::TextLabel>();
    plain.forceTitleUpperCase = true;
    open(plain, "earth_crust");
    EXPECT_EQ(plain.title->text(), "THE CRUST");
    EXPECT_EQ(plain.description->text().substr(0, 9), "The crust") << "upper case is for the title only";

    PopUpLayout& rich = fromTemplate();
    rich.forceTitleUpperCase = true;
    open(rich, "earth_crust");
    EXPECT_EQ(rich.titleMeshPro->text(), "The crust") << "the rich title keeps its case";

    // A pin whose text has no separator and whose picture is missing.
    open(rich, XMLWorldPin{.id = "stray", .image = "nothing_here", .audio1 = "", .audio2 = "", .textId = "stray"});
    EXPECT_EQ(rich.titleMeshPro->text(), "No text");
    EXPECT_EQ(rich.descriptionMeshPro->text(), "No text");
    EXPECT_FALSE(element("Layout/Panel/Picture").activeSelf()) << "rather than the previous pin's picture";
    open(rich, "earth_sun");
    EXPECT_TRUE(element("Layout/Panel/Picture").activeSelf());
    EXPECT_EQ(rich.image->picturePath(), "Images/pins/earth_sun");
}

// Text images are capped (rt::TextRasterizer::kMaxLabelPixels); every real pin
// text must fit in its box at the pop-up's size, far below the cap, in every language.
TEST_F(PopUp, EveryPinTextFitsItsBoxInEveryLanguage)
{
    const std::vector<LanguageCode> languages = AppPreferences::supportedLanguages;
    ASSERT_EQ(languages.size(), 15u);
    float tallest = 0;
    for (LanguageCode language : languages) {
        prepare(std::string(LanguageCodeName(language)).c_str());
        // The services are set up once per test, with the first language: switch as the language chooser does.
        LanguageManager::ChangeLanguage(language, true);
        PopUpLayout& popUp = fromTemplate();
        ASSERT_TRUE(PinsManager::pins);
        for (const auto& [id, pin] : *PinsManager::pins) {
            if (id.starts_with("Experiment_")) continue;  // crafts records, shown by the crafts sheet
            SCOPED_TRACE(std::string(LanguageCodeName(language)) + " " + id);
            // Cleared for each pin, so an ellipsis reported below belongs to the pin named in the
            // trace.
            log.clear();
            open(popUp, pin);
            runtime().step();  // the labels take their language's text settings as they are enabled
            rt::TextRasterizer text;
            for (const char* part : {"Layout/Panel/Title", "Layout/Panel/Description"}) {
                const auto& label = *element(part).getComponent<rt::RichTextLabel>();
                const rt::Vec2 box = element(part).getComponent<rt::RectTransform>()->size();
                // Wrapped at the box's own width and drawn at scale 1, so the image's height can
                // be compared with box.y as it is.
                const rt::TextImage image = text.rasterize(label, {.wrapWidth = box.x, .scale = 1});
                ASSERT_TRUE(image.image) << part;
                EXPECT_LE(image.size().y, box.y) << part << ": " << label.text();
                if (std::string_view(part).ends_with("Description")) tallest = std::max(tallest, image.size().y);
            }
            EXPECT_FALSE(log.contains("ends with an ellipsis"));
        }
        // The next language makes its own canvas and pop-up, so this one is put away rather than
        // left showing beside it.
        root->setActive(false);
    }
    // A tallest description of 300, for example, would ask for a cap of 3000 or more. Titles are
    // checked against their boxes but do not count towards this.
    EXPECT_LE(tallest * 10, float(rt::TextRasterizer::kMaxLabelPixels)) << "the cap keeps ten times the tallest";
}

}  // namespace
