// A template that places itself as it starts must not grow one level deeper
// every frame: the copy that would go inside an instance of its own template
// is refused with an error naming the template.
#include <gtest/gtest.h>

#include <string>

#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/resources/resources.h"
#include "runtime/resources/scene_source.h"
#include "runtime/runtime.h"

namespace {

// Places the template at `templatePath` under its own object when it starts.
struct PlacesTemplate : rt::Component {
    // The test registers this as a field, so a fixture can say which template its component
    // places.
    std::string templatePath;
    void onStart() override
    {
        // A failed load gives null and nothing is placed. The path is looked up again by each copy
        // that starts, so a copy of this same template would ask for one more below itself, and so
        // on without end if the runtime allowed it.
        if (const rt::Object* found = rt::runtime().resources().loadTemplate(templatePath))
            rt::runtime().instantiate(*found, &object());
    }
};

// Copies its own live object under itself when it starts.
struct CopiesItsObject : rt::Component {
    // The source here is the live object and not a loaded template, so the runtime has to work out
    // from the object itself which template it came from. The expected error therefore names both.
    void onStart() override { rt::runtime().instantiate(object(), &object()); }
};

// Counts the object itself plus its descendants by recursion: a lone object gives 1, and Ping with
// Pong under it gives 1 + 1 = 2.
int objectsBelow(const rt::Object& object)
{
    int count = 1;
    for (int i = 0; i < object.childCount(); ++i) count += objectsBelow(*object.child(i));
    return count;
}

// Adds up whole scenes, so any other object in a loaded scene would change the totals the cases
// expect.
int objectsIn(const rt::Runtime& runtime)
{
    int count = 0;
    for (int s = 0; s < runtime.loadedSceneCount(); ++s) {
        const rt::Scene& scene = *runtime.loadedScene(s);
        for (int r = 0; r < scene.rootCount(); ++r) count += objectsBelow(*scene.root(r));
    }
    return count;
}

struct PlacementCase {
    // Ends up in the test's name through the lambda at the end of the suite, so it has to be
    // unique and made of characters gtest accepts there: letters, digits and underscores.
    const char* what;
    const char* placed;  // a template made at the scene's root, or a scene loaded ("Scenes/...")
    // Includes the placed object, so 1 means that no copy stayed under it.
    int objects;         // after ten frames
    // Compared as whole text, so it holds the full path of the object the copy was to go under.
    const char* error;   // the only error line; empty: none
};

class SelfPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(SelfPlacement, StopsAtTheCopyThatWouldGoInsideItsOwnTemplate)
{
    const PlacementCase& c = GetParam();
    rt::RuntimeSettings settings;
    settings.resourcesRoot = ORBILO_TEST_FIXTURES "/resources";
    rt::Runtime runtime(settings);
    // Both types are registered before anything is loaded, so that their names are known when a
    // fixture using them is read.
    rt::TypeBuilder<PlacesTemplate>("PlacesTemplate").field("templatePath", &PlacesTemplate::templatePath);
    rt::TypeBuilder<CopiesItsObject>("CopiesItsObject");
    // Has to come before loadScene below. The template cases do not depend on it: the other test
    // in this file loads a template without it.
    rt::installSceneSource(runtime);
    // Opened after the setup, so the lines counted below come from loading, placing and stepping.
    rt::LogCapture log;

    const std::string placed = c.placed;
    // The prefix picks the branch and is then cut off: "Scenes/self_placing" reaches loadScene as
    // "self_placing".
    if (placed.starts_with("Scenes/")) {
        runtime.loadScene(placed.substr(std::string("Scenes/").size()));
    } else {
        const rt::Object* found = runtime.resources().loadTemplate(placed);
        ASSERT_NE(found, nullptr);
        ASSERT_NE(runtime.instantiate(*found), nullptr) << "the first copy has nothing around it";
    }
    for (int frame = 0; frame < 10; ++frame) runtime.step();

