/*
 * Turns random draws into plans of input events. next() draws a kind by weight, then the points it
 * needs, on a target or anywhere, and hands them to that kind's builder, which lists the events by
 * frame offset and sets the length. tap() and back() can also be called directly and then carry no
 * pause at the end. The draws share one random source, so adding, dropping or reordering one
 * changes what follows for a given seed.
 */
#include "app/monkey_gestures.h"

#include <algorithm>
#include <cmath>

namespace {

std::string place(rt::Vec2 p, const std::string& name)
{
    std::string text = std::to_string(int(std::lround(p.x))) + " " + std::to_string(int(std::lround(p.y)));
    return name.empty() ? text : text + " (" + name + ")";
}

// Appends without sorting, so a builder adds its events in frame order or sorts them afterwards.
void add(Gesture& g, int frame, rt::InputEvent event) { g.events.push_back({frame, event}); }

// Kinds of gesture with their weights, out of their sum.
enum class Kind { AimedTap, Tap, Burst, Drag, TwoFingers, Click, Back, Watch };
struct Weighted {
    Kind kind;
    int weight;
};
// The weights add up to 100, so each reads as a percentage; next() takes the sum itself, so one
// can change without the others.
constexpr Weighted kKinds[] = {
    {Kind::AimedTap, 35},  {Kind::Tap, 15},  {Kind::Burst, 5}, {Kind::Drag, 14},
    {Kind::TwoFingers, 7}, {Kind::Click, 5}, {Kind::Back, 4},  {Kind::Watch, 15},
};

}  // namespace

// Rounds to the nearest frame but never below one, so a caller may divide by the result. At 1/60 s
// a frame, 0.12 s is 7.2 frames and gives 7.
int GestureChooser::framesFor(float seconds) const { return std::max(1, int(std::lround(seconds / frameTime_))); }

rt::Vec2 GestureChooser::anywhere(rt::Vec2 screen)
{
    return {random_.range(0.0f, screen.x), random_.range(0.0f, screen.y)};
}

rt::Vec2 GestureChooser::aimed(const std::vector<TouchTarget>& targets, rt::Vec2 screen, std::string& name)
{
    // `name` stays as it came in, so a point taken anywhere is described without one.
    if (targets.empty()) return anywhere(screen);
    const TouchTarget& target = targets[std::size_t(random_.range(0, int(targets.size())))];
    name = target.name;
    const float jitter = 6;
    // The clamp keeps a target near the edge on the screen: x = 2 shifted by -5 gives 0, not -3.
    return {std::clamp(target.point.x + random_.range(-jitter, jitter), 0.0f, screen.x),
            std::clamp(target.point.y + random_.range(-jitter, jitter), 0.0f, screen.y)};
}

Gesture GestureChooser::next(const std::vector<TouchTarget>& targets, rt::Vec2 screen)
{
    int total = 0;
    for (const Weighted& w : kKinds) total += w.weight;
    int roll = random_.range(0, total);
    Kind kind = Kind::Watch;
    // Each weight passed is taken off the roll: 60 becomes 25, 10, then 5, which is below 14 and
    // picks Drag.
    for (const Weighted& w : kKinds) {
        if (roll < w.weight) {
            kind = w.kind;
            break;
        }
        roll -= w.weight;
    }
    std::string name;
    Gesture g;
    switch (kind) {
    case Kind::AimedTap: {
        const rt::Vec2 at = aimed(targets, screen, name);
        g = tap(at, name);
        break;
    }
    case Kind::Tap: g = tap(anywhere(screen), ""); break;
    case Kind::Burst: {
        const rt::Vec2 at = aimed(targets, screen, name);
        g = burst(at, name);
        break;
    }
    case Kind::Drag: {
        // Drawn before the call: as two arguments of one call, the points could be drawn in either
        // order, and the seed alone would not fix the session.
        const rt::Vec2 from = random_.range(0, 2) == 0 ? aimed(targets, screen, name) : anywhere(screen);
        g = drag(from, anywhere(screen), name);
        break;
    }
    case Kind::TwoFingers: {
        const rt::Vec2 first = aimed(targets, screen, name);
        g = twoFingers(first, anywhere(screen), screen);
        break;
    }
    case Kind::Click: {
        const rt::Vec2 at = random_.range(0, 4) > 0 ? aimed(targets, screen, name) : anywhere(screen);
        g = click(at, name);
        break;
    }
    case Kind::Back: g = back(); break;
    case Kind::Watch: g = watch(); break;
    }
    // A short breath before the next one.
    g.frames += random_.range(0, framesFor(0.6f) + 1);
    return g;
}

