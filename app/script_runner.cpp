/*
 * Plays a text script against the running app, line by line: run() trims a line, execute() finds
 * its command in the table, parseArguments() checks the arguments, and the handler queues input
 * and steps frames, or compares the app's state with what the script expects. A handler that
 * returns false leaves the reason in `failure`, and the script stops there. Script coordinates are
 * pixels from the top-left corner while the runtime's start at the bottom-left, so y is flipped
 * wherever one becomes the other. The quit flag, the wait-log position and a finger left down
 * carry over between lines.
 */
#include "app/script_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/host.h"
#include "app/log_history.h"
#include "app/screen_point.h"
#include "app/script_arguments.h"
#include "games/framework/drag_path.h"
#include "games/framework/draggable_game.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/physics2d/bounds2d.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/runtime.h"
#include "runtime/ui/pointer_hits.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text_label.h"

namespace {

// The object's own label wins over one below it, so a script can name a button and reach the text
// inside it.
rt::TextLabel* labelOf(rt::Object& object)
{
    if (auto* label = object.getComponent<rt::TextLabel>()) return label;
    return object.getComponentInChildren<rt::TextLabel>(true);
}

}  // namespace

namespace {
// The first object, depth first in scene order, named `first` whose
// descendants hold `rest` ("" for the object itself), active only if asked.
rt::Object* findByPath(rt::Object& object, std::string_view first, std::string_view rest, bool activeOnly)
{
    // Nothing below an inactive object is active in the hierarchy, so the whole branch can be left
    // out.
    if (activeOnly && !object.activeInHierarchy()) return nullptr;
    // A matching name does not end the search when `rest` is not below it, or is inactive while an
    // active object is wanted. With two objects named Panel, "Panel/Play" still finds the second
    // when only that one holds Play.
    if (object.name() == first) {
        rt::Object* hit = rest.empty() ? &object : object.findChild(rest);
        if (hit && (!activeOnly || hit->activeInHierarchy())) return hit;
    }
    for (int i = 0; i < object.childCount(); ++i)
        if (rt::Object* hit = findByPath(*object.child(i), first, rest, activeOnly)) return hit;
    return nullptr;
}

// Splits the path at its first slash: "Menu/Row/Play" looks for Menu, then for "Row/Play" below
// it. The first name may be at any depth, not just at a root. Scenes and roots are tried in order
// and the first hit wins, so a path that fits several objects means the earliest.
rt::Object* findObjectAt(rt::Runtime& runtime, std::string_view path, bool activeOnly)
{
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (int s = 0; s < runtime.loadedSceneCount(); ++s) {
        rt::Scene& scene = *runtime.loadedScene(s);
        for (int r = 0; r < scene.rootCount(); ++r)
            if (rt::Object* hit = findByPath(*scene.root(r), first, rest, activeOnly)) return hit;
    }
    return nullptr;
}
}  // namespace

// Finds inactive objects too, which the checks on activeness and text need. The commands that
// touch an object by its path look for active ones only.
rt::Object* findAnyObject(rt::Runtime& runtime, std::string_view path) { return findObjectAt(runtime, path, false); }

ScriptRunner::ScriptRunner(rt::Runtime& runtime, Host& host, const LogHistory& log)
    : runtime_(runtime), host_(host), log_(log)
{
}

// Rounds to the nearest frame: with frames of 1/60 s, 0.5 s gives 30. Less than half a frame gives
// 0, so callers that need at least one step take the maximum with 1.
int ScriptRunner::framesFor(double seconds) const
{
    // The seconds are checked (at most a day), but a runtime of very short frames could still make more than an int.
    return int(std::lround(std::min(seconds / runtime_.settings().frameTime, kLargestCount)));
}

// Stops early once the host has finished, so a long wait does not go on after the app has ended.
// The commands that call this do not report it; run() sees it after the command.
void ScriptRunner::frames(int count)
{
    for (int i = 0; i < count && !host_.finished(); ++i) host_.frame();
}

// Takes script coordinates. The press and the release are both queued before a frame runs, then
// two frames pass before the next command.
void ScriptRunner::tapAt(float x, float y)
{
    rt::Vec2 p{x, float(runtime_.screenHeight()) - y};
    runtime_.input().queue(rt::InputEvent::touchDown(0, p));
    runtime_.input().queue(rt::InputEvent::touchUp(0, p));
    frames(2);
}

// The same as a tap but with the mouse, which is moved to the point first so that the pointer is
// already there when the button goes down.
void ScriptRunner::clickAt(float x, float y)
{
    rt::Vec2 p{x, float(runtime_.screenHeight()) - y};
    runtime_.input().queue(rt::InputEvent::mouseMove(p));
    runtime_.input().queue(rt::InputEvent::mouseDown(p));
    runtime_.input().queue(rt::InputEvent::mouseUp(p));
    frames(2);
}

