#include "games/seismograph/sismograph_game.h"

#include <algorithm>
#include <cmath>

#include "core/app_manager.h"
#include "games/seismograph/needle_pulse.h"
#include "runtime/animation/animator.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/rendering/line_renderer.h"
#include "runtime/runtime.h"

namespace {
// Trace points closer than this (world units along the paper) are one point:
// a slow paper adds no more points than a fast one.
constexpr float kPointSpacing = 0.04f;
}  // namespace

void SismographGame::onStart()
{
    // No star burst: nothing here is ever right or wrong.
    if (rt::LineRenderer* line = trail.get()) {
        line->sortingLayer = "GameItems";
        line->sortingOrder = 2;
    }
}

void SismographGame::onEnable()
{
    Games::onEnable();
    playing = true;
    if (!trail || !pulse) rt::log::error("The seismograph " + object().name() + " needs its trail and its needle");
}

void SismographGame::onUpdate()
{
    measureSwipe();
    if (scrollVelocity == 0) return;
    const float speed = std::clamp(scrollVelocity, minSwipeSpeedRange, maxSwipeSpeedRange);
    if (needlePulse* needle = pulse.get())
        needle->newPulseInput = maxSwipeSpeedRange > 0 ? speed / maxSwipeSpeedRange : 1;
}

void SismographGame::measureSwipe()
{
    const rt::Input& input = rt::runtime().input();
    // The instructions are still up: a swipe on them shakes nothing.
    if (input.touchCount() == 0 || AppManager::gameInPause) {
        scrollVelocity = 0;
        return;
    }
    if (input.touchCount() != 1) return;
    const rt::Touch& touch = input.touch(0);
    if (touch.phase == rt::TouchPhase::Began) {
        scrollVelocity = 0;
    } else if (touch.phase == rt::TouchPhase::Moved && touch.deltaTime > 0) {
        const float velocity = std::hypot(touch.deltaPosition.x, touch.deltaPosition.y) / touch.deltaTime;
        if (std::isfinite(velocity)) scrollVelocity = velocity;
    }
}

void SismographGame::onLateUpdate() { drawTrace(); }

void SismographGame::drawTrace()
{
    rt::LineRenderer* line = trail.get();
    needlePulse* needle = pulse.get();
    if (!line || !needle) return;
    const rt::Animator* paper = needle->bottomAnimation.get();
    const float paperSpeed = paper ? paper->speed() : 0;
    const float shift = paperSpeed * paperUnitsPerSecond * rt::runtime().clock().deltaTime;
    // The pen: the needle's tip in the trace's own space (the trace draws in
    // its object's space, so it moves with the game).
    const rt::Vec3 pen = line->useWorldSpace ? needle->object().position()
                                             : line->object().inverseTransformPoint(needle->object().position());
    std::vector<rt::Vec3>& points = line->points;
    for (rt::Vec3& p : points) p.x -= shift;
    std::erase_if(points, [&](const rt::Vec3& p) { return p.x < pen.x - paperLength; });
    if (points.size() >= 2 && points.back().x > pen.x - kPointSpacing) {
        points.back() = pen;
        return;
    }
    // Straight from the pen's place in the frame before: a swing from one
    // side to the other is a spike, which the line draws with round tips.
    points.push_back(pen);
}

void SismographGame::disable()
{
    rt::log::info("disabling Sismograf Override FadeOut!");
    onDisableTransitionComplete();
}

void SismographGame::registerType()
{
    rt::TypeBuilder<SismographGame>("SismographGame")
        .base<Games>()
        .field("trail", &SismographGame::trail)
        .field("pulse", &SismographGame::pulse)
        .field("minSwipeSpeedRange", &SismographGame::minSwipeSpeedRange)
        .field("maxSwipeSpeedRange", &SismographGame::maxSwipeSpeedRange)
        .field("paperUnitsPerSecond", &SismographGame::paperUnitsPerSecond)
        .field("paperLength", &SismographGame::paperLength)
        .method("disable", &SismographGame::disable);
}