    EXPECT_EQ(objectsIn(runtime), c.objects);
    if (*c.error) {
        // An ASSERT, because the next two lines index the first entry and must not run on an empty
        // log.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, rt::LogLevel::Error);
        EXPECT_EQ(log.lines()[0].text, c.error);
    } else {
        // gtest evaluates the streamed message only when the expectation fails, so the index is
        // not used on an empty log.
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    }
}

// The ping case shows that the whole chain of parents counts. Ping places Pong under itself, Pong
// then asks for ping under "Ping/Pong", and the refusal comes from the grandparent's template, not
// from Pong's own. Two objects remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelfPlacement,
    ::testing::Values(
        PlacementCase{"ATemplateUnderItsOwnRoot", "Prefabs/SelfPlacing/grows", 1,
                      "Instantiate: template \"Prefabs/SelfPlacing/grows\" is not placed inside an instance of "
                      "itself (under \"Grows\"); nothing is made"},
        PlacementCase{"ATemplateUnderOneOfItsChildren", "Prefabs/SelfPlacing/grows_in_slot", 2,
                      "Instantiate: template \"Prefabs/SelfPlacing/grows_in_slot\" is not placed inside an instance "
                      "of itself (under \"Outer/Slot\"); nothing is made"},
        PlacementCase{"TwoTemplatesThatPlaceEachOther", "Prefabs/SelfPlacing/ping", 2,
                      "Instantiate: template \"Prefabs/SelfPlacing/ping\" is not placed inside an instance of "
                      "itself (under \"Ping/Pong\"); nothing is made"},
        PlacementCase{"AnInstanceInsideAnotherTemplate", "Prefabs/SelfPlacing/wraps", 2,
                      "Instantiate: template \"Prefabs/SelfPlacing/grows\" is not placed inside an instance of "
                      "itself (under \"Wraps/Grows\"); nothing is made"},
        PlacementCase{"AnInstanceFromASceneFile", "Scenes/self_placing", 1,
                      "Instantiate: template \"Prefabs/SelfPlacing/grows\" is not placed inside an instance of "
                      "itself (under \"Grows\"); nothing is made"},
        PlacementCase{"ALiveObjectUnderItself", "Prefabs/SelfPlacing/copies_itself", 1,
                      "Instantiate: object \"CopiesItself\", a copy of template \"Prefabs/SelfPlacing/copies_itself\" "
                      "is not placed inside itself (under \"CopiesItself\"); nothing is made"},
        PlacementCase{"AnotherTemplateIsPlacedAsAsked", "Prefabs/SelfPlacing/holder", 2, ""}),
    [](const auto& info) { return std::string(info.param.what); });

// Copies side by side, or one of a template inside a copy of another, are what content does every day.
TEST(SelfPlacement, CopiesBesideEachOtherAreMade)
{
    rt::RuntimeSettings settings;
    settings.resourcesRoot = ORBILO_TEST_FIXTURES "/resources";
    rt::Runtime runtime(settings);
    const rt::Object* leaf = runtime.resources().loadTemplate("Prefabs/SelfPlacing/leaf");
    ASSERT_NE(leaf, nullptr);
    rt::Object* first = runtime.instantiate(*leaf);
    ASSERT_NE(first, nullptr);
    // The holder is made by hand inside the copy, so the refusal at the end depends on looking
    // past the direct parent to an object further up.
    rt::Object& holder = first->createChild("Holder");
    EXPECT_NE(runtime.instantiate(*leaf), nullptr) << "beside the first";
    // Giving the original's parent makes the copy a sibling of it, unlike CopiesItsObject, which
    // passes the object itself as the parent.
    EXPECT_NE(runtime.instantiate(*first, first->parent()), nullptr) << "a live copy beside its original";
    rt::Object& other = runtime.createObject("Other");
    EXPECT_NE(runtime.instantiate(*leaf, &other), nullptr) << "under an object of no template";
    rt::LogCapture log;
    EXPECT_EQ(runtime.instantiate(*leaf, &holder), nullptr) << "inside a copy of itself";
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "(under \"Leaf/Holder\")"));
}

}  // namespace
