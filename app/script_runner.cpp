#include "app/script_runner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/host.h"
#include "app/log_history.h"
#include "app/screen_point.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/runtime.h"
#include "runtime/ui/text_label.h"

namespace {

std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Everything after the first `skip` words, as written.
std::string restAfter(const std::string& line, int skip)
{
    std::size_t at = 0;
    for (int i = 0; i < skip; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos) return {};
    }
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos) return {};
    std::size_t end = line.find_last_not_of(" \t\r");
    return line.substr(at, end - at + 1);
}

bool toNumber(const std::string& s, double& out)
{
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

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
    if (activeOnly && !object.activeInHierarchy()) return nullptr;
    if (object.name() == first) {
        rt::Object* hit = rest.empty() ? &object : object.findChild(rest);
        if (hit && (!activeOnly || hit->activeInHierarchy())) return hit;
    }
    for (int i = 0; i < object.childCount(); ++i)
        if (rt::Object* hit = findByPath(*object.child(i), first, rest, activeOnly)) return hit;
    return nullptr;
}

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

rt::Object* findAnyObject(rt::Runtime& runtime, std::string_view path) { return findObjectAt(runtime, path, false); }

ScriptRunner::ScriptRunner(rt::Runtime& runtime, Host& host, const LogHistory& log)
    : runtime_(runtime), host_(host), log_(log)
{
}

int ScriptRunner::framesFor(double seconds) const
{
    return std::max(0, int(std::lround(seconds / runtime_.settings().frameTime)));
}

void ScriptRunner::frames(int count)
{
    for (int i = 0; i < count && !host_.finished(); ++i) host_.frame();
}

bool ScriptRunner::tapAt(float x, float y)
{
    rt::Vec2 p{x, float(runtime_.screenHeight()) - y};
    runtime_.input().queue(rt::InputEvent::touchDown(0, p));
    runtime_.input().queue(rt::InputEvent::touchUp(0, p));
    frames(2);
    return true;
}

bool ScriptRunner::dragBetween(float x1, float y1, float x2, float y2, double seconds)
{
    const float h = float(runtime_.screenHeight());
    rt::Input& input = runtime_.input();
    input.queue(rt::InputEvent::touchDown(0, {x1, h - y1}));
    frames(1);
    const int steps = std::max(1, framesFor(seconds));
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        input.queue(rt::InputEvent::touchMove(0, {x1 + (x2 - x1) * t, h - (y1 + (y2 - y1) * t)}));
        frames(1);
    }
    input.queue(rt::InputEvent::touchUp(0, {x2, h - y2}));
    frames(1);
    return true;
}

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

