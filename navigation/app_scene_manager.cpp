/*
 * Decides which world scene is loaded and when the old one goes. firstFrame picks the first world,
 * registers the listeners and loads at once; the end of the intro and a language change go through
 * LoadFirstScene. A finished camera transition reaches OnTransitionIsDone, which starts a sequence
 * that swaps the current world's scene for the next one. AppManager::transitionIsDone and
 * sceneUnloaded_ are the flags the sequences wait on. HomeLoaded then sets the camera for the new
 * scene.
 */
#include "navigation/app_scene_manager.h"

#include "audio/audio_manager.h"
#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/messages.h"
#include "core/send_message_object.h"
#include "core/utilities.h"
#include "core/world.h"
#include "navigation/camera_zoom.h"
#include "runtime/camera/camera.h"
#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

// Looked up on the main camera when first needed and again whenever the reference is empty.
// Callers must expect null when there is no main camera or it has no CameraZoom.
CameraZoom* AppSceneManager::cameraZoom()
{
    if (!cameraZoom_)
        if (rt::Camera* main = rt::Camera::main()) cameraZoom_ = main->object().getComponent<CameraZoom>();
    return cameraZoom_.get();
}

void AppSceneManager::onStart() { firstFrame(); }

void AppSceneManager::firstFrame()
{
    // Must come before loadCurrentWorld, which takes its scene from the current world.
    WorldsManager::SetCurrentWorld(WorldsManager::GetWorldByName(loadIntro ? "Intro" : "Home"));
    rt::Runtime& rt = rt::runtime();
    rt::Ref<AppSceneManager> self(this);
    // This callback holds a reference instead of a bare pointer and does nothing once the manager
    // is gone.
    rt.onSceneUnloaded([self](rt::Scene& scene) {
        if (AppSceneManager* m = self.get()) m->OnSceneUnLoaded(scene);
    });
    // These registrations last for the run: the first scene is never unloaded.
    rt.messages().addListener(Messages::TransitionIsDone, *this,
                              [this](const rt::Message& m) { OnTransitionIsDone(m); });
    rt.messages().addListener(Messages::LanguageHasBeenChanged, *this,
                              [this](const rt::Message& m) { LanguageHasChanged(m); });
    rt.messages().addListener(AppPreferences::defaultListener, *this,
                              [this](const rt::Message& m) { DefaultMessage(m); });
    // Nothing is on screen yet and nothing is on its way out: the first
    // world's scene comes at once, so the first frame already shows it.
    loadCurrentWorld(Arrival::AtOnce);
    cameraZoom();
}

void AppSceneManager::LoadFirstScene() { loadCurrentWorld(Arrival::NextFrame); }

void AppSceneManager::loadCurrentWorld(Arrival arrival)
{
    rt::Runtime& rt = rt::runtime();
    // Index 0 is the first scene, which has to stay. With two scenes loaded, index 1 goes; with
    // one, nothing does.
    if (rt.loadedSceneCount() > 1) rt.unloadScene(*rt.loadedScene(rt.loadedSceneCount() - 1));
    World* world = WorldsManager::GetCurrentWorld();
    if (world && !rt.sceneByName(world->scene)) {
        rt::log::info("Loading Scene");
        if (arrival == Arrival::AtOnce)
            rt.loadSceneAtOnce(world->scene);
        else
            rt.loadScene(world->scene);
    }
    AudioManager::EnterWorld();
}

void AppSceneManager::DefaultMessage(const rt::Message& message)
{
    const SendMessageObject* envelope = envelopeOf(message);
    // Other messages on the default listener are ignored; just the end of the intro leads to the
    // home world.
    if (!envelope || !envelope->IsMessage(Messages::AnimationIntroFinished)) return;
    WorldsManager::SetCurrentWorld(WorldsManager::GetWorldByType(WorldType::Home));
    LoadFirstScene();
}

void AppSceneManager::LanguageHasChanged(const rt::Message&)
{
    LoadFirstScene();
    rt::log::info("Language Changed by user! Reloading Scene!");
}

