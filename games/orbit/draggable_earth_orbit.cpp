#include "games/orbit/draggable_earth_orbit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/app_manager.h"
#include "games/orbit/draw_orbit_game.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/layers.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/physics2d.h"
#include "runtime/runtime.h"
#include "runtime/ui/ui_image.h"

namespace {
// The longest piece of a finger's way between two frames that is judged as
// one step, as a fraction of the smaller half-axis: short enough that a fast
// finger going round never turns 45 degrees within one piece.
constexpr float kLongestPiece = 0.2f;
constexpr float kEndFill = 0.97f;

const rt::Touch* touchOfFinger(const rt::Input& input, int fingerId)
{
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.touch(i).fingerId == fingerId) return &input.touch(i);
    return nullptr;
}

drawOrbitGame* gameOf(const rt::Object& earth)
{
    rt::Object* parent = earth.parent();
    return parent ? parent->getComponent<drawOrbitGame>() : nullptr;
}
}  // namespace

float DraggableEarthOrbit::angleToPercent(float angle) { return std::clamp(angle / 360.0f, 0.0f, 1.0f); }

float DraggableEarthOrbit::orbitAngle(rt::Vec2 local) const
{
    const float y = clockWise ? local.y : -local.y;
    const float degrees =
        180.0f - 180.0f / std::numbers::pi_v<float> * std::atan2(y * amplitudeX, local.x * amplitudeY);
    return degrees >= 360.0f ? degrees - 360.0f : degrees;
}

rt::Vec2 DraggableEarthOrbit::toLocal(rt::Vec2 world) const
{
    const rt::Object* parent = object().parent();
    if (!parent) return world;
    const rt::Vec3 local = parent->inverseTransformPoint({world.x, world.y, 0});
    return {local.x, local.y};
}

bool DraggableEarthOrbit::playable() const
{
    if (AppManager::gameInPause) return false;
    const drawOrbitGame* game = gameOf(object());
    return !game || game->playing;
}

void DraggableEarthOrbit::onUpdate()
{
    // Once a frame rather than in the physics steps: a frame may run none or
    // several of those, and would miss the touch's start or see a move twice.
    const rt::Input& input = rt::runtime().input();
    if (input.touchCount() == 0 || !playable()) {
        dragging = false;
        outOfZone = false;
        return;
    }
    if (!dragging) {
        if (input.touchCount() != 1 || input.touch(0).phase != rt::TouchPhase::Began) return;
        rt::log::info("Touch BEgan");
        const rt::Camera* camera = rt::Camera::main();
        if (!camera) return;
        const rt::Vec3 world = camera->screenToWorld({input.touch(0).position.x, input.touch(0).position.y, 0});
        const rt::PointHit hit = rt::runtime().physics().overlapPoint({world.x, world.y}, rt::layers::mask("Game"));
        if (!hit || hit.object != &object()) return;
        rt::log::info("Draggable world item!!! YOU are touching me!!");
        dragging = true;
        finger_ = input.touch(0).fingerId;
        const rt::Vec3 here = object().position();
        lastPoint_ = toLocal({here.x, here.y});
        lastPieceAngle_ = orbitAngle(lastPoint_);
        hasLastPoint_ = true;
        return;
    }
    // The drag stays with the finger that began it, however fast it goes and
    // wherever it leaves the Earth's collider; a second finger does not end it.
    const rt::Touch* touch = touchOfFinger(input, finger_);
    if (!touch) {
        dragging = false;
        return;
    }
    if (touch->phase == rt::TouchPhase::Moved || touch->phase == rt::TouchPhase::Ended) {
        const rt::Camera* camera = rt::Camera::main();
        if (camera) {
            const rt::Vec3 world = camera->screenToWorld({touch->position.x, touch->position.y, 0});
            touchMoved({world.x, world.y});
        }
    }
    if (touch->phase == rt::TouchPhase::Ended || touch->phase == rt::TouchPhase::Cancelled) dragging = false;
}

