/*
 * Loads three fixture scenes built from templates and checks what the placed copies hold, how
 * nested templates combine, and which errors flawed markup leaves in the log. The fixture
 * registers two component types under text names and installs the scene source on its own runtime;
 * both must happen before a scene is loaded. Each test then opens a log capture, loads one scene
 * through a single runtime step, and finds objects by root name and child path. Most expectations
 * sit in tables walked by one loop, and they compare object addresses, since a reference into the
 * wrong copy could still look right by name.
 */
#include <gtest/gtest.h>

#include <stdexcept>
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

// Has one field of each kind under test: number, text, object reference and event. The counter is
// not registered as a field; it counts calls to stop(), so a test can tell which copy an event
// really reached.
struct InstanceMover : rt::Component {
    float speed = 0;
    std::string label;
    rt::Ref<rt::Object> watcher;
    rt::Event onArrive;
    int stops = 0;
    void stop() { ++stops; }
};

struct InstanceSensor : rt::Component {
    float radius = 0;
};

rt::RuntimeSettings fixtureSettings()
{
    rt::RuntimeSettings settings;
    // The macro expands to a string literal that the compiler joins to the next one, so the
    // leading slash is needed to separate the two path parts.
    settings.resourcesRoot = ORBILO_TEST_FIXTURES "/resources";
    return settings;
}

class SceneInstances : public ::testing::Test {
protected:
    SceneInstances()
    {
        // The quoted names are what the scene files and error texts use, and they need not match
        // the C++ ones: stop() is registered as "Stop". gtest builds a new fixture for each test,
        // so this registration is repeated with the same names. The runtime member already exists
        // here, because members are constructed before the constructor body runs.
        rt::TypeBuilder<InstanceMover>("InstanceMover")
            .field("speed", &InstanceMover::speed)
            .field("label", &InstanceMover::label)
            .field("watcher", &InstanceMover::watcher)
            .field("onArrive", &InstanceMover::onArrive)
            .method("Stop", &InstanceMover::stop);
        rt::TypeBuilder<InstanceSensor>("InstanceSensor").field("radius", &InstanceSensor::radius);
        rt::installSceneSource(runtime);
    }

    // loadScene only queues the request; the scene can be found by name after the step. A missing
    // scene throws, because a reference cannot express absence and gtest turns the exception into
    // a failure of the running test.
    rt::Scene& load(const std::string& name)
    {
        runtime.loadScene(name);
        runtime.step();
        rt::Scene* scene = runtime.sceneByName(name);
        if (!scene) throw std::runtime_error("the scene " + name + " did not load");
        return *scene;
    }

    // An empty path gives the root itself; otherwise the path descends from the root, so "Row"
    // with "Second/Label" gives the Label below Row's child Second. The last check covers both a
    // missing root and a missing child.
    static rt::Object& at(rt::Scene& scene, const std::string& root, const std::string& path = {})
    {
        rt::Object* object = scene.findRoot(root);
        if (object && !path.empty()) object = object->findChild(path);
        if (!object) throw std::runtime_error("no object " + root + "/" + path);
        return *object;
    }

    // Takes a const object so that a cached template can be passed as well as an object of a
    // scene.
    static InstanceMover& mover(const rt::Object& object)
    {
        auto* m = object.getComponent<InstanceMover>();
        if (!m) throw std::runtime_error("no mover on " + object.name());
        return *m;
    }

    rt::Runtime runtime{fixtureSettings()};
};

