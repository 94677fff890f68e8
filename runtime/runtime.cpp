/*
 * Owns the clock, the subsystems, the services and the scenes, and drives them one frame at a time
 * through step(). Changes to objects pass through activationChanged(), enableChanged() and
 * componentAttached(), which decide when a component is created, goes live or goes dead; goLive()
 * and goDead() keep the step lists that each frame walks. Requests to destroy objects, unload
 * scenes or remove systems only mark or queue the work, and endOfFrame() carries it out when no
 * phase is walking those lists. Scene loads wait for the start of a later step().
 */
#include "runtime/runtime.h"

#include <cxxabi.h>
#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "runtime/audio/audio.h"
#include "runtime/backends/process_memory.h"
#include "runtime/input/input.h"
#include "runtime/log/debug_check.h"
#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/object_path.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/physics2d/physics2d.h"
#include "runtime/rendering/picture.h"
#include "runtime/resources/resources.h"
#include "runtime/services/analytics.h"
#include "runtime/services/remote_settings.h"
#include "runtime/time/scheduler.h"
#include "runtime/tweens/tweens.h"

namespace rt {

namespace {
Runtime* gCurrent = nullptr;
// Caps the physics work of one frame, so that a slow frame cannot make the next one slower still.
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr int kMaxCascade = 64;  // rounds of starts or destructions caused by other ones
}  // namespace

Runtime::Runtime(RuntimeSettings settings) : handleTable_(handles::openTable()), settings_(std::move(settings))
{
    makeCurrent();
    log::forgetLoggedErrors();
    // Without a configured folder, stored data goes to the system's temporary directory. This is
    // settled before any store that takes the folder is made.
    if (settings_.dataFolder.empty())
        settings_.dataFolder = (std::filesystem::temp_directory_path() / "orbilo-data").string();
    clock_.fixedDeltaTime = settings_.fixedFrameTime;
    addService<DeviceInfo>(settings_.device);
    scheduler_ = std::make_unique<Scheduler>(clock_);
    dispatcher_ = std::make_unique<Dispatcher>(clock_);
    tweens_ = std::make_unique<Tweens>(clock_);
    input_ = std::make_unique<Input>(clock_);
    physics_ = std::make_unique<Physics2D>();
    resources_ = std::make_unique<Resources>(settings_.resourcesRoot);
    audio_ = std::make_unique<Audio>(*this);
    auto first = std::make_unique<Scene>("main");
    // Set directly and not through makeLive(), since the new scene has no objects to activate.
    first->live_ = true;
    activeScene_ = first.get();
    scenes_.push_back(std::move(first));
}

Runtime::~Runtime()
{
    // Its components' onDisable and onDestroy work with this runtime, even when a later one is current.
    makeCurrent();
    // Objects go first, while the services they may call in onDisable and
    // onDestroy still exist. Every created component is in some scene (a scene
    // object cannot move into a template), so tearing the scenes down reaches all.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
        while (!(*it)->roots_.empty()) teardown(*(*it)->roots_.back());
    scenes_.clear();
    // Services go after the scenes, the last added first, so a service can still use the ones
    // added before it while it is destroyed.
    dropAllServices();
    // A callback during teardown may have made another runtime current; that one keeps its place.
    if (gCurrent == this) gCurrent = nullptr;
}

// ---------------------------------------------------------------- services

std::size_t detail::nextServiceIndex()
{
    // The count is shared by the whole process, so one runtime's slot list can have gaps for
    // services it does not hold; those slots are null.
    static std::size_t next = 0;
    return next++;
}

void Runtime::serviceAddedTwice(const std::type_info& type) const
{
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter. If it fails, the raw
    // type name is logged.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    log::error(std::string("Runtime::addService: a ") + (status == 0 ? name.get() : type.name()) +
               " is already added; the first one stays");
}

// The slot gives lookup by index and does not own the service; servicesInOrder_ owns the holder
// and remembers the order of adding. Index 5 with three slots grows the list to six, the new ones
// null until filled.
void Runtime::placeService(std::size_t index, void* service, std::unique_ptr<detail::ServiceHolder> holder)
{
    if (index >= serviceSlots_.size()) serviceSlots_.resize(index + 1, nullptr);
    serviceSlots_[index] = service;
    servicesInOrder_.emplace_back(index, std::move(holder));
}

