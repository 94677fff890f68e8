/*
 * Polls for a single touch or click on a collider of the layer "Menu" and opens the game that has
 * the touched object's name. touchesEnabled is the gate: onUpdate looks for touches while it is
 * set, manageTouchedItem clears it once an item is hit, and OnGameClosed sets it again when the
 * closing message arrives. The controller is asked to prepare the game at once and to open it
 * after a short wait.
 */
#include "games/framework/games_submenu.h"

#include "audio/audio_manager.h"
#include "core/messages.h"
#include "games/framework/games_controller.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/layers.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/physics2d.h"
#include "runtime/runtime.h"
#include "runtime/ui/button.h"
#include "transitions/common_animations.h"

void GamesSubmenu::onEnable()
{
    touchesEnabled = true;
    // The listener captures this, so onDisable has to remove it: a later message would otherwise
    // call into a menu that may be gone.
    gameClosedListener_ = rt::runtime().messages().addListener(Messages::OnGameIsClosed, *this,
                                                               [this](const rt::Message&) { OnGameClosed(); });
}

void GamesSubmenu::onDisable()
{
    rt::runtime().messages().removeListener(gameClosedListener_);
    gameClosedListener_ = {};
}

void GamesSubmenu::onStart()
{
    rt::Object* back = buttonBack.get();
    rt::Button* button = back ? back->getComponent<rt::Button>() : nullptr;
    if (!button) {
        rt::log::error("The submenu " + object().name() + " has no back button; only the back key closes it");
        return;
    }
    // This listener is not removed in onDisable, so it holds a Ref and looks the menu up at the
    // click instead of capturing this.
    rt::Ref<GamesSubmenu> self(this);
    button->onClick.addListener([self] {
        if (GamesSubmenu* menu = self.get()) menu->CloseButton();
    });
}

void GamesSubmenu::onUpdate()
{
    if (!touchesEnabled) return;
    if (rt::Object* touched = touch2D()) manageTouchedItem(*touched);
}

rt::Object* GamesSubmenu::touch2D()
{
    const rt::Input& input = rt::runtime().input();
    // Two or more fingers count as no touch, unless a mouse press is reported in the same frame.
    if (input.touchCount() != 1 && !input.mouseButtonDown()) return nullptr;
    rt::Vec2 screen;
    if (input.mouseButtonDown()) {
        if (input.isPointerOverUi(rt::Input::kMouse)) {
            rt::log::info("TOUCH on UI!!!!!! consuming touch");
            return nullptr;
        }
        screen = input.mousePosition();
    } else {
        const rt::Touch& touch = input.touch(0);
        // Only the frame in which the finger lands counts, so a finger that slides onto an item
        // opens nothing.
        if (touch.phase != rt::TouchPhase::Began) return nullptr;
        if (input.isPointerOverUi(touch.fingerId)) {
            rt::log::info("TOUCH on UI!!!!!! consuming touch");
            return nullptr;
        }
        screen = touch.position;
    }
    rt::Camera* camera = rt::Camera::main();
    if (!camera) return nullptr;
    const rt::Vec3 world = camera->screenToWorld({screen.x, screen.y, 0});
    const rt::PointHit hit = rt::runtime().physics().overlapPoint({world.x, world.y}, rt::layers::mask("Menu"));
    if (!hit) {
        rt::log::info("Hit Collider Null");
        return nullptr;
    }
    return hit.object;
}

void GamesSubmenu::manageTouchedItem(rt::Object& touched)
{
    rt::log::info("touched MenuItem! " + touched.name());
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    CommonAnimations::pulse(touched, 0.9f, 0, 0.4f);
    // The button goes while the touches are off, so it cannot close the menu during the 0.6
    // seconds before the game opens.
    if (rt::Object* back = buttonBack.get()) back->setActive(false);
    touchesEnabled = false;
    // Its pictures are made while the item pulses, before the game opens.
    if (GamesController* controller = gamesController.get()) controller->PrepareGame(touched.name());
    startSequence("OpenGame", OpenGame(touched.name(), 0.6f));
}

// The name is taken by value so that the coroutine keeps its own copy across the wait; a reference
// could dangle by then.
rt::Sequence GamesSubmenu::OpenGame(std::string gameName, float delay)
{
    co_await rt::seconds(delay);
    if (GamesController* controller = gamesController.get()) controller->OpenGame(gameName);
}

void GamesSubmenu::OnGameClosed()
{
    rt::log::info("On Game Closed recieved in GameMenu");
    touchesEnabled = true;
    if (rt::Object* back = buttonBack.get()) back->setActive(true);
}

void GamesSubmenu::CloseButton()
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::backOrClose);
    if (GamesController* controller = gamesController.get()) controller->CloseSubmenu();
    rt::runtime().destroy(object());
}

void GamesSubmenu::registerType()
{
    rt::TypeBuilder<GamesSubmenu>("GamesSubmenu")
        .field("buttonBack", &GamesSubmenu::buttonBack)
        .field("resetCameraPostion", &GamesSubmenu::resetCameraPostion)
        .method("CloseButton", &GamesSubmenu::CloseButton);
}
