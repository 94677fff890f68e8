/*
 * Checks that scene and template files turn into objects, components, references and event calls,
 * and that flaws in them are reported by file and line. The fixture registers the component types
 * the files name and installs the scene source; load() then asks for a scene, steps the runtime
 * and returns the result. The tests compare the built objects with what the fixture files hold.
 * Flawed files are judged by the log as well, both for what is reported and for nothing else being
 * reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/log/log.h"
#include "runtime/objects/event.h"
#include "runtime/objects/layers.h"
#include "runtime/objects/type_builder.h"
#include "runtime/resources/resources.h"
#include "runtime/resources/scene_source.h"
#include "runtime/runtime.h"

namespace {

// Target of the button's event: the registered methods leave traces in opened and opacity, so a
// test can see which calls arrived and with what arguments.
struct SceneFilePanel : rt::Component {
    std::string title;
    std::vector<std::string> opened;
    float opacity = 1;
    void open(std::string what) { opened.push_back(std::move(what)); }
    void setOpacity(float value) { opacity = value; }
};

struct SceneFileButton : rt::Component {
    rt::Ref<SceneFilePanel> panel;
    rt::Event onClick;
};

// Walk is the mover's default, so the Gallop expected below can only come from the file.
enum class Gait { Walk, Trot, Gallop };

// Notes what its fields held when the lifecycle first reached it.
struct SceneFileMover : rt::Component {
    float speed = 0;
    rt::Vec2 direction;
    std::string label;
    Gait gait = Gait::Walk;
    rt::Color tint;
    rt::Ref<rt::Object> watcher;
    // Starts at -1, which neither the default speed of 0 nor the file's 2.5 equals, so an onCreate
    // that never ran is told apart from one that ran too early.
    float speedAtCreate = -1;
    rt::Object* watcherAtCreate = nullptr;
    void onCreate() override
    {
        speedAtCreate = speed;
        watcherAtCreate = watcher.get();
    }
};

struct SceneFilePath : rt::Component {
    std::vector<rt::Vec2> points;
    std::vector<std::string> names;
    std::string caption;
    rt::Ref<rt::Object> follow;
};

rt::RuntimeSettings fixtureSettings()
{
    rt::RuntimeSettings settings;
    settings.resourcesRoot = ORBILO_TEST_FIXTURES "/resources";
    return settings;
}

class SceneFiles : public ::testing::Test {
protected:
    // Types have to be registered before a file that names them is read; an unknown type is logged
    // and its component skipped. Loading happens in the test bodies, after all of this has run.
    SceneFiles()
    {
        rt::TypeBuilder<SceneFilePanel>("SceneFilePanel")
            .field("title", &SceneFilePanel::title)
            .method("Open", &SceneFilePanel::open)
            .method("SetOpacity", &SceneFilePanel::setOpacity);
        rt::TypeBuilder<SceneFileButton>("SceneFileButton")
            .field("panel", &SceneFileButton::panel)
            .field("onClick", &SceneFileButton::onClick);
        rt::TypeBuilder<SceneFileMover>("SceneFileMover")
            .field("speed", &SceneFileMover::speed)
            .field("direction", &SceneFileMover::direction)
            .field("label", &SceneFileMover::label)
            .field("gait", &SceneFileMover::gait)
            .field("tint", &SceneFileMover::tint)
            .field("watcher", &SceneFileMover::watcher);
        rt::TypeBuilder<SceneFilePath>("SceneFilePath")
            .field("points", &SceneFilePath::points)
            .field("names", &SceneFilePath::names)
            .field("caption", &SceneFilePath::caption)
            .field("follow", &SceneFilePath::follow);
        // Lets the runtime find scenes by name under the Scenes folder of its resources.
        rt::installSceneSource(runtime);
    }

    // Asks for the scene and steps once before looking it up, so the load and the first lifecycle
    // calls are done when a test sees it. Returns null if the file could not be loaded.
    rt::Scene* load(const std::string& name)
    {
        runtime.loadScene(name);
        runtime.step();
        return runtime.sceneByName(name);
    }

    rt::Runtime runtime{fixtureSettings()};
};

// The error lines of `log` that start with "<file>:<line>:".
std::vector<std::string> errorsAt(const rt::LogCapture& log, const std::string& file, int line)
{
    std::vector<std::string> out;
    const std::string prefix = file + ":" + std::to_string(line) + ":";
    for (const auto& l : log.lines())
        if (l.level == rt::LogLevel::Error && l.text.starts_with(prefix)) out.push_back(l.text);
    return out;
}

TEST_F(SceneFiles, BuildsNestedObjectsWithTransformsTagsAndLayers)
{
    rt::LogCapture log;
    ASSERT_TRUE(runtime.sceneExists("meadow"));
    rt::Scene* scene = load("meadow");
    ASSERT_NE(scene, nullptr);
    // The message is evaluated only when the check fails, and then there is a first line to show.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    ASSERT_EQ(scene->rootCount(), 2);
    rt::Object& canvas = *scene->root(0);
    rt::Object& world = *scene->root(1);
    EXPECT_EQ(canvas.name(), "Canvas");
    EXPECT_EQ(canvas.layer(), rt::layers::byName("UI"));
    rt::Object* panel = canvas.findChild("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->layer(), canvas.layer()) << "without a layer a child takes its parent's";
    EXPECT_EQ(canvas.findChild("OpenButton")->tag(), "Button");

    // The test never defines this layer itself, so its number must have come in with the scene.
    EXPECT_EQ(rt::layers::byName("Meadow"), 9);
    EXPECT_EQ(world.layer(), 9);
    EXPECT_EQ(world.localPosition(), (rt::Vec3{1, 2, 0}));
    EXPECT_TRUE(rt::nearlyEqual(world.localEulerAngles(), {0, 0, 30}));
    EXPECT_EQ(world.localScale(), (rt::Vec3{2, 2, 2}));
    rt::Object* pin = world.findChild("Pin");
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->tag(), "InformationPin");
    EXPECT_EQ(pin->layer(), 9);
    EXPECT_EQ(pin->localPosition(), (rt::Vec3{3, 4, 5}));
    EXPECT_TRUE(rt::nearlyEqual(pin->localEulerAngles(), {0, 0, 90}));
    EXPECT_EQ(pin->localScale(), (rt::Vec3{1, 2, 1}));
    EXPECT_EQ(world.findChild("Late")->layer(), 3);
}

TEST_F(SceneFiles, SetsFieldsListsAndReferencesBeforeTheLifecycleRuns)
{
    rt::Scene* scene = load("meadow");
    ASSERT_NE(scene, nullptr);
    rt::Object& world = *scene->findRoot("World");
    rt::Object* late = world.findChild("Late");

    auto* mover = world.findChild("Pin")->getComponent<SceneFileMover>();
    ASSERT_NE(mover, nullptr);
    // The mover is disabled, yet onCreate has run for it, as speedAtCreate shows further down.
    EXPECT_FALSE(mover->enabled());
    EXPECT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->direction, (rt::Vec2{0, 1}));
    EXPECT_EQ(mover->label, "river");
    EXPECT_EQ(mover->gait, Gait::Gallop);
    // The alpha is 128 of 255, about 0.502, so comparing with 0.5 would fail.
    EXPECT_EQ(mover->tint, (rt::Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(mover->watcher.get(), late) << "by id, to an object further down the file";
    EXPECT_EQ(mover->speedAtCreate, 2.5f) << "fields are set before onCreate";
    // The watcher stands later in the file than the mover, so references must be resolved after
    // the objects are made but before onCreate is called.
    EXPECT_EQ(mover->watcherAtCreate, late);

    auto* path = world.findChild("Pin")->getComponent<SceneFilePath>();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->points, (std::vector<rt::Vec2>{{1, 2}, {3, 4}, {5, 6}}));
    EXPECT_EQ(path->names, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(path->caption, "A river\nof words");
    EXPECT_EQ(path->follow.get(), late) << "by a path of names from the file's roots";

    auto* button = scene->findRoot("Canvas")->findChild("OpenButton")->getComponent<SceneFileButton>();
    auto* panel = scene->findRoot("Canvas")->findChild("Panel")->getComponent<SceneFilePanel>();
    ASSERT_TRUE(button && panel);
    // The field is a Ref to a component type, so naming the object in the file is enough to reach
    // the panel on it.
    EXPECT_EQ(button->panel.get(), panel) << "a component reference takes the object's component";
    EXPECT_EQ(panel->title, "Volcanoes");
}

TEST_F(SceneFiles, EventListFromTheFileCallsItsTargets)
{
    rt::Scene* scene = load("meadow");
    ASSERT_NE(scene, nullptr);
    auto* button = scene->findRoot("Canvas")->findChild("OpenButton")->getComponent<SceneFileButton>();
    auto* panel = scene->findRoot("Canvas")->findChild("Panel")->getComponent<SceneFilePanel>();
    // One call is Open with "intro", the other SetOpacity with 0.5. Both arrive although the Panel
    // object is inactive in this scene.
    ASSERT_EQ(button->onClick.calls().size(), 2u);
    button->onClick.invoke();
    EXPECT_EQ(panel->opened, (std::vector<std::string>{"intro"}));
    EXPECT_EQ(panel->opacity, 0.5f);
}

TEST_F(SceneFiles, EachFlawIsLoggedWithFileAndLineAndTheRestLoads)
{
    rt::LogCapture log;
    rt::Scene* scene = load("flawed");
    ASSERT_NE(scene, nullptr);

    const std::string file = "Scenes/flawed.xml";
    struct Case {
        int line;
        const char* fragment;
    };
    // One flaw for each line number listed. The numbers are those of flawed.xml, so adding or
    // removing a line in that file means changing them here too.
    const Case cases[] = {
        {5, "unknown attribute \"colour\""},
        {6, "unknown component type \"NoSuchType\""},
        {7, "unknown field \"sped\""},
        {8, "field \"speed\": expected a number, found \"fast\""},
        {10, "field \"follow\": no object \"#nowhere\""},
        {11, "field \"points\": expected two numbers"},
        {14, "layer expects a declared layer name"},
        {15, "unknown element inside an <object>"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> hits = errorsAt(log, file, c.line);
        ASSERT_EQ(hits.size(), 1u) << "line " << c.line;
        EXPECT_NE(hits.front().find(c.fragment), std::string::npos) << hits.front();
    }
    // Each case was found once above, so an equal total proves that nothing else was logged, at
    // any level.
    EXPECT_EQ(log.lines().size(), std::size(cases));

    auto* good = scene->findRoot("Good")->getComponent<SceneFileMover>();
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->speed, 4.0f);
    rt::Object& flawed = *scene->findRoot("Flawed");
    // The two are the mover and the path.
    EXPECT_EQ(flawed.componentCount(), 2) << "the unknown type is skipped, the others stay";
    auto* mover = flawed.getComponent<SceneFileMover>();
    EXPECT_EQ(mover->label, "still set");
    // The value "fast" could not be read as a number, so the field keeps its default of 0, while
    // label on the same component is still set.
    EXPECT_EQ(mover->speed, 0.0f);
    auto* path = flawed.getComponent<SceneFilePath>();
    // The flaw in points leaves that list empty but does not stop names from being filled.
    EXPECT_TRUE(path->points.empty());
    EXPECT_EQ(path->names, (std::vector<std::string>{"kept too"}));
    rt::Object* child = flawed.findChild("Child");
    ASSERT_NE(child, nullptr);
    // An undeclared layer name leaves the child on layer 0, and the rest of the object, such as
    // its position, is still applied.
    EXPECT_EQ(child->layer(), 0);
    EXPECT_EQ(child->localPosition(), (rt::Vec3{1, 2, 0}));
}

TEST_F(SceneFiles, MalformedFileLoadsNothing)
{
    rt::LogCapture log;
    EXPECT_EQ(load("broken"), nullptr);
    std::vector<std::string> hits = errorsAt(log, "Scenes/broken.xml", 5);
    // The log may be empty when this fails, so the message checks before taking the first line.
    ASSERT_EQ(hits.size(), 1u) << (log.lines().empty() ? "" : log.lines().front().text);
    EXPECT_NE(hits.front().find("not well-formed"), std::string::npos);
    // Unlike a flaw in a well-formed file, this stops the whole load: no scene is added, and the
    // one the runtime started with stays.
    EXPECT_EQ(runtime.loadedSceneCount(), 1);
}

TEST_F(SceneFiles, UnknownAndHostileSceneNames)
{
    rt::LogCapture log;
    EXPECT_FALSE(runtime.sceneExists("nowhere"));
    EXPECT_TRUE(log.lines().empty()) << "asking whether a scene exists is quiet";
    // The answer is false here too, so only the log tells a refused name from an unknown one.
    // Without the refusal the path would lead to the popup template, a file that does exist.
    EXPECT_FALSE(runtime.sceneExists("../Prefabs/popup"));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "\"Scenes/../Prefabs/popup\" refused"));
}

TEST_F(SceneFiles, TemplateKeepsItsFirstRootOnly)
{
    rt::LogCapture log;
    const rt::Object* tmpl = runtime.resources().loadTemplate("Prefabs/two_roots");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->name(), "First");
    EXPECT_TRUE(tmpl->isTemplate());
    // The second root is reported once, at its line, and the template is still returned with the
    // first.
    EXPECT_EQ(errorsAt(log, "Prefabs/two_roots.xml", 3).size(), 1u);
}

}  // namespace