void DraggableEarthOrbit::touchMoved(rt::Vec2 position)
{
    if (outOfZone) {
        rt::log::info("ignoring cycle! ");
        outOfZone = false;
        return;
    }
    const rt::Vec3 here = object().position();
    const rt::Vec2 from = hasLastPoint_ ? lastPoint_ : toLocal({here.x, here.y});
    if (!hasLastPoint_) lastPieceAngle_ = orbitAngle(from);
    object().setPosition({position.x, position.y, 0});
    // The way from the previous point, in pieces, so that a finger too fast
    // for one frame's step still goes round while a jump across stays a jump.
    const rt::Vec2 to = toLocal(position);
    hasLastPoint_ = true;
    lastPoint_ = to;
    const float piece = kLongestPiece * std::max(std::min(std::fabs(amplitudeX), std::fabs(amplitudeY)), 1e-3f);
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    const int pieces = std::clamp(int(std::ceil(length / piece)), 1, 256);
    for (int i = 1; i <= pieces && !gameOver; ++i) {
        const float t = float(i) / float(pieces);
        advanceTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
}

void DraggableEarthOrbit::advanceTo(rt::Vec2 local)
{
    const float nx = amplitudeX != 0 ? local.x / amplitudeX : 0;
    const float ny = amplitudeY != 0 ? local.y / amplitudeY : 0;
    const float angle = orbitAngle(local);
    const float step = angle - lastCorrectedAngle;
    // The finger's own way since the previous piece, in (-180, 180]: coming
    // round backwards to just ahead of the last accepted angle is no progress.
    float turned = std::fmod(angle - lastPieceAngle_ + 540.0f, 360.0f) - 180.0f;
    lastPieceAngle_ = angle;
    if (turned <= -180.0f) turned += 360.0f;
    if (std::hypot(nx, ny) < minOrbitFraction || turned < 0 || !(step > 0 && step < angleIncrement)) {
        rt::log::info("No updating too distant...");
        return;
    }
    lastCorrectedAngle = angle;
    rt::UiImage* fill = filledImage.get();
    if (fill) fill->fillAmount = angleToPercent(angle);
    if (angleToPercent(angle) > kEndFill && !gameOver) {
        GameOver();
        if (fill) fill->fillAmount = 1;
        outOfZone = true;
    }
}

std::vector<rt::Vec3> DraggableEarthOrbit::dragPath(float turns, int count) const
{
    std::vector<rt::Vec3> path;
    const rt::Object* parent = object().parent();
    const rt::Vec3 here = object().position();
    const rt::Vec2 start = toLocal({here.x, here.y});
    const float startAngle = orbitAngle(start);
    count = std::max(count, 1);
    path.reserve(std::size_t(count) + 1);
    for (int i = 0; i <= count; ++i) {
        // Orbit degrees back to the ellipse: 0 at the left end, growing the game's way.
        const float angle = (startAngle + 360.0f * turns * float(i) / float(count)) * std::numbers::pi_v<float> / 180;
        const float side = clockWise ? 1.0f : -1.0f;
        const rt::Vec3 local{-amplitudeX * std::cos(angle), side * amplitudeY * std::sin(angle), 0};
        path.push_back(parent ? parent->transformPoint(local) : local);
    }
    return path;
}

void DraggableEarthOrbit::GameOver()
{
    gameOver = true;
    if (drawOrbitGame* game = gameOf(object()))
        game->gameOver();
    else
        rt::log::error("The orbit's Earth " + object().name() + " has gone round, but its parent has no drawOrbitGame");
}

void DraggableEarthOrbit::registerType()
{
    rt::TypeBuilder<DraggableEarthOrbit>("DraggableEarthOrbit")
        .field("filledImage", &DraggableEarthOrbit::filledImage)
        .field("amplitudeX", &DraggableEarthOrbit::amplitudeX)
        .field("amplitudeY", &DraggableEarthOrbit::amplitudeY)
        .field("angleIncrement", &DraggableEarthOrbit::angleIncrement)
        .field("clockWise", &DraggableEarthOrbit::clockWise)
        .field("minOrbitFraction", &DraggableEarthOrbit::minOrbitFraction)
        .method("GameOver", &DraggableEarthOrbit::GameOver);
}
