/*
 * Animates the object's position, the main camera's orthographic size and an overlay's opacity.
 * The calls that start a transition fill in start values, end values and flags; onUpdate then
 * advances the one clock, currentLerpTime, and writes the results frame by frame. Zooms and plain
 * fades share that clock and the pair of alphas, so starting one kind first switches the other
 * off. onStart has to run before the first transition, because it records the rest position from
 * which zooms in start and to which ZoomOut returns.
 */
#include "navigation/camera_zoom.h"

#include <algorithm>
#include <cmath>

#include "core/messages.h"
#include "core/world.h"
#include "runtime/camera/camera.h"
#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/ui/ui_image.h"

namespace {
// Outside 0 to 1 the result stays at the nearer end: t = 1.3 gives b. The overlay code relies on
// this when a frame steps past the end of its fade.
float clampedLerp(float a, float b, float t) { return rt::lerp(a, b, rt::clamp01(t)); }
rt::Vec3 clampedLerp(rt::Vec3 a, rt::Vec3 b, float t) { return rt::lerp(a, b, rt::clamp01(t)); }

void sendTransitionIsDone() { rt::runtime().messages().send({.name = Messages::TransitionIsDone}); }

bool finite(rt::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Code may set the public fields and pass computed points and sizes; what would
// never end (a NaN time) or spread NaN into the camera is logged and replaced
// before a transition starts, so every transition ends and sends its message.
void CameraZoom::checkSettings()
{
    // The field is taken by reference, so a replacement stays in place for later transitions too.
    auto check = [this](float& value, rt::fields::Range range, float neutral, const char* name) {
        if (range.holds(value)) return;
        rt::log::error("CameraZoom on \"" + object().name() + "\": " + name + " " + std::to_string(value) + " is not " +
                       range.text() + "; " + std::to_string(neutral) + " is used");
        value = neutral;
    };
    // A time of 0 ends the transition on the first frame with a positive delta, since onUpdate
    // asks for a clock strictly greater than the duration.
    check(lerpTime, rt::fields::kSeconds, 0, "lerpTime");
    check(fadeTime, rt::fields::kSeconds, 0, "fadeTime");
    check(fadeTimePercent, rt::fields::kUnit, 0.8f, "fadeTimePercent");
    check(maxZoom, rt::fields::kSize, 0.01f, "maxZoom");
    check(minZoom, rt::fields::kSize, 7.68f, "minZoom");
}

rt::Vec3 CameraZoom::usablePoint(rt::Vec3 pos, const char* call) const
{
    // One infinite or NaN coordinate discards the whole point, not just that coordinate.
    if (finite(pos)) return pos;
    rt::log::error("CameraZoom on \"" + object().name() + "\": " + call +
                   " is given a point that is not a number; the rest position is used");
    return originalPos;
}

rt::Camera* CameraZoom::camera() const { return rt::Camera::main(); }

void CameraZoom::setOverlay(float alpha)
{
    if (rt::UiImage* image = transitionImage.get()) image->setOpacity(alpha);
}

void CameraZoom::showLoadingCanvas()
{
    if (rt::Object* canvas = loadingCanvas.get()) canvas->setActive(true);
}

void CameraZoom::onStart()
{
    startPos = endPos = originalPos = object().position();
    if (rt::Camera* c = camera()) startSize = endSize = c->orthographicSize;
}

void CameraZoom::ZoomIn(rt::Vec3 pos) { ZoomIn(pos, maxZoom, true); }

void CameraZoom::ZoomIn(rt::Vec3 pos, float endZoom, bool activeLoadingCanvas)
{
    // This comes first because maxZoom may have to stand in for endZoom below and must be in range
    // by then.
    checkSettings();
    pos = usablePoint(pos, "ZoomIn");
    if (!rt::fields::kSize.holds(endZoom)) {
        rt::log::error("CameraZoom on \"" + object().name() + "\": ZoomIn is given the size " +
                       std::to_string(endZoom) + "; maxZoom is used");
        endZoom = maxZoom;
    }
    stopFading();
    currentLerpTime = 0;
    // The flight starts at the rest position and the normal size wherever the camera is now, so a
    // call in the middle of a flight jumps back there.
    startPos = originalPos;
    // The z of the given point is dropped for a fixed -10. targetPos keeps the same value, so
    // ZoomOut later leaves from exactly where this flight ends.
    endPos = {pos.x, pos.y, -10};
    startSize = minZoom;
    endSize = endZoom;
    startAlpha = 0;
    endAlpha = 1;
    // The moment at which the overlay begins to rise. With lerpTime 2 and fadeTimePercent 0.8 it
    // is 1.6 s, which leaves the last 0.4 s for the fade.
    partialFadeTime = lerpTime * fadeTimePercent;
    zoomin = true;
    zooming = true;
    targetPos = endPos;
    if (activeLoadingCanvas) showLoadingCanvas();
    if (rt::UiImage* image = transitionImage.get()) image->setEnabled(activeLoadingCanvas);
}

void CameraZoom::startZoomOut(rt::Vec3 from, rt::Vec3 to)
{
    checkSettings();
    from = usablePoint(from, "ZoomOut");
    to = usablePoint(to, "ZoomOut");
    stopFading();
    currentLerpTime = 0;
    startPos = from;
    endPos = to;
    // The way out begins at maxZoom, even if the zoom in ended at another endZoom.
    startSize = maxZoom;
    endSize = minZoom;
    startAlpha = 1;
    endAlpha = 0;
    // Here the fade comes first, so its length is the remaining fraction: 2 * (1 - 0.8) = 0.4 s
    // until the overlay is clear.
    partialFadeTime = lerpTime * (1 - fadeTimePercent);
    zooming = true;
    showLoadingCanvas();
}

void CameraZoom::ZoomOut() { startZoomOut(targetPos, originalPos); }

void CameraZoom::ZoomOutOnPosition(rt::Vec3 pos)
{
    rt::Camera* c = camera();
    const float size = c ? c->orthographicSize : minZoom;
    const float aspect = c ? c->aspect() : 16.0f / 9.0f;
    // Half the screen width less half the view's width is how far the centre may move sideways. At
    // size 7.68 and 16:9 half the view is about 13.65, so a width of 40 gives 6.35 and x = 9
    // becomes 6.35. The fabs calls keep the lower bound from exceeding the upper one, which
    // std::clamp requires.
    const float limit = WorldsManager::GetScreenWidth() * 0.5f - (2 * size * aspect) * 0.5f;
    startZoomOut(object().position(), {std::clamp(pos.x, -std::fabs(limit), std::fabs(limit)), pos.y, pos.z});
}

void CameraZoom::SetCameraPosition(rt::Vec3 pos)
{
    checkSettings();
    pos = usablePoint(pos, "SetCameraPosition");
    // Takes effect at once, without a transition or a message. Storing the point in targetPos
    // makes it the start of the next ZoomOut.
    object().setPosition(pos);
    if (rt::Camera* c = camera()) c->orthographicSize = maxZoom;
    targetPos = pos;
}

void CameraZoom::ResetCamera(bool fadeIn)
{
    checkSettings();
    object().setPosition(originalPos);
    if (rt::Camera* c = camera()) c->orthographicSize = minZoom;
    // The overlay goes from opaque to clear here, the reverse of FadeIn(), which covers the view.
    if (fadeIn) {
        stopZooming();
        fading = true;
        startAlpha = 1;
        endAlpha = 0;
        currentLerpTime = 0;
    }
}

void CameraZoom::FadeIn()
{
    checkSettings();
    stopZooming();
    currentLerpTime = 0;
    startAlpha = 0;
    endAlpha = 1;
    fading = true;
    showLoadingCanvas();
}

// One transition at a time, on one clock: a new one replaces the one running,
// which then never reports its end, so each "TransitionIsDone" ends one
// transition.
void CameraZoom::stopZooming() { zooming = zoomin = false; }
void CameraZoom::stopFading() { fading = false; }

void CameraZoom::onUpdate()
{
    const float dt = rt::runtime().clock().deltaTime;
    if (zooming) {
        currentLerpTime += dt;
        if (currentLerpTime > lerpTime) {
            currentLerpTime = lerpTime;
            // The flags are cleared before the message is sent, so a zoom started by a handler is
            // not switched off again here.
            zoomin = false;
            zooming = false;
            sendTransitionIsDone();
            setOverlay(endAlpha);
        }
        // With lerpTime 2 and partialFadeTime 1.6, a clock of 1.8 gives 0.2 / 0.4, half opacity.
        // When fadeTimePercent is 1 both times are equal, the clock never exceeds partialFadeTime,
        // and the division by zero is not reached.
        if (zoomin && currentLerpTime > partialFadeTime)
            setOverlay(
                clampedLerp(startAlpha, endAlpha, (currentLerpTime - partialFadeTime) / (lerpTime - partialFadeTime)));
        // Out, the frame that passes the moment writes too, so the overlay is
        // fully clear from there on instead of a frame's step short of it.
        else if (!zoomin && currentLerpTime - dt < partialFadeTime)
            setOverlay(clampedLerp(startAlpha, endAlpha, partialFadeTime > 0 ? currentLerpTime / partialFadeTime : 1));
        // The frame on which the zoom ends leaves the camera where the
        // message's handlers put it.
        if (zooming) {
            const float u = currentLerpTime / lerpTime;
            // A fifth-degree ease with zero speed and acceleration at both ends: u = 0.25 gives
            // about 0.10 and u = 0.5 gives 0.5.
            const float s = u * u * u * (u * (6 * u - 15) + 10);
            object().setPosition(clampedLerp(startPos, endPos, s));
            if (rt::Camera* c = camera()) c->orthographicSize = clampedLerp(startSize, endSize, s);
        }
    }
    if (fading) {
        currentLerpTime += dt;
        if (currentLerpTime > fadeTime) {
            currentLerpTime = fadeTime;
            fading = false;
            // Written before the message, so handlers find the overlay at its final value.
            setOverlay(endAlpha);
            rt::log::info("Sending On transition is Done from fading!!!");
            sendTransitionIsDone();
        }
        // A fade of no time is over on its first frame (0 / 0 would make the overlay NaN).
        setOverlay(clampedLerp(startAlpha, endAlpha, fadeTime > 0 ? currentLerpTime / fadeTime : 1));
    }
}

void CameraZoom::registerType()
{
    // The ranges repeat those in checkSettings, which covers values set from code; change both
    // together.
    rt::TypeBuilder<CameraZoom>("CameraZoom")
        .field("maxZoom", &CameraZoom::maxZoom, rt::fields::kSize)
        .field("minZoom", &CameraZoom::minZoom, rt::fields::kSize)
        .field("lerpTime", &CameraZoom::lerpTime, rt::fields::kSeconds)
        .field("fadeTime", &CameraZoom::fadeTime, rt::fields::kSeconds)
        .field("fadeTimePercent", &CameraZoom::fadeTimePercent, rt::fields::kUnit)
        .field("transitionImage", &CameraZoom::transitionImage)
        .field("loadingCanvas", &CameraZoom::loadingCanvas);
}