bool Runtime::dropService(std::size_t index)
{
    auto it = std::find_if(servicesInOrder_.begin(), servicesInOrder_.end(),
                           [index](const auto& entry) { return entry.first == index; });
    if (it == servicesInOrder_.end()) return false;
    // Out of the slot first: while it is being destroyed, it is no longer found.
    std::unique_ptr<detail::ServiceHolder> holder = std::move(it->second);
    // The entry leaves the list before the holder is destroyed, so a destructor that itself adds
    // or drops a service does not meet a half-finished erase.
    servicesInOrder_.erase(it);
    serviceSlots_[index] = nullptr;
    holder.reset();
    return true;
}

void Runtime::dropAllServices()
{
    while (!servicesInOrder_.empty()) dropService(servicesInOrder_.back().first);
}

// This store, the analytics and the remote settings are made at first use, so a runtime that never
// asks for them does not create them.
SettingsStore& Runtime::storedSettings()
{
    if (!storedSettings_) storedSettings_ = std::make_unique<SettingsStore>(settings_.dataFolder);
    return *storedSettings_;
}

Analytics& Runtime::analytics()
{
    if (!analytics_) analytics_ = std::make_unique<Analytics>(settings_.dataFolder);
    return *analytics_;
}

RemoteSettings& Runtime::remoteSettings()
{
    if (!remoteSettings_) {
        remoteSettings_ = std::make_unique<RemoteSettings>(settings_.dataFolder);
        // Loaded once, right after creation, so every caller gets settings that have been through
        // load().
        remoteSettings_->load();
    }
    return *remoteSettings_;
}

Runtime& Runtime::current()
{
    assert(gCurrent && "no runtime exists");
    return *gCurrent;
}

bool Runtime::exists() { return gCurrent != nullptr; }

// The runtime and its handle table switch together; otherwise current() and handle lookups could
// refer to different runtimes.
void Runtime::makeCurrent()
{
    gCurrent = this;
    handles::makeCurrent(handleTable_.get());
}

void Runtime::setScreenSize(int width, int height)
{
    settings_.screenWidth = width;
    settings_.screenHeight = height;
}

std::vector<Runtime::System>& Runtime::systemsAt(Phase phase)
{
    switch (phase) {
    case Phase::Input: return inputSystems_;
    case Phase::Animation: return animationSystems_;
    case Phase::Render: break;
    }
    return renderSystems_;
}

// Ids come from one counter for all three phases, so removeSystem() needs no phase to find its
// entry.
Runtime::SystemId Runtime::addSystem(Phase phase, std::function<void(float)> system)
{
    systemsAt(phase).push_back({++lastSystemId_, std::move(system)});
    return lastSystemId_;
}

void Runtime::removeSystem(SystemId id)
{
    for (std::vector<System>* systems : {&inputSystems_, &animationSystems_, &renderSystems_})
        for (System& s : *systems)
            if (s.id == id && s.run) {
                // Only the function is cleared. The entry stays until endOfFrame() erases it, so
                // the positions runSystems() is walking do not shift in the middle of a phase.
                s.run = nullptr;
                systemsRemoved_ = true;
            }
}

void Runtime::runSystems(std::vector<System>& systems, float dt)
{
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (systems[i].run) systems[i].run(dt);
}

void Runtime::addCameraObject(Object& object) { cameraObjects_.emplace_back(object); }

void Runtime::removeCameraObject(Object& object)
{
    // Also sweeps out entries whose object no longer exists.
    std::erase_if(cameraObjects_, [&](const Ref<Object>& r) { return !r || r.get() == &object; });
}

// ---------------------------------------------------------------- frame

void Runtime::step() { step(settings_.frameTime); }

// Runs whole frames of settings_.frameTime, so the clock can end slightly past the requested time.
void Runtime::run(double seconds)
{
    const double end = clock_.time + seconds;
    while (!clock_.reached(end)) step();
}

