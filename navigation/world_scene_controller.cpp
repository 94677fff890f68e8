/*
 * Runs a world scene from its opening animation to the fade towards the next world. onUpdate turns
 * a touch into a pin pop-up or an animation, and a back key press into a step back or a close.
 * Opening a pop-up sets AppManager::touchEnabled and globalState so that the world stops reacting;
 * the PopUpClosed message, or a failure to build the pop-up, resets both through giveWorldBack.
 * The ways out meet in leaveTowards, which sets leaving_, and that flag blocks touches, pop-ups
 * and further closes from then on.
 */
#include "navigation/world_scene_controller.h"

#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/messages.h"
#include "core/world.h"
#include "navigation/camera_zoom.h"
#include "navigation/information_pin.h"
#include "navigation/manualitats_layout.h"
#include "navigation/pop_up_layout.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/pressed_object.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"
#include "runtime/services/random.h"
#include "runtime/tweens/tweens.h"
#include "runtime/ui/button.h"
#include "worlds/common/back_step_view.h"
#include "worlds/common/personalized_animation.h"

namespace {

// The controller found last by Instance(), which searches again whenever this reference is empty.
rt::Ref<WorldSceneController> gSceneController;

const char* globalStateName(GlobalState state)
{
    // There is no default case, so a compiler can warn about an enumerator that has no name yet; a
    // value outside the enumeration falls through to the last return.
    switch (state) {
    case GlobalState::None: return "None";
    case GlobalState::PopUpOpen: return "PopUpOpen";
    case GlobalState::GameOpen: return "GameOpen";
    case GlobalState::Pause: return "Pause";
    case GlobalState::Loading: return "Loading";
    }
    return "unknown";
}

// An empty reference is skipped, so callers can pass scene fields that were never set.
void setActive(const rt::Ref<rt::Object>& object, bool active)
{
    if (rt::Object* o = object.get()) o->setActive(active);
}

}  // namespace

// A failed search leaves the cache empty, so the next call searches again and logs again. Callers
// must be ready for null.
WorldSceneController* WorldSceneController::Instance()
{
    if (!gSceneController) {
        gSceneController = rt::runtime().findFirstActive<WorldSceneController>();
        if (!gSceneController)
            rt::log::error("One active WorldSceneController must exist on a scene object of the scene");
    }
    return gSceneController.get();
}

rt::Camera* WorldSceneController::mainCamera()
{
    // Cached, because Camera::main() no longer sees the camera once it is disabled.
    if (!mainCamera_) mainCamera_ = rt::Camera::main();
    return mainCamera_.get();
}

void WorldSceneController::onCreate()
{
    // The mask is worked out once from the layer name; changing `layer` later does not change what
    // touch2D can hit.
    mask = rt::layers::mask(layer);
    // cameraZoom may stay empty here without harm, because leaveTowards looks for it again.
    if (rt::Camera* camera = mainCamera()) cameraZoom = camera->object().getComponent<CameraZoom>();
}

void WorldSceneController::onEnable()
{
    // The callback captures the plain `this` pointer. onDisable removes it, so the registration
    // lasts only as long as the component is enabled.
    popUpClosedListener_ = rt::runtime().messages().addListener(
        Messages::PopUpClosed, *this, [this](const rt::Message& message) { OnPopUpClosed(message); });
}

void WorldSceneController::onDisable()
{
    rt::runtime().messages().removeListener(popUpClosedListener_);
    popUpClosedListener_ = {};
}

void WorldSceneController::onStart()
{
    // The announcement goes out before the containers are switched on and before touches are
    // enabled, so listeners must not count on either.
    rt::runtime().messages().send(
        {.name = Messages::OnWorldLoaded, .sender = rt::Ref<rt::Entity>(this), .data = std::string("Message")});
    setActive(pinsContainer, true);
    setActive(animationsContainer, true);
    if (animatePinsOnStart) AnimateItems(pinsContainer.get());
    if (animateAnimationsOnStart) AnimateItems(animationsContainer.get());
    // A new world starts free, whatever the world before it left behind.
    AppManager::touchEnabled = true;
    AppManager::globalState = GlobalState::None;

    // The buttons hold these callbacks, so the callbacks hold a reference instead of a plain
    // pointer and check it on each click, in case the controller is gone by then.
    rt::Ref<WorldSceneController> self(this);
    if (rt::Button* button = BackToHomeButton.get())
        button->onClick.addListener([self] {
            if (WorldSceneController* controller = self.get()) controller->CloseWorld();
        });
    if (rt::Button* button = ManualitatsButton.get())
        button->onClick.addListener([self] {
            if (WorldSceneController* controller = self.get()) controller->ShowManualitat();
        });
}

