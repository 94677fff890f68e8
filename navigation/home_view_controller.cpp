/*
 * Turns touches on the home map into actions. Each frame onUpdate asks touch2D for the pressed
 * object, and its tag decides between opening a world, starting an animation and sending a
 * message. OpenWorld finds its destination in the InAppButtonConfig on the touched object's
 * parent, which looked up its world by name in its own onStart. Opening a world clears
 * AppManager::touchEnabled, which blocks the map until it is set again, as onStart does here, and
 * leaves the destination in WorldsManager and AppManager.
 */
#include "navigation/home_view_controller.h"

#include "audio/audio_manager.h"
#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/messages.h"
#include "core/world.h"
#include "navigation/camera_zoom.h"
#include "panels/crosselling_manager.h"
#include "panels/modal_panel_home.h"
#include "runtime/audio/audio_clip_field.h"
#include "runtime/camera/camera.h"
#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/pressed_object.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"
#include "runtime/services/analytics.h"
#include "runtime/tweens/tweens.h"
#include "runtime/ui/button.h"
#include "transitions/common_animations.h"
#include "worlds/common/personalized_animation.h"

void InAppButtonConfig::onStart()
{
    if (worldName.empty()) {
        rt::log::error("This button has not a defined worldName. Fix it!");
        return;
    }
    // An unknown name leaves `world` null. That is reported here, and refuse() turns the touch
    // down later.
    world = WorldsManager::GetWorldByName(worldName);
    if (!world) rt::log::error("Ops! We cannot find any world with this name: " + worldName);
}

void InAppButtonConfig::registerType()
{
    rt::TypeBuilder<InAppButtonConfig>("InAppButtonConfig")
        .field("zoomPosition", &InAppButtonConfig::zoomPosition)
        .field("worldName", &InAppButtonConfig::worldName);
}

void HomeViewController::onStart()
{
    // Both values come from LayerName: the mask limits the search for a pressed object, and the
    // index checks the object that was found.
    LayerHome = rt::layers::byName(LayerName);
    mask = rt::layers::mask(LayerName);
    // Sent before the canvas below is created, so a listener must not count on its objects being
    // there.
    rt::runtime().messages().send(
        {.name = Messages::OnHomeLoaded, .sender = rt::Ref<rt::Entity>(this), .data = std::string()});
    if (!canvasPrefab.empty())
        if (const rt::Object* canvas = rt::runtime().resources().loadTemplate(canvasPrefab))
            rt::runtime().instantiate(*canvas, &object(), rt::KeepWorld::No);
    // The home starts free, whatever the world before it left behind.
    AppManager::touchEnabled = true;
    AppManager::globalState = GlobalState::None;
    if (loadMoreApps)
        if (CrossellingManager* moreApps = CrossellingManager::Instance()) moreApps->ShowIcon();
}

rt::Object* HomeViewController::touch2D()
{
    // An open panel makes every touch count as a miss, before the camera or the physics is asked.
    if (ModalPanelHome* host = ModalPanelHome::Instance(); host && host->isAnyPanelOPened) return nullptr;
    rt::Camera* camera = rt::Camera::main();
    if (!camera) return nullptr;
    // Interface controls over the map do not cover it: only an open home panel keeps touches from the map.
    rt::Object* hit = rt::pressedObject(rt::runtime().input(), *camera, mask, rt::InterfaceCover::LetsThrough);
    if (!hit || hit->layer() != LayerHome) return nullptr;
    return hit;
}

void HomeViewController::onUpdate()
{
    // Stays false from the moment a world is opened, so a second touch during the flight cannot
    // start another one.
    if (!AppManager::touchEnabled) return;
    rt::Object* touched = touch2D();
    if (!touched) return;
    if (touched->tag() == tagWorlds) {
        rt::log::info("touched World button! " + touched->name());
        OpenWorld(*touched);
    } else if (touched->tag() == AppPreferences::tagForAnimatedItem) {
        rt::log::info("touched Animated Pin Item! " + touched->name());
        if (auto* animation = touched->getComponent<PersonalizedAnimation>())
            animation->StartAnimation();
        else
            rt::log::error("The object " + touched->name() + " is tagged " + AppPreferences::tagForAnimatedItem +
                           " but has no PersonalizedAnimation");
    } else {
        rt::log::warning("Touched element with no tag defined. Tag: " + touched->tag() +
                         " - Object: " + touched->name());
        // Any other tag ends up here, and the touched object travels with the message so that a
        // listener can decide what to do.
        rt::runtime().messages().send({.name = Messages::OnItemTouchedOnHomeSceneController,
                                       .sender = rt::Ref<rt::Entity>(this),
                                       .data = rt::Ref<rt::Object>(touched)});
    }
}