void Runtime::step(float dt)
{
    // With several runtimes stepped in turn, each must be current while its own components and
    // systems run.
    makeCurrent();
    clock_.frame += 1;
    clock_.deltaTime = dt;
    clock_.time += dt;

    // 1. scenes
    std::vector<std::string> loads = std::move(pendingLoads_);
    // The batch is taken out first, so a load requested while these scenes are built waits for the
    // next frame.
    pendingLoads_.clear();
    for (std::string& name : loads) loadSceneAtOnce(std::move(name));
    advanceBackgroundLoads();

    // 2. input
    input_->beginFrame();
    runSystems(inputSystems_, dt);

    // 3. starts
    runStarts();

    // 4. update. Components enabled during this phase start next frame.
    visitStep(0, [](Component& c) { c.onUpdate(); });

    // 5. physics
    fixedAccumulator_ += dt;
    // Read once, so a component that changes the fixed step affects the next frame and not the
    // loop already running.
    const float fixedDt = clock_.fixedDeltaTime;
    // The accumulator carries unused time over: a frame of 0.05 with a fixed step of 0.02 runs two
    // steps and keeps 0.01. The tolerance lets a step run when rounding left the sum just short of
    // it, which can leave the accumulator slightly below zero.
    for (int steps = 0; fixedAccumulator_ >= fixedDt - FrameClock::kTolerance && steps < kMaxFixedStepsPerFrame;
         ++steps) {
        fixedAccumulator_ -= fixedDt;
        // Components act before the physics step of the same length, so what they change counts in
        // that step.
        visitStep(1, [](Component& c) { c.onFixedUpdate(); });
        physics_->step(fixedDt);
    }
    // A one-second stall at a fixed step of 0.02 runs 8 steps, 0.16 seconds, and the remaining
    // 0.84 are discarded. A remainder of up to one step is kept.
    if (fixedAccumulator_ > fixedDt) fixedAccumulator_ = 0;  // a long stall does not snowball

    // 6. animation
    runSystems(animationSystems_, dt);

    // 7. late
    visitStep(2, [](Component& c) { c.onLateUpdate(); });

    // 8. timers
    scheduler_->update();
    dispatcher_->deliverDue();

    // 9. tweens
    tweens_->update(dt);

    // 10. render
    runSystems(renderSystems_, dt);
    // Runs after all render systems. Each object is reached through its Ref, so destroyed ones
    // read as null and are skipped, as are inactive ones.
    for (std::size_t k = 0; k < cameraObjects_.size(); ++k) {
        Object* camera = cameraObjects_[k].get();
        if (!camera || !camera->activeInHierarchy()) continue;
        for (int i = 0; i < camera->componentCount(); ++i)
            if (Component& c = camera->component(i); c.live_) c.onPostRender();
    }

    // 11. end
    endOfFrame();
}

namespace {
// Only a hint to the processor: it changes speed and never results, and does nothing on other
// compilers.
void prefetch(const void* p)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}
}  // namespace

// While a list is walked it is only appended to or has entries set to null, so indexes stay valid.
// A component disabled earlier in the step is a null entry; one that is disabled and enabled again
// gets a new slot past n and waits for the next frame.
template <class Step>
void Runtime::visitStep(std::size_t step, Step&& call)
{
    // Components enabled during the step are visited from the next frame on.
    const std::vector<Component*>& list = stepLists_[step];
    constexpr std::size_t kAhead = 16;  // components live all over the heap: ask for the next ones early
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        if (i + kAhead < n && list[i + kAhead]) prefetch(list[i + kAhead]);
        if (Component* c = list[i]; c && c->started_) call(*c);
    }
}

// Each round takes the whole pending list, so components that go live during an onStart form the
// next round and still start this frame. Refs are used because a queued component may be gone by
// the time its turn comes.
void Runtime::runStarts()
{
    for (int round = 0; !pendingStarts_.empty() && round < kMaxCascade; ++round) {
        std::vector<Ref<Component>> batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared even when the start is skipped below: a component disabled before its start
            // must be able to queue again in goLive().
            c->pendingStart_ = false;
            if (c->started_ || !c->live_) continue;
            // Set before the call, so an onStart that disables and enables its own component does
            // not queue a second start.
            c->started_ = true;
            c->onStart();
        }
    }
    if (!pendingStarts_.empty())
        log::warning("Starts that enable further components stopped after " + std::to_string(kMaxCascade) +
                     " rounds; the rest start next frame");
}