Gesture GestureChooser::tap(rt::Vec2 at, const std::string& name)
{
    Gesture g{"tap " + place(at, name), {}, 0};
    // At least one frame, so that the touch and its lift never share a frame.
    const int held = 1 + random_.range(0, framesFor(0.12f) + 1);
    add(g, 0, rt::InputEvent::touchDown(0, at));
    add(g, held, rt::InputEvent::touchUp(0, at));
    g.frames = held + 1;
    return g;
}

Gesture GestureChooser::burst(rt::Vec2 at, const std::string& name)
{
    const int taps = random_.range(3, 7);
    Gesture g{std::to_string(taps) + " quick taps " + place(at, name), {}, 0};
    int frame = 0;
    for (int i = 0; i < taps; ++i) {
        add(g, frame, rt::InputEvent::touchDown(0, at));
        add(g, frame + 1, rt::InputEvent::touchUp(0, at));
        // The finger stays up for one to four frames before the next touch.
        frame += 2 + random_.range(0, 4);
    }
    g.frames = frame;
    return g;
}

Gesture GestureChooser::drag(rt::Vec2 from, rt::Vec2 to, const std::string& name)
{
    const float seconds = random_.range(0.1f, 1.5f);
    Gesture g{"drag " + place(from, name) + " to " + place(to, "") + " in " +
                  std::to_string(int(std::lround(seconds * 1000))) + " ms",
              {},
              0};
    const int steps = framesFor(seconds);
    add(g, 0, rt::InputEvent::touchDown(0, from));
    // The last step has t = 1 and reaches `to`; the lift follows a frame later. With 6 steps the
    // moves fall on frames 1 to 6, the lift on 7, and the length is 8.
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        add(g, i, rt::InputEvent::touchMove(0, from + (to - from) * t));
    }
    add(g, steps + 1, rt::InputEvent::touchUp(0, to));
    g.frames = steps + 2;
    return g;
}

Gesture GestureChooser::twoFingers(rt::Vec2 first, rt::Vec2 second, rt::Vec2 screen)
{
    const int held = framesFor(random_.range(0.05f, 1.0f));
    const bool moves = random_.range(0, 2) == 0;
    const rt::Vec2 to = anywhere(screen);
    Gesture g{"two fingers " + place(first, "") + " and " + place(second, "") + (moves ? " moving" : ""), {}, 0};
    add(g, 0, rt::InputEvent::touchDown(0, first));
    add(g, random_.range(0, 3), rt::InputEvent::touchDown(1, second));
    // The second finger is down by frame 2 at the latest, so its moves start at frame 3. Here t
    // stays below 1, and the lift brings the finger to `to`.
    if (moves)
        for (int i = 3; i < held; ++i) {
            const float t = float(i) / float(held);
            add(g, i, rt::InputEvent::touchMove(1, second + (to - second) * t));
        }
    // At least 3, so that the first finger cannot lift before the second has touched, however
    // short the hold.
    const int lifted = std::max(held, 3);
    add(g, lifted, rt::InputEvent::touchUp(0, first));
    add(g, lifted + random_.range(0, 3), rt::InputEvent::touchUp(1, moves ? to : second));
    // Stable, so that events of one frame keep the order they were added in, such as two touches
    // on frame 0. The length below needs the latest event last.
    std::stable_sort(g.events.begin(), g.events.end(),
                     [](const PlannedEvent& a, const PlannedEvent& b) { return a.frame < b.frame; });
    g.frames = g.events.back().frame + 1;
    return g;
}

Gesture GestureChooser::click(rt::Vec2 at, const std::string& name)
{
    Gesture g{"click " + place(at, name), {}, 2};
    add(g, 0, rt::InputEvent::mouseMove(at));
    add(g, 0, rt::InputEvent::mouseDown(at));
    add(g, 1, rt::InputEvent::mouseUp(at));
    return g;
}

Gesture GestureChooser::back()
{
    // One press in three is long, 0.3 to 2 s; the others last a single frame.
    const bool longPress = random_.range(0, 3) == 0;
    const int held = longPress ? framesFor(random_.range(0.3f, 2.0f)) : 1;
    Gesture g{"back key held " + std::to_string(held) + " frames", {}, held + 1};
    add(g, 0, rt::InputEvent::backDown());
    add(g, held, rt::InputEvent::backUp());
    return g;
}

Gesture GestureChooser::watch()
{
    const float seconds = random_.range(0.5f, 4.0f);
    return {"watch " + std::to_string(int(std::lround(seconds * 1000))) + " ms", {}, framesFor(seconds)};
}
