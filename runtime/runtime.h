// The runtime: owns the loaded scenes, the frame clock and the services, and
// runs one frame at a time. Tests and the headless backend call step() with a
// fixed frame time; the window backend with the real time between frames.
//
// One frame, in this order (Runtime::step):
//   1. scenes     loads asked for on an earlier frame become present; background
//                 loads advance
//   2. input      injected or polled input for this frame is applied, then
//                 systems added at Phase::Input (interface pointer events)
//   3. starts     onStart of every component that has not started yet
//   4. update     onUpdate
//   5. physics    zero or more fixed steps: onFixedUpdate, then trigger contacts
//   6. animation  systems added at Phase::Animation (state machines)
//   7. late       onLateUpdate
//   8. timers     delayed by-name calls, timed sequences, delayed messages
//   9. tweens     tween steps
//  10. render     systems added at Phase::Render, then onPostRender on cameras
//  11. end        destruction, scene unloads and their notifications
// Components are visited in the order they became enabled. Changes to the
// object tree made during a phase are safe: new components wait for the next
// starts phase, destroyed ones go at the end of the frame.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "runtime/device/device_info.h"
#include "runtime/objects/detail/handle_tables.h"
#include "runtime/objects/object.h"
#include "runtime/objects/scene.h"
#include "runtime/service_slot.h"
#include "runtime/time/frame_clock.h"

