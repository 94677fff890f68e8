/*
 * Runs touchable items, animation state callbacks and timed behaviour records on small objects,
 * largely built from XML, frame by frame. A start on PersonalizedAnimation sets Animator triggers,
 * plays a sound through the AudioController's players and runs the item's event, then stays locked
 * until a timer ends. StartsHeard replaces the audio output and lists the clips started; message
 * listeners catch what events and callbacks send. Times are counted in frames at 60 a second, and
 * since triggers and timers are served inside a step, the number of steps between calls matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "audio/audio_controller.h"
#include "bootstrap/initialize_corvane.h"
#include "bootstrap/register_app_types.h"
#include "core/send_message_object.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/detail/animation_files.h"
#include "runtime/audio/audio.h"
#include "runtime/audio/audio_player.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/register_types.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/scenefiles/scene_file.h"
#include "worlds/common/anim_behavior_send_message.h"
#include "worlds/common/anim_behaviour_manager.h"
#include "worlds/common/behaviours_controller.h"
#include "worlds/common/personalized_animation.h"

namespace {

using Effect = AudioManager::EffectAudio;

// Hears every start of a sound, as the loudspeaker would.
class StartsHeard : public rt::AudioOutput {
public:
    // The vector is borrowed, not owned: it is the fixture's starts, which the tests read
    // directly.
    explicit StartsHeard(std::vector<std::string>& starts) : starts_(starts) {}
    // Only starts are recorded, so starts.size() counts sounds begun, however they end.
    void play(rt::HandleId, const rt::AudioClip& clip, rt::Looping, float) override { starts_.push_back(clip.path()); }
    void stop(rt::HandleId) override {}
    void setVolume(rt::HandleId, float) override {}
    void setLooping(rt::HandleId, rt::Looping) override {}

private:
    std::vector<std::string>& starts_;
};

// The first scene's audio and the app's types, as the app has them when a
// world is shown.
class AnimatedItems : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
        ConfigureOrbilo();
        runtime().audio().setOutput(std::make_unique<StartsHeard>(starts));

        rt::Object& audio = runtime().createObject("Audio");
        rt::Object& effects = audio.createChild("Effects");
        controller = &audio.addComponent<AudioController>();
        controller->effectsPlayer = &effects.addComponent<rt::AudioPlayer>();
        pool = &effects.addComponent<rt::AudioPlayer>();
        // Sits on an object of its own, apart from the two effects players on Effects.
        controller->unstoppableEffectsPlayer = &audio.createChild("Unstoppable").addComponent<rt::AudioPlayer>();
        controller->effectsTouch = rt::AudioClip::load("Audio/Effects/touch");
        controller->effectButtonClick = rt::AudioClip::load("Audio/Effects/click");
    }

    // An item as a world scene holds it: the tagged object with its Animator,
    // a collider-free stand-in for the touch, and the "Picture" child the
    // item clips move.
    rt::Object& item(const std::string& personalizedAnimationAttributes)
    {
        // The attributes go into the PersonalizedAnimation tag as they stand. The item's event
        // calls the component's own SendMessageOnEvent, so each accepted start comes back as a
        // RocketStarted message.
        const std::string xml = R"(<template>
  <object name="Rocket" id="rocket" tag="AnimatedItem">
    <component type="Animator" controller="Animations/Items/Touchable"/>
    <component type="PersonalizedAnimation" )" +
                                personalizedAnimationAttributes + R"(>
      <field name="animators"><item>#rocket</item></field>
      <field name="animationsTriggers"><item>Touched</item></field>
      <field name="myEvent">
        <call target="#rocket" component="PersonalizedAnimation" method="SendMessageOnEvent" arg="RocketStarted"/>
      </field>
    </component>
    <object name="Picture">
      <component type="SpriteRenderer" picture="Images/earth/rocket"/>
    </object>
  </object>
</template>)";
        templates.push_back(rt::scenefiles::loadTemplate(xml, "rocket.xml"));
        rt::Object& made = *runtime().instantiate(*templates.back());
        // Each call of item() adds another listener, so a second item in one test would make
        // eventsRun go up by two per start.
        runtime().messages().addListener("RocketStarted", [this](const rt::Message&) { ++eventsRun; });
        return made;
    }

    void steps(int count)
    {
        for (int i = 0; i < count; ++i) runtime().step();
    }

    std::vector<std::string> starts;
    int eventsRun = 0;
    AudioController* controller = nullptr;
    rt::AudioPlayer* pool = nullptr;
    std::vector<std::unique_ptr<rt::Object>> templates;
};

// ---------------------------------------------------------------- PersonalizedAnimation

TEST_F(AnimatedItems, StartFiresTriggerPlaysOnceAndLocksUntilTheDelayedUnlock)
{
    rt::Object& rocket = item(R"(effect="5")");
    auto& animation = *rocket.getComponent<PersonalizedAnimation>();
    auto& animator = *rocket.getComponent<rt::Animator>();
    // Lets the Animator enter its default state, Idle, before the touch.
    steps(1);
    EXPECT_EQ(animator.currentState().name, "Idle");

    animation.StartAnimation();
    // The event has run by the time StartAnimation returns, but the trigger only waits in the
    // Animator until the next frame uses it.
    EXPECT_EQ(eventsRun, 1);
    EXPECT_TRUE(animator.isTriggerSet("Touched"));
    steps(1);
    EXPECT_EQ(animator.currentState().name, "Bounce");
    EXPECT_EQ(starts, std::vector<std::string>{"Audio/Effects/touch"});

    // The default lock is 2 s = 120 frames: the unlock is served in the timers
    // phase of frame 121, after that frame's touches have been handled.
    steps(118);
    EXPECT_EQ(animator.currentState().name, "Idle") << "the 0.8 s bounce is long over";
    // 120 frames have run by now, one before the start and 119 after it, so the lock still holds.
    // The next step is frame 121, which ends it, and the start after that is accepted.
    animation.StartAnimation();
    steps(1);
    EXPECT_EQ(starts.size(), 1u) << "a touch while locked plays nothing";
    EXPECT_EQ(eventsRun, 1) << "and runs no event";
    EXPECT_EQ(animator.currentState().name, "Idle") << "and fires no trigger";

    animation.StartAnimation();
    EXPECT_EQ(eventsRun, 2);
    steps(1);
    EXPECT_EQ(starts.size(), 2u);
    EXPECT_EQ(animator.currentState().name, "Bounce");
}

TEST_F(AnimatedItems, ALockShorterThanTheAnimationLetsATouchInWhileItPlays)
{
    rt::Object& rocket = item(R"(delayBeforeAllowingNextClick="0.25")");
    auto& animation = *rocket.getComponent<PersonalizedAnimation>();
    steps(1);
    animation.StartAnimation();
    // 0.25 s is 15 frames, so after 16 the lock is gone while the bounce, 0.8 s or 48 frames,
    // still plays.
    steps(16);
    ASSERT_EQ(rocket.getComponent<rt::Animator>()->currentState().name, "Bounce");
    animation.StartAnimation();
    EXPECT_EQ(eventsRun, 2);
    EXPECT_TRUE(starts.empty()) << "effect none and no clip: only triggers and events";
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "Effect audio no recognized: none"));
}

TEST_F(AnimatedItems, IncompletePairsAreReportedSkippedAndNeverKeepTheLock)
{
    rt::Object& rocket = item(R"(delayBeforeAllowingNextClick="0.5")");
    auto& animation = *rocket.getComponent<PersonalizedAnimation>();
    rt::Object& moon = runtime().createObject("Moon");
    moon.createChild("Picture");
    auto& moonAnimator = moon.addComponent<rt::Animator>();
    ASSERT_TRUE(moonAnimator.loadController("Animations/Items/Touchable"));
    // Three animators against two triggers leave one complete pair, at index 1: entry 0 has a
    // trigger but no Animator, and entry 2 an Animator but no trigger.
    animation.animators = {nullptr, &moonAnimator, rocket.getComponent<rt::Animator>()};
    animation.animationsTriggers = {"Touched", "Touched"};
    steps(1);

    animation.StartAnimation();
    EXPECT_TRUE(moonAnimator.isTriggerSet("Touched")) << "complete pairs still fire";
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "PersonalizedAnimation on \"Rocket\": entry 0 has no Animator"));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "PersonalizedAnimation on \"Rocket\": entry 2 has no trigger name"));
    // 30 frames are the 0.5 s lock. A second event shows that the errors did not keep the unlock
    // from coming.
    steps(30);
    animation.StartAnimation();
    EXPECT_EQ(eventsRun, 2);
}

TEST_F(AnimatedItems, ClipVolumeDelayAndWhoseSoundStops)
{
    rt::Object& rocket = item(R"(audioClipToPlay="Audio/Effects/whoosh" volume="0.5" delayForAudio="0.25")");
    auto& animation = *rocket.getComponent<PersonalizedAnimation>();
    rt::AudioPlayer& effects = *controller->effectsPlayer;

    animation.StartAnimation();
    EXPECT_EQ(effects.clip(), animation.audioClipToPlay);
    EXPECT_FLOAT_EQ(effects.volume(), 0.5f);
    EXPECT_FLOAT_EQ(effects.delayLeft(), 0.25f);

    // PlayAudio by itself resets volume and delay rather than keeping what the start set, so 0.5
    // and 0.25 s become 1 and 0.
    animation.PlayAudio();
    EXPECT_FLOAT_EQ(effects.volume(), 1) << "only a start uses volume";
    EXPECT_FLOAT_EQ(effects.delayLeft(), 0);

    // The click takes over the shared effects player, so its clip is no longer the item's.
    // StopAudio has to leave it playing; it stops the player only once the item's own clip is back
    // on it.
    AudioManager::PlayEffect(Effect::click);
    animation.StopAudio();
    EXPECT_TRUE(effects.isPlaying()) << "another item's sound is left alone";
    animation.PlayAudio();
    animation.StopAudio();
    EXPECT_FALSE(effects.isPlaying());

    // The flag sends the sound to the separate player, which StopAudioFromResources does not
    // touch.
    animation.unstoppableAudio = true;
    animation.PlayAudio();
    EXPECT_TRUE(controller->unstoppableEffectsPlayer->isPlaying());
    animation.StopAudioFromResources();
    EXPECT_TRUE(controller->unstoppableEffectsPlayer->isPlaying());
}

// Clip events reach these by name, as docs/animation.md shows.
TEST_F(AnimatedItems, ClipEventMethodsByName)
{
    rt::Object& rocket = item("");
    const rt::Entity* sender = nullptr;
    rt::Object* data = nullptr;
    // The message carries the component as its sender and a Ref to the item's object as its data.
    runtime().messages().addListener("SunReachesPanels", [&](const rt::Message& m) {
        sender = m.sender.get();
        data = m.dataAs<rt::Ref<rt::Object>>()->get();
    });
    EXPECT_TRUE(rocket.sendMessage("SendMessageOnEvent", std::string("SunReachesPanels")));
    EXPECT_EQ(sender, rocket.getComponent<PersonalizedAnimation>());
    EXPECT_EQ(data, &rocket);

    // The argument is a path below Audio, so "Effects/sparkle" loads "Audio/Effects/sparkle".
    EXPECT_TRUE(rocket.sendMessage("PlayAudioFromResources", std::string("Effects/sparkle")));
    EXPECT_EQ(controller->effectsPlayer->clip()->path(), "Audio/Effects/sparkle") << "the first free pool player";
    EXPECT_TRUE(rocket.sendMessage("StopAudioFromResources"));
    EXPECT_FALSE(controller->effectsPlayer->isPlaying());

    rt::Object& flame = rocket.createChild("Flame");
    auto& flameSprite = flame.addComponent<rt::SpriteRenderer>();
    rt::Object& smoke = rocket.createChild("Smoke");
    auto& smokeSprite = smoke.addComponent<rt::SpriteRenderer>();
    // One active and one inactive child show where ChangeLayer stops: it reaches active
    // descendants and passes over the others.
    smoke.setActive(false);
    EXPECT_TRUE(rocket.sendMessage("ChangeLayer", std::string("Front")));
    auto* picture = rocket.findChild("Picture")->getComponent<rt::SpriteRenderer>();
    EXPECT_EQ(picture->sortingLayer, "Front");
    EXPECT_EQ(picture->sortingOrder, 2);
    EXPECT_EQ(flameSprite.sortingLayer, "Front");
    EXPECT_EQ(smokeSprite.sortingLayer, "Default") << "inactive descendants keep theirs";
}

TEST_F(AnimatedItems, ACopyOfALockedItemStartsUnlocked)
{
    rt::Object& rocket = item("");
    // The copy is taken while the original is locked, and neither the lock nor the reference to
    // the original's Animator may come along. A copied lock would refuse the start, and the
    // trigger would stay unset.
    rocket.getComponent<PersonalizedAnimation>()->StartAnimation();
    rt::Object& copy = *runtime().instantiate(rocket);
    auto& copied = *copy.getComponent<PersonalizedAnimation>();
    EXPECT_EQ(copied.animators[0].get(), copy.getComponent<rt::Animator>()) << "its own Animator";
    copied.StartAnimation();
    EXPECT_TRUE(copy.getComponent<rt::Animator>()->isTriggerSet("Touched"));
}

// The item clips: a hop when touched, back to a gentle float.
TEST_F(AnimatedItems, TouchableClipsHopAndComeBackToRest)
{
    rt::Object& rocket = item("");
    rt::Object& picture = *rocket.findChild("Picture");
    steps(1);
    rocket.getComponent<PersonalizedAnimation>()->StartAnimation();
    float highest = 0;
    // 48 frames cover the 0.8 s bounce. The highest point is gathered on the way because the hop
    // is over when the loop ends.
    for (int i = 0; i < 48; ++i) {
        runtime().step();
        highest = std::max(highest, picture.localPosition().y);
    }
    EXPECT_GT(highest, 0.35f);
    // That is 12 frames of blend and two to spare.
    steps(14);  // the rest of the bounce's 0.8 s and its 0.2 s blend back
    EXPECT_EQ(rocket.getComponent<rt::Animator>()->currentState().name, "Idle");
    EXPECT_EQ(picture.localScale(), (rt::Vec3{1, 1, 1}));
    // Three seconds at rest: the float may rise to 0.12 but must not sink below the item's own
    // place.
    for (int i = 0; i < 180; ++i) {
        runtime().step();
        ASSERT_GE(picture.localPosition().y, -1e-4f);
        ASSERT_LE(picture.localPosition().y, 0.12f + 1e-4f);
    }
    EXPECT_FALSE(log.contains(rt::LogLevel::Error, "")) << "the clips find the Picture child";
}

// ---------------------------------------------------------------- state callbacks

class StateCallbacks : public AnimatedItems {
protected:
    // A machine without clips: Waiting, then Launch on "go".
    rt::Animator& rocketWith(const std::string& waitingCallbacks)
    {
        const std::string xml = R"(<stateMachine default="Waiting">
  <parameter name="go" type="trigger"/>
  <state name="Waiting">)" + waitingCallbacks +
                                R"(</state>
  <state name="Launch"><callback type="AnimBehaviourManager"/></state>
  <transition from="Waiting" to="Launch" trigger="go"/>
</stateMachine>)";
        // No state here names a clip, so the clip loader can return null.
        auto machine = rt::animation::detail::readStateMachine(
            xml, "Launch.xml", [](std::string_view) { return nullptr; }, rt::animation::CallbackCheck::Full);
        auto& animator = runtime().createObject("Rocket").addComponent<rt::Animator>();
        animator.setController(std::move(machine));
        return animator;
    }

    // The pointers borrow from received and go stale when it is cleared.
    std::vector<const SendMessageObject*> envelopes() const
    {
        std::vector<const SendMessageObject*> out;
        for (const auto& e : received) out.push_back(e.get());
        return out;
    }

    void listenToTheCatchAll()
    {
        // Envelopes arrive under the common name DefaultListener whatever messageName they carry;
        // the frame is noted for the delay test.
        runtime().messages().addListener("DefaultListener", [this](const rt::Message& m) {
            received.push_back(*m.dataAs<std::shared_ptr<const SendMessageObject>>());
            receivedAt.push_back(runtime().clock().frame);
        });
    }

    std::vector<std::shared_ptr<const SendMessageObject>> received;
    // An index means the same envelope in both lists only while neither is cleared alone.
    std::vector<std::uint64_t> receivedAt;
};

TEST_F(StateCallbacks, RelayReportsEveryEnterAndExitWithTheState)
{
    rt::Animator& animator = rocketWith(R"(<callback type="AnimBehaviourManager"/>)");
    std::vector<std::string> heard;
    for (const char* name : {"OnStateEnter", "OnStateExit"}) {
        // name is copied into the lambda, since the loop variable is gone by the time a message
        // comes, while heard is shared by both listeners.
        runtime().messages().addListener(name, [&heard, name](const rt::Message& m) {
            EXPECT_NE(m.senderAs<AnimBehaviourManager>(), nullptr);
            heard.push_back(std::string(name) + " " + m.dataAs<rt::StateInfo>()->name);
        });
    }
    steps(1);
    animator.setTrigger("go");
    steps(1);
    // The first step enters the default state, which counts as an enter. The second both leaves
    // Waiting and enters Launch, the exit first.
    EXPECT_EQ(heard, (std::vector<std::string>{"OnStateEnter Waiting", "OnStateExit Waiting", "OnStateEnter Launch"}));
    EXPECT_TRUE(log.contains("On State Enter Rocket"));
    EXPECT_TRUE(log.contains("On State Exit Rocket"));
}

TEST_F(StateCallbacks, SenderFlagsChooseTheHooks)
{
    struct Case {
        const char* flags;
        std::vector<std::string> hooks;
    };
    const Case cases[] = {
        {"", {}},
        {R"(sendOnEnter="true")", {"OnStateEnter"}},
        {R"(sendOnExit="true")", {"OnStateExit"}},
        {R"(sendOnEnter="true" sendOnExit="true")", {"OnStateEnter", "OnStateExit"}},
    };
    // Subscribed once, outside the loop: another listener per case would record every envelope
    // again.
    listenToTheCatchAll();
    for (const Case& c : cases) {
        received.clear();
        const std::string callback = R"(<callback type="AnimBehaviorSendMessage" messageName="Liftoff" )";
        rt::Animator& animator = rocketWith(callback + c.flags + "/>");
        steps(1);
        animator.setTrigger("go");
        steps(1);
        std::vector<std::string> hooks;
        for (const SendMessageObject* e : envelopes()) {
            hooks.push_back(e->senderMethodName);
            EXPECT_TRUE(e->IsMessage("Liftoff"));
            EXPECT_EQ(e->listenerName(), "DefaultListener");
            EXPECT_EQ(e->senderGameobject, nullptr);
            // Slot 0 holds the Animator and slot 1 the state. The size is asserted first because
            // the casts below index into the vector.
            ASSERT_EQ(e->objects.size(), 2u);
            EXPECT_EQ(std::any_cast<rt::Ref<rt::Animator>>(e->objects[0]).get(), &animator);
            EXPECT_EQ(std::any_cast<rt::StateInfo>(e->objects[1]).name, "Waiting");
        }
        EXPECT_EQ(hooks, c.hooks) << c.flags;
        runtime().destroy(animator.object());
    }
}

TEST_F(StateCallbacks, SenderDelayHoldsTheEnvelopeBack)
{
    listenToTheCatchAll();
    rt::Animator& animator =
        rocketWith(R"(<callback type="AnimBehaviorSendMessage" sendOnExit="true" messageName="Liftoff" delay="1.5"/>)");
    steps(1);
    animator.setTrigger("go");
    steps(1);
    // The exit happened in the frame just run, so the delay counts from here: 1.5 * 60 = 90
    // frames, with nothing after 89.
    const std::uint64_t left = runtime().clock().frame;
    steps(89);
    EXPECT_TRUE(received.empty());
    steps(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(receivedAt[0] - left, 90u) << "1.5 s at 60 frames a second";
}

TEST_F(StateCallbacks, FinishedIntroSendsTheBareMessageOnExit)
{
    int bare = 0;
    runtime().messages().addListener("AnimationIntroFinished", [&](const rt::Message& m) {
        EXPECT_EQ(m.sender.get(), nullptr);
        EXPECT_FALSE(m.data.has_value());
        ++bare;
    });
    listenToTheCatchAll();
    rt::Animator& animator = rocketWith(R"(<callback type="FinishedIntro"/>)");
    steps(1);
    EXPECT_EQ(bare, 0) << "entering says nothing";
    animator.setTrigger("go");
    steps(1);
    EXPECT_EQ(bare, 1);
    EXPECT_TRUE(received.empty()) << "not the catch-all message";
}

// The intro scene's object with the objects its clips move (docs/animation.md).
TEST_F(StateCallbacks, IntroEndsWithTheCatchAllEnvelopeWithinEightSeconds)
{
    listenToTheCatchAll();
    rt::Object& intro = runtime().createObject("Intro");
    rt::Object& planet = intro.createChild("Planet");
    planet.addComponent<rt::SpriteRenderer>();
    auto& ring = intro.createChild("Ring").addComponent<rt::SpriteRenderer>();
    rt::Object& stars = intro.createChild("Stars");
    // The children bear the names the clips look up; a curve that found no object would log an
    // error, which the check at the end forbids.
    for (int i = 1; i <= 5; ++i) stars.createChild("Star" + std::to_string(i)).addComponent<rt::SpriteRenderer>();
    auto& animator = intro.addComponent<rt::Animator>();
    ASSERT_TRUE(animator.loadController("Animations/Intro/Intro"));

    double holdEnteredAt = 0;
    // Ends on the envelope, or at 8 s so that an intro that never finishes fails the size check
    // rather than hanging.
    while (received.empty() && runtime().clock().time < 8.0) {
        runtime().step();
        const std::string state = animator.currentState().name;
        if (state == "PlanetGrows") {
            EXPECT_FLOAT_EQ(ring.opacity(), 0);
        }
        // The zero means that Hold has not been seen yet, so this runs on its first frame only.
        if (state == "Hold" && holdEnteredAt == 0) {
            holdEnteredAt = runtime().clock().time;
            EXPECT_FLOAT_EQ(ring.opacity(), 1);
            EXPECT_NEAR(planet.localScale().x, 1, 1e-3) << "grown in";
            for (int i = 1; i <= 5; ++i)
                EXPECT_EQ(stars.child(i - 1)->localScale(), (rt::Vec3{1, 1, 1})) << "star " << i;
        }
    }
    ASSERT_EQ(received.size(), 1u);
    const SendMessageObject& envelope = *received[0];
    EXPECT_TRUE(envelope.IsMessage("AnimationIntroFinished"));
    // The envelope still names OnStateEnter although it arrives 2.5 s after Hold is entered: 4.5 +
    // 2.5 = 7.0 s, inside the 7.1 s limit.
    EXPECT_EQ(envelope.senderMethodName, "OnStateEnter");
    EXPECT_EQ(std::any_cast<rt::StateInfo>(envelope.objects[1]).name, "Hold");
    EXPECT_NEAR(holdEnteredAt, 4.5, 2.0 / 60);
    EXPECT_NEAR(runtime().clock().time - holdEnteredAt, 2.5, 1e-4);
    EXPECT_LT(runtime().clock().time, 7.1) << "the intro music lasts 7 s";
    EXPECT_FALSE(log.contains(rt::LogLevel::Error, "")) << "every curve finds its object";
    steps(300);
    EXPECT_EQ(received.size(), 1u) << "sent once";
}

// ---------------------------------------------------------------- BehavioursController

class Behaviours : public AnimatedItems {
protected:
    // The records are put into the behaviours field as written, and "#sun" refers to the child,
    // which carries the two components they act on.
    rt::Object& scene(const std::string& items)
    {
        const std::string xml = R"(<template>
  <object name="World">
    <component type="BehavioursController">
      <field name="behaviours">)" +
                                items + R"(</field>
    </component>
    <object name="Sun" id="sun">
      <component type="SpriteRenderer"/>
      <component type="PersonalizedAnimation"/>
    </object>
  </object>
</template>)";
        templates.push_back(rt::scenefiles::loadTemplate(xml, "world.xml"));
        return *runtime().instantiate(*templates.back());
    }
};

TEST_F(Behaviours, EachRecordActsAfterItsOwnDelay)
{
    // The list is out of time order: the records act at 0.5, 1, 2 and 3 s, each on its own timer.
    // The Sun's animation goes off at 1 s and back on at 3 s, and action 3 changes nothing.
    rt::Object& world = scene(R"(
        <item behaviour="#sun" component="PersonalizedAnimation" actionToDo="1" delay="1"/>
        <item behaviour="#sun" component="PersonalizedAnimation" actionToDo="0" delay="3"/>
        <item behaviour="#sun" component="SpriteRenderer" actionToDo="2" delay="2"/>
        <item behaviour="#sun" actionToDo="3" delay="0.5"/>)");
    rt::Object& sun = *world.findChild("Sun");
    auto* animation = sun.getComponent<PersonalizedAnimation>();
    steps(1);  // the controller's first frame: the timers start
    // The timers began in the frame before, so 59 more end one frame short of 1 s and the next
    // step reaches it.
    steps(59);
    EXPECT_TRUE(animation->enabled());
    steps(1);
    EXPECT_FALSE(animation->enabled());
    steps(60);
    EXPECT_EQ(sun.getComponent<rt::SpriteRenderer>(), nullptr) << "destroyed at the end of the 2 s frame";
    EXPECT_FALSE(sun.destroyRequested()) << "only the component";
    steps(60);
    EXPECT_TRUE(animation->enabled());
    EXPECT_FALSE(log.contains(rt::LogLevel::Error, ""));
}

TEST_F(Behaviours, DestroyedControllerNeverActs)
{
    rt::Object& world = scene(R"(<item behaviour="#sun" component="PersonalizedAnimation" actionToDo="1" delay="1"/>)");
    // The timer must be running before the controller is destroyed, or the test would not show
    // that it dies with it. The 120 frames after that are twice the 1 s delay.
    steps(1);
    runtime().destroy(*world.getComponent<BehavioursController>());
    steps(120);
    EXPECT_TRUE(world.findChild("Sun")->getComponent<PersonalizedAnimation>()->enabled());
}

TEST_F(Behaviours, BadRecordsAreContentErrors)
{
    // No step is run: the errors come while the scene is built. The Sun has no FadeSprite, and the
    // 7 below is outside 0 to 3.
    scene(R"(<item behaviour="#sun" component="FadeSprite" actionToDo="1"/>)");
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "object \"#sun\" has no FadeSprite component"));
    log.clear();
    scene(R"(<item behaviour="#sun" actionToDo="7"/>)");
    EXPECT_TRUE(
        log.contains(rt::LogLevel::Error, "actionToDo expects 0 (enable), 1 (disable), 2 (destroy) or 3 (none)"));
}

}  // namespace
