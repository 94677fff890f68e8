// The common life of every mini-game, a component on the root of its
// template: it finds the games controller, announces itself with
// "GameOpened", fades in, hands out its elements in random order (priority
// elements first), hit-tests touches, reports its end after a fixed delay and
// can fade out and destroy itself.
#pragma once

#include <string>
#include <vector>

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/objects/layers.h"

class GamesController;
namespace rt {
class Camera;
class Object;
}  // namespace rt

class Games : public rt::Component {
public:
    bool hasPriorityElements = false;
    bool playing = false;  // a turn is in progress; drag input is ignored otherwise
    std::vector<int> usedElements;
    std::vector<int> availableElements;
    std::vector<int> priorityElements;  // authored; handed out before any other
    int totalElements = 0;              // elements are 0 .. totalElements - 1
    bool useOkStars = false;
    rt::Ref<rt::Object> okStars;  // the star burst, a child of the game
    rt::LayerMask layerMask = 0;
    std::string layerMaskName = "Game";
    rt::Ref<GamesController> gamesController;
    bool fadeEffect = true;

    // An element not handed out yet (a priority one first), or -1 once none is
    // left, after gameOver() has been called.
    int getRandomElement();
    void returnUsedElement(int value, bool isPriority);
    virtual void initAvailableElements();
    virtual void initPriorityElements();
    void Init();
    // `num` distinct distractors, never the last element; num < totalElements.
    std::vector<int> getWrongAnswers(int num);
    static bool IsInArray(const std::vector<int>& array, int value);
    // The object tagged "Touchable" under the one touch that began this frame.
    rt::Object* touch2D();
    void updateItemsText(rt::Object* container);
    virtual void gameOver();
    void GameOverAfterTime();
    void OnPause();
    virtual void OnResume();
    virtual void disable();
    void FadeIn();
    void FadeOut();
    static void FadeInChildren(rt::Object& target, float duration);
    static void FadeOutChildren(rt::Object& target, float duration);

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    static void registerType();

protected:
    rt::Camera* camera();
    // The world point of a screen point, at depth 0.
    rt::Vec2 worldPointOf(rt::Vec2 screen);
    void onDisableTransitionComplete();

private:
    rt::Ref<rt::Camera> camera_;
};
