/*
 * Provides what the concrete games share: drawing elements without repetition, touch lookup,
 * pausing, fades and the way a game ends. Enabling announces the game, rebuilds the available
 * elements and optionally fades in. getRandomElement then moves indices from the available list to
 * the used one until none is left, which schedules the game-over screen. Closing goes through
 * disable, which ends in onDisableTransitionComplete with or without a fade.
 */
#include "games/framework/games.h"

#include <algorithm>

#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/messages.h"
#include "games/framework/draggable_game_item.h"
#include "games/framework/game_fades.h"
#include "games/framework/games_controller.h"
#include "localisation/language_manager.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/physics2d.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"
#include "runtime/services/random.h"
#include "runtime/ui/text_label.h"

namespace {
// Removes one occurrence at most; a value that is not in the list changes nothing.
void eraseFirst(std::vector<int>& list, int value)
{
    if (auto it = std::find(list.begin(), list.end(), value); it != list.end()) list.erase(it);
}
}  // namespace

void Games::onCreate()
{
    gamesController = rt::runtime().findFirstActive<GamesController>();
    if (!gamesController) rt::log::error("We need a GamesController object in scence! Fix it!");
    // Touch tests use this mask rather than the name, both in touch2D and in the pick-up test of
    // DraggableGame.
    layerMask = rt::layers::mask(layerMaskName);
}

// `okStars` stays unset when the option is off or the template cannot be loaded, so users of it
// must allow for none.
void Games::onStart()
{
    if (!useOkStars) return;
    const rt::Object* prefab = rt::runtime().resources().loadTemplate(AppPreferences::prefabGamesOkStars);
    if (!prefab) return;
    if (rt::Object* stars = rt::runtime().instantiate(*prefab, &object(), rt::KeepWorld::No)) {
        stars->setName("okStars");
        stars->setActive(false);
        okStars = stars;
    }
}

void Games::onEnable()
{
    rt::log::info("Sending GameOpened: " + object().name());
    rt::runtime().messages().send({.name = Messages::GameOpened, .sender = rt::Ref<rt::Entity>(this)});
    Init();
    if (fadeEffect) FadeIn();
}

void Games::onDisable() { rt::log::info("The game " + object().name() + " is disabled"); }

// Runs on each enable and can also be called by name. It rebuilds `availableElements` but does not
// touch `usedElements`.
void Games::Init()
{
    initAvailableElements();
    if (hasPriorityElements) initPriorityElements();
}

// A total of 4 gives 0, 1, 2, 3; a total of 0 leaves the list empty, so the first draw ends the
// game.
void Games::initAvailableElements()
{
    availableElements.clear();
    for (int i = 0; i < totalElements; ++i) availableElements.push_back(i);
}

void Games::initPriorityElements() { rt::log::warning("Init priority elements in Games!!!:"); }

// Priority elements are drawn before the others. With 4 elements and priority {2}, the first call
// returns 2 and leaves {0, 1, 3} for the next three calls; the fifth call schedules the game over
// and returns -1, which callers must not use as an index. Only `availableElements` decides when
// the game ends.
int Games::getRandomElement()
{
    if (availableElements.empty()) {
        gameOver();
        return -1;
    }
    rt::Random& random = rt::Random::shared();
    int element = 0;
    if (!priorityElements.empty()) {
        element = priorityElements[std::size_t(random.range(0, int(priorityElements.size())))];
        eraseFirst(priorityElements, element);
    } else {
        element = availableElements[std::size_t(random.range(0, int(availableElements.size())))];
    }
    usedElements.push_back(element);
    // A priority element is listed here as well, so it has to leave both lists or it would be
    // drawn again.
    eraseFirst(availableElements, element);
    return element;
}

// A priority value goes back into both lists, matching getRandomElement, which takes it out of
// both.
void Games::returnUsedElement(int value, bool isPriority)
{
    if (isPriority) priorityElements.push_back(value);
    availableElements.push_back(value);
    eraseFirst(usedElements, value);
}

// Draws `num` distinct indices that are neither used nor already chosen. The upper bound of the
// range is excluded, so 5 elements give candidates 0 to 3: four answers can be asked for, while
// five are refused with an empty list.
std::vector<int> Games::getWrongAnswers(int num)
{
    std::vector<int> answers;
    if (num <= 0) return answers;
    if (num > totalElements - 1) {
        // Not enough distinct elements below the last one: the draw would never end.
        rt::log::error("getWrongAnswers: " + std::to_string(num) + " distractors asked from " +
                       std::to_string(totalElements) + " elements; none given");
        return answers;
    }
    rt::Random& random = rt::Random::shared();
    for (int slot = 0; slot < num; ++slot) {
        int redraws = 0;
        int candidate = random.range(0, totalElements - 1);
        while (IsInArray(usedElements, candidate) || IsInArray(answers, candidate)) {
            // When used elements leave too few candidates, the 51st redraw for a slot empties the
            // used list. From then on only `answers` excludes values, and the check on `num`
            // ensures that a free one exists. This clears the member itself, not a copy.
            if (++redraws > 50) usedElements.clear();
            candidate = random.range(0, totalElements - 1);
        }
        answers.push_back(candidate);
    }
    return answers;
}