// Takes script coordinates for both ends. The press and the release get a frame each besides the
// moves, so 30 steps take 32 frames. A duration of 0 still makes one move, straight to the end.
void ScriptRunner::dragBetween(float x1, float y1, float x2, float y2, double seconds)
{
    const float h = float(runtime_.screenHeight());
    rt::Input& input = runtime_.input();
    input.queue(rt::InputEvent::touchDown(0, {x1, h - y1}));
    frames(1);
    const int steps = std::max(1, framesFor(seconds));
    // Counting from 1 to `steps` makes the first move leave the start and the last one, with t =
    // 1, reach the end before the finger is lifted.
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        input.queue(rt::InputEvent::touchMove(0, {x1 + (x2 - x1) * t, h - (y1 + (y2 - y1) * t)}));
        frames(1);
    }
    input.queue(rt::InputEvent::touchUp(0, {x2, h - y2}));
    frames(1);
}

// Moves the finger along the whole path at an even speed: each frame covers the same length,
// however long or short the single legs are. The points are in script coordinates. An empty path
// does nothing, and a single point is a press and a release without moves.
void ScriptRunner::dragAlong(const std::vector<rt::Vec2>& path, double seconds)
{
    if (path.empty()) return;
    const float h = float(runtime_.screenHeight());
    std::vector<float> reached{0};  // the length of the path up to each point
    for (std::size_t i = 1; i < path.size(); ++i) reached.push_back(reached.back() + (path[i] - path[i - 1]).length());
    rt::Input& input = runtime_.input();
    input.queue(rt::InputEvent::touchDown(0, {path.front().x, h - path.front().y}));
    frames(1);
    const int steps = std::max(1, framesFor(seconds));
    std::size_t leg = 1;
    for (int i = 1; i <= steps && path.size() > 1; ++i) {
        // For the points (0,0), (100,0), (100,40), `reached` is 0, 100, 140. With 7 steps, step 6
        // is 120 along, which moves `leg` on to 2; t is (120 - 100) / 40 = 0.5 and the finger is
        // at (100,20). `leg` never goes back, since `along` only grows.
        const float along = reached.back() * float(i) / float(steps);
        while (leg + 1 < path.size() && reached[leg] < along) ++leg;
        const float span = reached[leg] - reached[leg - 1];
        // Two equal points make a leg of length 0, and t is then 1 rather than the result of a
        // division by zero. The clamp keeps rounding from carrying the finger past the end of a
        // leg.
        const float t = span > 0 ? std::clamp((along - reached[leg - 1]) / span, 0.0f, 1.0f) : 1.0f;
        const rt::Vec2 p = path[leg - 1] + (path[leg] - path[leg - 1]) * t;
        input.queue(rt::InputEvent::touchMove(0, {p.x, h - p.y}));
        frames(1);
    }
    input.queue(rt::InputEvent::touchUp(0, {path.back().x, h - path.back().y}));
    frames(1);
}

// Gives the place of an active object in script coordinates, ready for tapAt() or dragBetween().
// Points exactly on the screen's edges are accepted. On failure x and y may already have been
// written, so they count only when this returns true.
bool ScriptRunner::objectPoint(const std::string& path, float& x, float& y, std::string& failure)
{
    rt::Object* object = findObjectAt(runtime_, path, true);
    if (!object) {
        failure = "no active object \"" + path + "\"";
        return false;
    }
    std::optional<rt::Vec2> p = screenPointOf(*object);
    if (!p) {
        failure = "object \"" + path + "\" has no place on the screen";
        return false;
    }
    x = p->x;
    y = float(runtime_.screenHeight()) - p->y;
    // A finger cannot reach what is not on the screen.
    if (x < 0 || y < 0 || x > float(runtime_.screenWidth()) || y > float(runtime_.screenHeight())) {
        failure = "object \"" + path + "\" is off the screen";
        return false;
    }
    return true;
}

