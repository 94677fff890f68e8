// Every pin and every touchable item of every world can be seen and touched
// on a 16:9 phone and on a 4:3 tablet: once the world has flown in and the
// camera is at rest, its point is on the screen with half a pin to spare,
// and clear of the header's buttons and the games' column. The world is
// opened the way a child opens it, from the home, in a whole headless session.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "app/log_history.h"
#include "app/options.h"
#include "app/script_runner.h"
#include "app/session.h"
#include "bootstrap/register_app_types.h"
#include "core/app_services.h"
#include "runtime/camera/camera.h"
#include "runtime/objects/object.h"
#include "runtime/physics2d/collider2d.h"
#include "runtime/runtime.h"
#include "runtime/ui/button.h"
#include "runtime/ui/rect_transform.h"

namespace {

// Half a pin on a 4:3 tablet (a pin is 1.4 world units across, 140 pixels there).
constexpr float kMargin = 60;

struct Screen {
    int width;
    int height;
};

struct ScreenRect {
    std::string name;
    float left, bottom, right, top;
};

// The interface buttons a child can press now, as screen rectangles.
std::vector<ScreenRect> buttonRects(rt::Runtime& runtime)
{
    std::vector<ScreenRect> rects;
    for (rt::Button* button : runtime.findAllActive<rt::Button>()) {
        auto* rect = button->object().getComponent<rt::RectTransform>();
        if (!rect || !button->isActiveAndEnabled()) continue;
        const std::array<rt::Vec2, 4> c = rect->screenCorners();
        rects.push_back({button->object().name(), std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y),
                         std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)});
    }
    return rects;
}

// Where a touch lands on the object: its collider's centre (its position without one).
rt::Vec2 touchPoint(rt::Object& object, const rt::Camera& camera)
{
    rt::Vec3 world = object.position();
    if (auto* collider = object.getComponent<rt::Collider2D>(); collider && collider->isActiveAndEnabled()) {
        const rt::Vec2 centre = collider->bounds().center();
        world = {centre.x, centre.y, 0};
    }
    const rt::Vec3 p = camera.worldToScreen(world);
    return {p.x, p.y};
}

// What is wrong with the point, or none.
std::optional<std::string> fault(rt::Vec2 p, Screen screen, const std::vector<ScreenRect>& buttons)
{
    std::ostringstream out;
    out << "at (" << p.x << ", " << float(screen.height) - p.y << ") from the top-left";
    if (p.x < kMargin || p.y < kMargin || p.x > float(screen.width) - kMargin || p.y > float(screen.height) - kMargin) {
        out << " is within " << kMargin << " px of the screen's edge or off it";
        return out.str();
    }
    for (const ScreenRect& b : buttons) {
        if (p.x > b.left - kMargin && p.x < b.right + kMargin && p.y > b.bottom - kMargin && p.y < b.top + kMargin) {
            out << " is under or within " << kMargin << " px of the button " << b.name;
            return out.str();
        }
    }
    return std::nullopt;
}

// Touches tried on the items, one a round.
constexpr int kRounds = 8;

// Switched on, with its collider on: an item whose touch waits for its turn in a sequence is not yet.
bool takesTouches(rt::Object& object)
{
    auto* collider = object.getComponent<rt::Collider2D>();
    return object.activeInHierarchy() && collider && collider->isActiveAndEnabled();
}

std::string pathOf(const rt::Object& object)
{
    std::string path = object.name();
    for (const rt::Object* up = object.parent(); up; up = up->parent()) path = up->name() + "/" + path;
    return path;
}

struct WorldFaults {
    int scriptStatus = -1;
    bool cameraAtRest = false;
    int checked = 0;  // pins and items looked at
    std::vector<std::string> faults;
};

