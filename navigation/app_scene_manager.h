// Swaps world scenes on top of the first scene: at start the intro or the
// home, after a camera transition the next world (behind a loading screen),
// and the current one again after a language change.
#pragma once

#include <string>

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/time/sequence.h"

class CameraZoom;
namespace rt {
struct Message;
class Scene;
}  // namespace rt

class AppSceneManager : public rt::Component {
public:
    bool loadIntro = false;

    void onStart() override;
    void LoadFirstScene();
    void OnTransitionIsDone(const rt::Message& message);
    void DefaultMessage(const rt::Message& message);
    void LanguageHasChanged(const rt::Message& message);
    void OnSceneUnLoaded(rt::Scene& scene);
    rt::Sequence LoadSceneAsyn(std::string name, std::string unloadName);
    rt::Sequence LoadSceneAsynLowMemory(std::string name, std::string unloadName);
    virtual void EnableAnimation(bool value);
    virtual void LoadingProgress(float progress);
    void HomeLoaded();
    void WorldLoaded() { HomeLoaded(); }

    static void registerType();

protected:
    // The first-frame set-up; variants run their own steps, then these.
    virtual void firstFrame();
    CameraZoom* cameraZoom();

private:
    // The current world's scene in place of the last one loaded.
    enum class Arrival { NextFrame, AtOnce };
    void loadCurrentWorld(Arrival arrival);
    // Low-memory devices never hold two world scenes at once.
    enum class LoadMode { AlongsideTheOld, AfterTheOldIsGone };
    rt::Sequence loadScene(std::string name, std::string unloadName, LoadMode mode);

    bool sceneUnloaded_ = false;
    rt::Ref<CameraZoom> cameraZoom_;
};
