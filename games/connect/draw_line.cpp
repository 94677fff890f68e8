/*
 * Draws a two-point line and, once Completed is called, animates its width through one pulse. The
 * state flags start as finished, so onUpdate leaves the line alone until Completed clears `done`.
 * Each method gets the renderer through renderer() and copes with having none.
 */
#include "games/connect/draw_line.h"

#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/rendering/line_renderer.h"
#include "runtime/runtime.h"

rt::LineRenderer* DrawLine::renderer()
{
    if (!line) line = object().getComponent<rt::LineRenderer>();
    return line.get();
}

void DrawLine::onCreate()
{
    if (rt::LineRenderer* r = renderer()) {
        r->sortingLayer = "GameItems";
        r->sortingOrder = 0;
        r->useWorldSpace = true;
    }
    onlyOnce = true;
}

void DrawLine::drawLine(rt::Vec3 startPosition, rt::Vec3 endPosition)
{
    rt::LineRenderer* r = renderer();
    if (!r) return;
    r->points = {startPosition, endPosition};
}

// With the default fields the factor climbs from 1 to 1.2 in about 0.18 s, then falls to 0.6 in
// about 0.55 s, so the width goes from 0.37 to 0.444 and ends at 0.222.
void DrawLine::Completed()
{
    onlyOnce = true;
    increasing = true;
    done = false;
    scale = 1;
    if (rt::LineRenderer* r = renderer()) r->sortingOrder = -1;
}

void DrawLine::onUpdate()
{
    if (onlyOnce && done) return;
    rt::LineRenderer* r = renderer();
    const float dt = rt::runtime().clock().deltaTime;
    if (increasing) {
        scale += scaleIncrement * dt;
        if (scale >= maxScale) increasing = false;
    } else {
        scale -= scaleIncrement * dt;
        if (scale <= minScale) {
            if (r) r->sortingOrder = -1;
            if (onlyOnce) {
                done = true;
                animated = true;
            } else {
                increasing = true;
            }
        }
    }
    // Runs in the frame that sets `done` too, so the final width is applied before the early
    // return takes over.
    if (r) r->startWidth = r->endWidth = originalScale * scale;
}

void DrawLine::registerType()
{
    rt::TypeBuilder<DrawLine>("DrawLine")
        .field("line", &DrawLine::line)
        .field("maxScale", &DrawLine::maxScale)
        .field("minScale", &DrawLine::minScale)
        .field("scaleIncrement", &DrawLine::scaleIncrement)
        .field("originalScale", &DrawLine::originalScale);
}