bool HomeViewController::refuse(rt::Object& button, InAppButtonConfig* config)
{
    // The order matters: the config and its world are tested before the scene name is read through
    // them. A world can be known and still be refused because its scene does not exist.
    const bool available = config && config->world && rt::runtime().sceneExists(config->world->scene);
    if (available) return false;
    rt::log::warning("World \"" + (config ? config->worldName : std::string("?")) +
                     "\" cannot be opened yet; the child stays on the home map");
    CommonAnimations::wrongRotationMovement(button, 10, 0, 0);
    AudioManager::PlayEffect(AudioManager::EffectAudio::wrong);
    return true;
}

void HomeViewController::OpenWorld(rt::Object& touched)
{
    // The touched object is a child of the button; the config, the wrong-answer shake and the
    // fallback zoom point all belong to the parent.
    rt::Object* button = touched.parent();
    InAppButtonConfig* config = button ? button->getComponent<InAppButtonConfig>() : nullptr;
    // Has to come before any state changes, since a refusal after touchEnabled is cleared would
    // leave the map locked. Once past it, config and config->world are known to be set and are
    // used without further tests.
    if (!button || refuse(*button, config)) return;

    AppManager::touchEnabled = false;
    if (loadMoreApps)
        if (CrossellingManager* moreApps = CrossellingManager::Instance()) moreApps->HideIcon();
    // Fades all children of the information button's parent, the button itself included, over half
    // a second. A missing link in this chain only skips the fade.
    if (ModalPanelHome* host = ModalPanelHome::Instance())
        if (rt::Button* info = host->informationButton.get())
            if (rt::Object* header = info->object().parent())
                for (int i = 0; i < header->childCount(); ++i)
                    rt::runtime().tweens().fade(*header->child(i), {.from = 1.0f, .to = 0.0f, .duration = 0.5f});
    // A clip set for this home replaces the usual click.
    if (clipToNextScene)
        AudioManager::PlayClip(clipToNextScene, 1, 0, false);
    else
        AudioManager::PlayEffect(AudioManager::EffectAudio::click);

    // Without a zoomPosition the camera flies to the button itself.
    const rt::Vec3 target = config->zoomPosition ? config->zoomPosition->position() : button->position();
    WorldsManager::SetNextWorld(config->world);
    // Cleared before the flight starts, so the end of an earlier transition is not taken for the
    // end of this one.
    AppManager::transitionIsDone = false;
    AppManager::homeZoomPosition = target;
    // Without a main camera that carries a CameraZoom no flight starts, and the rest of the
    // hand-over still runs.
    if (rt::Camera* camera = rt::Camera::main())
        if (auto* zoom = camera->object().getComponent<CameraZoom>()) zoom->ZoomIn(target);
    AudioManager::ExitWorld();
    rt::runtime().analytics().send("LoadWorld", {{"WorldName", config->world->name}});
}

void HomeViewController::registerType()
{
    // LayerHome and mask are left out because onStart derives them from LayerName.
    rt::TypeBuilder<HomeViewController>("HomeViewController")
        .field("canvasPrefab", &HomeViewController::canvasPrefab)
        .field("buttonsToWorldsContainer", &HomeViewController::buttonsToWorldsContainer)
        .field("clipToNextScene", &HomeViewController::clipToNextScene)
        .field("loadMoreApps", &HomeViewController::loadMoreApps)
        .field("tagWorlds", &HomeViewController::tagWorlds)
        .field("LayerName", &HomeViewController::LayerName);
}