// Like objectPoint(), but for a name that several siblings share: it passes over those that are
// inactive, have no screen point or are covered, where a plain path search would settle for the
// first. The path needs a parent part, as in "Tray/Piece"; a name alone fails for want of a
// parent.
bool ScriptRunner::touchablePoint(const std::string& path, float& x, float& y, std::string& failure)
{
    const std::size_t slash = path.rfind('/');
    rt::Object* parent = slash == std::string::npos ? nullptr : findObjectAt(runtime_, path.substr(0, slash), true);
    if (!parent) {
        failure = "no active parent of \"" + path + "\"";
        return false;
    }
    const std::string name = path.substr(slash + 1);
    for (int i = 0; i < parent->childCount(); ++i) {
        rt::Object& child = *parent->child(i);
        if (child.name() != name || !child.activeInHierarchy()) continue;
        const std::optional<rt::Vec2> p = screenPointOf(child);
        if (!p) continue;
        // An interface element is taken where the pointer hits it (hidden ones are not);
        // a world object wherever it is.
        if (child.getComponent<rt::RectTransform>()) {
            // A hit on something inside the child counts as the child, since a label or an image
            // within a button may be what the pointer meets first. The ray takes the runtime's own
            // coordinates, so p is not flipped until afterwards.
            rt::Object* hit = rt::ui::raycast(*p);
            if (!hit || (hit != &child && !hit->isDescendantOf(child))) continue;
        }
        x = p->x;
        y = float(runtime_.screenHeight()) - p->y;
        return true;
    }
    failure = "nothing at \"" + path + "\" can be taken by a finger";
    return false;
}

// Turns a world position into script coordinates through the main camera. `what` names the thing
// in the failure message, so it should read well before "is off the screen".
bool ScriptRunner::worldPoint(rt::Vec3 world, const char* what, float& x, float& y, std::string& failure)
{
    const rt::Camera* camera = rt::Camera::main(runtime_);
    if (!camera) {
        failure = "there is no main camera to see " + std::string(what);
        return false;
    }
    const rt::Vec3 screen = camera->worldToScreen(world);
    x = screen.x;
    y = float(runtime_.screenHeight()) - screen.y;
    if (x < 0 || y < 0 || x > float(runtime_.screenWidth()) || y > float(runtime_.screenHeight())) {
        failure = std::string(what) + " is off the screen";
        return false;
    }
    return true;
}

// Takes the first active game that has both a piece on offer and a place for it; a game with only
// one of them is passed over. `piece` is overwritten for each game asked, so it means something
// only when this returns true.
bool ScriptRunner::offeredPiece(rt::Object*& piece, rt::Vec3& home, std::string& failure)
{
    for (DraggableGame* game : runtime_.findAllActive<DraggableGame>()) {
        piece = game->offeredPiece();
        std::optional<rt::Vec3> place = game->offeredPieceHome();
        if (!piece || !place) continue;
        home = *place;
        return true;
    }
    failure = "no game offers a piece now";
    return false;
}

// One row of the command table. The order of `arguments` is a contract with the handler, which
// reads them by index: for "drag-object", word(0) is PATH and number(3) is SECONDS. Changing a row
// means changing the indices in its handler.
struct ScriptRunner::Command {
    std::string_view name;
    std::vector<ArgumentSpec> arguments;
    bool (ScriptRunner::*run)(const ScriptArguments&, std::string&);
};

namespace {
// Short names for the kinds, which keep the rows of the table below readable.
constexpr ArgumentKind Number = ArgumentKind::Number;
constexpr ArgumentKind Seconds = ArgumentKind::Seconds;
constexpr ArgumentKind Count = ArgumentKind::Count;
constexpr ArgumentKind Word = ArgumentKind::Word;
constexpr ArgumentKind Text = ArgumentKind::Text;
}  // namespace