void AppSceneManager::OnTransitionIsDone(const rt::Message&)
{
    // Set before the sequence starts, as LoadSceneAsyn waits for it.
    AppManager::transitionIsDone = true;
    World* next = WorldsManager::GetNextWorld();
    if (!next) return;  // the end of a zoom out
    World* current = WorldsManager::GetCurrentWorld();
    // Copied now because SetNextWorldAsCurrent below changes which world is current.
    const std::string currentScene = current ? current->scene : std::string();
    rt::log::info("On transitionDone! Loading Scene " + next->scene);
    EnableAnimation(true);
    if (Corvane::Utilities::IsLowMemoryDevices(900)) {
        // Cleared before the unload is requested. Clearing it afterwards could wipe out the signal
        // from OnSceneUnLoaded and leave the sequence waiting for ever.
        sceneUnloaded_ = false;
        rt::runtime().unloadScene(currentScene);
        startSequence("LoadSceneAsynLowMemory", LoadSceneAsynLowMemory(next->scene, currentScene));
        rt::log::warning("Loading scene on LowMemory Device");
    } else {
        startSequence("LoadSceneAsyn", LoadSceneAsyn(next->scene, currentScene));
    }
    WorldsManager::SetNextWorldAsCurrent();
}

rt::Sequence AppSceneManager::LoadSceneAsyn(std::string name, std::string unloadName)
{
    return loadScene(std::move(name), std::move(unloadName), LoadMode::AlongsideTheOld);
}

// The old scene is already on its way out; the new one waits until it is gone.
rt::Sequence AppSceneManager::LoadSceneAsynLowMemory(std::string name, std::string unloadName)
{
    return loadScene(std::move(name), std::move(unloadName), LoadMode::AfterTheOldIsGone);
}

// The names are taken by value because the sequence runs on over later frames, after the caller's
// strings are gone.
rt::Sequence AppSceneManager::loadScene(std::string name, std::string unloadName, LoadMode mode)
{
    if (mode == LoadMode::AlongsideTheOld) {
        while (!AppManager::transitionIsDone) {
            rt::log::warning("transition is not done");
            co_await rt::nextFrame();
        }
    } else {
        while (!sceneUnloaded_) {
            rt::log::info("transition is not done");
            co_await rt::nextFrame();
        }
    }
    rt::Runtime& rt = rt::runtime();
    // In the other mode OnTransitionIsDone has already asked for the unload.
    if (mode == LoadMode::AlongsideTheOld) rt.unloadScene(unloadName);
    std::shared_ptr<rt::SceneLoad> load = rt.loadSceneInBackground(name);
    // Holds the new scene back until the loop below releases it.
    load->allowActivation = false;
    LoadingProgress(load->progress());
    rt::log::info("Loading Scene: " + name + " transitionIsDone");
    while (!load->isDone()) {
        LoadingProgress(load->progress());
        // Activation is granted when progress reads exactly 0.9f; the second test keeps this to
        // one pass.
        if (load->progress() == 0.9f && !load->allowActivation) {
            rt::log::info("allowing to start!!");
            load->allowActivation = true;
        }
        co_await rt::nextFrame();
    }
    // Looked up by name after the load is done, and skipped if no such scene is found.
    if (rt::Scene* scene = rt.sceneByName(name)) rt.setActiveScene(*scene);
    AudioManager::EnterWorld();
}

// Runs for every scene unloaded, whichever it is. The flag is set last, so a waiting low-memory
// load starts after the old scene's resources have been released.
void AppSceneManager::OnSceneUnLoaded(rt::Scene&)
{
    rt::runtime().releaseUnusedResources();
    rt::runtime().collectMemory();
    sceneUnloaded_ = true;
}

// Empty hooks for variants to override; progress arrives here before the load loop and on each of
// its passes.
void AppSceneManager::EnableAnimation(bool) {}
void AppSceneManager::LoadingProgress(float) {}

void AppSceneManager::HomeLoaded()
{
    World* world = WorldsManager::GetCurrentWorld();
    CameraZoom* zoom = cameraZoom();
    EnableAnimation(false);
    if (!zoom) return;
    // With no point to come out of, the scene fades in from the rest view
    // rather than staying behind the loading screen.
    const bool zoomOut = !world || world->zoomOutWhenLoaded;
    // Needs both a world that allows it, or no world at all, and a stored position. A world with
    // zoomOutWhenLoaded off gets ResetCamera even when a position is stored.
    if (zoomOut && AppManager::homeZoomPosition) {
        // The camera is placed first so that the zoom out starts from that point.
        zoom->SetCameraPosition(*AppManager::homeZoomPosition);
        zoom->ZoomOut();
    } else {
        zoom->ResetCamera(true);
    }
}

void AppSceneManager::registerType()
{
    // The quoted names are how the type, its field and its method are known outside this class, so
    // renaming a member need not change them.
    rt::TypeBuilder<AppSceneManager>("AppSceneManager")
        .field("loadIntro", &AppSceneManager::loadIntro)
        .method("LoadFirstScene", &AppSceneManager::LoadFirstScene);
}