// Keeps error lines alone, so a warning or an information line does not upset a test that expects
// no errors. The texts are copied out of the capture.
std::vector<std::string> errorTexts(const rt::LogCapture& log)
{
    std::vector<std::string> out;
    for (const auto& l : log.lines())
        if (l.level == rt::LogLevel::Error) out.push_back(l.text);
    return out;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// Each instance is a copy of its own: overrides reach the component they name
// on the object they name, references written in the template point into the
// copy, and the cached template stays as its file has it.
TEST_F(SceneInstances, OverridesReachTheirComponentAndReferencesStayInsideTheCopy)
{
    // Must exist before load() is called, or errors logged while the scene is being built would be
    // missed.
    rt::LogCapture log;
    rt::Scene& scene = load("instances");
    EXPECT_TRUE(errorTexts(log).empty()) << joined(errorTexts(log));

    rt::Object& first = at(scene, "First");
    rt::Object& second = at(scene, "Row", "Second");
    rt::Object& unnamed = at(scene, "Row", "Marker");
    rt::Object& firstLabel = at(scene, "First", "Label");
    rt::Object& secondLabel = at(scene, "Row", "Second/Label");

    struct Case {
        const char* what;
        rt::Object* object;
        float speed;
        std::string label;
        rt::Object* watcher;
    };
    // The template's root carries speed 2, label "plain" and a watcher on itself. First changes
    // the speed to 3.5 and the label, while its watcher must still resolve to First and not to the
    // template or a sibling copy. The label under Second shows the other direction: its override
    // names an object outside its own instance.
    const Case cases[] = {
        {"first root, overridden", &first, 3.5f, "first", &first},
        {"first label, as the template has it", &firstLabel, 0, "label", &first},
        {"second root, as the template has it", &second, 2, "plain", &second},
        {"second label, overridden with a reference of the scene", &secondLabel, 0, "second label", &first},
        {"third root, not overridden", &unnamed, 2, "plain", &unnamed},
        {"an object added under an instance", &at(scene, "Row", "Second/Added"), 0, "", &secondLabel},
    };
    for (const Case& c : cases) {
        InstanceMover& m = mover(*c.object);
        EXPECT_EQ(m.speed, c.speed) << c.what;
        EXPECT_EQ(m.label, c.label) << c.what;
        EXPECT_EQ(m.watcher.get(), c.watcher) << c.what;
    }

    // Stops the test before calls()[0] is read from an empty list.
    ASSERT_EQ(mover(second).onArrive.calls().size(), 1u);
    EXPECT_EQ(mover(second).onArrive.calls()[0].target.get(), &second) << "event targets follow the copy";
    // Invoking the event of one copy must raise that copy's counter alone; a target shared between
    // copies would show up as a stop on First or none on Second.
    mover(second).onArrive.invoke();
    EXPECT_EQ(mover(second).stops, 1);
    EXPECT_EQ(mover(first).stops, 0);

    EXPECT_FALSE(first.getComponent<InstanceSensor>()->enabled());
    EXPECT_TRUE(second.getComponent<InstanceSensor>()->enabled());

    // The instance's own attributes replace the root's; the template's position is kept when none is given.
    EXPECT_EQ(first.localPosition(), (rt::Vec3{1, 2, 0}));
    EXPECT_TRUE(rt::nearlyEqual(first.localEulerAngles(), {0, 0, 90}));
    EXPECT_EQ(second.localScale(), (rt::Vec3{2, 2, 2}));
    EXPECT_EQ(second.localPosition(), (rt::Vec3{5, 5, 0}));
    EXPECT_EQ(first.tag(), "Marker");
    EXPECT_EQ(second.tag(), "Other");
    EXPECT_EQ(&unnamed, second.parent()->child(1)) << "instances keep their place among siblings";

    // A layer moves the objects that had the template root's layer and leaves the others.
    const int markers = rt::layers::byName("Markers");
    // First asks for Field. Its root and Label had the template root's layer, Markers, and move;
    // Badge is on UI and stays there. Second names no layer and remains on Markers.
    const int field = rt::layers::byName("Field");
    const int ui = rt::layers::byName("UI");
    EXPECT_EQ(first.layer(), field);
    EXPECT_EQ(firstLabel.layer(), field);
    EXPECT_EQ(at(scene, "First", "Badge").layer(), ui);
    EXPECT_EQ(second.layer(), markers);

    // Fetched after the scene was built, so an override written into the shared template by
    // mistake would be visible here, for example as speed 3.5 instead of 2.
    const rt::Object* tmpl = runtime.resources().loadTemplate("Prefabs/Instances/marker");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(mover(*tmpl).speed, 2.0f);
    EXPECT_EQ(mover(*tmpl).watcher.get(), tmpl);
    EXPECT_EQ(tmpl->layer(), markers);
    EXPECT_TRUE(first.activeInHierarchy()) << "the copies live in the scene";
}

// A template that places instances is copied whole, with each nested copy
// keeping its references to itself; the scene reaches into nested copies by path.
TEST_F(SceneInstances, TemplatesPlaceInstancesInTurn)
{
    rt::LogCapture log;
    rt::Scene& scene = load("instances_nested");
    EXPECT_TRUE(errorTexts(log).empty()) << joined(errorTexts(log));

    rt::Object& pair = at(scene, "Pair");
    EXPECT_EQ(pair.localPosition(), (rt::Vec3{0, 3, 0}));
    // The three child(i) calls below depend on this count. The two children from the pair come
    // first and the one added by the scene follows them.
    ASSERT_EQ(pair.childCount(), 3);
    rt::Object& left = *pair.child(0);
    rt::Object& right = *pair.child(1);
    rt::Object& third = *pair.child(2);
    EXPECT_EQ(left.name(), "Left");
    EXPECT_EQ(right.name(), "Right");
    EXPECT_EQ(third.name(), "Third");
    EXPECT_EQ(left.localPosition(), (rt::Vec3{-1, 0, 0}));

    struct Case {
        const char* what;
        rt::Object* object;
        float speed;
        std::string label;
        rt::Object* watcher;
    };
    // Two levels of overrides meet here. Right gets speed 7 from the pair template and keeps the
    // label "plain", while the scene changes only the text of its Label child. Left keeps speed 2
    // and takes just its label from the scene.
    const Case cases[] = {
        {"left, overridden by the scene", &left, 2, "left", &left},
        {"right, overridden by the pair", &right, 7, "plain", &right},
        {"right's label, overridden by the scene", right.findChild("Label"), 0, "right label", &right},
        {"left's label", left.findChild("Label"), 0, "label", &left},
        {"an instance added under an instance", &third, 2, "plain", &third},
    };
    for (const Case& c : cases) {
        // Two of the objects come straight from findChild, which gives null for a path that leads
        // nowhere, and mover() needs a real object.
        ASSERT_NE(c.object, nullptr) << c.what;
        InstanceMover& m = mover(*c.object);
        EXPECT_EQ(m.speed, c.speed) << c.what;
        EXPECT_EQ(m.label, c.label) << c.what;
        EXPECT_EQ(m.watcher.get(), c.watcher) << c.what;
    }
    EXPECT_EQ(mover(right).onArrive.calls()[0].target.get(), &right);

    const rt::Object* cachedPair = runtime.resources().loadTemplate("Prefabs/Instances/pair");
    ASSERT_NE(cachedPair, nullptr);
    EXPECT_EQ(mover(*cachedPair->findChild("Left")).label, "plain") << "the scene's overrides stay out of the cache";
}

// Each flaw is one error line naming the file and line; the flawed piece is
// skipped and everything else loads, and a template that places itself, directly
// or through another, is refused without a hang.
TEST_F(SceneInstances, EachFlawIsLoggedWithFileAndLineAndTheRestLoads)
{
    rt::LogCapture log;
    rt::Scene& scene = load("instances_flawed");

    const std::string flawed = "Scenes/instances_flawed.xml";
    struct Case {
        std::string where;
        const char* fragment;
    };
    const Case cases[] = {
        {flawed + ":2:", "template \"Prefabs/Instances/nowhere\" is unknown; the instance is skipped"},
        {flawed + ":3:", "an <instance> needs a template"},
        {flawed + ":5:", "has no component NoSuchComponent"},
        {flawed + ":6:", "unknown field \"sped\" of InstanceMover"},
        {flawed + ":7:", "field \"speed\": expected a number, found \"fast\""},
        {flawed + ":8:", "no object \"Nowhere\" in the instance \"Overridden\""},
        {flawed + ":9:", "\"Overridden/Label\" has no component InstanceSensor"},
        {flawed + ":10:", "field \"speed\": expected a number, found \"slow\""},
        {flawed + ":11:", "field \"watcher\": no object \"#nobody\""},
        {flawed + ":13:", "unknown element inside an <instance>"},
        {flawed + ":15:", "layer expects a declared layer name"},
        {"Prefabs/Instances/loop_b.xml:4:",
         "places itself (Prefabs/Instances/loop_a -> Prefabs/Instances/loop_b -> Prefabs/Instances/loop_a)"},
        {"Prefabs/Instances/itself.xml:2:", "places itself (Prefabs/Instances/itself -> Prefabs/Instances/itself)"},
        {"Prefabs/Instances/itself.xml:1:", "the template has no <object> or <instance>"},
        {flawed + ":17:", "template \"Prefabs/Instances/itself\" loads nothing"},
    };
    std::vector<std::string> errors = errorTexts(log);
    for (const Case& c : cases) {
        int hits = 0;
        for (const std::string& e : errors)
            if (e.starts_with(c.where) && e.find(c.fragment) != std::string::npos) ++hits;
        EXPECT_EQ(hits, 1) << c.where << " " << c.fragment << "\n" << joined(errors);
    }
    // Together with the single hit demanded for each case, equal totals rule out errors that the
    // table does not list.
    EXPECT_EQ(errors.size(), std::size(cases)) << joined(errors);

    // An instance without a usable template leaves no object at all, unlike one with a bad
    // override, which is still placed.
    EXPECT_EQ(scene.findRoot("Unknown"), nullptr);
    EXPECT_EQ(scene.findRoot("NoTemplate"), nullptr);
    InstanceMover& overridden = mover(at(scene, "Overridden"));
    EXPECT_EQ(overridden.speed, 2.0f) << "values that do not parse leave the template's";
    EXPECT_EQ(overridden.label, "kept") << "the good overrides of a flawed instance still apply";
    // The undeclared layer name is ignored, so the object keeps the layer its template gives it.
    EXPECT_EQ(at(scene, "Layered").layer(), rt::layers::byName("Markers"));
    EXPECT_EQ(at(scene, "Loop", "LoopB").getComponent<InstanceSensor>()->radius, 3.0f)
        << "the chain stops where it closes";
    // LoopB itself is built with its sensor; only the instance of loop_a inside it is refused,
    // which leaves it without children.
    EXPECT_EQ(at(scene, "Loop", "LoopB").childCount(), 0);
    EXPECT_EQ(mover(at(scene, "Good")).speed, 4.0f);
}

}  // namespace