// The scale an item has at the time of the call becomes its target, so call this while the items
// rest at their full size.
void WorldSceneController::AnimateItems(rt::Object* container)
{
    if (!container) return;
    rt::Random& random = rt::Random::shared();
    for (int i = 0; i < container->childCount(); ++i) {
        rt::Object& item = *container->child(i);
        const rt::Vec3 scale = item.localScale();
        // Zeroed right away, because the tween waits for its random delay and the item would
        // otherwise stand at full size until then.
        item.setLocalScale({0, 0, 0});
        rt::runtime().tweens().scale(item,
                                     {.from = rt::Vec3{0, 0, 0},
                                      .to = scale,
                                      .delay = random.range(0.0f, AppPreferences::delayRangeAnimatedTimeWhenEnterWorld),
                                      .duration = AppPreferences::animatedTimeWhenEnterWorld,
                                      .ease = rt::Ease::OutElastic});
    }
}

rt::Object* WorldSceneController::touch2D()
{
    rt::Camera* camera = mainCamera();
    return camera ? rt::pressedObject(rt::runtime().input(), *camera, mask) : nullptr;
}

void WorldSceneController::onUpdate()
{
    // Touches come before the back key: a pin touched in this frame has already set PopUpOpen when
    // the state is tested below, so the same frame cannot also close the world.
    if (AppManager::touchEnabled && !leaving_)
        if (rt::Object* touched = touch2D()) ManageTouchedItem(*touched);

    if (!rt::runtime().input().backKeyHeld()) {
        // Releasing the key ends the press, and the next press may take a step again.
        backPressTaken_ = false;
        return;
    }
    rt::log::warning(std::string("Back key in the world; global state: ") + globalStateName(AppManager::globalState));
    if (AppManager::globalState == GlobalState::PopUpOpen || AppManager::globalState == GlobalState::GameOpen) return;
    // The key reads as held over many frames. Without this flag a press held for 30 frames would
    // walk back through several views and then close the world.
    if (backPressTaken_) return;
    if (takeBackStep())
        backPressTaken_ = true;
    else
        CloseWorld();
}

// Stops at the first view that reports a step taken, so one press undoes at most one step. False
// means that no view had anything to go back from, and the caller closes the world.
bool WorldSceneController::takeBackStep()
{
    for (BackStepView* view : object().getComponentsInChildren<BackStepView>())
        if (view->TakeBackStep()) return true;
    return false;
}

void WorldSceneController::ManageTouchedItem(rt::Object& touched)
{
    const std::string& name = touched.name();
    const std::string& tag = touched.tag();
    rt::log::info("manageTouchedItem name:" + name + " tag: " + tag);
    if (tag == AppPreferences::tagForPins) {
        rt::log::info("touched Information Item! " + name);
        TouchedPin(touched);
    } else if (tag == AppPreferences::tagForAnimatedItem) {
        if (auto* animation = touched.getComponent<PersonalizedAnimation>())
            animation->StartAnimation();
        else
            rt::log::error("The object " + name + " is tagged " + tag + " but has no PersonalizedAnimation");
    } else {
        rt::log::info("Unknown touch, ignored by library (but sending message). Name: " + name + ". Tag: " + tag);
    }
    // Sent whatever the tag, after the controller's own handling. For a pin that opens its pop-up,
    // listeners therefore already see PopUpOpen and touches switched off.
    rt::runtime().messages().send({.name = Messages::OnItemTouchedOnWorldSceneController,
                                   .sender = rt::Ref<rt::Entity>(this),
                                   .data = rt::Ref<rt::Object>(touched)});
}

