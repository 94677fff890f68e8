/*
 * Checks each information pin for its picture, its voice-overs and its text in the supported
 * languages. Pictures and voice-overs are looked up once per pin, since their paths do not depend
 * on the current language. The texts do, so the English ones are stored first, and the check then
 * switches language by language and compares against them. Problems with a picture or clip point
 * into the pins file, those with a text into the language file.
 */
#include "app/content_check/pins_check.h"

#include <optional>
#include <string>
#include <vector>

#include "app/content_check/content_report.h"
#include "core/app_preferences.h"
#include "core/language_code.h"
#include "localisation/language_manager.h"
#include "localisation/pins_manager.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

namespace {

std::string textOf(const std::string& path)
{
    // A file that cannot be read gives an empty text, in which lineOf finds nothing and returns 0.
    return rt::runtime().resources().text(path, rt::IfMissing::Quiet).value_or(std::string());
}

// The crafts records share the pins file but open a sheet, not a pop-up.
bool isCraftsRecord(const XMLWorldPin& pin) { return pin.id.starts_with("Experiment_"); }

void checkPicture(const XMLWorldPin& pin, const std::string& pinsFile, int line, ContentReport& report)
{
    if (!PinsManager::GetSpritePathFromPin(pin))
        report.error(pinsFile, line,
                     "the pin " + pin.id + " has no picture " + AppPreferences::pathImagesPins + pin.image);
}

void checkVoiceOver(const XMLWorldPin& pin, const std::string& pinsFile, int line, ContentReport& report)
{
    // Without a name the lookups below would search for the bare folder in each language, so one
    // error is reported here instead.
    if (pin.audio1.empty()) {
        report.error(pinsFile, line, "the pin " + pin.id + " names no voice-over (audio1)");
        return;
    }
    for (LanguageCode code : AppPreferences::voiceOverLanguages) {
        const std::string folder = AppPreferences::pathVoiceOver + std::string(LanguageCodeName(code)) + "/";
        if (!rt::runtime().resources().locate(folder + pin.audio1, {".ogg", ".wav"}, rt::IfMissing::Quiet))
            report.error(pinsFile, line, "the pin " + pin.id + " has no voice-over " + folder + pin.audio1);
        // index.txt lists each clip with what it was made from, so that a changed text gets its clip made again.
        const std::string index = textOf(folder + "index");
        // The line break in front and the space behind make the whole name match: "cat" is found
        // neither in "wildcat " nor in "cat2 ". A missing index has no match either, so the clip
        // is reported as not listed.
        if (lineOf(index, "\n" + pin.audio1 + " ") == 0)
            report.error(folder + "index.txt", 0,
                         "the voice-over " + pin.audio1 + " of the pin " + pin.id + " is not listed");
    }
}

// What is wrong with a pin's text `parts` in `language`, or nothing; `english` is its English text.
std::string textGap(const std::vector<std::string>& parts, LanguageCode language,
                    const std::vector<std::string>& english)
{
    // The size is tested first, as the lines below rely on there being exactly two parts.
    if (parts.size() != 2 || parts[0] == "No text") return "no text of the form Title||Body";
    if (parts[0].empty()) return "an empty title";
    if (parts[1].empty()) return "an empty body";
    // Title and body must both equal the English ones; a title that is the same in two languages,
    // such as a place name, passes as long as the body differs.
    if (language != LanguageCode::en && parts == english) return "the English text, not one written in this language";
    // An empty string means that nothing is wrong, which is what checkPins tests for.
    return {};
}

}  // namespace

void checkPins(ContentReport& report)
{
    const std::string pinsFile = AppPreferences::pinsXmlFile + ".xml";
    if (!PinsManager::IsDataLoaded()) {
        report.error(pinsFile, 0, "no pin could be read");
        return;
    }
    const std::string pinsText = textOf(AppPreferences::pinsXmlFile);
    std::vector<const XMLWorldPin*> pins;
    // Crafts records are left out here, so their ids do not show up as pins without a voice-over.
    for (const auto& [id, pin] : *PinsManager::pins)
        if (!isCraftsRecord(pin)) pins.push_back(&pin);
    for (const XMLWorldPin* pin : pins) {
        const int line = lineOf(pinsText, "id=\"" + pin->id + "\"");
        checkPicture(*pin, pinsFile, line, report);
        checkVoiceOver(*pin, pinsFile, line, report);
    }
    LanguageManager::ChangeLanguage(LanguageCode::en, true);
    std::vector<std::vector<std::string>> english;
    english.reserve(pins.size());
    // Must run while English is the current language; the index in english matches the one in
    // pins.
    for (const XMLWorldPin* pin : pins) english.push_back(PinsManager::GetTextFromPin(*pin));
    for (LanguageCode code : AppPreferences::supportedLanguages) {
        LanguageManager::ChangeLanguage(code, true);
        const std::string textFile = AppPreferences::pathToMainXml + std::string(LanguageCodeName(code));
        const std::string texts = textOf(textFile);
        for (std::size_t i = 0; i < pins.size(); ++i) {
            const XMLWorldPin& pin = *pins[i];
            const std::string gap = textGap(PinsManager::GetTextFromPin(pin), code, english[i]);
            // The message names the pin by its id, but the line is found by textId, the key used
            // in the language file.
            if (!gap.empty())
                report.error(textFile + ".xml", lineOf(texts, "id=\"" + pin.textId + "\""),
                             "the pin " + pin.id + " has " + gap);
        }
    }
    LanguageManager::ChangeLanguage(LanguageCode::en, true);
}
