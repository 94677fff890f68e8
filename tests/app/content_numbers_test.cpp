// The app's components refuse authored numbers outside their range (seconds,
// volumes, sizes; table in docs/content-authoring.md) on their line and keep
// their default, so a template cannot hand a tween, a timer or the camera an
// infinite delay or a zero size.
#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "audio/animation_audio_clip.h"
#include "audio/play_audio_clip_on_enable.h"
#include "navigation/camera_zoom.h"
#include "runtime/scenefiles/scene_file.h"
#include "transitions/fade_in_fade_out.h"
#include "transitions/scale_when_enabled.h"
#include "worlds/common/anim_behavior_send_message.h"
#include "worlds/common/behaviours_controller.h"
#include "worlds/common/personalized_animation.h"

namespace {

class AuthoredNumbers : public AppTest {};

// Each case loads a template with one component and expects two things: an error that names the
// file, line, component and object, and a field still at its default. The load itself must
// succeed, so a refused number costs the field its value and not the object its existence.
TEST_F(AuthoredNumbers, OutOfRangeFieldsAreRefusedOnTheirLineAndKeepTheirDefault)
{
    // `logged` is matched as a fragment of the error, so a case may stop before the ", found ..."
    // part. `hasDefault` receives the loaded root object.
    struct Case {
        const char* component;
        std::string attributes;
        std::string logged;
        std::function<void(rt::Object&)> hasDefault;
    };
    // The values fall out of range in different ways: not a number, infinite, negative, zero where
    // the lower limit is 0.0001, or finite but too large. 1e30 still fits a float, so it is the
    // 3600 limit that refuses it.
    const Case cases[] = {
        {"FadeInFadeOut", "duration=\"nan\"", "field \"duration\": expected a number from 0 to 3600, found \"nan\"",
         [](rt::Object& o) { EXPECT_EQ(o.getComponent<FadeInFadeOut>()->duration, 1.5f); }},
        {"FadeInFadeOut", "delay=\"1e30\"", "field \"delay\": expected a number from 0 to 3600",
         [](rt::Object& o) { EXPECT_EQ(o.getComponent<FadeInFadeOut>()->delay, 0); }},
        {"ScaleWhenEnabled", "delay=\"1 inf 2\"", "field \"delay\": expected numbers from 0 to 3600",
         [](rt::Object& o) {
             // One bad part refuses the whole vector: with "1 inf 2" the good 1 and 2 are dropped
             // as well.
             EXPECT_EQ(o.getComponent<ScaleWhenEnabled>()->delay, (rt::Vec3{0, 0, 0}));
         }},
        {"CameraZoom", "lerpTime=\"inf\"", "field \"lerpTime\": expected a number from 0 to 3600",
         [](rt::Object& o) { EXPECT_EQ(o.getComponent<CameraZoom>()->lerpTime, 2); }},
        {"CameraZoom", "maxZoom=\"0\"", "field \"maxZoom\": expected a number from 0.0001 to 1000000",
         [](rt::Object& o) { EXPECT_EQ(o.getComponent<CameraZoom>()->maxZoom, 0.01f); }},
        {"CameraZoom", "fadeTimePercent=\"1.5\"", "field \"fadeTimePercent\": expected a number from 0 to 1",
         [](rt::Object& o) { EXPECT_EQ(o.getComponent<CameraZoom>()->fadeTimePercent, 0.8f); }},
        {"PersonalizedAnimation", "volume=\"-nan\"", "field \"volume\": expected a number from 0 to 1",
         [](rt::Object& o) { EXPECT_EQ(o.getComponent<PersonalizedAnimation>()->volume, 1); }},
        {"PersonalizedAnimation", "delayBeforeAllowingNextClick=\"inf\"",
         "field \"delayBeforeAllowingNextClick\": expected a number from 0 to 3600",
         [](rt::Object& o) { EXPECT_EQ(o.getComponent<PersonalizedAnimation>()->delayBeforeAllowingNextClick, 2); }},
        {"AnimBehaviorSendMessage", "delay=\"-1\"", "field \"delay\": expected a number from 0 to 3600",
         [](rt::Object& o) { EXPECT_EQ(o.getComponent<AnimBehaviorSendMessage>()->delay, 0); }},
        {"AnimationAudioClip", "volume=\"1.5\"", "field \"volume\": expected a number from 0 to 1, found \"1.5\"",
         [](rt::Object& o) { EXPECT_EQ(o.getComponent<AnimationAudioClip>()->volume, 1); }},
        {"AnimationAudioClip", "volume=\"nan\"", "field \"volume\": expected a number from 0 to 1",
         [](rt::Object& o) { EXPECT_EQ(o.getComponent<AnimationAudioClip>()->volume, 1); }},
        {"PlayAudioClipOnEnable", "delayForAudio=\"-2\"", "field \"delayForAudio\": expected a number from 0 to 3600",
         [](rt::Object& o) { EXPECT_EQ(o.getComponent<PlayAudioClipOnEnable>()->delayForAudio, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " " + c.attributes);
        // Two AnimationAudioClip cases expect the same volume message, so a line left from the
        // first could satisfy the second.
        log.clear();
        const std::string xml = "<template>\n<object name=\"Probe\">\n<component type=\"" + std::string(c.component) +
                                "\" " + c.attributes + "/>\n</object>\n</template>";
        std::unique_ptr<rt::Object> root = rt::scenefiles::loadTemplate(xml, "Prefabs/hostile.xml");
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(log.contains(rt::LogLevel::Error, "Prefabs/hostile.xml:3: <component type=\"" +
                                                          std::string(c.component) + "\"> on \"Probe\": " + c.logged))
            << (log.lines().empty() ? "nothing logged" : log.lines().front().text);
        // The loaded root is the Probe object itself, so the component is looked up on it
        // directly.
        c.hasDefault(*root);
    }
}

// A bad delay in a list item costs more than a bad field: the item is left out and the list stays
// empty, instead of holding a behaviour with a default delay. 4000 is past the limit of 3600.
TEST_F(AuthoredNumbers, ABehaviourDelayOutOfRangeIsRefused)
{
    const std::string xml = R"(<template>
<object name="Probe">
<component type="BehavioursController">
<field name="behaviours"><item delay="4000" actionToDo="1"/></field>
</component>
</object>
</template>)";
    std::unique_ptr<rt::Object> root = rt::scenefiles::loadTemplate(xml, "Prefabs/hostile.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "Prefabs/hostile.xml:4: "));
    EXPECT_TRUE(log.contains("delay expects seconds from 0 to 3600, found \"4000\""));
    EXPECT_TRUE(root->getComponent<BehavioursController>()->behaviours.empty());
}

}  // namespace