void WorldSceneController::TouchedPin(rt::Object& pin)
{
    // Checked before any state changes, so a pin without data leaves the world as it was.
    const InformationPin* information = pin.getComponent<InformationPin>();
    if (!information || !information->pin) {
        // Nothing could fill the pop-up: the world keeps taking touches.
        rt::log::error("The pin " + pin.name() +
                       " has no InformationPin or no record in the pins data; no pop-up opens");
        return;
    }
    // Both are set before the pulse starts, not when the pop-up appears. Otherwise a second touch
    // during the pulse could start another one.
    AppManager::globalState = GlobalState::PopUpOpen;
    AppManager::touchEnabled = false;
    rt::log::info("WorldView Touched Pin opening Pin: " + pin.name());
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    // Kept in a member because ShowPopup takes no argument and may run only after the pulse.
    lastPinTouched = information->pin;
    if (!information->makePulseOnClick) {
        ShowPopup();
        return;
    }
    // The pulse lasts 0.4 seconds: a pin at scale 1 shrinks to 0.8 and bounces back to 1. The
    // pop-up opens once it is complete.
    const rt::Vec3 scale = pin.localScale();
    rt::Ref<WorldSceneController> self(this);
    rt::runtime()
        .tweens()
        .chain(pin)
        .scale({.from = scale, .to = scale * 0.8f, .duration = 0.2f})
        .scale({.to = scale, .duration = 0.2f, .ease = rt::Ease::OutBounce})
        .onComplete([self] {
            if (WorldSceneController* controller = self.get()) controller->ShowPopup();
        });
}

void WorldSceneController::ShowPopup()
{
    // BackToHomeButton can start the close while the pin is still pulsing, so the flag is tested
    // again here.
    if (leaving_) {
        rt::log::info("The world is closing; the pop-up of the pin touched last does not open");
        return;
    }
    // Made for the first pin touched and reused for later ones; UpdateView fills it with the new
    // record.
    if (!popUpModalPanel) popUpModalPanel = LoadPrefab(AppPreferences::prefabPopUp);
    rt::Object* popUp = popUpModalPanel.get();
    PopUpLayout* layout = popUp ? popUp->getComponent<PopUpLayout>() : nullptr;
    if (!layout || !lastPinTouched) {
        rt::log::error("The information pop-up \"" + AppPreferences::prefabPopUp +
                       "\" is missing or has no PopUpLayout; the world takes touches again");
        // TouchedPin has already switched touches off, and with no pop-up there would be no
        // PopUpClosed message to switch them on again.
        giveWorldBack();
        return;
    }
    if (!popUp->activeSelf()) popUp->setActive(true);
    layout->UpdateView(*lastPinTouched);
    CheckModalPanel();
}

// Pop-ups are children of this canvas and cannot show while it is inactive. Without a canvas they
// are root objects and there is nothing to switch on.
void WorldSceneController::CheckModalPanel()
{
    rt::Object* canvas = modalPanelCanvas.get();
    if (!canvas || canvas->activeInHierarchy()) return;
    rt::log::info("Activing mainModalPanel");
    canvas->setActive(true);
}

// The caller owns the decision to keep or drop the result, as nothing is cached here. A name such
// as "a/b/Sheet" gives an object called "Sheet"; a name without a slash is kept whole, because
// npos + 1 wraps round to 0.
rt::Object* WorldSceneController::LoadPrefab(const std::string& prefabName)
{
    const rt::Object* prefab = rt::runtime().resources().loadTemplate(prefabName);
    if (!prefab) return nullptr;
    rt::Object* parent = modalPanelCanvas.get();
    if (!parent)
        rt::log::error("The WorldSceneController on " + object().name() + " has no modalPanelCanvas; " + prefabName +
                       " is made as a root object");
    rt::Object* made = rt::runtime().instantiate(*prefab, parent, rt::KeepWorld::No);
    // Named after the template's last path part: a name with slashes would read as a path.
    if (made) made->setName(prefabName.substr(prefabName.find_last_of('/') + 1));
    return made;
}

