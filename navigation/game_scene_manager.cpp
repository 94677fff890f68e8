/*
 * Switches the loading screen on and off around scene changes. EnableAnimation(true) hides the
 * background and puts a copy of the next world's animation into the container. The handlers for
 * the loaded home and the loaded world show the background again, and the world's handler also
 * destroys the copies.
 */
#include "navigation/game_scene_manager.h"

#include "audio/audio_manager.h"
#include "core/messages.h"
#include "core/world.h"
#include "navigation/camera_zoom.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/type_builder.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"
#include "runtime/ui/ui_image.h"

namespace {
void setTransparency(rt::Object* object, float alpha)
{
    if (!object) return;
    // Only the alpha changes; the image keeps its tint.
    if (auto* image = object->getComponent<rt::UiImage>()) image->color.a = alpha;
}
}  // namespace

void GameSceneManager::onEnable()
{
    // Without this guard a second enabling would add the listeners again, and each message would
    // be handled twice.
    if (listening_) return;  // registered once for the run
    listening_ = true;
    rt::Dispatcher& messages = rt::runtime().messages();
    messages.addListener(Messages::OnHomeLoaded, *this, [this](const rt::Message& m) { OnHomeLoaded(m); });
    messages.addListener(Messages::OnWorldLoaded, *this, [this](const rt::Message& m) { OnWorldLoaded(m); });
}

void GameSceneManager::firstFrame()
{
    if (rt::Object* loading = loadingContainer.get()) loading->setActive(false);
    setTransparency(backgroundUI.get(), 0);
    AppSceneManager::firstFrame();
}

void GameSceneManager::OnHomeLoaded(const rt::Message&)
{
    HomeLoaded();
    if (rt::Object* background = backgroundUI.get()) background->setActive(true);
}

void GameSceneManager::OnWorldLoaded(const rt::Message&)
{
    WorldLoaded();
    if (rt::Object* container = animationContainer.get())
        for (int i = 0; i < container->childCount(); ++i) rt::runtime().destroy(*container->child(i));
    if (rt::Object* background = backgroundUI.get()) background->setActive(true);
}

void GameSceneManager::EnableAnimation(bool value)
{
    AudioManager::StopEffects(true);
    if (value) {
        // Reads the next world from WorldsManager, so SetNextWorld has to be called before the
        // animation is enabled.
        InstantiateAnimation();
        // Passing false does not undo this; the background returns in OnHomeLoaded or
        // OnWorldLoaded.
        if (rt::Object* background = backgroundUI.get()) background->setActive(false);
    }
    if (rt::Object* loading = loadingContainer.get()) loading->setActive(value);
    // Puts the camera back to its rest position and normal size at once, for either value and
    // without a fade.
    if (CameraZoom* zoom = cameraZoom()) zoom->ResetCamera(false);
}

// Progress is accepted and ignored: the loading screen shows an animation, not a bar.
void GameSceneManager::LoadingProgress(float) {}

void GameSceneManager::InstantiateAnimation()
{
    // The scene name completes the template path: a scene "Farm" would look for
    // "Prefabs/Animations/Loading/Farm".
    World* next = WorldsManager::GetNextWorld();
    rt::Object* container = animationContainer.get();
    if (!next || !container) return;
    // A world without a loading animation simply has none.
    const rt::Object* animation =
        rt::runtime().resources().loadTemplate("Prefabs/Animations/Loading/" + next->scene, rt::IfMissing::Quiet);
    if (!animation) return;
    // The copy is activated explicitly, so the animation shows even if its template is stored
    // inactive.
    if (rt::Object* copy = rt::runtime().instantiate(*animation, container)) copy->setActive(true);
}

void GameSceneManager::registerType()
{
    rt::TypeBuilder<GameSceneManager>("GameSceneManager")
        .base<AppSceneManager>()
        .field("loadingContainer", &GameSceneManager::loadingContainer)
        .field("backgroundUI", &GameSceneManager::backgroundUI)
        .field("animationContainer", &GameSceneManager::animationContainer);
}