void Runtime::endOfFrame()
{
    int round = 0;
    for (; round < kMaxCascade; ++round) {
        std::vector<PendingDestroy> due;
        // Due entries are moved out before any teardown, because onDisable and onDestroy may call
        // destroy() and grow the queue. Requests made that way with no delay are due at once and
        // go in the next round. Entries whose target no longer exists are dropped here.
        std::erase_if(destroyQueue_, [&](PendingDestroy& d) {
            if (!d.object && !d.component) return true;
            if (!clock_.reached(d.dueAt)) return false;
            due.push_back(d);
            return true;
        });
        if (due.empty()) break;
        for (PendingDestroy& d : due) {
            // The Ref is read again at this point, since an earlier teardown in the same batch may
            // have taken this target with it, for example a child of a destroyed parent.
            if (Object* o = d.object.get()) teardown(*o);
            if (Component* c = d.component.get()) teardown(*c);
        }
    }
    // The count reaches the limit only when every round found something to destroy; the warning
    // needs something still due after that.
    if (round == kMaxCascade && std::any_of(destroyQueue_.begin(), destroyQueue_.end(), [&](const PendingDestroy& d) {
            return (d.object || d.component) && clock_.reached(d.dueAt);
        }))
        log::warning("Destructions that destroy further objects stopped after " + std::to_string(kMaxCascade) +
                     " rounds; the rest go at the end of the next frame");
    if (releaseAtEndOfFrame_) {
        // Cleared first, so a request made during the release holds for the next frame.
        releaseAtEndOfFrame_ = false;
        releaseUnusedResources();
        collectMemory();
    }

    for (std::size_t i = 0; i < scenes_.size();) {
        if (!scenes_[i]->unloading_) {
            ++i;
            continue;
        }
        Scene& scene = *scenes_[i];
        while (!scene.roots_.empty()) teardown(*scene.roots_.back());
        // The first scene is a valid fallback because unloadScene() refuses to unload it.
        if (activeScene_ == &scene) activeScene_ = scenes_.front().get();
        // The scene leaves the list before the listeners run, so lookups no longer find it, but it
        // stays alive until they have all seen it. The index is not advanced, because the next
        // scene has moved into this position.
        std::unique_ptr<Scene> gone = std::move(scenes_[i]);
        scenes_.erase(scenes_.begin() + std::ptrdiff_t(i));
        auto listeners = unloadListeners_;  // a listener may add another
        for (auto& listener : listeners) listener(*gone);
    }

    if (systemsRemoved_) {
        for (std::vector<System>* systems : {&inputSystems_, &animationSystems_, &renderSystems_})
            std::erase_if(*systems, [](const System& s) { return !s.run; });
        systemsRemoved_ = false;
    }

    if (stepListsHaveHoles_) {
        // Closes the gaps that goDead() left and renumbers the slots, keeping the order. A list of
        // A, null, C becomes A, C, and C's slot changes from 2 to 1; a stale slot would make
        // goDead() clear another component's entry.
        for (std::size_t k = 0; k < stepLists_.size(); ++k) {
            std::vector<Component*>& list = stepLists_[k];
            std::erase(list, nullptr);
            for (std::size_t i = 0; i < list.size(); ++i) list[i]->stepSlots_[k] = std::uint32_t(i);
        }
        stepListsHaveHoles_ = false;
    }
}

// ---------------------------------------------------------------- lifecycle

void Runtime::activationChanged(Object& object)
{
    // A root takes its state from the scene, which is how a scene that is still being built keeps
    // its objects inactive. An object in no scene can never become active.
    bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : (object.scene_ && object.scene_->live_);
    bool shouldBeActive = parentActive && object.activeSelf_ && object.scene_ && object.scene_->live_;
    if (shouldBeActive && !object.activeInHierarchy_)
        activateTree(object);
    else if (!shouldBeActive && object.activeInHierarchy_)
        deactivateTree(object);
}

// Parent before children; on each object, components in attachment order, each
// created (once) and then enabled. User code may change the tree meanwhile, so
// every step re-checks what it walks.
void Runtime::activateTree(Object& object)
{
    // Set before any callback, so a component that onCreate attaches to this object is created and
    // enabled at once by componentAttached(). The loop then reaches it and finds nothing left to
    // do.
    object.activeInHierarchy_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_) return;
        Component& c = *object.components_[i];
        if (!c.created_) {
            c.created_ = true;
            c.onCreate();
        }
        if (c.enabled_ && !c.live_ && object.activeInHierarchy_ && i < object.components_.size()) goLive(c);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        if (!object.activeInHierarchy_) return;
        Object& child = *object.children_[i];
        // A callback may already have activated this child, and one switched off by itself stays
        // inactive with everything below it.
        if (child.activeSelf_ && !child.activeInHierarchy_) activateTree(child);
    }
}

