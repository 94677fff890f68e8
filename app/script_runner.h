// Runs a session script: one command a line, acting at the current simulated
// time (blank lines and "#" comments skipped). Screen coordinates in scripts
// count pixels from the top-left corner. See docs/scripted-sessions.md.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "app/monkey.h"
#include "runtime/math/vec.h"

class Host;
class LogHistory;
class ScriptArguments;
namespace rt {
class Runtime;
class Object;
}  // namespace rt

class ScriptRunner {
public:
    ScriptRunner(rt::Runtime& runtime, Host& host, const LogHistory& log);

    // 0 when every line ran and held; 1 at the first failing line, which is
    // printed as an error.
    int run(std::istream& script, std::string_view scriptName);

    // Every command with its arguments, one a line ("tap X Y").
    static std::string usage();

    // How the command monkey plays (its seed, screenshots, first world).
    void setMonkey(MonkeySettings settings) { monkey_ = std::move(settings); }

private:
    struct Command;
    static const std::vector<Command>& commands();
    bool execute(const std::string& line, std::string& failure);

    // The commands; each fills `failure` when it fails.
    bool wait(const ScriptArguments& args, std::string& failure);
    bool waitFrames(const ScriptArguments& args, std::string& failure);
    bool tap(const ScriptArguments& args, std::string& failure);
    bool tapObject(const ScriptArguments& args, std::string& failure);
    bool tapTag(const ScriptArguments& args, std::string& failure);
    bool touchDown(const ScriptArguments& args, std::string& failure);
    bool touchMove(const ScriptArguments& args, std::string& failure);
    bool touchUp(const ScriptArguments& args, std::string& failure);
    bool drag(const ScriptArguments& args, std::string& failure);
    bool dragObject(const ScriptArguments& args, std::string& failure);
    bool dragObjectTo(const ScriptArguments& args, std::string& failure);
    bool dragTouchableTo(const ScriptArguments& args, std::string& failure);
    bool dragOfferedPieceHome(const ScriptArguments& args, std::string& failure);
    bool dragOfferedPieceAway(const ScriptArguments& args, std::string& failure);
    bool swipeAlong(const ScriptArguments& args, std::string& failure);
    bool rubObject(const ScriptArguments& args, std::string& failure);
    bool swipeObject(const ScriptArguments& args, std::string& failure);
    bool click(const ScriptArguments& args, std::string& failure);
    bool clickObject(const ScriptArguments& args, std::string& failure);
    bool back(const ScriptArguments& args, std::string& failure);
    bool screenshot(const ScriptArguments& args, std::string& failure);
    bool expectLog(const ScriptArguments& args, std::string& failure);
    bool expectNoLog(const ScriptArguments& args, std::string& failure);
    bool expectLogOrder(const ScriptArguments& args, std::string& failure);
    bool waitLog(const ScriptArguments& args, std::string& failure);
    bool expectActive(const ScriptArguments& args, std::string& failure);
    bool expectInactive(const ScriptArguments& args, std::string& failure);
    bool expectText(const ScriptArguments& args, std::string& failure);
    bool echoText(const ScriptArguments& args, std::string& failure);
    bool echoPoint(const ScriptArguments& args, std::string& failure);
    bool expectPoint(const ScriptArguments& args, std::string& failure);
    bool expectCamera(const ScriptArguments& args, std::string& failure);
    bool quit(const ScriptArguments& args, std::string& failure);
    bool monkey(const ScriptArguments& args, std::string& failure);

    void frames(int count);
    int framesFor(double seconds) const;
    void tapAt(float x, float y);
    void clickAt(float x, float y);
    void dragBetween(float x1, float y1, float x2, float y2, double seconds);
    // One finger down at the first point, moved along the others over `seconds`, then lifted.
    void dragAlong(const std::vector<rt::Vec2>& path, double seconds);
    bool objectPoint(const std::string& path, float& x, float& y, std::string& failure);
    // The first of the siblings at `path` (the children of its parent with its
    // name) that a finger can take at its screen point, as objectPoint gives it.
    bool touchablePoint(const std::string& path, float& x, float& y, std::string& failure);
    // The screen point (from the top-left corner) of a world point; false, with
    // `failure` naming `what`, when it is off the screen.
    bool worldPoint(rt::Vec3 world, const char* what, float& x, float& y, std::string& failure);
    // The piece the running drag game offers now and the world point of its place.
    bool offeredPiece(rt::Object*& piece, rt::Vec3& home, std::string& failure);
    bool expectActiveness(const std::string& path, bool active, std::string& failure);

    rt::Runtime& runtime_;
    Host& host_;
    const LogHistory& log_;
    // wait-log looks only at lines from here on: those after the line the
    // previous wait-log matched, as expect does.
    std::size_t waitLogFrom_ = 0;
    bool quit_ = false;
    MonkeySettings monkey_;
};

// The object at a path "A/B/C" whose first name may be anywhere in a loaded
// scene (or a bare name anywhere), active or not; none when there is none.
rt::Object* findAnyObject(rt::Runtime& runtime, std::string_view path);
