/*
 * Checks the app's core helpers: the list of worlds and the moves between them, message envelopes,
 * text and number utilities, list extensions, and components loaded from a scene. Tests that need
 * the app's runtime, its settings or the world list use the Worlds fixture, which configures the
 * app before each test body. The others call the helpers directly and make their own log capture
 * or runtime where they need one. The random helpers draw from one shared generator, so a test
 * that compares two shuffles seeds it before each.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "bootstrap/initialize_corvane.h"
#include "bootstrap/register_app_types.h"
#include "core/extensions.h"
#include "core/hacks.h"
#include "core/safe_area_iphone.h"
#include "core/send_message_object.h"
#include "core/utilities.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/register_types.h"
#include "runtime/rendering/render_texture.h"
#include "runtime/scenefiles/scene_file.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_image.h"

namespace {

namespace U = Corvane::Utilities;

class Worlds : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The lookups below read the world list that this call fills, so it has to run before the
        // test body and after the base fixture is ready.
        ConfigureOrbilo();
    }
};

// Lookups match the exact spelling: "water" is found and "Water" is not. A miss returns null and
// logs an error that repeats what was asked for.
TEST_F(Worlds, LookupsByNameAndType)
{
    // A world's name and its scene's name can differ, as here, so one cannot stand in for the
    // other.
    EXPECT_EQ(WorldsManager::GetWorldByName("water")->scene, "watercycle");
    EXPECT_EQ(WorldsManager::GetWorldByName("Water"), nullptr);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "We cannot find a world by this name: Water"));
    EXPECT_EQ(WorldsManager::GetWorldByType(WorldType::World)->name, "earth");
    EXPECT_EQ(WorldsManager::GetWorldByType(WorldType::Intro)->backgroundMusic, "Audio/intro");
    EXPECT_EQ(WorldsManager::GetWorldByName("earthquake")->manualitatId, "Experiment_quakes");
    // The list is returned by reference, so clearing it empties the manager's own list and makes
    // the next lookup by type fail.
    WorldsManager::GetAllWorlds().clear();
    EXPECT_EQ(WorldsManager::GetWorldByType(WorldType::Home), nullptr);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "We cannot find a world by type: Home"));
}

TEST_F(Worlds, NextWorldBecomesCurrentAndLast)
{
    WorldsManager::SetCurrentWorld(WorldsManager::GetWorldByName("Home"));
    WorldsManager::SetNextWorld(WorldsManager::GetWorldByName("earth"));
    // Moves the next world into both the current and the last place and leaves no next world. The
    // last world is therefore earth, the one just entered, and not Home, the one that was left.
    WorldsManager::SetNextWorldAsCurrent();
    EXPECT_EQ(WorldsManager::GetCurrentWorld()->name, "earth");
    EXPECT_EQ(WorldsManager::GetLastWorld()->name, "earth");
    EXPECT_EQ(WorldsManager::GetNextWorld(), nullptr);
    EXPECT_FLOAT_EQ(WorldsManager::GetScreenWidth(), 33.25f);
    // With no next world set, the same call stores null, so both the current and the last world
    // are lost.
    WorldsManager::SetNextWorldAsCurrent();
    EXPECT_EQ(WorldsManager::GetCurrentWorld(), nullptr);
    EXPECT_EQ(WorldsManager::GetLastWorld(), nullptr);
}

// Sends an envelope through the dispatcher and reads it back in a listener. The envelope is both
// the message's sender and its data, and its objects are read by index and type, in the order they
// were added.
TEST_F(Worlds, EnvelopeIsDeliveredAsSenderAndData)
{
    std::string received;
    // The address has to equal the one given to the envelope below, or the listener does not run
    // and `received` stays empty.
    runtime().messages().addListener("DefaultListener", [&](const rt::Message& m) {
        const SendMessageObject* envelope = envelopeOf(m);
        ASSERT_NE(envelope, nullptr);
        EXPECT_EQ(m.senderAs<SendMessageObject>(), envelope);
        EXPECT_TRUE(envelope->IsMessage("AnimationIntroFinished"));
        EXPECT_FALSE(envelope->IsMessage("animationIntroFinished"));
        received = envelope->GetString(0) + std::to_string(envelope->GetInt(1));
    });
    SendMessageObject envelope("AnimationIntroFinished", "DefaultListener", nullptr);
    envelope.AddObject(std::string("intro"));
    envelope.AddObject(7);
    // With a delay of 0 the listener runs inside this call, so `received` can be checked without
    // stepping the runtime.
    envelope.SendMe(0);
    EXPECT_EQ(received, "intro7") << "delivered during the send";
    // The envelope holds two objects, so index 5 is out of range: the getter returns an empty
    // string and logs an error instead of failing.
    EXPECT_EQ(envelope.GetString(5), "");
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "has no object 5"));
}

// The result is the first small pair close to the ratio, not the exact reduction. 2436x1125
// reduces to 812:375, but 2436 / 1125 * 127 = 274.997, near enough to 275 to give 275:127. In the
// same way 2732x2048 gives 4:3, as 2732 / 2048 * 3 = 4.002.
TEST(Utilities, AspectRatioSearch)
{
    struct Case {
        int w, h, n, k;
    };
    for (Case c : {Case{1920, 1080, 16, 9}, Case{2436, 1125, 275, 127}, Case{2048, 1536, 4, 3}, Case{1536, 2048, 3, 4},
                   Case{2560, 1600, 8, 5}, Case{2732, 2048, 4, 3}, Case{2388, 1668, 199, 139}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        rt::Vec2 r = U::GetAspectRatio(c.w, c.h, false);
        EXPECT_EQ(int(r.x), c.n);
        EXPECT_EQ(int(r.y), c.k);
    }
}

// Each result here has at least two parts, so a caller can read a title and a body without
// checking the size. A text without the separator, even an empty one, gives the placeholder twice,
// while a separator at the end gives a real empty part.
TEST(Utilities, SplitTextKeepsEmptyPartsAndFallsBack)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(U::SplitText("Title||Body", "||"), (V{"Title", "Body"}));
    EXPECT_EQ(U::SplitText("a||b||c", "||"), (V{"a", "b", "c"}));
    EXPECT_EQ(U::SplitText("Title||", "||"), (V{"Title", ""}));
    EXPECT_EQ(U::SplitText("no separator", "||"), (V{"No text", "No text"}));
    EXPECT_EQ(U::SplitText("", "||"), (V{"No text", "No text"}));
}

TEST(Utilities, SmallHelpers)
{
    // Known MD5 digests of "abc" and of empty input, which also fix the output as lowercase
    // hexadecimal.
    EXPECT_EQ(U::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(U::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(U::GetRandomString(0), "");
    EXPECT_EQ(U::GetRandomString(12).size(), 12u);
    EXPECT_TRUE(U::IsEmail("grown.up@example.org"));
    EXPECT_TRUE(U::IsEmail("a@192.168.1.20"));
    EXPECT_FALSE(U::IsEmail("not an address"));
    EXPECT_FALSE(U::IsEmail(""));
    EXPECT_EQ(U::UnixToHumanTime(0), "01/01/1970 00:00:00");
    std::vector<int> list{1, 2, 3};
    // Index 7 is outside the three items, so the list comes back unchanged.
    EXPECT_EQ(Corvane::Extensions::Swap(list, 0, 7), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Corvane::Extensions::Swap(list, 0, 2), (std::vector<int>{3, 2, 1}));
}

// Fixes both the spelling and the number of each category. Reordering the enum would change what
// stored numbers mean, and the value column catches that.
TEST(Utilities, GameCategoriesByWorldNameAsTheGamesDataNumbersThem)
{
    const struct {
        const char* name;
        GamesCategories category;
        int value;
    } cases[] = {
        {"earth", GamesCategories::earth, 0},
        {"earthquake", GamesCategories::earthquake, 1},
        {"energy", GamesCategories::energy, 2},
        {"plants", GamesCategories::plants, 3},
        {"volcanos", GamesCategories::volcanos, 4},
        {"waterCycle", GamesCategories::waterCycle, 5},
        {"water", GamesCategories::none, -1},       // the world's name
        {"watercycle", GamesCategories::none, -1},  // its scene's
        {"", GamesCategories::none, -1},
    };
    for (const auto& c : cases) {
        // The match depends on case: "waterCycle" is a category, while "watercycle" gives none,
        // which is -1.
        EXPECT_EQ(Utilities::getGameCategoryFromString(c.name), c.category) << c.name;
        EXPECT_EQ(std::int32_t(c.category), c.value) << c.name;
    }
}

// A given texture comes back as the same object, not as a copy. Null gives a new transparent 2x2
// texture and a warning, so the caller has something to draw either way.
TEST(Utilities, SpriteFromATextureOrABlankOne)
{
    rt::LogCapture log;
    auto texture = std::make_shared<rt::RenderTexture>(64, 32);
    EXPECT_EQ(U::CreateSpriteFromTexture(texture), texture) << "drawn whole and centred, as the runtime draws textures";
    EXPECT_FALSE(log.contains("No texture found"));

    rt::RenderTextureRef blank = U::CreateSpriteFromTexture(nullptr);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->width(), 2);
    EXPECT_EQ(blank->height(), 2);
    EXPECT_EQ(blank->pixel(1, 1), (rt::Rgba8{0, 0, 0, 0}));
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "No texture found when trying to create sprite!"));
    // The first blank is still held here, so the second cannot reuse its address, and different
    // pointers do mean different textures.
    EXPECT_NE(U::CreateSpriteFromTexture(nullptr), blank) << "a new blank texture each time";
}

TEST(Extensions, SetTransparencyKeepsTheColourAndSkipsNoImage)
{
    rt::Runtime runtime;
    rt::UiImage& image = runtime.createObject("Picture").addComponent<rt::UiImage>();
    image.color = {0.2f, 0.4f, 0.6f, 1};
    Corvane::Extensions::SetTransparency(&image, 0.25f);
    EXPECT_EQ(image.color, (rt::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    Utilities::SetTransparency(&image, 0.75f);
    EXPECT_EQ(image.color, (rt::Color{0.2f, 0.4f, 0.6f, 0.75f})) << "the same helper in both classes";
    // A null image has to be skipped; the test passes if this call returns.
    Utilities::SetTransparency(nullptr, 0.5f);
}

// An empty list gives the type's empty value, "" or 0, with an error in the log. For numbers a 0
// can therefore also be a real item, and the caller has to check the list first to tell them
// apart.
TEST(Extensions, RandomItemFromAnEmptyListIsEmptyAndLogged)
{
    rt::LogCapture log;
    std::vector<std::string> names;
    EXPECT_EQ(Utilities::getAndRemoveRandomItem(names), "");
    std::vector<int> numbers;
    EXPECT_EQ(Corvane::Extensions::getAndRemoveRandomItem(numbers), 0);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "getAndRemoveRandomItem: the list is empty"));

    rt::Random::shared().seed(3);
    std::vector<int> one{42};
    EXPECT_EQ(Corvane::Extensions::getAndRemoveRandomItem(one), 42);
    EXPECT_TRUE(one.empty());
}

TEST_F(Worlds, SafeAreaAndHacksLoadFromContentAndMoveNothing)
{
    rt::registerRuntimeTypes();
    registerAppTypes();
    // Back and Info stand after the component that names them, so its paths have to resolve once
    // the whole scene is read. Back is in both lists on purpose.
    constexpr const char* kScene = R"(<scene>
  <object name="Canvas">
    <component type="RectTransform"/>
    <component type="SafeAreaIphone">
      <field name="elementsToMoveToRight"><item>Canvas/Back</item></field>
      <field name="elementsToMoveToLeft"><item>Canvas/Info</item><item>Canvas/Back</item></field>
    </component>
    <component type="Hacks"/>
    <object name="Back"><component type="RectTransform" anchoredPosition="40 -40"/></object>
    <object name="Info"><component type="RectTransform" anchoredPosition="-40 -40"/></object>
  </object>
</scene>)";
    runtime().registerScene("safe", [&](rt::Scene& scene) { return rt::scenefiles::loadScene(kScene, "safe", scene); });
    runtime().loadScene("safe");
    // Two frames give the components time to run, so a move made at their start or update would
    // show in the position checked at the end.
    runtime().step();
    runtime().step();
    for (const auto& line : log.lines()) EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
    rt::Object* canvas = runtime().findObject("Canvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->getComponent<Hacks>(), nullptr);
    const auto* safe = canvas->getComponent<SafeAreaIphone>();
    ASSERT_NE(safe, nullptr);
    ASSERT_EQ(safe->elementsToMoveToRight.size(), 1u);
    ASSERT_EQ(safe->elementsToMoveToLeft.size(), 2u);
    EXPECT_EQ(&safe->elementsToMoveToRight[0]->object(), canvas->findChild("Back"));
    EXPECT_EQ(&safe->elementsToMoveToLeft[0]->object(), canvas->findChild("Info"));
    EXPECT_EQ(safe->elementsToMoveToRight[0]->anchoredPosition(), (rt::Vec2{40, -40}));
}

TEST_F(Worlds, DeviceClassification)
{
    rt::DeviceInfo d;
    d.systemMemoryMegabytes = 900;
    d.screenWidth = 1624;
    d.screenHeight = 750;
    rt::setDevice(d);
    // The limit is inclusive: a device with 900 megabytes counts as low on memory at a limit of
    // 900 and not at 899.
    EXPECT_TRUE(U::IsLowMemoryDevices(900));
    EXPECT_FALSE(U::IsLowMemoryDevices(899));
    EXPECT_TRUE(U::IsDeviceGenerationX());
    EXPECT_FALSE(U::IsDeviceGenerationXPortrait());
    d.screenWidth = 2732;
    d.screenHeight = 2048;
    rt::setDevice(d);
    EXPECT_TRUE(U::IsIPad());
}

TEST_F(Worlds, FirstTimeExecutionIsStored)
{
    EXPECT_TRUE(U::GetFirstTimeExecution());
    U::SetFirstTimeExecution(false);
    EXPECT_FALSE(U::GetFirstTimeExecution());
    // The flag is stored as the text "False", not as a number, so other readers of the setting
    // have to compare with that spelling.
    EXPECT_EQ(runtime().storedSettings().getString("firstTime"), "False");
    EXPECT_FALSE(runtime().storedSettings().getString("initialTime").empty());
}

// Sorting a copy shows that shuffling neither loses nor repeats an item, and seeding again with 7
// shows that the order depends on the shared generator alone.
TEST(Extensions, ShufflesAreSeededPermutations)
{
    rt::Random::shared().seed(7);
    std::vector<int> a{0, 1, 2, 3, 4, 5};
    Corvane::Extensions::Shuffle(a);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    rt::Random::shared().seed(7);
    std::vector<int> b{0, 1, 2, 3, 4, 5};
    Corvane::Extensions::Shuffle(b);
    EXPECT_EQ(a, b);
    std::vector<int> picked = Corvane::Extensions::Randomize(a);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, sorted);
}

}  // namespace