// Parent before children. Sequences end with the deactivation.
void Runtime::deactivateTree(Object& object)
{
    // activeSelf_ is left alone, so activating the parent again brings back just the children that
    // were on.
    object.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.live_) goDead(c);
        // Done for components that are not live too. goDead() does not stop sequences itself, and
        // pending invokes are cancelled only in teardown().
        scheduler_->stopAll(c);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        if (object.children_[i]->activeInHierarchy_) deactivateTree(*object.children_[i]);
}

void Runtime::componentAttached(Component& c)
{
    Object& object = *c.object_;
    // On an inactive object creation is put off; activateTree() does it when the object first
    // becomes active.
    if (!object.activeInHierarchy_) return;
    c.created_ = true;
    c.onCreate();
    if (c.enabled_ && !c.live_ && object.activeInHierarchy_) goLive(c);
}

void Runtime::enableChanged(Component& c)
{
    // A component whose onCreate has not run yet is left to activateTree() or componentAttached(),
    // which keep onCreate ahead of onEnable.
    if (c.enabled_ && !c.live_ && c.created_ && c.object_->activeInHierarchy_)
        goLive(c);
    else if (!c.enabled_ && c.live_)
        goDead(c);
}

void Runtime::goLive(Component& c)
{
    c.live_ = true;
    for (std::size_t k = 0; k < stepLists_.size(); ++k) {
        // Bit k of frameSteps stands for step list k: 0 is onUpdate, 1 onFixedUpdate, 2
        // onLateUpdate. A value of 5 joins the first and the last.
        if (!(c.type_->frameSteps & (1u << k))) continue;
        c.stepSlots_[k] = std::uint32_t(stepLists_[k].size());
        stepLists_[k].push_back(&c);
    }
    // onStart runs once in a component's life, so enabling it again later queues nothing.
    if (!c.started_ && !c.pendingStart_) {
        c.pendingStart_ = true;
        pendingStarts_.emplace_back(c);
    }
    // Called last, when slots and flags are complete, so an onEnable that disables its own
    // component can go straight through goDead().
    c.onEnable();
}

void Runtime::goDead(Component& c)
{
    c.live_ = false;
    for (std::size_t k = 0; k < stepLists_.size(); ++k) {
        if (!(c.type_->frameSteps & (1u << k))) continue;
        RT_DEBUG_CHECK(stepLists_[k][c.stepSlots_[k]] == &c, "a live component where its step slot says");
        // The slot is emptied and not erased, since a step may be walking this list; endOfFrame()
        // closes the gap.
        stepLists_[k][c.stepSlots_[k]] = nullptr;
    }
    stepListsHaveHoles_ = true;
    c.onDisable();
}

void Runtime::teardown(Object& object)
{
    // Tells after the callbacks whether the object still exists.
    Ref<Object> self(object);
    // The whole tree gets onDisable before any component in it gets onDestroy.
    if (object.activeInHierarchy_) deactivateTree(object);
    // onDestroy, parent before children.
    std::vector<Object*> order{&object};
    // The list grows while it is walked, giving level order: a root with children A and B, and A1
    // below A, yields root, A, B, A1. The whole tree is marked before the first onDestroy runs.
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->destroyRequested_ = true;
        for (auto& child : order[i]->children_) order.push_back(child.get());
    }
    for (Object* o : order)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            scheduler_->stopAll(c);
            scheduler_->cancelAllInvokes(c);
            // A component that was never created gets no onDestroy, and the flag keeps the call
            // from happening twice.
            if (c.created_ && !c.destroyRequested_) {
                c.destroyRequested_ = true;
                c.onDestroy();
            }
        }
    if (!self) return;
    auto& siblings = object.siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    // Erasing the owning pointer frees the object with its components and children, so the
    // reference is dead from here on.
    if (it != siblings.end()) siblings.erase(it);
}

void Runtime::teardown(Component& c)
{
    if (c.live_) goDead(c);
    scheduler_->stopAll(c);
    scheduler_->cancelAllInvokes(c);
    if (c.created_ && !c.destroyRequested_) {
        c.destroyRequested_ = true;
        c.onDestroy();
    }
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    // This frees the component; c must not be used afterwards.
    if (it != list.end()) list.erase(it);
}

// ---------------------------------------------------------------- objects

Object& Runtime::createObject(std::string name) { return activeScene_->createObject(std::move(name)); }