bool Games::IsInArray(const std::vector<int>& array, int value)
{
    return std::find(array.begin(), array.end(), value) != array.end();
}

rt::Camera* Games::camera()
{
    // Looked up on first use and again whenever the handle has become empty.
    if (!camera_) camera_ = rt::Camera::main();
    return camera_.get();
}

rt::Vec2 Games::worldPointOf(rt::Vec2 screen)
{
    rt::Camera* cam = camera();
    // Without a camera the screen point is passed through unconverted.
    if (!cam) return screen;
    const rt::Vec3 world = cam->screenToWorld({screen.x, screen.y, 0});
    return {world.x, world.y};
}

// Reports an object only in the frame in which a single touch begins, so holding a finger down
// does not repeat the hit. An object on the right layer but without the "Touchable" tag gives
// null.
rt::Object* Games::touch2D()
{
    const rt::Input& input = rt::runtime().input();
    if (input.touchCount() != 1 || input.touch(0).phase != rt::TouchPhase::Began) return nullptr;
    const rt::PointHit hit = rt::runtime().physics().overlapPoint(worldPointOf(input.touch(0).position), layerMask);
    if (!hit) return nullptr;
    rt::Object& touched = *hit.object;
    return touched.tag() == "Touchable" ? &touched : nullptr;
}

// Only direct children are checked for an item, and all labels found under such a child get the
// same text.
void Games::updateItemsText(rt::Object* container)
{
    if (!container) return;
    for (int i = 0; i < container->childCount(); ++i) {
        rt::Object& child = *container->child(i);
        auto* item = child.getComponent<DraggableGameItem>();
        if (!item) continue;
        for (rt::TextLabel* label : child.getComponentsInChildren<rt::TextLabel>()) item->updateText(label);
    }
}

void Games::gameOver()
{
    rt::log::info("gameOver in GAMES");
    // The call is made by name, so the string must match the method registered in registerType.
    invoke("GameOverAfterTime", AppPreferences::gamesDelayBeforeGameOver);
}

void Games::GameOverAfterTime()
{
    if (GamesController* controller = gamesController.get())
        controller->GameIsOver();
    else
        rt::log::error("The game " + object().name() + " has ended but no GamesController can show its end");
}

// The flag belongs to AppManager, not to this game; DraggableGame::onUpdate does nothing while it
// is set, which leaves a drag in progress as it was.
void Games::OnPause()
{
    rt::log::info("OnPause in Games");
    AppManager::gameInPause = true;
}

void Games::OnResume()
{
    rt::log::info("OnResume in Games");
    AppManager::gameInPause = false;
}

void Games::FadeIn()
{
    // The callback only logs; nothing in the game waits for the fade-in to finish.
    gameFades::fade(object(), 0, 1, AppPreferences::fadeInTime,
                    [] { rt::log::info("Transiction Fade in complete.. sending Game opened!!"); });
    FadeInChildren(object(), AppPreferences::fadeInTime);
}

// The children fade for the same time as the root, but only the root's fade has a callback, so the
// game is removed once. The handle covers a game destroyed before that moment.
void Games::FadeOut()
{
    FadeOutChildren(object(), AppPreferences::fadeOutTimePopUps);
    rt::Ref<Games> self(this);
    gameFades::fade(object(), 1, 0, AppPreferences::fadeOutTimePopUps, [self] {
        if (Games* game = self.get()) game->onDisableTransitionComplete();
    });
}

void Games::FadeInChildren(rt::Object& target, float duration) { gameFades::fadeChildren(target, 0, 1, duration); }

void Games::FadeOutChildren(rt::Object& target, float duration) { gameFades::fadeChildren(target, 1, 0, duration); }

void Games::disable()
{
    if (fadeEffect)
        FadeOut();
    else
        onDisableTransitionComplete();
}

void Games::onDisableTransitionComplete()
{
    rt::log::info("Transiction complete.. really disabling game!! disabling games!!");
    // Calling disable twice can start two fades that both end here; the second finds the
    // destruction already requested and stops.
    if (object().destroyRequested()) return;
    object().setActive(false);
    rt::runtime().destroy(object());
    rt::runtime().releaseUnusedResourcesAtEndOfFrame();
    rt::log::info("destroy game!!");
}

void Games::registerType()
{
    // Methods listed here can be reached by name; "GameOverAfterTime" is needed by the delayed
    // call in gameOver.
    rt::TypeBuilder<Games>("Games")
        .field("hasPriorityElements", &Games::hasPriorityElements)
        .field("priorityElements", &Games::priorityElements)
        .field("useOkStars", &Games::useOkStars)
        .field("layerMaskName", &Games::layerMaskName)
        .field("fadeEffect", &Games::fadeEffect)
        .method("GameOverAfterTime", &Games::GameOverAfterTime)
        .method("OnPause", &Games::OnPause)
        .method("OnResume", &Games::OnResume)
        .method("disable", &Games::disable)
        .method("Init", &Games::Init);
}
