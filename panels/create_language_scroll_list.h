// The language list of the grown-ups' settings: on its first frame one button
// per supported language, in the configured order, each labelled with the
// language's own name in its own script. The button of the active language
// shows its mark (a child object named currentMarkName), so the grown-up sees
// what is chosen now. A press makes the language active, stores it, reloads
// the texts and announces "LanguageHasBeenChanged", on which the home is
// loaded again in the new language.
#pragma once

#include <string>

#include "localisation/language_manager.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Object;
class RectTransform;
}  // namespace rt

class CreateLanguageScrollList : public rt::Component {
public:
    rt::Ref<rt::Object> LanguageSelectionButton;  // template of one row: a button with a text label in it
    rt::Ref<rt::RectTransform> contentPanel;      // the scrolling list's content
    std::string currentMarkName = "Current";      // child of a row shown only on the active language's row

    void onStart() override;
    void LanguageSelected(LanguageManager::LanguageCode code);
    static void registerType();

private:
    void addRow(LanguageManager::LanguageCode code);
};
