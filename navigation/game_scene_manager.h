// The app's scene manager: AppSceneManager with a loading screen that shows
// the next world's loading animation while its scene loads.
#pragma once

#include "navigation/app_scene_manager.h"
#include "runtime/objects/handle.h"

namespace rt {
class Object;
}

class GameSceneManager : public AppSceneManager {
public:
    rt::Ref<rt::Object> loadingContainer;
    rt::Ref<rt::Object> backgroundUI;  // has an image; hidden while loading
    rt::Ref<rt::Object> animationContainer;

    void onEnable() override;
    void EnableAnimation(bool value) override;
    void LoadingProgress(float progress) override;
    void OnHomeLoaded(const rt::Message& message);
    void OnWorldLoaded(const rt::Message& message);
    void InstantiateAnimation();

    static void registerType();

protected:
    void firstFrame() override;

private:
    bool listening_ = false;
};
