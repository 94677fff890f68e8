/*
 * Plays a world scene frame by frame with queued touches, clicks and back-key presses, and checks
 * pop-ups, leaving, stars, the earth's orbit view and a draggable can. Tests call prepare() for
 * settings, audio, camera and an inactive world, add their items, then usually go(), which
 * activates the world and runs its first frame. Input waits in a queue until the next step(), so
 * expectations are tied to exact frame counts. Listeners set in SetUp() record touched names,
 * closed pop-ups and finished transitions in the fixture. App state such as
 * AppManager::globalState is static, so it is not tied to one world object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "audio/audio_controller.h"
#include "bootstrap/initialize_corvane.h"
#include "bootstrap/register_app_types.h"
#include "core/messages.h"
#include "navigation/camera_zoom.h"
#include "navigation/draggable_world_item.h"
#include "navigation/information_pin.h"
#include "navigation/pop_up_layout.h"
#include "navigation/world_scene_controller.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/state_machine_definition.h"
#include "runtime/audio/audio.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_player.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/physics2d/box_collider2d.h"
#include "runtime/register_types.h"
#include "runtime/resources/scene_source.h"
#include "runtime/scenefiles/scene_file.h"
#include "runtime/services/random.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text_label.h"
#include "runtime/ui/ui_image.h"
#include "worlds/common/personalized_animation.h"
#include "worlds/earth/custom_earth.h"

namespace {

// worldItem() puts its objects on this layer. The test with the object "elsewhere" shows that a
// touch on another layer is not announced.
constexpr int kWorldLayer = 8;
// Used to turn durations into step() counts: 0.2 s is 12 frames and 0.5 s is 30.
constexpr int kFramesPerSecond = 60;

// Splits a pin record at its first double bar into title and description: "A||B" has the bar at
// index 1 and gives "A" and "B". The record must hold the bar, since the second part is cut at its
// position plus two. Tests call this after prepare(), which stores the language and runs the
// initialisation.
std::vector<std::string> pinText(const char* id)
{
    std::string text = LanguageManager::GetText(LanguageManager::XmlSource::main, "Pins", id);
    const auto bar = text.find("||");
    return {text.substr(0, bar), text.substr(bar + 2)};
}

// A world scene wired as the earth scene is, built in code: the first
// scene's audio and main camera, then a world object with the controller,
// its containers, header buttons and modal-panel canvas.
class WorldScene : public AppTest {
protected:
    // Everything here has to be in place before a world is built or a scene file is read: the
    // component types, the layer and the listeners.
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
        // Scene files name the layer "World" while objects built in code use its number, so the
        // two must be tied together here.
        rt::layers::define(kWorldLayer, "World");
        // A fixed seed makes values drawn from the shared generator repeat from run to run, so
        // timing that depends on them does too.
        rt::Random::shared().seed(7);
        ConfigureOrbilo();
        // Records touched objects by name, in order. A payload of another type, or one whose
        // object is gone, is recorded as "?", so it fails a comparison of names instead of
        // crashing the listener.
        runtime().messages().addListener(Messages::OnItemTouchedOnWorldSceneController, [this](const rt::Message& m) {
            const auto* touched = m.dataAs<rt::Ref<rt::Object>>();
            announced.push_back(touched && touched->get() ? (*touched)->name() : "?");
        });
        // Counters rather than flags, so that a message sent twice for one close or one departure
        // is noticed.
        runtime().messages().addListener(Messages::PopUpClosed, [this](const rt::Message&) { ++popUpsClosed; });
        runtime().messages().addListener(Messages::TransitionIsDone, [this](const rt::Message&) { ++transitionsDone; });
    }

    // The services, audio and camera; the world stays inactive until go().
    void prepare(const char* language = "en")
    {
        // The language is stored before InitializeAll() so that it is already there for whatever
        // the initialisation reads.
        runtime().storedSettings().setString("language", language);
        OneClassToRuleThemAll::InitializeAll(true);

        // Each kind of sound gets a player of its own, which lets a test ask what the effects, the
        // voice-over or the unstoppable effects are doing without the others getting in the way.
        rt::Object& audio = runtime().createObject("Audio");
        audioController = &audio.addComponent<AudioController>();
        audioController->effectsPlayer = &audio.createChild("Effects").addComponent<rt::AudioPlayer>();
        audioController->voiceOverPlayer = &audio.createChild("VoiceOver").addComponent<rt::AudioPlayer>();
        audioController->backgroundMusicPlayer = &audio.createChild("Music").addComponent<rt::AudioPlayer>();
        audioController->unstoppableEffectsPlayer = &audio.createChild("Unstoppable").addComponent<rt::AudioPlayer>();
        // The clips have different paths because tests recognise a sound by the path of the
        // player's clip.
        audioController->effectButtonClick = rt::AudioClip::load("Audio/Effects/click");
        audioController->effectButtonBackOrClose = rt::AudioClip::load("Audio/Effects/back");
        audioController->effectsClipOk = rt::AudioClip::load("Audio/Effects/correct");

        // This camera does double duty: rt::Camera::main() turns world positions into the pixels
        // that tests touch, and its CameraZoom carries the fade by which a world is left.
        rt::Object& camera = runtime().createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.setLocalPosition({0, 0, -10});
        camera.addComponent<rt::Camera>().orthographicSize = 5;
        zoom = &camera.addComponent<CameraZoom>();
        buildWorld();
    }

    // A new world object with its controller, inactive until go().
    void buildWorld()
    {
        // The fixture's pointers are overwritten here, so after a second call they refer to the
        // new world. The test that calls this again destroys the old world first.
        world = &runtime().createObject("World");
        // Switched off before anything is added, so that the controller is first activated by
        // go(), when its fields are set and the test's items exist.
        world->setActive(false);
        modalCanvas = &world->createChild("ModalPanelCanvas");
        modalCanvas->addComponent<rt::RectTransform>();
        modalCanvas->addComponent<rt::Canvas>().sortingOrder = 10;
        header = &world->createChild("Header");
        pins = &world->createChild("Pins");
        animations = &world->createChild("Animations");
        controller = &world->addComponent<WorldSceneController>();
        controller->modalPanelCanvas = modalCanvas;
        controller->headerButtons = header;
        controller->pinsContainer = pins;
        controller->animationsContainer = animations;
        // With the pop-in on, pins start at scale 0 and may need three seconds to reach full size.
        // Tests that tap right after go() need them at full size at once.
        controller->animatePinsOnStart = false;
    }

    // Whatever the controller must see at start-up, such as pins, their flags and the back button,
    // has to be set before this call. The frame it runs is the one in which the world announces
    // itself and pins get their labels.
    void go()
    {
        world->setActive(true);
        runtime().step();
    }

    // Makes an object that touches can find: it needs both the collider and the World layer, while
    // the tag decides what the controller does with the touch. Tests that tap several items place
    // them at least two units apart, so that a tap means one item.
    rt::Object& worldItem(rt::Object& parent, const std::string& name, const std::string& tag, rt::Vec2 at)
    {
        rt::Object& item = parent.createChild(name);
        item.setTag(tag);
        item.setLayer(kWorldLayer);
        item.setLocalPosition({at.x, at.y, 0});
        item.addComponent<rt::BoxCollider2D>();
        return item;
    }

    // The object's name doubles as the id of the pin's record, so "earth_crust" gets text, picture
    // and voice-over, while an unknown name gives a pin without a record. The label must exist
    // before go(), because the title is written into it at start-up.
    InformationPin& pin(const std::string& name, rt::Vec2 at)
    {
        rt::Object& item = worldItem(*pins, name, "InformationPin", at);
        InformationPin& information = item.addComponent<InformationPin>();
        information.title = &item.createChild("Label").addComponent<rt::TextLabel>();
        return information;
    }

    // Gives the place at the moment of the call, in the pixels that input events and interface
    // positions use. It needs a main camera, so prepare() must have run.
    rt::Vec2 screenOf(const rt::Object& object) const
    {
        const rt::Vec3 s = rt::Camera::main()->worldToScreen(object.position());
        return {s.x, s.y};
    }

    // Down on one frame, up on the next.
    void tap(rt::Vec2 at)
    {
        // A tap takes two frames, which tests that count frames have to include. The position is
        // fixed before the first of them, so an item that moves in between is not followed.
        runtime().input().queue(rt::InputEvent::touchDown(0, at));
        runtime().step();
        runtime().input().queue(rt::InputEvent::touchUp(0, at));
        runtime().step();
    }
    // Aims at the object's position, which stays put when a pulse scales the object.
    void tap(const rt::Object& object) { tap(screenOf(object)); }

    // A 200 x 200 pixel image on an interface canvas, to be put over a world object once the scene runs.
    rt::Object& interfaceButton()
    {
        // The button gets a canvas of its own outside the world, so that hiding the canvas takes
        // the button away without touching the world.
        rt::Object& hud = runtime().createObject("Hud");
        hud.addComponent<rt::RectTransform>();
        hud.addComponent<rt::Canvas>();
        rt::Object& button = hud.createChild("Button");
        button.addComponent<rt::RectTransform>().setSize({200, 200});
        // The image alone is enough to hold touches back from the world. Tests that need a
        // reaction to the tap add an rt::Button themselves.
        button.addComponent<rt::UiImage>();
        return button;
    }
    // The element must have a RectTransform. Its centre is read before the tap starts, so move the
    // element before calling this.
    void tapInterface(const rt::Object& element)
    {
        tap(element.getComponent<rt::RectTransform>()->screenRect().center());
    }
    void steps(int frames)
    {
        for (int i = 0; i < frames; ++i) runtime().step();
    }

    // Null until a first pin has opened the pop-up, and also if the panel lacks a PopUpLayout.
    // After a close the same panel is still returned, only inactive, so a non-null result does not
    // mean that the pop-up is showing.
    PopUpLayout* popUp() const
    {
        rt::Object* o = controller->popUpModalPanel.get();
        return o ? o->getComponent<PopUpLayout>() : nullptr;
    }
    // Does not check that the panel or the path exists, so tests first make sure that the pop-up
    // has been made.
    rt::Object& popUpElement(const char* path) const { return *controller->popUpModalPanel->findChild(path); }

    // These pointers are borrowed: the runtime holds the objects and can destroy them. After a
    // test destroys the world or the zoom, the matching pointer must not be used until it is set
    // again.
    AudioController* audioController = nullptr;
    CameraZoom* zoom = nullptr;
    rt::Object* world = nullptr;
    rt::Object* modalCanvas = nullptr;
    rt::Object* header = nullptr;
    rt::Object* pins = nullptr;
    rt::Object* animations = nullptr;
    WorldSceneController* controller = nullptr;
    // Grows over the whole test and is not cleared between taps, so an expectation compares the
    // full history of touches. That is how an unwanted extra touch shows up.
    std::vector<std::string> announced;
    int popUpsClosed = 0;
    int transitionsDone = 0;
};

// Follows the start-up frame and then the pop-in that comes after it.
TEST_F(WorldScene, FirstFrameAnnouncesTheWorldAndPopsItsItemsIn)
{
    prepare();
    std::string loaded;
    // Has to be added before go(), since the message is sent during the first frame.
    runtime().messages().addListener(Messages::OnWorldLoaded, [&](const rt::Message& m) {
        loaded = *m.dataAs<std::string>();
        EXPECT_EQ(m.senderAs<WorldSceneController>(), controller);
    });
    controller->animatePinsOnStart = true;
    // Switched off by hand to show that the controller itself turns the pins' container on.
    pins->setActive(false);
    std::vector<rt::Object*> items;
    // Different sizes show that each item springs back to its own scale: with a common target of
    // 1, the items of 0.5 and 2 would fail.
    for (float scale : {1.0f, 0.5f, 2.0f}) {
        rt::Object& item = pin("earth_crust", {0, 0}).object();
        item.setLocalScale({scale, scale, 1});
        items.push_back(&item);
    }
    rt::Object& animated = worldItem(*animations, "bird", "AnimatedPin", {3, 0});
    go();
    // The expected payload is this literal word, not the name of the world.
    EXPECT_EQ(loaded, "Message");
    EXPECT_TRUE(pins->activeSelf());
    EXPECT_TRUE(AppManager::touchEnabled);
    // The items are at zero from the first frame, while their delays are still running, so none is
    // seen at full size before its turn.
    for (rt::Object* item : items) EXPECT_EQ(item->localScale(), (rt::Vec3{0, 0, 0}));
    EXPECT_EQ(animated.localScale(), (rt::Vec3{1, 1, 1})) << "animated items only pop in when asked";

    // Up to 2 s of delay, then 1 s of spring: all in place after 3 s.
    runtime().run(3.0 + 1.0 / kFramesPerSecond);
    EXPECT_EQ(items[0]->localScale(), (rt::Vec3{1, 1, 1}));
    EXPECT_EQ(items[1]->localScale(), (rt::Vec3{0.5f, 0.5f, 1}));
    EXPECT_EQ(items[2]->localScale(), (rt::Vec3{2, 2, 1}));
}

// Traces one touch through the whole chain: lock, click sound, pulse, announcement, pop-up and
// voice-over.
TEST_F(WorldScene, PinTouchPulsesThenOpensItsPopUpWithVoiceOver)
{
    prepare("en");
    rt::Object& crust = pin("earth_crust", {2, 1}).object();
    go();

    runtime().input().queue(rt::InputEvent::touchDown(0, screenOf(crust)));
    runtime().step();
    // The state changes with the touch itself, well before the pop-up exists, so that nothing else
    // can be opened while the pin pulses.
    EXPECT_EQ(AppManager::globalState, GlobalState::PopUpOpen);
    EXPECT_FALSE(AppManager::touchEnabled);
    EXPECT_EQ(audioController->effectsPlayer->clip()->path(), "Audio/Effects/click");
    runtime().input().queue(rt::InputEvent::touchUp(0, screenOf(crust)));

    // Two steps of 0.2 s (12 frames each); a second tap meanwhile is not taken.
    steps(12);
    // The first half shrinks the pin to 0.8 of its size and the second half brings it back to 1.
    EXPECT_NEAR(crust.localScale().x, 0.8f, 1e-5f);
    tap(crust);
    // Twelve frames, two for the tap and these nine make 23 after the touch, one short of the 24
    // in the pulse. The pop-up must still be missing here and appear on the next step.
    steps(24 - 12 - 2 - 1);
    EXPECT_EQ(controller->popUpModalPanel.get(), nullptr);
    runtime().step();
    ASSERT_NE(popUp(), nullptr);
    // A single entry although the pin was tapped twice: the tap during the pulse was dropped.
    EXPECT_EQ(announced, std::vector<std::string>{"earth_crust"});
    EXPECT_EQ(crust.localScale(), (rt::Vec3{1, 1, 1}));

    rt::Object& instance = *controller->popUpModalPanel;
    EXPECT_EQ(instance.name(), "PopUpModalPanel");
    EXPECT_EQ(instance.parent(), modalCanvas);
    EXPECT_TRUE(instance.activeInHierarchy());
    const std::vector<std::string> text = pinText("earth_crust");
    EXPECT_EQ(popUpElement("Layout/Panel/Title").getComponent<rt::RichTextLabel>()->text(), text[0]);
    EXPECT_EQ(popUpElement("Layout/Panel/Description").getComponent<rt::RichTextLabel>()->text(), text[1]);
    EXPECT_EQ(popUpElement("Layout/Panel/Picture").getComponent<rt::UiImage>()->picturePath(),
              "Images/pins/earth_crust");
    rt::AudioPlayer& voice = *audioController->voiceOverPlayer;
    // The player counts as playing while its delay still runs. The full second is left because
    // this is the very frame in which the voice-over was started.
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_EQ(voice.clip()->path(), "VoiceOver/en/earth_crust");
    EXPECT_FLOAT_EQ(voice.delayLeft(), 1.0f);
}

// A language without recordings must not offer sound controls, so both states of the sound button
// are hidden along with the missing voice-over.
TEST_F(WorldScene, CatalanPopUpHasTextButNoVoiceOver)
{
    prepare("ca");
    InformationPin& sun = pin("earth_sun", {-3, 2});
    // Without the pulse the pop-up opens within the tap, so no frames have to be counted before
    // looking at it.
    sun.makePulseOnClick = false;
    go();
    tap(sun.object());
    ASSERT_NE(popUp(), nullptr);
    // A literal text proves that the language is really Catalan. pinText() could not, since it
    // would follow a wrong language too.
    EXPECT_EQ(popUpElement("Layout/Panel/Title").getComponent<rt::RichTextLabel>()->text(), "El Sol");
    EXPECT_FALSE(AudioManager::IsVoiceoverPlaying());
    EXPECT_FALSE(popUpElement("Layout/Panel/SoundButtonPlaying").activeSelf());
    EXPECT_FALSE(popUpElement("Layout/Panel/SoundButtonNotPlaying").activeSelf());
}

// Closing is a fade of about one second, and the world stays locked until it ends.
TEST_F(WorldScene, CloseButtonGivesTheWorldBackAfterTheFade)
{
    prepare("en");
    InformationPin& crust = pin("earth_crust", {2, 1});
    InformationPin& mantle = pin("earth_mantle", {-2, -1});
    crust.makePulseOnClick = mantle.makePulseOnClick = false;
    go();
    tap(crust.object());
    steps(kFramesPerSecond);  // the opening fade
    // Kept to check later that the closed panel is hidden and used again, not destroyed and
    // replaced.
    rt::Object& instance = *controller->popUpModalPanel;

    tapInterface(popUpElement("Layout/Panel/CloseButton"));
    EXPECT_FALSE(audioController->voiceOverPlayer->isPlaying()) << "the voice-over stops as the close begins";
    EXPECT_EQ(audioController->effectsPlayer->clip()->path(), "Audio/Effects/back");
    // The tap's two frames and these 58 make 60, and the close is not yet reported. Two more
    // frames must bring it.
    steps(kFramesPerSecond - 2);
    EXPECT_EQ(popUpsClosed, 0);
    EXPECT_EQ(AppManager::globalState, GlobalState::PopUpOpen);
    steps(2);
    EXPECT_EQ(popUpsClosed, 1);
    EXPECT_EQ(AppManager::globalState, GlobalState::None);
    EXPECT_TRUE(AppManager::touchEnabled);
    EXPECT_FALSE(instance.activeSelf());
    EXPECT_EQ(announced, std::vector<std::string>{"earth_crust"}) << "the close tap stays on the pop-up";

    // This tap can only work if the close really turned touches on again.
    tap(mantle.object());
    EXPECT_EQ(controller->popUpModalPanel.get(), &instance) << "one pop-up serves every pin";
    EXPECT_TRUE(instance.activeSelf());
    EXPECT_EQ(popUpElement("Layout/Panel/Title").getComponent<rt::RichTextLabel>()->text(), pinText("earth_mantle")[0]);
}

// Pop-up and world both answer the back key, so one press must not be used twice.
TEST_F(WorldScene, BackKeyClosesThePopUpAndNotTheWorld)
{
    prepare("en");
    InformationPin& crust = pin("earth_crust", {2, 1});
    crust.makePulseOnClick = false;
    go();
    tap(crust.object());
    steps(kFramesPerSecond);

    // The key is down for 30 frames and the fade lasts about 60. It is therefore up again before
    // the state returns to None, from which point a back key would make the world leave.
    runtime().input().queue(rt::InputEvent::backDown());
    steps(kFramesPerSecond / 2);  // held for half a second
    runtime().input().queue(rt::InputEvent::backUp());
    steps(kFramesPerSecond);
    EXPECT_EQ(popUpsClosed, 1) << "a close already running ignores the held key";
    EXPECT_EQ(AppManager::globalState, GlobalState::None);
    EXPECT_TRUE(AppManager::touchEnabled);
    EXPECT_EQ(WorldsManager::GetNextWorld(), nullptr);
    EXPECT_TRUE(header->activeSelf());
}

// Touch and mouse are tried separately, because both can reach the world and both must be stopped
// by the element.
TEST_F(WorldScene, InterfaceElementsKeepTouchesFromTheWorld)
{
    prepare();
    rt::Object& crust = pin("earth_crust", {2, 1}).object();
    rt::Object& button = interfaceButton();
    go();
    // Interface positions are in screen pixels, so the pin's screen position puts the button right
    // over it. The frame after this lets the new place take effect before the tap.
    button.setPosition({screenOf(crust).x, screenOf(crust).y, 0});
    runtime().step();

    tap(crust);
    runtime().input().queue(rt::InputEvent::mouseDown(screenOf(crust)));
    runtime().step();
    runtime().input().queue(rt::InputEvent::mouseUp(screenOf(crust)));
    runtime().step();
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(AppManager::globalState, GlobalState::None);

    // The counter-check: with the canvas hidden, the same click at the same place arrives. The
    // silence before was therefore due to the button and not to a badly aimed click. The press
    // alone is enough, without a release.
    button.parent()->setActive(false);
    runtime().input().queue(rt::InputEvent::mouseDown(screenOf(crust)));
    runtime().step();
    EXPECT_EQ(announced, std::vector<std::string>{"earth_crust"}) << "a click reaches the world like a touch";
}

// One item for each way a touch can go: an animation that starts, one without its component, an
// unknown tag, a pin, and an object on another layer.
TEST_F(WorldScene, EveryTouchedObjectIsAnnouncedOnceWhateverItsTag)
{
    prepare();
    rt::Object& bird = worldItem(*animations, "bird", "AnimatedPin", {-4, 0});
    int birdStarts = 0;
    bird.addComponent<PersonalizedAnimation>().myEvent.addListener([&] { ++birdStarts; });
    rt::Object& fish = worldItem(*animations, "fish", "AnimatedPin", {-2, 0});
    rt::Object& rock = worldItem(*world, "rock", "Untagged", {0, 0});
    rt::Object& crust = pin("earth_crust", {2, 0}).object();
    // Without the pulse the pin is announced within its own tap, so the list is complete when the
    // loop ends.
    crust.getComponent<InformationPin>()->makePulseOnClick = false;
    rt::Object& elsewhere = worldItem(*world, "elsewhere", "Untagged", {4, 0});
    elsewhere.setLayer(0);
    go();

    // The pin comes last because its pop-up turns touches off, and a tap after it would be
    // dropped.
    for (rt::Object* item : {&bird, &fish, &rock, &elsewhere, &crust}) tap(*item);
    // Only "elsewhere" is missing, since it is on layer 0. The fish is listed in spite of its
    // error: announcing does not depend on the touch being handled.
    EXPECT_EQ(announced, (std::vector<std::string>{"bird", "fish", "rock", "earth_crust"}));
    EXPECT_EQ(birdStarts, 1);
    EXPECT_TRUE(
        log.contains(rt::LogLevel::Error, "The object fish is tagged AnimatedPin but has no PersonalizedAnimation"));
    EXPECT_TRUE(log.contains("Unknown touch, ignored by library (but sending message). Name: rock. Tag: Untagged"));
    EXPECT_TRUE(log.contains("manageTouchedItem name:earth_crust tag: InformationPin"));
}

// Two incomplete pins: the first has the component but no record, the second is tagged as a pin
// but has no component.
TEST_F(WorldScene, PinsWithoutRecordOrComponentLeaveTheWorldFree)
{
    prepare();
    rt::Object& stray = pin("no_such_pin", {0, 0}).object();
    rt::Object& bare = worldItem(*pins, "earth_sun", "InformationPin", {3, 0});
    go();
    tap(stray);
    tap(bare);
    // The second name also shows that the first failure left touches on, as the tap on the bare
    // pin would otherwise not have been taken.
    EXPECT_EQ(announced, (std::vector<std::string>{"no_such_pin", "earth_sun"}));
    // No pop-up will come, so no close will ever unlock the world. The controller must therefore
    // not stay in the pop-up state.
    EXPECT_EQ(AppManager::globalState, GlobalState::None);
    EXPECT_TRUE(AppManager::touchEnabled);
    EXPECT_EQ(controller->popUpModalPanel.get(), nullptr);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "The pin no_such_pin has no InformationPin or no record"));
}

// The state is set by hand and no pop-up is made, so whatever changes here comes from the message
// alone.
TEST_F(WorldScene, PopUpClosedOnlyCountsWhileTheControllerIsActive)
{
    prepare();
    go();
    AppManager::globalState = GlobalState::PopUpOpen;
    AppManager::touchEnabled = false;
    // An inactive controller must leave the shared state alone, since that state may by then
    // belong to something else on screen.
    world->setActive(false);
    runtime().messages().send({.name = Messages::PopUpClosed});
    EXPECT_EQ(AppManager::globalState, GlobalState::PopUpOpen);
    EXPECT_FALSE(AppManager::touchEnabled);

    // Listening comes back with activation. No frame runs between sending and checking, so the
    // message has to be handled within send().
    world->setActive(true);
    runtime().messages().send({.name = Messages::PopUpClosed});
    EXPECT_EQ(AppManager::globalState, GlobalState::None);
    EXPECT_TRUE(AppManager::touchEnabled);
}

TEST_F(WorldScene, BackKeyLeavesForTheHomeUnlessSomethingIsOpen)
{
    struct Case {
        GlobalState state;
        bool leaves;
    };
    prepare();
    go();
    // The case that leaves comes last, because a world leaves once and no further case could be
    // tried on it.
    for (Case c :
         {Case{GlobalState::PopUpOpen, false}, Case{GlobalState::GameOpen, false}, Case{GlobalState::None, true}}) {
        SCOPED_TRACE(int(c.state));
        AppManager::globalState = c.state;
        runtime().input().queue(rt::InputEvent::backDown());
        runtime().step();
        runtime().input().queue(rt::InputEvent::backUp());
        runtime().step();
        // The header goes away exactly when a next world has been chosen, so the two are checked
        // together.
        EXPECT_EQ(WorldsManager::GetNextWorld() != nullptr, c.leaves);
        EXPECT_EQ(header->activeSelf(), !c.leaves);
    }
    EXPECT_EQ(WorldsManager::GetNextWorld()->worldType, WorldType::Home);
    // Choosing the next world only starts the fade. The transition counts as done when the fade
    // ends, about a second later, hence the 1.1 s below.
    EXPECT_FALSE(AppManager::transitionIsDone);
    EXPECT_TRUE(zoom->fading);
    EXPECT_EQ(audioController->effectsPlayer->clip()->path(), "Audio/Effects/back");
    runtime().run(1.1);
    EXPECT_EQ(transitionsDone, 1);
}

// Covers how the return world is chosen, then the replacement of the usual back sound.
TEST_F(WorldScene, BackButtonFadesTheCameraTowardsTheReturnWorld)
{
    prepare();
    // The canvas is not a child of the world, so one button outlives the destroyed worlds and is
    // handed to each new one.
    rt::Object& buttons = runtime().createObject("HeaderCanvas");
    buttons.addComponent<rt::RectTransform>();
    buttons.addComponent<rt::Canvas>();
    rt::Object& back = buttons.createChild("BackToHomeButton");
    back.addComponent<rt::RectTransform>().setSize({160, 160});
    back.addComponent<rt::UiImage>();
    back.addComponent<rt::Button>();

    // A world leaves once: each case closes a world of its own.
    auto newWorld = [&] {
        runtime().destroy(*world);
        buildWorld();
        // Assigned between building and go(), so that the controller finds the button when it
        // starts.
        controller->BackToHomeButton = back.getComponent<rt::Button>();
        go();
    };
    struct Case {
        const char* returnWorld;
        const char* expected;
    };
    // An unknown return world falls back to the home rather than leaving the child on a dark screen.
    for (Case c : {Case{"", "Home"}, Case{"water", "water"}, Case{"Atlantis", "Home"}}) {
        SCOPED_TRACE(c.returnWorld);
        newWorld();
        AppPreferences::customReturnSceneFromWorldName = c.returnWorld;
        // Clears the choice of the previous round. Otherwise the check for a next world could pass
        // on an old value.
        WorldsManager::SetNextWorld(nullptr);
        // Switched off on purpose: leaving has to turn the camera on again, or the fade would not
        // be seen.
        rt::Camera::main()->setEnabled(false);
        tapInterface(back);
        ASSERT_NE(WorldsManager::GetNextWorld(), nullptr);
        EXPECT_EQ(WorldsManager::GetNextWorld()->name, c.expected);
        EXPECT_TRUE(controller->mainCamera()->enabled());
        EXPECT_TRUE(zoom->fading);
        EXPECT_FALSE(header->activeSelf());
    }

    // Undoes what leaving hid, here the header of the last world in the loop.
    controller->EnableWorld();
    EXPECT_TRUE(header->activeSelf());
    newWorld();
    // The name is given without the leading "Audio/" folder, yet the sound is expected to play as
    // "Audio/Effects/whoosh".
    controller->customClipBackToHome = "Effects/whoosh";
    audioController->effectsPlayer->object().addComponent<rt::AudioPlayer>();
    tapInterface(back);
    bool whoosh = false;
    // All playing sounds are searched, so the check does not depend on which player carries the
    // clip.
    for (const rt::PlayingSound& sound : runtime().audio().playing()) whoosh |= sound.clip == "Audio/Effects/whoosh";
    EXPECT_TRUE(whoosh);
}

// The back button touched while a pin still pulses: the world goes, and
// nothing of the pin follows the child out of it.
TEST_F(WorldScene, LeavingWhileAPinPulsesOpensNoPopUp)
{
    prepare("en");
    rt::Object& back = interfaceButton();
    back.addComponent<rt::Button>();
    controller->BackToHomeButton = back.getComponent<rt::Button>();
    rt::Object& crust = pin("earth_crust", {2, 1}).object();
    go();
    // Moved to a corner, clear of the pin, so that the tap on the pin is not caught by the button.
    back.setPosition({100, 100, 0});

    tap(crust);
    // The tap's two frames and these six make eight of the pulse's 24, so 16 are still to come
    // when the back button is touched.
    steps(6);  // 0.13 s into the 0.4 s pulse
    tapInterface(back);
    EXPECT_TRUE(zoom->fading);
    // Longer than both the fade and the 0.27 s left of the pulse, so a pop-up still on its way
    // would have appeared by now.
    runtime().run(1.1);
    EXPECT_EQ(transitionsDone, 1);
    EXPECT_EQ(controller->popUpModalPanel.get(), nullptr) << "no pop-up opens over a departing world";
    EXPECT_FALSE(audioController->voiceOverPlayer->isPlaying());
    EXPECT_FALSE(AudioManager::isVoiceOverPlaying);
}

// From the moment a world starts to leave, its items must be dead to touches.
TEST_F(WorldScene, TouchesWhileLeavingReachNothing)
{
    prepare();
    InformationPin& crust = pin("earth_crust", {2, 1});
    crust.makePulseOnClick = false;
    go();
    controller->CloseMe();
    // Touches are still enabled globally, so what stops the tap below is the departure itself and
    // not this switch.
    ASSERT_TRUE(AppManager::touchEnabled);
    tap(crust.object());
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(AppManager::globalState, GlobalState::None);
    EXPECT_EQ(controller->popUpModalPanel.get(), nullptr);
}

// Whatever the world before left behind, the next one starts free: touches
// on, no pop-up counted open, and the back key leaves it.
TEST_F(WorldScene, ANewWorldStartsWithNothingOpen)
{
    prepare();
    // Imitates a world that ended with a pop-up open. These values are static and would otherwise
    // carry over into the next world and lock it.
    AppManager::globalState = GlobalState::PopUpOpen;
    AppManager::touchEnabled = false;
    go();
    EXPECT_EQ(AppManager::globalState, GlobalState::None);
    EXPECT_TRUE(AppManager::touchEnabled);
    // In the pop-up state the back key does not leave, so leaving here proves that the reset
    // reaches the key handling too.
    runtime().input().queue(rt::InputEvent::backDown());
    runtime().step();
    runtime().input().queue(rt::InputEvent::backUp());
    runtime().step();
    ASSERT_NE(WorldsManager::GetNextWorld(), nullptr);
    EXPECT_EQ(WorldsManager::GetNextWorld()->worldType, WorldType::Home);
}

// A first scene whose camera cannot fade keeps the child in a working world
// rather than in one that waits for a fade that never comes.
TEST_F(WorldScene, WithoutACameraZoomTheWorldStays)
{
    prepare();
    InformationPin& crust = pin("earth_crust", {2, 1});
    crust.makePulseOnClick = false;
    // Destroyed before go(), so the controller never has a zoom to work with. The fixture's zoom
    // pointer must not be used after this.
    runtime().destroy(*zoom);
    go();
    controller->CloseMe();
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "The main camera has no CameraZoom"));
    // The failed attempt leaves no trace: no next world and no hidden header. The tap below then
    // shows that the world still answers.
    EXPECT_EQ(WorldsManager::GetNextWorld(), nullptr);
    EXPECT_TRUE(header->activeSelf());
    tap(crust.object());
    EXPECT_EQ(announced, std::vector<std::string>{"earth_crust"});
    EXPECT_NE(controller->popUpModalPanel.get(), nullptr);
}

// One press leaves once, however long the key is held: the fade and the back
// sound run on from the first frame and the world is left while the key is down.
TEST_F(WorldScene, HoldingTheBackKeyLeavesOnce)
{
    prepare();
    go();
    // The clip must outlast the 0.1 s after which its time is read. A shorter one would have
    // ended, and its time would tell nothing about a restart.
    ASSERT_GT(audioController->effectButtonBackOrClose->length(), 0.15f);
    runtime().input().queue(rt::InputEvent::backDown());
    // The first of the six frames starts the fade and five more pass, so about 5/60 = 0.083 s are
    // expected, give or take a frame and a half. A restart on every frame would keep the value
    // near zero.
    steps(6);
    EXPECT_NEAR(zoom->currentLerpTime, 5.0f / kFramesPerSecond, 1.5f / kFramesPerSecond) << "the fade is not restarted";
    EXPECT_NEAR(audioController->effectsPlayer->time(), 5.0f / kFramesPerSecond, 1.5f / kFramesPerSecond)
        << "the back sound is not restarted";
    runtime().run(1.0);
    EXPECT_EQ(transitionsDone, 1) << "the world is left with the key still down";
    runtime().input().queue(rt::InputEvent::backUp());
    // Long enough for a second departure to finish, so a late one, set off by the release, would
    // raise the count to two.
    runtime().run(1.1);
    EXPECT_EQ(transitionsDone, 1);

    // The back button and scene content asking again change nothing either.
    WorldsManager::SetNextWorld(nullptr);
    // With the next world cleared, a repeated request that got through would set it again or
    // restart the fade.
    controller->CloseMe();
    EXPECT_EQ(WorldsManager::GetNextWorld(), nullptr);
    EXPECT_FALSE(zoom->fading);
}

TEST_F(WorldScene, StarsAppearAfterTheirDelay)
{
    prepare();
    go();
    // A plain object takes the place of the template, so this test is about timing and sound
    // alone. It starts active, which shows that ShowStars() hides it first.
    rt::Object& stars = world->createChild("stars");
    controller->okStars = &stars;
    controller->ShowStars({1, 2, 0}, AudioManager::EffectAudio::none, false, 0.5f);
    EXPECT_FALSE(stars.activeSelf());
    EXPECT_EQ(stars.position(), (rt::Vec3{1, 2, 0}));
    // Of the 30 frames in 0.5 s, 29 pass here and the stars must still be hidden. The next step
    // shows them.
    steps(kFramesPerSecond / 2 - 1);
    EXPECT_FALSE(stars.activeSelf());
    runtime().step();
    EXPECT_TRUE(stars.activeSelf());
    EXPECT_TRUE(runtime().audio().playing().empty());

    controller->ShowStars({0, 0, 0}, AudioManager::EffectAudio::ok, true, 0.5f);
    // With this flag set the sound goes to the unstoppable player. Its delay equals that of the
    // stars, so both come together.
    EXPECT_EQ(audioController->unstoppableEffectsPlayer->clip()->path(), "Audio/Effects/correct");
    EXPECT_FLOAT_EQ(audioController->unstoppableEffectsPlayer->delayLeft(), 0.5f);
}

// The stars template as the app has it: made once under the controller, and
// each showing plays the burst from its start at the place asked for.
TEST_F(WorldScene, StarsFromTheTemplateBurstAgainEachTimeTheyAreShown)
{
    prepare();
    go();
    controller->ShowStars({2, 1, 0}, AudioManager::EffectAudio::none, false, 0.25f);
    // The instance is made by the first call, even though its delay has not run out. This pointer
    // stays good for the second showing because the same instance is used again.
    rt::Object* stars = controller->okStars.get();
    ASSERT_NE(stars, nullptr) << "made from " << AppPreferences::prefabGamesOkStars;
    EXPECT_EQ(stars->name(), "okStars");
    EXPECT_EQ(stars->parent(), world);
    rt::Object& star = *stars->findChild("Star");
    rt::Object& sparkle = *stars->findChild("Sparkles/Sparkle1");
    for (const rt::Vec3 at : {rt::Vec3{2, 1, 0}, rt::Vec3{-3, 0, 0}}) {
        // The first place was already asked for above, so only the second round makes a new call.
        // It comes after a finished burst and so checks the rewind.
        if (at.x < 0) controller->ShowStars(at, AudioManager::EffectAudio::none, false, 0.25f);
        EXPECT_FALSE(stars->activeSelf());
        EXPECT_EQ(stars->position(), at);
        // 15 frames are the 0.25 s delay. The stars have just been switched on, so the burst is at
        // its very start.
        steps(kFramesPerSecond / 4);
        ASSERT_TRUE(stars->activeSelf());
        EXPECT_LT(star.localScale().x, 0.1f) << "the burst starts from nothing";
        // 24 frames, or 0.4 s into the burst, when the star is at full size. After another second
        // it has shrunk away.
        steps(kFramesPerSecond * 2 / 5);
        EXPECT_NEAR(star.localScale().x, 1, 0.05f) << "the star has sprung up";
        EXPECT_GT(sparkle.localPosition().y, 1) << "the sparkles fly out";
        steps(kFramesPerSecond);
        EXPECT_LT(star.localScale().x, 0.01f) << "and it is gone again";
    }
    for (const auto& line : log.lines()) EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
    // Looks at lines of every level, so a complaint about one of these pictures is caught even if
    // it is logged as less than an error.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("Images/ui/"), std::string::npos) << line.text;
}

// Compares a normal pin, one hidden at load and one that keeps its own label.
TEST_F(WorldScene, PinLabelsComeFromThePinsAndHiddenPinsShowOnRequest)
{
    prepare("fr");
    InformationPin& crust = pin("earth_crust", {0, 0});
    InformationPin& moon = pin("earth_moon", {1, 0});
    moon.hiddeOnLoad = true;
    InformationPin& sun = pin("earth_sun", {2, 0});
    // Without this flag cleared, the authored text would be replaced by the title from the record,
    // as happens with the crust pin.
    sun.hasText = false;
    sun.title->setText("authored");
    go();
    EXPECT_EQ(crust.title->text(), pinText("earth_crust")[0]);
    EXPECT_EQ(crust.pin->audio1, "earth_crust");
    EXPECT_EQ(sun.title->text(), "authored");
    EXPECT_FALSE(moon.object().activeSelf());

    controller->ShowPinLabel("earth_moon");
    EXPECT_TRUE(moon.object().activeSelf());
    // Both are hidden first so that ShowAllPinsLabels() has something to bring back, including the
    // pin that was hidden at load.
    controller->HidePinlabel("earth_moon");
    controller->HidePinlabel("earth_sun");
    controller->ShowAllPinsLabels();
    EXPECT_TRUE(moon.object().activeSelf());
    EXPECT_TRUE(sun.object().activeSelf());

    controller->DisableView();
    EXPECT_FALSE(pins->activeSelf());
    EXPECT_FALSE(animations->activeSelf());
    controller->RestoreView();
    EXPECT_TRUE(pins->activeSelf());
}

// The names the earth scene is wired with.
TEST_F(WorldScene, ComponentsWireFromASceneFile)
{
    // The world built in code is never activated here. prepare() is needed for the services, the
    // audio and the main camera.
    prepare();
    // Object references are written as paths from the scene's root and fields by their names in
    // the code, so renaming a field breaks scenes that use it. The modal canvas starts inactive,
    // which the end of the test relies on.
    constexpr const char* kScene = R"(<scene>
  <object name="ModalPanelCanvas" active="false">
    <component type="RectTransform"/><component type="Canvas" sortingOrder="50"/>
  </object>
  <object name="HeaderCanvas">
    <component type="RectTransform"/><component type="Canvas"/>
    <object name="Header">
      <component type="RectTransform"/>
      <object name="BackToHomeButton">
        <component type="RectTransform" sizeDelta="160 160"/>
        <component type="Image" picture="Images/ui/button_back"/><component type="Button"/>
      </object>
    </object>
  </object>
  <object name="WorldView">
    <component type="WorldSceneController" modalPanelCanvas="ModalPanelCanvas" headerButtons="HeaderCanvas/Header"
               pinsContainer="WorldView/Pins" animationsContainer="WorldView/Animations"
               BackToHomeButton="HeaderCanvas/Header/BackToHomeButton" layer="World"
               customClipBackToHome="Effects/whoosh" animatePinsOnStart="false" animateAnimationsOnStart="true"/>
    <component type="CustomEarth" main="WorldView/Pins" orbit="WorldView/Orbit" buttons="HeaderCanvas/Header"
               orbitEarth="WorldView/Orbit/Earth" orbitMoon="WorldView/Orbit/Moon"/>
    <object name="Pins">
      <object name="earth_moon" tag="InformationPin" layer="World" position="1 1">
        <component type="BoxCollider2D" size="1.2 1.6"/>
        <component type="InformationPin" title="WorldView/Pins/earth_moon/Label" makePulseOnClick="false"
                   hasText="true" hiddeOnLoad="false"/>
        <object name="Label"><component type="TextLabel"/></object>
      </object>
    </object>
    <object name="Animations">
      <object name="can" layer="World">
        <component type="BoxCollider2D"/>
        <component type="DraggableWorldItem" moveAreaTopLeftCorner="-2 3" moveAreaRightBottomCorner="2 -1"
                   returnDuration="0.5" animatedWateringCan="WorldView/Animations/can"/>
      </object>
    </object>
    <object name="Orbit" active="false"><object name="Earth"/><object name="Moon"/></object>
  </object>
</scene>)";
    runtime().registerScene("earth",
                            [&](rt::Scene& scene) { return rt::scenefiles::loadScene(kScene, "earth", scene); });
    // Two frames give the requested scene time to load and its components time to start.
    runtime().loadScene("earth");
    steps(2);
    for (const auto& line : log.lines()) EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;

    // The fixture's own controller is inactive, so this has to be the one from the scene file.
    WorldSceneController* loaded = WorldSceneController::Instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->modalPanelCanvas->name(), "ModalPanelCanvas");
    EXPECT_EQ(loaded->BackToHomeButton->object().name(), "BackToHomeButton");
    EXPECT_EQ(loaded->customClipBackToHome, "Effects/whoosh");
    EXPECT_FALSE(loaded->animatePinsOnStart);
    rt::Object& moon = *runtime().findObject("WorldView/Pins/earth_moon");
    EXPECT_EQ(moon.getComponent<InformationPin>()->title->text(), pinText("earth_moon")[0]);
    EXPECT_FALSE(moon.getComponent<InformationPin>()->makePulseOnClick);
    EXPECT_FLOAT_EQ(
        runtime().findObject("WorldView/Animations/can")->getComponent<DraggableWorldItem>()->returnDuration, 0.5f);

    // This pin has its pulse switched off in the scene text, so its pop-up is there as soon as the
    // tap is over.
    tap(moon);
    ASSERT_NE(loaded->popUpModalPanel.get(), nullptr);
    EXPECT_TRUE(loaded->modalPanelCanvas->activeSelf()) << "the modal canvas comes up with its first pop-up";
    EXPECT_TRUE(loaded->popUpModalPanel->activeInHierarchy());
}

// Existing is not enough: while its world is inactive the controller is not returned, and asking
// for it logs an error.
TEST_F(WorldScene, InstanceFindsTheActiveController)
{
    prepare();
    EXPECT_EQ(WorldSceneController::Instance(), nullptr);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "One active WorldSceneController must exist"));
    go();
    EXPECT_EQ(WorldSceneController::Instance(), controller);
}

// Builds the two views by hand and checks only the swap. Untagged items will do, because a touch
// on the World layer is announced whatever the tag.
TEST_F(WorldScene, EarthSwapsToTheOrbitOfTheTouchedBodyAndBack)
{
    prepare();
    rt::Object& mainView = world->createChild("Main");
    rt::Object& sun = worldItem(mainView, "sun", "Untagged", {-3, 0});
    rt::Object& viewButtons = world->createChild("Buttons");
    rt::Object& orbit = world->createChild("Orbit");
    // Starts hidden, as the main view is the one shown first.
    orbit.setActive(false);
    rt::Object& orbitEarth = orbit.createChild("OrbitEarth");
    rt::Object& orbitMoon = orbit.createChild("OrbitMoon");
    rt::Object& moon = worldItem(orbit, "moon", "Untagged", {3, 0});
    CustomEarth& earth = world->addComponent<CustomEarth>();
    earth.main = &mainView;
    earth.orbit = &orbit;
    earth.buttons = &viewButtons;
    earth.orbitEarth = &orbitEarth;
    earth.orbitMoon = &orbitMoon;
    go();

    // A touch on the sun opens the orbit view with the Earth's part showing and the Moon's hidden.
    tap(sun);
    EXPECT_TRUE(earth.isSwaped());
    EXPECT_FALSE(viewButtons.activeSelf());
    EXPECT_TRUE(orbit.activeSelf());
    EXPECT_TRUE(orbitEarth.activeSelf());
    EXPECT_FALSE(orbitMoon.activeSelf());
    // This moon belongs to the orbit view, where a touch leads back instead of further in.
    tap(moon);
    EXPECT_FALSE(earth.isSwaped());
    EXPECT_TRUE(viewButtons.activeSelf());
    EXPECT_FALSE(orbit.activeSelf());
}

// The earth scene as the app loads it: the orbit view shows a way back to the
// Earth, which the button and the back key take; only the Earth view goes home.
TEST_F(WorldScene, EarthOrbitViewGoesBackToTheEarthAndOnlyTheEarthGoesHome)
{
    prepare();
    rt::installSceneSource(runtime());
    ASSERT_NE(runtime().loadSceneAtOnce("earth"), nullptr);
    steps(2);
    for (const auto& line : log.lines()) EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
    rt::Object& mainView = *runtime().findObject("WorldView/Main");
    rt::Object& homeHeader = *runtime().findObject("HeaderCanvas/Header");
    // The orbit's header and view are inactive at this point, so they are looked up from an active
    // neighbour with findChild().
    rt::Object* orbitHeader = homeHeader.parent()->findChild("OrbitHeader");
    ASSERT_NE(orbitHeader, nullptr);
    rt::Object& orbit = *mainView.parent()->findChild("Orbit");
    // Both checks look at all four parts, so a swap that stops halfway, with two headers or none,
    // matches neither.
    auto inOrbitView = [&] {
        return orbit.activeSelf() && !mainView.activeSelf() && orbitHeader->activeSelf() && !homeHeader.activeSelf();
    };
    auto inEarthView = [&] {
        return !orbit.activeSelf() && mainView.activeSelf() && !orbitHeader->activeSelf() && homeHeader.activeSelf();
    };
    EXPECT_TRUE(inEarthView());

    const struct {
        const char* body;
        const char* way;
    } cases[] = {{"sun", "button"}, {"moon", "button"}, {"sun", "back key held"}, {"moon", "back key held"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.body) + ", " + c.way);
        tap(*mainView.findChild(c.body));
        ASSERT_TRUE(inOrbitView());
        // Silences whatever the way in may have played, so that a sound found playing later must
        // come from the way back.
        audioController->effectsPlayer->stop();
        if (std::string(c.way) == "button") {
            tapInterface(*orbitHeader->findChild("BackToEarthButton"));
        } else {
            runtime().input().queue(rt::InputEvent::backDown());
            // The key stays down for several frames after the view has changed. The same press
            // must not go on to leave the world from the Earth view.
            steps(4);
            runtime().input().queue(rt::InputEvent::backUp());
            runtime().step();
        }
        steps(2);
        EXPECT_TRUE(inEarthView());
        EXPECT_EQ(WorldsManager::GetNextWorld(), nullptr) << "the world stays";
        EXPECT_TRUE(audioController->effectsPlayer->isPlaying());
        ASSERT_NE(audioController->effectsPlayer->clip(), nullptr);
        EXPECT_EQ(audioController->effectsPlayer->clip()->path(), "Audio/Effects/back");
    }

    // Done last, since it makes the world leave. The same key that only changed the view before
    // now goes home.
    runtime().input().queue(rt::InputEvent::backDown());
    runtime().step();
    runtime().input().queue(rt::InputEvent::backUp());
    runtime().step();
    ASSERT_NE(WorldsManager::GetNextWorld(), nullptr) << "from the Earth view the back key goes home";
    EXPECT_EQ(WorldsManager::GetNextWorld()->worldType, WorldType::Home);
}

// Adds the animators that a draggable can switches on and off while it is carried.
class WateringCan : public WorldScene {
protected:
    // Builds the least that can hold the flag: one state and a Bool parameter. The parameter must
    // be called "water", the name under which tests read it back, and each object gets its own
    // definition.
    rt::Animator& animatorOn(rt::Object& o)
    {
        auto machine = std::make_shared<rt::animation::StateMachineDefinition>();
        machine->parameters.push_back({.name = "water", .kind = rt::animation::ParameterKind::Bool});
        machine->states.push_back({.name = "Idle"});
        rt::Animator& animator = o.addComponent<rt::Animator>();
        animator.setController(machine);
        return animator;
    }
};

TEST_F(WateringCan, DragStaysInItsAreaAndBouncesHome)
{
    prepare();
    rt::Object& can = worldItem(*world, "can", "Untagged", {1, 1});
    DraggableWorldItem& item = can.addComponent<DraggableWorldItem>();
    // The y axis points up, so the top left corner has the larger y. The area runs from -2 to 2
    // across and from -1 to 3 upwards, and the can starts inside it at (1, 1).
    item.moveAreaTopLeftCorner = {-2, 3};
    item.moveAreaRightBottomCorner = {2, -1};
    // Unlike those of the plant and the kid, the can's own animator is not handed to the item, yet
    // its flag must change with theirs.
    rt::Animator& canAnimator = animatorOn(can);
    rt::Animator& plant = animatorOn(world->createChild("Plant"));
    rt::Animator& kid = animatorOn(world->createChild("Kid"));
    item.plantAnimator = &plant;
    item.KidAnimator = &kid;
    go();
    auto water = [&] {
        return std::vector<bool>{canAnimator.getBool("water"), plant.getBool("water"), kid.getBool("water")};
    };

    // Outside the area on both axes: 6 is held at 2 and -4 at -1, so the can must stop in the
    // lower right corner at (2, -1).
    const rt::Vec3 far = rt::Camera::main()->worldToScreen({6, -4, 0});
    runtime().input().queue(rt::InputEvent::touchDown(0, screenOf(can)));
    runtime().step();
    EXPECT_TRUE(item.dragging);
    EXPECT_EQ(water(), (std::vector<bool>{true, true, true}));
    runtime().input().queue(rt::InputEvent::touchMove(0, {far.x, far.y}));
    runtime().step();
    EXPECT_NEAR(can.position().x, 2, 1e-4f);
    EXPECT_NEAR(can.position().y, -1, 1e-4f);
    runtime().input().queue(rt::InputEvent::touchUp(0, {far.x, far.y}));
    runtime().step();
    EXPECT_FALSE(item.dragging);
    // Letting go ends the drag but starts the way home, so the two flags are separate. The
    // watering stops at once, and the back sound waits 0.4 s.
    EXPECT_TRUE(item.moving);
    EXPECT_EQ(water(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(audioController->effectsPlayer->clip()->path(), "Audio/Effects/back");
    EXPECT_NEAR(audioController->effectsPlayer->delayLeft(), 0.4f, 1e-4f);

    runtime().run(0.8);
    EXPECT_FALSE(item.moving);
    EXPECT_EQ(can.position(), (rt::Vec3{1, 1, 0}));
}

// The can has to respect the interface as the world's other items do, although dragging follows
// the finger and not just a tap.
TEST_F(WateringCan, TouchOnAnInterfaceElementOverTheCanStartsNoDrag)
{
    prepare();
    rt::Object& can = worldItem(*world, "can", "Untagged", {1, 1});
    DraggableWorldItem& item = can.addComponent<DraggableWorldItem>();
    item.moveAreaTopLeftCorner = {-2, 3};
    item.moveAreaRightBottomCorner = {2, -1};
    rt::Object& button = interfaceButton();
    go();
    button.setPosition({screenOf(can).x, screenOf(can).y, 0});
    runtime().step();

    // A point within the area, away from where the can starts, so a drag begun by mistake would
    // show as a change of position.
    const rt::Vec3 inside = rt::Camera::main()->worldToScreen({0, 0, 0});
    runtime().input().queue(rt::InputEvent::touchDown(0, screenOf(can)));
    runtime().step();
    EXPECT_FALSE(item.dragging);
    runtime().input().queue(rt::InputEvent::touchMove(0, {inside.x, inside.y}));
    runtime().step();
    EXPECT_EQ(can.position(), (rt::Vec3{1, 1, 0})) << "the can stays where it was";
    runtime().input().queue(rt::InputEvent::touchUp(0, {inside.x, inside.y}));
    runtime().step();

    // The counter-check: nothing differs but the hidden canvas, so the button was what held the
    // first touch back.
    button.parent()->setActive(false);
    runtime().input().queue(rt::InputEvent::touchDown(0, screenOf(can)));
    runtime().step();
    EXPECT_TRUE(item.dragging) << "with the interface gone the same touch takes the can";
}

}  // namespace