bool ScriptRunner::execute(const std::vector<std::string>& w, const std::string& line, std::string& failure)
{
    const std::string& command = w[0];
    auto number = [&](std::size_t i, double& out) {
        if (i >= w.size() || !toNumber(w[i], out)) {
            failure = "expected a number as argument " + std::to_string(i);
            return false;
        }
        return true;
    };
    auto argument = [&](std::size_t i) -> bool {
        if (i < w.size()) return true;
        failure = command + " needs more arguments";
        return false;
    };
    double a = 0, b = 0, c = 0, d = 0, e = 0;

    if (command == "wait") {
        if (!number(1, a)) return false;
        frames(framesFor(a));
    } else if (command == "frames") {
        if (!number(1, a)) return false;
        frames(int(a));
    } else if (command == "tap") {
        if (!number(1, a) || !number(2, b)) return false;
        tapAt(float(a), float(b));
    } else if (command == "tap-object") {
        float x, y;
        if (!argument(1) || !objectPoint(w[1], x, y, failure)) return false;
        tapAt(x, y);
    } else if (command == "tap-tag") {
        if (!argument(1)) return false;
        int n = 0;
        if (w.size() > 2) {
            if (!number(2, a)) return false;
            n = int(a);
        }
        std::vector<rt::Object*> tagged = runtime_.findObjectsWithTag(w[1]);
        if (n < 0 || n >= int(tagged.size())) {
            failure = "no active object number " + std::to_string(n) + " with tag \"" + w[1] + "\"";
            return false;
        }
        std::optional<rt::Vec2> p = screenPointOf(*tagged[std::size_t(n)]);
        if (!p) {
            failure = "that object has no place on the screen";
            return false;
        }
        tapAt(p->x, float(runtime_.screenHeight()) - p->y);
    } else if (command == "touch-down" || command == "touch-move") {
        if (!number(1, a) || !number(2, b)) return false;
        rt::Vec2 p{float(a), float(runtime_.screenHeight()) - float(b)};
        runtime_.input().queue(command == "touch-down" ? rt::InputEvent::touchDown(0, p)
                                                       : rt::InputEvent::touchMove(0, p));
        frames(1);
    } else if (command == "touch-up") {
        rt::Vec2 p{};
        if (const rt::Touch* t = runtime_.input().touchCount() > 0 ? &runtime_.input().touch(0) : nullptr)
            p = t->position;
        runtime_.input().queue(rt::InputEvent::touchUp(0, p));
        frames(1);
    } else if (command == "drag") {
        if (!number(1, a) || !number(2, b) || !number(3, c) || !number(4, d) || !number(5, e)) return false;
        dragBetween(float(a), float(b), float(c), float(d), e);
    } else if (command == "drag-object") {
        float x, y;
        if (!argument(1) || !objectPoint(w[1], x, y, failure) || !number(2, c) || !number(3, d) || !number(4, e))
            return false;
        dragBetween(x, y, float(c), float(d), e);
    } else if (command == "click" || command == "click-object") {
        float x, y;
        if (command == "click") {
            if (!number(1, a) || !number(2, b)) return false;
            x = float(a);
            y = float(b);
        } else if (!argument(1) || !objectPoint(w[1], x, y, failure)) {
            return false;
        }
        rt::Vec2 p{x, float(runtime_.screenHeight()) - y};
        runtime_.input().queue(rt::InputEvent::mouseMove(p));
        runtime_.input().queue(rt::InputEvent::mouseDown(p));
        runtime_.input().queue(rt::InputEvent::mouseUp(p));
        frames(2);
    } else if (command == "back") {
        int held = 1;
        if (w.size() > 1) {
            if (!number(1, a)) return false;
            held = std::max(1, framesFor(a));
        }
        runtime_.input().queue(rt::InputEvent::backDown());
        frames(held);
        runtime_.input().queue(rt::InputEvent::backUp());
        frames(1);
    } else if (command == "screenshot") {
        if (!argument(1)) return false;
        if (!host_.screenshot(w[1])) {
            failure = "the screenshot could not be written";
            return false;
        }
    } else if (command == "expect-log" || command == "expect-no-log") {
        std::string text = restAfter(line, 1);
        if (text.empty()) {
            failure = command + " needs a text";
            return false;
        }
        bool found = log_.contains(text);
        if (found != (command == "expect-log")) {
            failure = found ? "the log has \"" + text + "\"" : "no log line has \"" + text + "\"";
            return false;
        }
    } else if (command == "expect-log-order") {
        std::vector<std::string> fragments;
        std::string rest = restAfter(line, 1);
        for (std::size_t start = 0;;) {
            std::size_t bar = rest.find(" | ", start);
            fragments.push_back(rest.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 3;
        }
        if (!log_.containsInOrder(fragments)) {
            failure = "the log does not have those lines in that order";
            return false;
        }
    } else if (command == "expect-camera") {
        if (!number(1, a) || !number(2, b) || !number(3, c)) return false;
        rt::Camera* camera = rt::Camera::main();
        if (!camera) {
            failure = "there is no main camera";
            return false;
        }
        rt::Vec3 p = camera->object().position();
        if (std::fabs(p.x - a) > 0.01 || std::fabs(p.y - b) > 0.01 || std::fabs(camera->orthographicSize - c) > 0.01) {
            failure = "the camera is at " + std::to_string(p.x) + " " + std::to_string(p.y) + " with size " +
                      std::to_string(camera->orthographicSize);
            return false;
        }
    } else if (command == "wait-log") {
        if (w.size() < 3 || !number(w.size() - 1, a)) {
            failure = "wait-log needs a text and seconds";
            return false;
        }
        std::string text = restAfter(line, 1);
        text = text.substr(0, text.find_last_of(" \t"));
        text = text.substr(0, text.find_last_not_of(" \t") + 1);
        const int limit = framesFor(a);
        for (int i = 0; !log_.contains(text) && i < limit && !host_.finished(); ++i) host_.frame();
        if (!log_.contains(text)) {
            failure = "no log line has \"" + text + "\" after " + w.back() + " s";
            return false;
        }
    } else if (command == "expect-active" || command == "expect-inactive") {
        if (!argument(1)) return false;
        rt::Object* object = findAnyObject(runtime_, w[1]);
        if (!object) {
            failure = "no object \"" + w[1] + "\"";
            return false;
        }
        if (object->activeInHierarchy() != (command == "expect-active")) {
            failure = "\"" + w[1] + "\" is " + (object->activeInHierarchy() ? "active" : "inactive");
            return false;
        }
    } else if (command == "expect-text" || command == "echo-text") {
        if (!argument(1)) return false;
        rt::Object* object = findAnyObject(runtime_, w[1]);
        rt::TextLabel* label = object ? labelOf(*object) : nullptr;
        if (!label) {
            failure = "no text label at \"" + w[1] + "\"";
            return false;
        }
        if (command == "echo-text") {
            std::printf("[script] %s\n", label->text().c_str());
            std::fflush(stdout);
        } else {
            std::string text = restAfter(line, 2);
            if (label->text().find(text) == std::string::npos) {
                failure = "the text is \"" + label->text() + "\"";
                return false;
            }
        }
    } else if (command == "quit") {
        quit_ = true;
    } else {
        failure = "unknown command \"" + command + "\"";
        return false;
    }
    return true;
}

int ScriptRunner::run(std::istream& script, std::string_view scriptName)
{
    std::string line;
    for (int number = 1; !quit_ && std::getline(script, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words = splitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        std::string failure;
        if (!execute(words, line, failure)) {
            rt::log::error("Script " + std::string(scriptName) + ":" + std::to_string(number) + ": \"" + line +
                           "\" failed: " + failure);
            return 1;
        }
        if (host_.finished()) break;
    }
    return 0;
}