// The table is built on the first call and drives lookup, argument checks and usage alike, so a
// new command needs one row here and its handler. Its order is the order in the usage text, and
// execute() takes the first row with a matching name.
const std::vector<ScriptRunner::Command>& ScriptRunner::commands()
{
    // docs/scripted-sessions.md says what each one does.
    static const std::vector<Command> table{
        {"wait", {{"SECONDS", Seconds}}, &ScriptRunner::wait},
        {"frames", {{"N", Count}}, &ScriptRunner::waitFrames},
        {"tap", {{"X", Number}, {"Y", Number}}, &ScriptRunner::tap},
        {"tap-object", {{"PATH", Word}}, &ScriptRunner::tapObject},
        {"tap-tag", {{"TAG", Word}, {"N", Count, true}}, &ScriptRunner::tapTag},
        {"touch-down", {{"X", Number}, {"Y", Number}}, &ScriptRunner::touchDown},
        {"touch-move", {{"X", Number}, {"Y", Number}}, &ScriptRunner::touchMove},
        {"touch-up", {}, &ScriptRunner::touchUp},
        {"drag",
         {{"X1", Number}, {"Y1", Number}, {"X2", Number}, {"Y2", Number}, {"SECONDS", Seconds}},
         &ScriptRunner::drag},
        {"drag-object",
         {{"PATH", Word}, {"X2", Number}, {"Y2", Number}, {"SECONDS", Seconds}},
         &ScriptRunner::dragObject},
        {"drag-object-to", {{"PATH", Word}, {"TARGET", Word}, {"SECONDS", Seconds}}, &ScriptRunner::dragObjectTo},
        {"drag-touchable-to", {{"PATH", Word}, {"TARGET", Word}, {"SECONDS", Seconds}}, &ScriptRunner::dragTouchableTo},
        {"drag-offered-piece-home", {{"SECONDS", Seconds}}, &ScriptRunner::dragOfferedPieceHome},
        {"drag-offered-piece-away", {{"SECONDS", Seconds}}, &ScriptRunner::dragOfferedPieceAway},
        {"swipe-along", {{"PATH", Word}, {"TURNS", Number}, {"SECONDS", Seconds}}, &ScriptRunner::swipeAlong},
        {"rub-object", {{"PATH", Word}, {"SHARE", Number}, {"SECONDS", Seconds}}, &ScriptRunner::rubObject},
        {"swipe-object", {{"PATH", Word}, {"SHARE", Number}, {"SECONDS", Seconds}}, &ScriptRunner::swipeObject},
        {"click", {{"X", Number}, {"Y", Number}}, &ScriptRunner::click},
        {"click-object", {{"PATH", Word}}, &ScriptRunner::clickObject},
        {"back", {{"SECONDS", Seconds, true}}, &ScriptRunner::back},
        {"screenshot", {{"FILE", Word}}, &ScriptRunner::screenshot},
        {"expect-log", {{"TEXT", Text}}, &ScriptRunner::expectLog},
        {"expect-no-log", {{"TEXT", Text}}, &ScriptRunner::expectNoLog},
        {"expect-log-order", {{"A | B | ...", Text}}, &ScriptRunner::expectLogOrder},
        {"wait-log", {{"TEXT", Text}, {"SECONDS", Seconds}}, &ScriptRunner::waitLog},
        {"expect-active", {{"PATH", Word}}, &ScriptRunner::expectActive},
        {"expect-inactive", {{"PATH", Word}}, &ScriptRunner::expectInactive},
        {"expect-text", {{"PATH", Word}, {"TEXT", Text, true}}, &ScriptRunner::expectText},
        {"echo-text", {{"PATH", Word}}, &ScriptRunner::echoText},
        {"echo-point", {{"PATH", Word}}, &ScriptRunner::echoPoint},
        {"expect-point", {{"PATH", Word}, {"X", Number}, {"Y", Number}}, &ScriptRunner::expectPoint},
        {"expect-camera", {{"X", Number}, {"Y", Number}, {"SIZE", Number}}, &ScriptRunner::expectCamera},
        {"monkey", {{"SECONDS", Number}}, &ScriptRunner::monkey},
        {"quit", {}, &ScriptRunner::quit},
    };
    return table;
}

std::string ScriptRunner::usage()
{
    std::string text;
    for (const Command& command : commands()) text += usageOf(command.name, command.arguments) + "\n";
    return text;
}

// Expects the command at the very start of the line; run() has removed the blanks before it. The
// arguments are checked before the handler is called, so a mistyped line fails without sending
// input or running a frame.
bool ScriptRunner::execute(const std::string& line, std::string& failure)
{
    const std::string name = line.substr(0, line.find_first_of(" \t"));
    for (const Command& command : commands()) {
        if (command.name != name) continue;
        rt::Result<ScriptArguments> args = parseArguments(line, command.arguments);
        if (!args) {
            failure = args.problem().message;
            return false;
        }
        return (this->*command.run)(*args, failure);
    }
    failure = "unknown command \"" + name + "\"; the commands are:\n" + usage();
    return false;
}

bool ScriptRunner::wait(const ScriptArguments& args, std::string&)
{
    frames(framesFor(args.number(0)));
    return true;
}

bool ScriptRunner::waitFrames(const ScriptArguments& args, std::string&)
{
    frames(args.count(0));
    return true;
}

bool ScriptRunner::tap(const ScriptArguments& args, std::string&)
{
    tapAt(float(args.number(0)), float(args.number(1)));
    return true;
}

bool ScriptRunner::tapObject(const ScriptArguments& args, std::string& failure)
{
    float x = 0, y = 0;
    if (!objectPoint(args.word(0), x, y, failure)) return false;
    tapAt(x, y);
    return true;
}

