// The camera flights between the home and the worlds: into a point of the map
// while the orthographic size shrinks almost to nothing, with the overlay
// coming up at the end; the reverse out of the same point; and plain overlay
// fades. Every finished transition sends "TransitionIsDone".
#pragma once

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class UiImage;
class Object;
class Camera;
}  // namespace rt

class CameraZoom : public rt::Component {
public:
    bool zoomin = false;
    bool zooming = false;
    bool fading = false;
    float maxZoom = 0.01f;  // orthographic size fully zoomed in
    float minZoom = 7.68f;  // orthographic size of the normal view
    float lerpTime = 2;     // seconds of a zoom
    float fadeTime = 1;     // seconds of a plain fade
    float fadeTimePercent = 0.8f;
    float currentLerpTime = 0;
    float partialFadeTime = 0;
    rt::Vec3 targetPos;
    rt::Vec3 originalPos;
    rt::Vec3 startPos, endPos;
    float startSize = 0, endSize = 0;
    float startAlpha = 0, endAlpha = 0;
    rt::Ref<rt::UiImage> transitionImage;
    rt::Ref<rt::Object> loadingCanvas;

    void ZoomIn(rt::Vec3 pos);
    void ZoomIn(rt::Vec3 pos, float endZoom, bool activeLoadingCanvas);
    void ZoomOut();
    void ZoomOutOnPosition(rt::Vec3 pos);
    void SetCameraPosition(rt::Vec3 pos);
    void ResetCamera(bool fadeIn);
    void FadeIn();

    void onStart() override;
    void onUpdate() override;
    static void registerType();

private:
    rt::Camera* camera() const;
    // Puts each public time, fraction and size that is out of its range back to a neutral value, logged.
    void checkSettings();
    // `pos`, or the rest position (logged) when a coordinate is not a number.
    rt::Vec3 usablePoint(rt::Vec3 pos, const char* call) const;
    void setOverlay(float alpha);
    void showLoadingCanvas();
    void startZoomOut(rt::Vec3 from, rt::Vec3 to);
    void stopZooming();
    void stopFading();
};
