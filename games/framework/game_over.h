// The screen over a finished game: a localised "well done" text and sound,
// then after a fixed time it closes the game, fades out and destroys itself.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/time/sequence.h"

class GamesController;
namespace rt {
class Object;
class TextLabel;
}  // namespace rt

class GameOver : public rt::Component {
public:
    rt::Ref<rt::TextLabel> title;  // optional
    rt::Ref<GamesController> gamesController;

    void CloseMe();
    void FadeOut(rt::Object& target, float duration);
    void FadeOutChildren(rt::Object& target, float duration);
    void CloseAfterFadeOut();

    void onCreate() override;
    void onEnable() override;
    static void registerType();

private:
    rt::Sequence ForceClose();
    bool closed_ = false;
};