// N counts from 0, and without it the first object is taken. With three objects tagged, N may be
// 0, 1 or 2. Count allows no negative numbers, so only the upper end is checked here.
bool ScriptRunner::tapTag(const ScriptArguments& args, std::string& failure)
{
    const std::string& tag = args.word(0);
    const int n = args.has(1) ? args.count(1) : 0;
    std::vector<rt::Object*> tagged = runtime_.findObjectsWithTag(tag);
    if (n >= int(tagged.size())) {
        failure = "no active object number " + std::to_string(n) + " with tag \"" + tag + "\"";
        return false;
    }
    std::optional<rt::Vec2> p = screenPointOf(*tagged[std::size_t(n)]);
    if (!p) {
        failure = "that object has no place on the screen";
        return false;
    }
    tapAt(p->x, float(runtime_.screenHeight()) - p->y);
    return true;
}

// Leaves finger 0 down when it returns, so that touch-move, wait and checks can follow before
// touch-up. The drags and taps use the same finger.
bool ScriptRunner::touchDown(const ScriptArguments& args, std::string&)
{
    const rt::Vec2 p{float(args.number(0)), float(runtime_.screenHeight()) - float(args.number(1))};
    runtime_.input().queue(rt::InputEvent::touchDown(0, p));
    frames(1);
    return true;
}

bool ScriptRunner::touchMove(const ScriptArguments& args, std::string&)
{
    const rt::Vec2 p{float(args.number(0)), float(runtime_.screenHeight()) - float(args.number(1))};
    runtime_.input().queue(rt::InputEvent::touchMove(0, p));
    frames(1);
    return true;
}

// Lifts the finger where it is now. That position comes from the runtime's input and is already
// measured from the bottom, so it is not flipped.
bool ScriptRunner::touchUp(const ScriptArguments&, std::string&)
{
    rt::Vec2 p{};
    if (runtime_.input().touchCount() > 0) p = runtime_.input().touch(0).position;
    runtime_.input().queue(rt::InputEvent::touchUp(0, p));
    frames(1);
    return true;
}

bool ScriptRunner::drag(const ScriptArguments& args, std::string&)
{
    dragBetween(float(args.number(0)), float(args.number(1)), float(args.number(2)), float(args.number(3)),
                args.number(4));
    return true;
}

bool ScriptRunner::dragObject(const ScriptArguments& args, std::string& failure)
{
    float x = 0, y = 0;
    if (!objectPoint(args.word(0), x, y, failure)) return false;
    dragBetween(x, y, float(args.number(1)), float(args.number(2)), args.number(3));
    return true;
}

// Both places are looked up before the finger goes down, so the drag ends where the target was at
// the start even if it moves meanwhile.
bool ScriptRunner::dragObjectTo(const ScriptArguments& args, std::string& failure)
{
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!objectPoint(args.word(0), x1, y1, failure) || !objectPoint(args.word(1), x2, y2, failure)) return false;
    dragBetween(x1, y1, x2, y2, args.number(2));
    return true;
}

// Only the piece to take is searched for among siblings of the same name; the target is the first
// active object at its path.
bool ScriptRunner::dragTouchableTo(const ScriptArguments& args, std::string& failure)
{
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!touchablePoint(args.word(0), x1, y1, failure) || !objectPoint(args.word(1), x2, y2, failure)) return false;
    dragBetween(x1, y1, x2, y2, args.number(2));
    return true;
}

bool ScriptRunner::rubObject(const ScriptArguments& args, std::string& failure)
{
    const double share = args.number(1);
    // Number lets through zero, negative and large values, so the share is checked here, before
    // the object is looked for.
    if (!(share > 0 && share <= 1)) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%g", share);
        failure = "rub-object: SHARE must be more than 0 and at most 1, not " + std::string(shown);
        return false;
    }
    rt::Object* object = findObjectAt(runtime_, args.word(0), true);
    const rt::SpriteRenderer* picture = object ? object->getComponent<rt::SpriteRenderer>() : nullptr;
    if (!picture) {
        failure = "no active object \"" + args.word(0) + "\" with a picture to rub";
        return false;
    }
    // The picture's box as the screen shows it, from the top-left corner.
    const rt::Bounds2D box = picture->worldBounds();
    float left = 0, top = 0, right = 0, bottom = 0;
    // World y grows upwards, so the top edge of the picture is max.y. Both corners must be on the
    // screen, so a picture that is partly outside is refused before the finger goes down.
    if (!worldPoint({box.min.x, box.max.y, 0}, "the picture's top left corner", left, top, failure) ||
        !worldPoint({box.max.x, box.min.y, 0}, "the picture's bottom right corner", right, bottom, failure))
        return false;
    // Rows 40 pixels apart, left to right and back, from the top down over SHARE of the height,
    // a little inside the edges as a finger stays.
    constexpr float kRowGap = 40, kInset = 20;
    std::vector<rt::Vec2> path;
    const float lowest = top + (bottom - top) * float(share) - kInset;
    bool rightwards = true;
    // With top 100, bottom 500 and SHARE 0.5, `lowest` is 100 + 200 - 20 = 280 and the rows are at
    // 120, 160, 200, 240 and 280. Turning round after each row makes the next one start on the
    // side where the last ended, so the finger moves straight down between them.
    for (float y = top + kInset; y <= lowest; y += kRowGap, rightwards = !rightwards) {
        path.push_back({rightwards ? left + kInset : right - kInset, y});
        path.push_back({rightwards ? right - kInset : left + kInset, y});
    }
    // When the rubbed height is under 40 pixels no row fits: 30 pixels put `lowest` 10 below the
    // top, above the first row at 20. The finger then just presses once in the middle.
    if (path.empty()) path.push_back({(left + right) / 2, top + kInset});
    dragAlong(path, args.number(2));
    return true;
}