std::unique_ptr<Object> Runtime::cloneTree(const Object& original, Object* parent, Scene* scene,
                                           std::vector<std::pair<const Entity*, Entity*>>& copies)
{
    auto copy = std::make_unique<Object>(original.name_);
    // Each original is recorded with its copy, components included, so instantiate() can redirect
    // references once the whole tree exists. No callbacks run here, and the copy is not yet in its
    // parent's list.
    copies.emplace_back(&original, copy.get());
    copy->copiedFrom_ = original.copiedFrom_;
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->localPosition_ = original.localPosition_;
    copy->localRotation_ = original.localRotation_;
    copy->localScale_ = original.localScale_;
    copy->parent_ = parent;
    copy->scene_ = scene;
    for (const auto& c : original.components_) {
        if (!c->type_->clone) {
            log::error("Instantiate: component " + c->type_->name + " of \"" + original.name_ + "\" cannot be copied");
            // One component that cannot be copied does not stop the rest of the tree from being
            // copied.
            continue;
        }
        std::unique_ptr<Component> cc = c->type_->clone(*c);
        cc->object_ = copy.get();
        cc->type_ = c->type_;
        copies.emplace_back(c.get(), cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : original.children_)
        copy->children_.push_back(cloneTree(*child, copy.get(), scene, copies));
    return copy;
}

const char* Runtime::selfPlacement(const Object& original, const Object* parent) const
{
    if (!parent) return nullptr;
    if (!original.isTemplate() && (parent == &original || parent->isDescendantOf(original))) return "itself";
    // The template behind the original: its own handle if it is one, otherwise the one it was
    // copied from. Objects built in code have none and pass.
    const HandleId made = original.isTemplate() ? original.handleId() : original.copiedFrom_;
    if (made == HandleId{}) return nullptr;
    // Looks at every ancestor and not just the parent, so an instance placed several levels inside
    // another instance of the same template is found too.
    for (const Object* o = parent; o; o = o->parent_)
        if (o->copiedFrom_ == made) return "an instance of itself";
    return nullptr;
}

std::string Runtime::describeForCopy(const Object& original) const
{
    const Object* templateRoot = &original;
    while (templateRoot->parent_) templateRoot = templateRoot->parent_;
    if (original.isTemplate()) {
        const std::string path = resources_->templatePath(*templateRoot);
        const std::string where = templateRoot == &original ? "" : " (its object \"" + objectPath(original) + "\")";
        return "template \"" + (path.empty() ? original.name_ : path) + "\"" + where;
    }
    // The template may have been released since the copy was made; then the lookup gives null and
    // the message leaves it out.
    const auto* made = static_cast<const Object*>(handles::lookup(original.copiedFrom_));
    const std::string path = made ? resources_->templatePath(*made) : std::string();
    return "object \"" + objectPath(original) + "\"" + (path.empty() ? "" : ", a copy of template \"" + path + "\"");
}

Object* Runtime::instantiate(const Object& original, Object* parent, KeepWorld keep)
{
    // A template that places itself when it starts would grow one level deeper every frame.
    if (const char* inside = selfPlacement(original, parent)) {
        log::error("Instantiate: " + describeForCopy(original) + " is not placed inside " + inside + " (under \"" +
                   objectPath(*parent) + "\"); nothing is made");
        return nullptr;
    }
    Scene* scene = parent ? parent->scene_ : activeScene_;
    std::vector<std::pair<const Entity*, Entity*>> copies;
    std::unique_ptr<Object> copy = cloneTree(original, parent, scene, copies);
    // A copy of a copy keeps the first template's handle, so selfPlacement() still recognises it.
    copy->copiedFrom_ = original.isTemplate() ? original.handleId() : original.copiedFrom_;

    std::unordered_map<const Entity*, Entity*> map(copies.begin(), copies.end());
    // References to something inside the copied tree move to its copy, and those pointing outside
    // stay as they are. A field naming the original's own child names the copy's child; one naming
    // an unrelated object is unchanged.
    EntityRemap remap = [&map](Entity* e) -> Entity* {
        auto it = map.find(e);
        return it == map.end() ? e : it->second;
    };
    for (auto& [from, to] : copies)
        if (auto* c = dynamic_cast<Component*>(to))
            c->type_->forEachField([&](const FieldInfo& f) {
                if (f.remap) f.remap(*c, remap);
            });

    Object& ref = *copy;
    // The world position and rotation are set after the copy has joined its parent's list; scale
    // is not carried over and stays local.
    if (keep == KeepWorld::Yes) {
        Vec3 p = original.position();
        Quat r = original.rotation();
        (parent ? parent->children_ : scene->roots_).push_back(std::move(copy));
        ref.setPosition(p);
        ref.setRotation(r);
    } else {
        (parent ? parent->children_ : scene->roots_).push_back(std::move(copy));
    }
    // Activation comes last, so onCreate and onEnable see a copy that is placed and has its
    // references redirected.
    activationChanged(ref);
    return &ref;
}

void Runtime::destroy(Object& object, float delaySeconds)
{
    // Nothing is torn down here. With no delay the object goes at the end of the current frame,
    // and the Ref makes repeated requests for one object harmless.
    destroyQueue_.push_back({Ref<Object>(object), {}, clock_.time + delaySeconds});
}

void Runtime::destroy(Component& component, float delaySeconds)
{
    destroyQueue_.push_back({{}, Ref<Component>(component), clock_.time + delaySeconds});
}

Object* Runtime::findObject(std::string_view path) const
{
    // "Canvas/Menu/Title" splits into "Canvas" and "Menu/Title"; without a slash the whole path is
    // the first part and the rest is empty.
    std::string_view first = path.substr(0, path.find('/'));
    std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view{};
    for (const auto& scene : scenes_) {
        if (!scene->isLoaded()) continue;
        for (const auto& root : scene->roots_) {
            if (!root->activeInHierarchy_) continue;
            if (root->name_ == first) {
                // If the rest is not found under this root, the search goes on, since several
                // roots may share a name.
                Object* hit = rest.empty() ? root.get() : root->findChild(rest);
                if (hit && hit->activeInHierarchy_) return hit;
            }
        }
    }
    // A path with further parts must begin at a root, so the deep search is for bare names.
    if (!rest.empty()) return nullptr;
    // A bare name matches any active object, depth first in scene order.
    for (const auto& scene : scenes_) {
        if (!scene->isLoaded()) continue;
        std::vector<Object*> stack;
        // Pushed in reverse, so the first root is popped first and the walk follows scene order.
        for (auto it = scene->roots_.rbegin(); it != scene->roots_.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            // Skips everything below as well, since no object is active under an inactive one.
            if (!o->activeInHierarchy_) continue;
            if (o->name_ == path) return o;
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
        }
    }
    return nullptr;
}

std::vector<Object*> Runtime::findObjectsWithTag(std::string_view tag) const
{
    // Results come parent before children, in the order of the scenes and their roots; inactive
    // subtrees are left out.
    std::vector<Object*> out;
    for (const auto& scene : scenes_) {
        if (!scene->isLoaded()) continue;
        std::vector<Object*> stack;
        for (auto it = scene->roots_.rbegin(); it != scene->roots_.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy_) continue;
            if (o->tag_ == tag) out.push_back(o);
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
        }
    }
    return out;
}

