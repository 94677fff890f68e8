// The conductor of one world scene: pops the pins and animated items in,
// routes every new touch on the world to the touched object (a pin opens the
// information pop-up, an animated item plays) and announces it, owns the
// canvas the pop-ups and the games HUD live under, rewards with stars and
// takes the child back to the home.
#pragma once

#include <optional>
#include <string>

#include "audio/audio_manager.h"
#include "localisation/pins_manager.h"
#include "runtime/math/vec.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/objects/layers.h"

class CameraZoom;
struct World;
namespace rt {
class Button;
class Camera;
class Object;
}  // namespace rt

class WorldSceneController : public rt::Component {
public:
    rt::Ref<rt::Object> manualitats;       // the crafts sheet; made again once the last one has closed
    rt::Ref<rt::Object> popUpModalPanel;   // the information pop-up, made on first use and kept
    rt::Ref<rt::Object> modalPanelCanvas;  // parent of the pop-ups and of the games HUD
    rt::Ref<rt::Object> headerButtons;
    rt::Ref<rt::Object> pinsContainer;
    rt::Ref<rt::Object> animationsContainer;
    rt::Ref<rt::Button> BackToHomeButton;   // optional
    rt::Ref<rt::Button> ManualitatsButton;  // optional
    rt::Ref<rt::Object> okStars;            // the stars effect, made on first use
    std::string layer = "World";            // layer of every touchable world object
    std::string customClipBackToHome;       // sound under AppPreferences::pathAudioResources; empty: the close effect
    bool animatePinsOnStart = true;
    bool animateAnimationsOnStart = false;
    rt::LayerMask mask = 0;
    std::optional<XMLWorldPin> lastPinTouched;
    rt::Ref<CameraZoom> cameraZoom;

    // The active controller of the loaded world, or none with an error logged.
    static WorldSceneController* Instance();
    rt::Camera* mainCamera();

    void ShowPinLabel(const std::string& objectName);
    void HidePinlabel(const std::string& objectName);
    void ShowAllPinsLabels();
    // The template at `prefabName`, instantiated under modalPanelCanvas and
    // named after its path; none when the template is missing.
    rt::Object* LoadPrefab(const std::string& prefabName);
    // Each direct child springs from nothing to its scale after a random delay.
    void AnimateItems(rt::Object* container);
    void CloseMe();
    void ShowPopup();
    void ShowManualitat();
    // The world object under this frame's new touch or click; none when the
    // pointer is over the interface.
    rt::Object* touch2D();
    void DisableView();
    void RestoreView();
    void EnableWorld();
    // `delay` in seconds; the sound starts with the same delay.
    void ShowStars(rt::Vec3 position, AudioManager::EffectAudio sound, bool unstoppableSound, float delay);
    void ShowStarsDelayed();

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    static void registerType();

private:
    void CloseWorld();
    void OnPopUpClosed(const rt::Message& message);
    void CheckModalPanel();
    void ManageTouchedItem(rt::Object& touched);
    void TouchedPin(rt::Object& pin);
    // Steps shared by CloseWorld and CloseMe once the sound is chosen.
    void leaveTowards(World* nextWorld);
    // The pop-up could not be filled: the world takes touches again.
    void giveWorldBack();

    // A view of the world (BackStepView) took this press of the back key.
    bool takeBackStep();

    rt::Ref<rt::Camera> mainCamera_;
    // Set by the first close: the world is on its way out and takes no more
    // touches, opens no pop-up and ignores further closes.
    bool leaving_ = false;
    rt::ListenerId popUpClosedListener_;
    bool backPressTaken_ = false;  // the held key stays with the view that took its press
};