// SHARE is a part of the screen's width, and a negative one swipes to the left: from x 400 on a
// screen 800 wide, -0.5 ends at 0. The height stays the same.
bool ScriptRunner::swipeObject(const ScriptArguments& args, std::string& failure)
{
    float x = 0, y = 0;
    if (!objectPoint(args.word(0), x, y, failure)) return false;
    dragBetween(x, y, x + float(args.number(1)) * float(runtime_.screenWidth()), y, args.number(2));
    return true;
}

// The piece and its place are turned into screen points before the finger goes down. Either of
// them being off the screen fails the command with no input sent.
bool ScriptRunner::dragOfferedPieceHome(const ScriptArguments& args, std::string& failure)
{
    rt::Object* piece = nullptr;
    rt::Vec3 home;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!offeredPiece(piece, home, failure) || !worldPoint(piece->position(), "the offered piece", x1, y1, failure) ||
        !worldPoint(home, "the offered piece's place", x2, y2, failure))
        return false;
    dragBetween(x1, y1, x2, y2, args.number(0));
    return true;
}

// Drops the piece far from its place, to play a wrong move. The place must be on the screen as
// well, because the end of the drag is chosen from it.
bool ScriptRunner::dragOfferedPieceAway(const ScriptArguments& args, std::string& failure)
{
    rt::Object* piece = nullptr;
    rt::Vec3 home;
    float x1 = 0, y1 = 0, hx = 0, hy = 0;
    if (!offeredPiece(piece, home, failure) || !worldPoint(piece->position(), "the offered piece", x1, y1, failure) ||
        !worldPoint(home, "the offered piece's place", hx, hy, failure))
        return false;
    // The corner of the screen farthest from the place, a little inside the edge.
    const float w = float(runtime_.screenWidth()), h = float(runtime_.screenHeight());
    // On a screen of 1000 by 600 with the place at (300, 400), the drag ends at (900, 60): the
    // place is in the left half and the lower half, so the end is to the right and near the top.
    const float x2 = hx < w / 2 ? w * 0.9f : w * 0.1f;
    const float y2 = hy < h / 2 ? h * 0.9f : h * 0.1f;
    dragBetween(x1, y1, x2, y2, args.number(0));
    return true;
}

// Follows the points that the object's DragPath gives for TURNS, one point a frame, starting from
// the object's own place on the screen. The points are asked for with the number of steps, so they
// are played as they come instead of being spaced again as dragAlong() would.
bool ScriptRunner::swipeAlong(const ScriptArguments& args, std::string& failure)
{
    const std::string& path = args.word(0);
    rt::Object* object = findObjectAt(runtime_, path, true);
    const DragPath* way = object ? object->getComponent<DragPath>() : nullptr;
    if (!way) {
        failure = object ? "object \"" + path + "\" has no path to swipe along" : "no active object \"" + path + "\"";
        return false;
    }
    const int steps = std::max(1, framesFor(args.number(2)));
    std::vector<std::pair<float, float>> points;
    float x = 0, y = 0;
    if (!objectPoint(path, x, y, failure)) return false;
    points.emplace_back(x, y);
    // Every point is converted before the touch begins, so a path that leaves the screen fails
    // here and leaves no finger down.
    for (const rt::Vec3& world : way->dragPath(float(args.number(1)), steps)) {
        if (!worldPoint(world, "a point of the path", x, y, failure)) return false;
        points.emplace_back(x, y);
    }
    const float h = float(runtime_.screenHeight());
    rt::Input& input = runtime_.input();
    input.queue(rt::InputEvent::touchDown(0, {points.front().first, h - points.front().second}));
    frames(1);
    for (std::size_t i = 1; i < points.size(); ++i) {
        input.queue(rt::InputEvent::touchMove(0, {points[i].first, h - points[i].second}));
        frames(1);
    }
    input.queue(rt::InputEvent::touchUp(0, {points.back().first, h - points.back().second}));
    frames(1);
    return true;
}