WorldFaults checkWorld(const std::string& world, Screen screen, const std::filesystem::path& folder)
{
    std::filesystem::remove_all(folder);
    registerAppTypes();  // so that every module has added its reset
    ResetAppServices();
    Options options;
    options.headless = true;
    options.resources = ORBILO_RESOURCES;
    options.dataDir = (folder / "data").string();
    options.seed = 1;
    options.width = screen.width;
    options.height = screen.height;
    options.sizeGiven = true;
    std::istringstream script("wait 10\ntap-object Button_" + world + "/Touch\nwait 12\n");

    WorldFaults result;
    LogHistory history;
    Session session(options);
    HeadlessHost host(session.runtime(), options);
    session.start();
    rt::Runtime& runtime = session.runtime();
    result.scriptStatus = ScriptRunner(runtime, host, history).run(script, "pins in view");
    rt::Camera* camera = rt::Camera::main(runtime);
    if (!camera) return result;
    const rt::Vec3 before = camera->object().position();
    const float sizeBefore = camera->orthographicSize;
    for (int i = 0; i < 30; ++i) host.frame();
    const rt::Vec3 after = camera->object().position();
    result.cameraAtRest = before.x == after.x && before.y == after.y && sizeBefore == camera->orthographicSize;

    // At rest every pin and every item that takes touches now is checked; then the items are touched
    // one after another, each touch followed by the world's answer, so that the items a sequence makes
    // touchable only later (the cloud that the sun's light calls) are checked where they then are.
    std::set<std::string> checked, touched;
    const rt::Object* view = runtime.findObject("WorldView");
    for (int round = 0; round < kRounds; ++round) {
        if (runtime.findObject("WorldView") != view) {
            result.faults.push_back("a touch on an item left the world");
            break;
        }
        const std::vector<ScreenRect> buttons = buttonRects(runtime);
        std::optional<rt::Vec2> next;
        for (const char* tag : {"InformationPin", "AnimatedPin"}) {
            for (rt::Object* object : runtime.findObjectsWithTag(tag)) {
                if (!takesTouches(*object)) continue;
                const std::string name = pathOf(*object);
                const rt::Vec2 p = touchPoint(*object, *camera);
                const std::optional<std::string> why = fault(p, screen, buttons);
                if (checked.insert(name).second) {
                    ++result.checked;
                    if (why) result.faults.push_back(std::string(tag) + " " + name + " " + *why);
                }
                // A touch on an item under a button would press the button instead.
                if (!why && !next && std::string(tag) == "AnimatedPin" && !touched.count(name)) {
                    touched.insert(name);
                    next = p;
                }
            }
        }
        if (!next) break;
        // The script counts y from the top.
        std::istringstream touch("tap " + std::to_string(next->x) + " " +
                                 std::to_string(float(screen.height) - next->y) + "\nwait 6\n");
        if (ScriptRunner(runtime, host, history).run(touch, "pins in view") != 0) result.scriptStatus = 1;
    }
    return result;
}

struct WorldOnScreen {
    const char* world;  // the home's button Button_<world>
    Screen screen;
};

class PinsInView : public ::testing::TestWithParam<WorldOnScreen> {};

TEST_P(PinsInView, EveryPinAndItemIsOnTheScreenAndClearOfTheButtons)
{
    const WorldOnScreen c = GetParam();
    const std::string what =
        std::string(c.world) + " at " + std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
    // A folder of its own, so that the cases can run side by side.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orbilo-tests" /
                                         ("PinsInView-" + std::string(c.world) + "-" + std::to_string(c.screen.width));
    const WorldFaults result = checkWorld(c.world, c.screen, folder);
    std::filesystem::remove_all(folder);
    ASSERT_EQ(result.scriptStatus, 0) << what;
    EXPECT_TRUE(result.cameraAtRest) << what << ": the camera still moves";
    EXPECT_GT(result.checked, 0) << what << ": no pin found";
    for (const std::string& f : result.faults) ADD_FAILURE() << what << ": " << f;
}

constexpr Screen kPhone{1920, 1080};   // 16:9
constexpr Screen kTablet{2048, 1536};  // 4:3

std::string caseName(const ::testing::TestParamInfo<WorldOnScreen>& info)
{
    return std::string(info.param.world) + "_" + std::to_string(info.param.screen.width) + "x" +
           std::to_string(info.param.screen.height);
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, PinsInView,
                         ::testing::Values(WorldOnScreen{"earth", kPhone}, WorldOnScreen{"earth", kTablet},
                                           WorldOnScreen{"earthquake", kPhone}, WorldOnScreen{"earthquake", kTablet},
                                           WorldOnScreen{"energy", kPhone}, WorldOnScreen{"energy", kTablet},
                                           WorldOnScreen{"plants", kPhone}, WorldOnScreen{"plants", kTablet},
                                           WorldOnScreen{"volcanos", kPhone}, WorldOnScreen{"volcanos", kTablet},
                                           WorldOnScreen{"water", kPhone}, WorldOnScreen{"water", kTablet}),
                         caseName);

}  // namespace