// ---------------------------------------------------------------- scenes

void Runtime::registerScene(std::string name, SceneBuilder builder)
{
    sceneBuilders_.emplace_back(std::move(name), std::move(builder));
}

void Runtime::setSceneSource(std::function<bool(std::string_view)> exists, SceneBuilder build)
{
    sourceExists_ = std::move(exists);
    sourceBuild_ = std::move(build);
}

bool Runtime::sceneExists(std::string_view name) const
{
    for (const auto& [n, b] : sceneBuilders_)
        if (n == name) return true;
    return sourceExists_ && sourceExists_(name);
}

bool Runtime::buildScene(Scene& scene)
{
    // Builders registered in code win over the scene source, and among equal names the first
    // registered wins.
    for (const auto& [n, builder] : sceneBuilders_)
        if (n == scene.name_) return builder(scene);
    if (sourceExists_ && sourceExists_(scene.name_) && sourceBuild_) return sourceBuild_(scene);
    log::error("Scene \"" + scene.name_ + "\" does not exist");
    return false;
}

bool Runtime::loadFirstScene(std::string name)
{
    Scene& first = firstScene();
    first.name_ = std::move(name);
    // Not live while it is being built, so its objects activate together in makeLive() and not one
    // by one as they are added. makeLive() runs even if the build failed, because this scene stays
    // in use.
    first.live_ = false;
    bool ok = buildScene(first);
    makeLive(first);
    return ok;
}

void Runtime::makeLive(Scene& scene)
{
    scene.live_ = true;
    // Walked by index because callbacks may add roots; activationChanged() does nothing for those
    // already active.
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) activationChanged(*scene.roots_[i]);
}