bool ScriptRunner::click(const ScriptArguments& args, std::string&)
{
    clickAt(float(args.number(0)), float(args.number(1)));
    return true;
}

bool ScriptRunner::clickObject(const ScriptArguments& args, std::string& failure)
{
    float x = 0, y = 0;
    if (!objectPoint(args.word(0), x, y, failure)) return false;
    clickAt(x, y);
    return true;
}

// Holds the back button for at least one frame, and for exactly one without SECONDS. The release
// gets a frame of its own, so that it has been played before the next command.
bool ScriptRunner::back(const ScriptArguments& args, std::string&)
{
    const int held = args.has(0) ? std::max(1, framesFor(args.number(0))) : 1;
    runtime_.input().queue(rt::InputEvent::backDown());
    frames(held);
    runtime_.input().queue(rt::InputEvent::backUp());
    frames(1);
    return true;
}

bool ScriptRunner::screenshot(const ScriptArguments& args, std::string& failure)
{
    if (host_.screenshot(args.word(0))) return true;
    failure = "the screenshot could not be written";
    return false;
}

// Looks at the log as it stands and runs no frame; wait-log is the command that plays on until a
// line comes.
bool ScriptRunner::expectLog(const ScriptArguments& args, std::string& failure)
{
    if (log_.contains(args.text(0))) return true;
    failure = "no log line has \"" + args.text(0) + "\"";
    return false;
}

bool ScriptRunner::expectNoLog(const ScriptArguments& args, std::string& failure)
{
    if (!log_.contains(args.text(0))) return true;
    failure = "the log has \"" + args.text(0) + "\"";
    return false;
}

