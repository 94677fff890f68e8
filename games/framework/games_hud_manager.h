// The heads-up display over a running game: a title line, a close button and
// an instructions pop-up that keeps the game paused until it is dismissed.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/time/sequence.h"

class GamesController;
namespace rt {
class Button;
class Object;
class RichTextLabel;
class TextLabel;
}  // namespace rt

class GamesHUDManager : public rt::Component {
public:
    rt::Ref<rt::TextLabel> title;
    rt::Ref<rt::Button> buttonBack;
    rt::Ref<rt::Object> popup;
    rt::Ref<rt::TextLabel> textPopUp;
    rt::Ref<rt::Button> buttonCloseInstructions;
    rt::Ref<rt::RichTextLabel> titleMeshPro;       // not written by the HUD
    rt::Ref<rt::RichTextLabel> textPopUpnMeshPro;  // optional; preferred for the instructions
    rt::Ref<GamesController> gamesController;

    void ActivateGame();
    void ShowPopUpWithInstructions();
    void CloseInstructions();
    void CloseGame();

    void onEnable() override;
    void onStart() override;
    static void registerType();

private:
    rt::Sequence ClosePopUp();
    rt::Sequence EnableCloseInstructions();
};