int Runtime::loadedSceneCount() const
{
    return int(std::count_if(scenes_.begin(), scenes_.end(), [](const auto& s) { return s->isLoaded(); }));
}

Scene* Runtime::loadedScene(int index) const
{
    // The index counts down only at loaded scenes, so others in the list do not take up a number.
    // A negative index finds nothing.
    for (const auto& s : scenes_)
        if (s->isLoaded() && index-- == 0) return s.get();
    return nullptr;
}

Scene* Runtime::sceneByName(std::string_view name) const
{
    for (const auto& s : scenes_)
        if (s->isLoaded() && s->name_ == name) return s.get();
    return nullptr;
}

void Runtime::setActiveScene(Scene& scene)
{
    if (scene.isLoaded()) activeScene_ = &scene;
}

void Runtime::loadScene(std::string name) { pendingLoads_.push_back(std::move(name)); }

Scene* Runtime::loadSceneAtOnce(std::string name)
{
    auto scene = std::make_unique<Scene>(std::move(name));
    // A scene that fails to build never enters scenes_, and what was built of it is freed here.
    if (!buildScene(*scene)) return nullptr;
    Scene& live = *scene;
    scenes_.push_back(std::move(scene));
    makeLive(live);
    return &live;
}

std::shared_ptr<SceneLoad> Runtime::loadSceneInBackground(std::string name)
{
    auto load = std::make_shared<SceneLoad>();
    load->name_ = std::move(name);
    // The list and the caller share the record, so the caller can still read the result after the
    // runtime has dropped its share.
    backgroundLoads_.push_back(load);
    return load;
}

// A background load takes at least three frames: half-way, then built and held
// at 0.9, then made live (at once if activation is allowed by then). Pictures
// being rasterised in the background hold it at 0.9 too, for at most
// kRasterWaitSeconds, so that a scene shows with its pictures made.
void Runtime::advanceBackgroundLoads()
{
    constexpr double kRasterWaitSeconds = 3;
    for (auto& load : backgroundLoads_) {
        // Each branch moves a load on by one stage per frame. Progress 0.5 with no pending scene
        // means the build comes next; a pending scene means it is built and waits for
        // allowActivation.
        if (load->progress_ < 0.5f) {
            load->progress_ = 0.5f;
        } else if (!load->pending_ && !load->failed_) {
            load->pending_ = std::make_unique<Scene>(load->name_);
            if (!buildScene(*load->pending_)) {
                load->pending_.reset();
                load->failed_ = true;
                // A failed load also counts as done, so it leaves the list and a caller waiting
                // for the end is not left hanging.
                load->done_ = true;
                load->progress_ = 1.0f;
                continue;
            }
            load->progress_ = 0.9f;
        } else if (load->pending_ && load->allowActivation) {
            // A negative value means activation has not been allowed before. The wait for pictures
            // is measured from this moment, not from the start of the load.
            if (load->allowedAt_ < 0) load->allowedAt_ = clock_.time;
            if (pictures::backgroundRastersPending() && clock_.time - load->allowedAt_ < kRasterWaitSeconds) continue;
            Scene& scene = *load->pending_;
            // The reference is taken before pending_ is moved into scenes_; the scene's address
            // does not change.
            load->scene_ = &scene;
            scenes_.push_back(std::move(load->pending_));
            makeLive(scene);
            load->progress_ = 1.0f;
            load->done_ = true;
        }
    }
    std::erase_if(backgroundLoads_, [](const auto& l) { return l->done_; });
}

void Runtime::unloadScene(std::string_view name)
{
    if (Scene* s = sceneByName(name)) unloadScene(*s);
}

void Runtime::unloadScene(Scene& scene)
{
    if (&scene == scenes_.front().get()) {
        log::error("The first scene stays loaded for the whole run");
        return;
    }
    // Only marked here: its objects live on until endOfFrame() tears them down, so a component may
    // unload its own scene.
    scene.unloading_ = true;
}

void Runtime::onSceneUnloaded(std::function<void(Scene&)> listener) { unloadListeners_.push_back(std::move(listener)); }

void Runtime::releaseUnusedResources()
{
    ++releaseRequests_;
    // Templates go first, so the clips and pictures that only they held can be freed in the same
    // call.
    resources_->releaseUnused();
    audio_->releaseUnusedClips();
    pictures::releaseUnused();
}

void Runtime::collectMemory()
{
    ++collectRequests_;
    trimHeap();
}

}  // namespace rt