// Splits at a bar with a space on each side, so "start | win" is two fragments while "a|b" stays
// one. Skipping 3 characters passes the whole separator.
bool ScriptRunner::expectLogOrder(const ScriptArguments& args, std::string& failure)
{
    const std::string& rest = args.text(0);
    std::vector<std::string> fragments;
    for (std::size_t start = 0;;) {
        std::size_t bar = rest.find(" | ", start);
        fragments.push_back(rest.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 3;
    }
    if (log_.containsInOrder(fragments)) return true;
    failure = "the log does not have those lines in that order";
    return false;
}

// Plays on until a line with the text is logged, for at most SECONDS. The log is searched before
// the first frame, so a line that is already there and not yet passed by an earlier wait-log
// matches at once, even with 0 seconds.
bool ScriptRunner::waitLog(const ScriptArguments& args, std::string& failure)
{
    const std::string& text = args.text(0);
    const int limit = framesFor(args.number(1));
    std::optional<std::size_t> match = log_.find(text, waitLogFrom_);
    for (int i = 0; !match && i < limit && !host_.finished(); ++i) {
        host_.frame();
        match = log_.find(text, waitLogFrom_);
    }
    if (!match) {
        failure = "no log line has \"" + text + "\" after " + args.word(1) + " s" +
                  (waitLogFrom_ > 0 ? " (looking after the line the previous wait-log matched)" : "");
        return false;
    }
    // The next wait-log starts after this match: a match at 7 makes it search from 8, so waiting
    // twice for the same text needs two lines. A failed wait does not get here and leaves the
    // position as it was.
    waitLogFrom_ = *match + 1;
    return true;
}

// Searches inactive objects too, as otherwise an inactive one would look missing and
// expect-inactive could not succeed. An object that does not exist fails both commands, so a
// mistyped path does not pass as inactive.
bool ScriptRunner::expectActiveness(const std::string& path, bool active, std::string& failure)
{
    rt::Object* object = findAnyObject(runtime_, path);
    if (!object) {
        failure = "no object \"" + path + "\"";
        return false;
    }
    if (object->activeInHierarchy() == active) return true;
    failure = "\"" + path + "\" is " + (object->activeInHierarchy() ? "active" : "inactive");
    return false;
}

bool ScriptRunner::expectActive(const ScriptArguments& args, std::string& failure)
{
    return expectActiveness(args.word(0), true, failure);
}

bool ScriptRunner::expectInactive(const ScriptArguments& args, std::string& failure)
{
    return expectActiveness(args.word(0), false, failure);
}

// TEXT needs to be only a part of the label's text, with the same case. Without TEXT the command
// checks just that there is a label, whether or not the object is active.
bool ScriptRunner::expectText(const ScriptArguments& args, std::string& failure)
{
    rt::Object* object = findAnyObject(runtime_, args.word(0));
    rt::TextLabel* label = object ? labelOf(*object) : nullptr;
    if (!label) {
        failure = "no text label at \"" + args.word(0) + "\"";
        return false;
    }
    if (!args.has(1) || label->text().find(args.text(1)) != std::string::npos) return true;
    failure = "the text is \"" + label->text() + "\"";
    return false;
}

// Prints script coordinates, so the numbers can go straight into tap or expect-point. The flush
// brings the line out at once when the output goes to a pipe or a file, where it would otherwise
// wait in the buffer.
bool ScriptRunner::echoPoint(const ScriptArguments& args, std::string& failure)
{
    float x = 0, y = 0;
    if (!objectPoint(args.word(0), x, y, failure)) return false;
    std::printf("[script] %.1f %.1f\n", double(x), double(y));
    std::fflush(stdout);
    return true;
}

// Within two pixels, so that a pose eased into its place still counts as there.
bool ScriptRunner::expectPoint(const ScriptArguments& args, std::string& failure)
{
    float x = 0, y = 0;
    if (!objectPoint(args.word(0), x, y, failure)) return false;
    // Each axis is compared by itself: for an object at (100, 100), "102 98" passes and "103 100"
    // does not.
    if (std::fabs(x - args.number(1)) <= 2 && std::fabs(y - args.number(2)) <= 2) return true;
    char where[64];
    std::snprintf(where, sizeof where, "%.1f %.1f", double(x), double(y));
    failure = "\"" + args.word(0) + "\" is at " + where;
    return false;
}

bool ScriptRunner::echoText(const ScriptArguments& args, std::string& failure)
{
    rt::Object* object = findAnyObject(runtime_, args.word(0));
    rt::TextLabel* label = object ? labelOf(*object) : nullptr;
    if (!label) {
        failure = "no text label at \"" + args.word(0) + "\"";
        return false;
    }
    std::printf("[script] %s\n", label->text().c_str());
    std::fflush(stdout);
    return true;
}

// Compares the main camera's world position and orthographic size, not pixels, so y is not
// flipped. The three values may each differ by 0.01, as floats seldom match a typed decimal
// exactly.
bool ScriptRunner::expectCamera(const ScriptArguments& args, std::string& failure)
{
    rt::Camera* camera = rt::Camera::main();
    if (!camera) {
        failure = "there is no main camera";
        return false;
    }
    const rt::Vec3 p = camera->object().position();
    if (std::fabs(p.x - args.number(0)) <= 0.01 && std::fabs(p.y - args.number(1)) <= 0.01 &&
        std::fabs(camera->orthographicSize - args.number(2)) <= 0.01)
        return true;
    failure = "the camera is at " + std::to_string(p.x) + " " + std::to_string(p.y) + " with size " +
              std::to_string(camera->orthographicSize);
    return false;
}

// Only sets the flag: run() looks at it before reading another line, so the rest of the script is
// skipped and the result is still success.
bool ScriptRunner::quit(const ScriptArguments&, std::string&)
{
    quit_ = true;
    return true;
}

bool ScriptRunner::monkey(const ScriptArguments& args, std::string& failure)
{
    const double seconds = args.number(0);
    // SECONDS is a plain Number in the table, so that the monkey can play for longer than the one
    // day that Seconds allows. Zero and negative values get through that kind and are refused
    // here.
    if (!(seconds > 0 && seconds < 365.0 * 24 * 3600)) {
        failure = "SECONDS must be above 0 and below a year, not " + args.word(0);
        return false;
    }
    const MonkeyEnd end = Monkey(log_, monkey_).play(runtime_, host_, seconds);
    if (end.why != MonkeyEnd::Why::Fault) return true;  // after a quit the script ends, as after the quit command
    failure = "the monkey found a fault: " + end.fault;
    return false;
}

// Returns 0 when the script ends, quits or the host finishes, and 1 at the first line that fails;
// later lines are not run. Blank lines and comments are counted too, so the number in the error is
// the one an editor shows.
int ScriptRunner::run(std::istream& script, std::string_view scriptName)
{
    std::string line;
    for (int number = 1; !quit_ && std::getline(script, line); ++number) {
        // getline leaves the carriage return of a script saved with Windows line ends, and it
        // would otherwise make a blank line look like a command.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        // A # starts a comment only as the first thing on a line; further on it is part of an
        // argument.
        if (first == std::string::npos || line[first] == '#') continue;
        std::string failure;
        if (!execute(line.substr(first), failure)) {
            rt::log::error("Script " + std::string(scriptName) + ":" + std::to_string(number) + ": \"" + line +
                           "\" failed: " + failure);
            return 1;
        }
        if (host_.finished()) break;
    }
    return 0;
}
