#include <string>
#include <string_view>

#include "bootstrap/initialize_corvane.h"
#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_session.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/scratch_resources.h"
#include "localisation/language_manager.h"
#include "localisation/load_text.h"
#include "localisation/pins_manager.h"
#include "runtime/rendering/renderer.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text_label.h"
#include "runtime/ui/ui_drawing.h"

namespace {

// Labels drawn for the first pins' texts: enough to lay out titles and bodies.
constexpr int kPinsShown = 3;

// Where the app looks for a file with this root element: a texts file, the
// pins file or the text settings record that every language falls back to.
std::string ownPath(std::string_view rootName)
{
    if (rootName == "XMLWorldPins") return "Data/items.xml";
    if (rootName == "TextSettings") return "ScriptableObjects/TextSettings.xml";
    return "Data/Languages/general/en.xml";
}

rt::Object& labelObject(rt::Object& canvas, std::string name, float y)
{
    rt::Object& object = canvas.createChild(std::move(name));
    auto& rect = object.addComponent<rt::RectTransform>();
    rect.setSizeDelta({1600, 300});
    rect.setAnchoredPosition({0, y});
    return object;
}

// The labels of a pop-up and of the home: pins' titles and bodies in text
// labels, and every rich-text role styled by the text settings.
void showTexts(rt::Runtime& runtime)
{
    rt::Object& canvas = runtime.createObject("Canvas");
    canvas.addComponent<rt::RectTransform>();
    canvas.addComponent<rt::Canvas>();
    float y = -400;
    int shown = 0;
    if (PinsManager::pins) {
        for (const auto& [id, pin] : *PinsManager::pins) {
            if (shown++ == kPinsShown) break;
            PinsManager::GetSpritePathFromPin(pin);
            for (const std::string& part : PinsManager::GetTextFromPin(pin))
                labelObject(canvas, "Pin " + id, y += 100).addComponent<rt::TextLabel>().setText(part);
        }
    }
    rt::Object& loaded = labelObject(canvas, "Games", y += 100);
    loaded.addComponent<rt::TextLabel>();
    auto& load = loaded.addComponent<LoadText>();
    load.textIdGroup = "UI";
    load.textId = "games";
    load.uppercase = true;
    for (auto type : {CustomUiText::TextType::Home, CustomUiText::TextType::PopUpDescription,
                      CustomUiText::TextType::PopUpTitle, CustomUiText::TextType::ExperimentTitle}) {
        rt::Object& styled = labelObject(canvas, "Styled", y += 100);
        styled.addComponent<rt::RichTextLabel>().setText("<b>Earth</b> and <i>water</i>");
        styled.addComponent<CustomUiText>().type = type;
    }
}

}  // namespace

void fuzzTexts(std::string_view input)
{
    FuzzFiles files = splitFuzzFiles(input);
    files.others.insert(files.others.begin(), {ownPath(xmlRootName(files.main)), files.main});
    auto overlay = ScratchResources::shared().lay(files.others);

    FuzzSession session;
    rt::Runtime& runtime = session.runtime();
    auto renderer = rt::Renderer::createHeadless(runtime);
    rt::ui::addCanvasOverlay(*renderer);
    runtime.registerScene("stage", [](rt::Scene&) { return true; });
    runtime.loadFirstScene("stage");
    ConfigureOrbilo();
    OneClassToRuleThemAll::InitializeAll(true);
    LanguageManager::GetText(LanguageManager::XmlSource::main, "Worlds", "earth");
    LanguageManager::GetSingleNode(LanguageManager::XmlSource::main, "Texts/UI/text[@id='games']");
    showTexts(runtime);
    runtime.step();
    runtime.step();
}