void WorldSceneController::ShowManualitat()
{
    if (leaving_) return;
    // The same lock as in TouchedPin, taken before the sheet exists; the failure branch below has
    // to release it.
    AppManager::globalState = GlobalState::PopUpOpen;
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    AppManager::touchEnabled = false;
    // A sheet closed less than a second ago is still there, waiting for its
    // destruction: it is left to it, and the new opening builds a fresh one.
    if (rt::Object* old = manualitats.get()) {
        const auto* sheet = old->getComponent<ManualitatsLayout>();
        // Clearing the reference only forgets the old sheet and does not destroy it. An object
        // without a ManualitatsLayout counts as closed, while a sheet still open is reused.
        if (!sheet || sheet->isClosed()) manualitats = nullptr;
    }
    if (!manualitats) manualitats = LoadPrefab(AppPreferences::prefabPopUpManualitat);
    rt::Object* sheet = manualitats.get();
    if (!sheet) {
        rt::log::error("The crafts sheet \"" + AppPreferences::prefabPopUpManualitat +
                       "\" could not be made; the world takes touches again");
        giveWorldBack();
        return;
    }
    if (!sheet->activeSelf()) sheet->setActive(true);
    CheckModalPanel();
}

void WorldSceneController::OnPopUpClosed(const rt::Message& message)
{
    // An inactive world ignores the message, so it does not reset a global state that is no longer
    // its own to change.
    if (!object().activeInHierarchy()) return;
    const std::string* data = message.dataAs<std::string>();
    rt::log::info("On Pop Up Close received on WorldView:" + (data ? *data : std::string()));
    giveWorldBack();
}

// The two values belong together: touchEnabled lets onUpdate look for touches, and None lets the
// back key act again. Resetting just one would leave the world half locked.
void WorldSceneController::giveWorldBack()
{
    AppManager::touchEnabled = true;
    AppManager::globalState = GlobalState::None;
}

// The close behind the back key and BackToHomeButton. Unlike CloseMe it plays a sound and honours
// a custom return world.
void WorldSceneController::CloseWorld()
{
    if (leaving_) return;  // the back key stays held over several frames; one close is enough
    if (customClipBackToHome.empty())
        AudioManager::PlayEffect(AudioManager::EffectAudio::backOrClose);
    else
        AudioManager::PlayMultiEffect(customClipBackToHome, 1, 0, false);
    World* next = nullptr;
    if (!AppPreferences::customReturnSceneFromWorldName.empty())
        next = WorldsManager::GetWorldByName(AppPreferences::customReturnSceneFromWorldName);
    // A return world that is not registered would leave the child behind an
    // opaque overlay; the home is always there.
    if (!next) next = WorldsManager::GetWorldByType(WorldType::Home);
    leaveTowards(next);
}

// Leaves silently and heads for the home, whatever customReturnSceneFromWorldName says.
void WorldSceneController::CloseMe()
{
    if (!leaving_) leaveTowards(WorldsManager::GetWorldByType(WorldType::Home));
}

void WorldSceneController::leaveTowards(World* nextWorld)
{
    rt::Camera* camera = mainCamera();
    // The CameraZoom that fades the world out sits on this camera's object, so a camera switched
    // off meanwhile is enabled first. The cached reference still reaches it.
    if (camera && !camera->enabled()) camera->setEnabled(true);
    if (!cameraZoom && camera) cameraZoom = camera->object().getComponent<CameraZoom>();
    CameraZoom* zoom = cameraZoom.get();
    if (!zoom) {
        // Without the fade nothing would ever load the next world: the child keeps this one.
        rt::log::error("The main camera has no CameraZoom: the world cannot fade out to the next one and stays");
        return;
    }
    // Set only once the fade is sure to start. Had it been set before the check above, a world
    // that stays would ignore touches and later attempts to close.
    leaving_ = true;
    // The destination is stored before the fade begins, so it is already known when the fade leads
    // to the load.
    WorldsManager::SetNextWorld(nextWorld);
    AppManager::transitionIsDone = false;
    zoom->FadeIn();
    AudioManager::ExitWorld();
    setActive(headerButtons, false);
}

// leaving_ is not touched, so a world already on its way out still takes no touches.
void WorldSceneController::EnableWorld()
{
    setActive(headerButtons, true);
    giveWorldBack();
}

// Hides the pins and animated items but changes neither touchEnabled nor globalState; the back key
// keeps working as before.
void WorldSceneController::DisableView()
{
    setActive(animationsContainer, false);
    setActive(pinsContainer, false);
    rt::log::info("World view disabled");
}

void WorldSceneController::RestoreView()
{
    rt::log::info("World View enabled");
    setActive(animationsContainer, true);
    setActive(pinsContainer, true);
}

