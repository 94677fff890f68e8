// The app's message names. Components in different scenes talk only through
// these (and the static services); a name's uses show who sends it and who
// listens.
#pragma once

namespace Messages {
inline constexpr const char* TransitionIsDone = "TransitionIsDone";
inline constexpr const char* OnHomeLoaded = "OnHomeLoaded";
inline constexpr const char* OnWorldLoaded = "OnWorldLoaded";
inline constexpr const char* LanguageHasBeenChanged = "LanguageHasBeenChanged";
inline constexpr const char* PopUpClosed = "PopUpClosed";
inline constexpr const char* OnItemTouchedOnWorldSceneController = "OnItemTouchedOnWorldSceneController";
inline constexpr const char* OnItemTouchedOnHomeSceneController = "OnItemTouchedOnHomeSceneController";
inline constexpr const char* OnStateEnter = "OnStateEnter";
inline constexpr const char* OnStateExit = "OnStateExit";
inline constexpr const char* SunReachesPanels = "SunReachesPanels";
inline constexpr const char* OpenApp = "OpenApp";
inline constexpr const char* OnGameIsClosed = "OnGameIsClosed";
inline constexpr const char* AnimationIntroFinished = "AnimationIntroFinished";
inline constexpr const char* ModalPanelClosed = "ModalPanelClosed";
inline constexpr const char* GameOpened = "GameOpened";
inline constexpr const char* OnGameOverClosed = "OnGameOverClosed";
inline constexpr const char* CloseGameCustom = "CloseGameCustom";
inline constexpr const char* OnSubmenuIsClosed = "OnSubmenuIsClosed";
inline constexpr const char* OnCloseInstructions = "OnCloseInstructions";
}  // namespace Messages