namespace rt {

class Audio;
class Dispatcher;
class Tweens;
class Input;
class Physics2D;
class Resources;
class Scheduler;
class SettingsStore;
class Analytics;
class RemoteSettings;

enum class Phase { Input, Animation, Render };

struct RuntimeSettings {
    float frameTime = 1.0f / 60.0f;       // headless frame step, seconds
    float fixedFrameTime = 1.0f / 50.0f;  // physics step, seconds
    int screenWidth = 1920;               // pixels
    int screenHeight = 1080;
    std::string resourcesRoot = "resources";
    // Stored settings, analytics and logs; empty: "orbilo-data" in the system's temporary folder.
    std::string dataFolder{};
    DeviceInfo device{};  // what rt::device() answers
};

// A background scene load (Runtime::loadSceneInBackground).
class SceneLoad {
public:
    float progress() const { return progress_; }  // stops at exactly 0.9 while activation is held
    bool isDone() const { return done_; }
    bool allowActivation = true;
    Scene* scene() const { return scene_.get(); }

private:
    friend class Runtime;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    double allowedAt_ = -1;  // the clock when activation was first allowed with the scene built
    Ref<Scene> scene_;
    std::unique_ptr<Scene> pending_;  // built but not yet live
};

class Runtime {
public:
    explicit Runtime(RuntimeSettings settings = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime the current thread works with: the last one constructed or
    // stepped. Handles resolve in its table.
    static Runtime& current();
    static bool exists();

    const RuntimeSettings& settings() const { return settings_; }
    const FrameClock& clock() const { return clock_; }
    void setFrameTime(float seconds) { settings_.frameTime = seconds; }
    void setScreenSize(int width, int height);
    int screenWidth() const { return settings_.screenWidth; }
    int screenHeight() const { return settings_.screenHeight; }

    // Runs one frame of the fixed frame time, or of `dt` seconds.
    void step();
    void step(float dt);
    // Runs frames until `seconds` have passed on the frame clock.
    void run(double seconds);
    // Asks the host to end the run after the current frame (the app quitting).
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Services
    Dispatcher& messages() { return *dispatcher_; }
    Tweens& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    Physics2D& physics() { return *physics_; }
    Resources& resources() { return *resources_; }
    Scheduler& scheduler() { return *scheduler_; }
    // Device-side services in the data folder, opened on first use.
    SettingsStore& storedSettings();
    Analytics& analytics();
    RemoteSettings& remoteSettings();
    const std::string& dataFolder() const { return settings_.dataFolder; }
    Audio& audio() { return *audio_; }
    // Runs `system` at that phase of every step until removeSystem with the id
    // returned (never 0). Removed during a step, it does not run again, not even
    // later in a phase under way.
    using SystemId = std::uint64_t;
    SystemId addSystem(Phase phase, std::function<void(float dt)> system);
    void removeSystem(SystemId id);
    // Typed services, at most one of each type, found in constant time. They are
    // destroyed in reverse order of adding, after the scenes are torn down, so
    // every component's onDisable and onDestroy still finds them.
    // The service of type T, added on first use: made from this runtime when T
    // can be (T(Runtime&)), else by default.
    template <class T>
    T& service();
    // None when no T is added.
    template <class T>
    T* findService() const;
    // Adds a T made from `args`; when there already is one, it stays (with an error).
    template <class T, class... Args>
    T& addService(Args&&... args);
    // Destroys the T now; false when there was none.
    template <class T>
    bool removeService();
    // Objects whose components get onPostRender; cameras add themselves while enabled.
    void addCameraObject(Object& object);
    void removeCameraObject(Object& object);

    // Objects
    // A new root object of the active scene.
    Object& createObject(std::string name);
    // A deep copy of `original` (a template or a live object) with its components
    // and field values; references inside the copy point into the copy. An active
    // copy runs onCreate and onEnable before this returns.
    // None, with an error naming the template, when `parent` is inside an
    // instance of the same template (or a live `original` would go inside
    // itself): a template that places itself as it starts would otherwise
    // grow one level deeper every frame.
    Object* instantiate(const Object& original, Object* parent = nullptr, KeepWorld keep = KeepWorld::No);
    // Destroyed at the end of the frame (or of the frame on which the delay ends).
    void destroy(Object& object, float delaySeconds = 0);
    void destroy(Component& component, float delaySeconds = 0);

    // Lookups over all loaded scenes, in load order, depth first, active objects only.
    template <class T>
    T* findFirstActive() const;
    template <class T>
    std::vector<T*> findAllActive() const;
    Object* findObject(std::string_view nameOrPath) const;
    std::vector<Object*> findObjectsWithTag(std::string_view tag) const;

    // Scenes
    // Builds a scene by name; tests register builders, the app loads scene files.
    using SceneBuilder = std::function<bool(Scene&)>;
    void registerScene(std::string name, SceneBuilder builder);
    // Where scenes without a registered builder come from (the scene files).
    void setSceneSource(std::function<bool(std::string_view)> exists, SceneBuilder build);
    bool sceneExists(std::string_view name) const;
    // Names the first scene and builds its objects, which come alive at once.
    bool loadFirstScene(std::string name);

    Scene& firstScene() { return *scenes_.front(); }
    int loadedSceneCount() const;
    Scene* loadedScene(int index) const;              // in load order
    Scene* sceneByName(std::string_view name) const;  // loaded, not being unloaded
    Scene& activeScene() const { return *activeScene_; }
    void setActiveScene(Scene& scene);
    // Present from the next frame.
    void loadScene(std::string name);
    // Present before this returns, as an instantiation is: its objects are
    // created and enabled now and start in the current starts phase when this
    // is called from one (else in the next). For what a run shows first, so
    // that the first frame has it. None, with an error, when it cannot be built.
    Scene* loadSceneAtOnce(std::string name);
    // Reports progress over the next frames; see SceneLoad.
    std::shared_ptr<SceneLoad> loadSceneInBackground(std::string name);
    void unloadScene(std::string_view name);
    void unloadScene(Scene& scene);
    // Called after each unload, with the unloaded scene (valid during the call).
    void onSceneUnloaded(std::function<void(Scene&)> listener);

    // Memory housekeeping requests, counted so tests can see them. Collecting
    // gives the heap's free pages back to the system.
    void releaseUnusedResources();
    void collectMemory();
    // Both, at the end of this frame once its destructions are done: what a
    // destroyed object held is then no longer held, and can really go.
    void releaseUnusedResourcesAtEndOfFrame() { releaseAtEndOfFrame_ = true; }
    int releaseRequests() const { return releaseRequests_; }
    int collectRequests() const { return collectRequests_; }

private:
    friend class Object;
    friend class Component;
    friend class Scene;

    void makeCurrent();

    // Lifecycle
    void activationChanged(Object& object);
    void activateTree(Object& object);
    void deactivateTree(Object& object);
    void componentAttached(Component& component);
    void enableChanged(Component& component);
    void goLive(Component& component);
    void goDead(Component& component);
    void makeLive(Scene& scene);
    std::unique_ptr<Object> cloneTree(const Object& original, Object* parent, Scene* scene,
                                      std::vector<std::pair<const Entity*, Entity*>>& copies);
    // What a copy of `original` under `parent` would be inside ("itself", "an instance of itself"), or null.
    const char* selfPlacement(const Object& original, const Object* parent) const;
    std::string describeForCopy(const Object& original) const;

    void runStarts();
    // Calls `call` on each started component of that step's list.
    template <class Step>
    void visitStep(std::size_t step, Step&& call);
    void endOfFrame();
    void teardown(Object& object);
    void teardown(Component& component);
    void advanceBackgroundLoads();
    bool buildScene(Scene& scene);

    template <class T>
    static void collectActive(const Object& object, std::vector<T*>& out, bool firstOnly);

    void serviceAddedTwice(const std::type_info& type) const;
    void placeService(std::size_t index, void* service, std::unique_ptr<detail::ServiceHolder> holder);
    bool dropService(std::size_t index);
    void dropAllServices();

    // First, so it goes last: entities owned by the services still leave it.
    handles::OwnedTable handleTable_;
    RuntimeSettings settings_;
    FrameClock clock_;
    double fixedAccumulator_ = 0;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SettingsStore> storedSettings_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<RemoteSettings> remoteSettings_;
    std::unique_ptr<Audio> audio_;
    struct System {
        SystemId id;
        std::function<void(float)> run;  // empty once removed, until the end of the frame
    };
    std::vector<System>& systemsAt(Phase phase);
    void runSystems(std::vector<System>& systems, float dt);
    std::vector<System> inputSystems_;
    std::vector<System> animationSystems_;
    std::vector<System> renderSystems_;
    SystemId lastSystemId_ = 0;
    bool systemsRemoved_ = false;
    std::vector<Ref<Object>> cameraObjects_;

    // Enabled components on active objects, a list per per-frame step
    // (onUpdate, onFixedUpdate, onLateUpdate) holding only the types that
    // override it, each in the order they became enabled; holes are null.
    std::array<std::vector<Component*>, 3> stepLists_;
    bool stepListsHaveHoles_ = false;
    std::vector<Ref<Component>> pendingStarts_;
    struct PendingDestroy {
        Ref<Object> object;
        Ref<Component> component;
        double dueAt = 0;
    };
    std::vector<PendingDestroy> destroyQueue_;

    std::vector<std::unique_ptr<Scene>> scenes_;  // load order; the first stays
    Scene* activeScene_ = nullptr;
    std::vector<std::string> pendingLoads_;
    std::vector<std::shared_ptr<SceneLoad>> backgroundLoads_;
    std::vector<std::pair<std::string, SceneBuilder>> sceneBuilders_;
    std::function<bool(std::string_view)> sourceExists_;
    SceneBuilder sourceBuild_;
    std::vector<std::function<void(Scene&)>> unloadListeners_;
    bool quitRequested_ = false;
    int releaseRequests_ = 0;
    bool releaseAtEndOfFrame_ = false;
    int collectRequests_ = 0;
    std::vector<void*> serviceSlots_;  // by service index; null when not added
    std::vector<std::pair<std::size_t, std::unique_ptr<detail::ServiceHolder>>> servicesInOrder_;  // of adding
};

// Shorthand for Runtime::current().
inline Runtime& runtime() { return Runtime::current(); }

template <class T>
T* Runtime::findService() const
{
    const std::size_t index = detail::serviceIndex<T>();
    return index < serviceSlots_.size() ? static_cast<T*>(serviceSlots_[index]) : nullptr;
}

template <class T, class... Args>
T& Runtime::addService(Args&&... args)
{
    if (T* existing = findService<T>()) {
        serviceAddedTwice(typeid(T));
        return *existing;
    }
    auto holder = std::make_unique<detail::ServiceOf<T>>(std::forward<Args>(args)...);
    T& added = holder->value;
    placeService(detail::serviceIndex<T>(), &added, std::move(holder));
    return added;
}

template <class T>
T& Runtime::service()
{
    if (T* found = findService<T>()) return *found;
    if constexpr (std::is_constructible_v<T, Runtime&>)
        return addService<T>(*this);
    else
        return addService<T>();
}

template <class T>
bool Runtime::removeService()
{
    return dropService(detail::serviceIndex<T>());
}

template <class T>
void Runtime::collectActive(const Object& object, std::vector<T*>& out, bool firstOnly)
{
    if (!object.activeInHierarchy()) return;
    for (int i = 0; i < object.componentCount(); ++i) {
        if (auto* t = dynamic_cast<T*>(&object.component(i))) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (int i = 0; i < object.childCount(); ++i) {
        collectActive(*object.child(i), out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Runtime::findFirstActive() const
{
    std::vector<T*> out;
    for (const auto& scene : scenes_) {
        if (!scene->isLoaded()) continue;
        for (const auto& root : scene->roots_) {
            collectActive(*root, out, true);
            if (!out.empty()) return out.front();
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Runtime::findAllActive() const
{
    std::vector<T*> out;
    for (const auto& scene : scenes_)
        if (scene->isLoaded())
            for (const auto& root : scene->roots_) collectActive(*root, out, false);
    return out;
}

}  // namespace rt