// Switches the whole pin object on, not just a text on it. An unknown name or a missing container
// only logs a warning.
void WorldSceneController::ShowPinLabel(const std::string& objectName)
{
    rt::Object* pin = pinsContainer ? pinsContainer->findChild(objectName) : nullptr;
    if (!pin) {
        rt::log::warning("No pin named " + objectName + " under the pins container");
        return;
    }
    pin->setActive(true);
    rt::log::info("Showing Pin " + objectName);
}

void WorldSceneController::HidePinlabel(const std::string& objectName)
{
    rt::Object* pin = pinsContainer ? pinsContainer->findChild(objectName) : nullptr;
    if (!pin) {
        rt::log::warning("No pin named " + objectName + " under the pins container");
        return;
    }
    pin->setActive(false);
}

void WorldSceneController::ShowAllPinsLabels()
{
    rt::Object* container = pinsContainer.get();
    if (!container) return;
    // Covers direct children only; objects nested inside a pin keep their own state.
    for (int i = 0; i < container->childCount(); ++i)
        if (!container->child(i)->activeInHierarchy()) container->child(i)->setActive(true);
}

void WorldSceneController::ShowStars(rt::Vec3 position, AudioManager::EffectAudio sound, bool unstoppableSound,
                                     float delay)
{
    // One stars object is made under the controller's own object and moved for each reward. If its
    // template is missing, the sound below still plays.
    if (!okStars)
        if (const rt::Object* prefab = rt::runtime().resources().loadTemplate(AppPreferences::prefabGamesOkStars)) {
            if (rt::Object* stars = rt::runtime().instantiate(*prefab, &object(), rt::KeepWorld::No)) {
                stars->setName("okStars");
                okStars = stars;
            }
        }
    if (rt::Object* stars = okStars.get()) {
        // Switched off before it is moved, so stars left from an earlier reward do not jump to the
        // new place, and ShowStarsDelayed finds them off and can show them afresh.
        stars->setActive(false);
        stars->setPosition(position);
    }
    // Invoked by name, so the string has to match the one given in registerType.
    invoke("ShowStarsDelayed", delay);
    if (sound != AudioManager::EffectAudio::none) AudioManager::PlayEffect(sound, unstoppableSound, delay);
}

void WorldSceneController::ShowStarsDelayed() { setActive(okStars, true); }

void WorldSceneController::registerType()
{
    // The fields listed are those a scene can fill in. Objects made while the world runs, such as
    // popUpModalPanel, manualitats and okStars, are left out.
    rt::TypeBuilder<WorldSceneController>("WorldSceneController")
        .field("modalPanelCanvas", &WorldSceneController::modalPanelCanvas)
        .field("headerButtons", &WorldSceneController::headerButtons)
        .field("pinsContainer", &WorldSceneController::pinsContainer)
        .field("animationsContainer", &WorldSceneController::animationsContainer)
        .field("BackToHomeButton", &WorldSceneController::BackToHomeButton)
        .field("ManualitatsButton", &WorldSceneController::ManualitatsButton)
        .field("layer", &WorldSceneController::layer)
        .field("customClipBackToHome", &WorldSceneController::customClipBackToHome)
        .field("animatePinsOnStart", &WorldSceneController::animatePinsOnStart)
        .field("animateAnimationsOnStart", &WorldSceneController::animateAnimationsOnStart)
        .method("CloseMe", &WorldSceneController::CloseMe)
        .method("ShowPopup", &WorldSceneController::ShowPopup)
        .method("ShowManualitat", &WorldSceneController::ShowManualitat)
        .method("DisableView", &WorldSceneController::DisableView)
        .method("RestoreView", &WorldSceneController::RestoreView)
        .method("EnableWorld", &WorldSceneController::EnableWorld)
        .method("ShowPinLabel", &WorldSceneController::ShowPinLabel)
        .method("HidePinlabel", &WorldSceneController::HidePinlabel)
        .method("ShowAllPinsLabels", &WorldSceneController::ShowAllPinsLabels)
        .method("AnimateItems", &WorldSceneController::AnimateItems)
        .method("ShowStarsDelayed", &WorldSceneController::ShowStarsDelayed);
}
