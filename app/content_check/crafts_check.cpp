/*
 * Compares the crafts sheets of the pins file across languages and looks for their pictures. A
 * first pass in English records the number of lines in each section and checks what does not
 * depend on language; a second pass switches through the supported languages and compares each
 * sheet with that record. Texts are read through LanguageManager, whose current language is shared
 * state, so each switch must come before the reads that depend on it. The raw files are loaded
 * only to find line numbers for the messages.
 */
#include "app/content_check/crafts_check.h"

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

using Source = LanguageManager::XmlSource;

// The crafts pop-up has three picture slots.
constexpr int kPictureSlots = 3;

std::string joined(const std::vector<int>& counts)
{
    // {3, 2} becomes "3 2"; a sheet without sections reads "none".
    std::string out;
    for (int count : counts) out += (out.empty() ? "" : " ") + std::to_string(count);
    return out.empty() ? "none" : out;
}

// A sheet with none of its pictures shows its text alone, as an undrawn sheet does (a warning); one with some of
// them shows an empty slot (an error).
void checkPictures(const XMLWorldPin& sheet, const std::string& pinsFile, int line, ContentReport& report)
{
    std::vector<std::string> missing;
    for (int slot = 1; slot <= kPictureSlots; ++slot) {
        const std::string picture = AppPreferences::pathImagesManualitats + sheet.image + "_" + std::to_string(slot);
        // With an empty image name no lookup is made and all three slots count as missing, which
        // ends in the single warning below.
        if (sheet.image.empty() || !rt::runtime().resources().locate(picture, {".svg", ".png"}, rt::IfMissing::Quiet))
            missing.push_back(picture);
    }
    // None of three pictures gives one warning; two of three give one error, for the slot that is
    // empty.
    if (int(missing.size()) == kPictureSlots) {
        report.warning(pinsFile, line, "the crafts sheet " + sheet.id + " has no pictures yet");
        return;
    }
    for (const std::string& picture : missing)
        report.error(pinsFile, line, "the crafts sheet " + sheet.id + " has no picture " + picture);
}

}  // namespace

std::vector<int> craftsSheetLines(const std::string& group)
{
    std::vector<int> lines;
    for (int section = 1; !LanguageManager::GetText(Source::main, group, "subtitol_" + std::to_string(section)).empty();
         ++section) {
        // A section counts even without lines: two lines under subtitol_1 and none under
        // subtitol_2 give {2, 0}. Counting stops at the first gap, so cont1_1 and cont1_3 without
        // cont1_2 count as 1.
        int count = 0;
        while (!LanguageManager::GetText(Source::main, group,
                                         "cont" + std::to_string(section) + "_" + std::to_string(count + 1))
                    .empty())
            ++count;
        lines.push_back(count);
    }
    return lines;
}

void checkCraftsSheets(ContentReport& report)
{
    if (!PinsManager::IsDataLoaded()) return;  // the pins check says so
    const std::string pinsFile = AppPreferences::pinsXmlFile + ".xml";
    const std::string pinsText =
        rt::runtime().resources().text(AppPreferences::pinsXmlFile, rt::IfMissing::Quiet).value_or(std::string());
    // These point into the loaded pins, which must stay in place until the check ends.
    std::vector<const XMLWorldPin*> sheets;
    for (const auto& [id, pin] : *PinsManager::pins)
        if (id.starts_with("Experiment_")) sheets.push_back(&pin);
    LanguageManager::ChangeLanguage(LanguageCode::en, true);
    std::vector<std::vector<int>> english;
    for (const XMLWorldPin* sheet : sheets) {
        // english and sheets share their index, so exactly one entry is added per sheet, even an
        // empty one.
        english.push_back(craftsSheetLines(sheet->textId));
        const int line = lineOf(pinsText, "id=\"" + sheet->id + "\"");
        if (english.back().empty()) report.error(pinsFile, line, "the crafts sheet " + sheet->id + " has no sections");
        checkPictures(*sheet, pinsFile, line, report);
    }
    for (LanguageCode code : AppPreferences::supportedLanguages) {
        LanguageManager::ChangeLanguage(code, true);
        const std::string textFile = AppPreferences::pathToMainXml + std::string(LanguageCodeName(code));
        const std::string texts = rt::runtime().resources().text(textFile, rt::IfMissing::Quiet).value_or("");
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            const std::string& group = sheets[i]->textId;
            // When the group is not in the file this is 0, and the problem is reported without a
            // line.
            const int line = lineOf(texts, "<" + group + ">");
            if (LanguageManager::GetText(Source::main, group, "title").empty())
                report.error(textFile + ".xml", line, "the crafts sheet " + sheets[i]->id + " has no title");
            const std::vector<int> lines = craftsSheetLines(group);
            // Compares the number of sections as well as the lines in each: {4, 3} differs from
            // {4, 4} and from {4, 3, 1}.
            if (lines != english[i])
                report.error(textFile + ".xml", line,
                             "the crafts sheet " + sheets[i]->id + " has " + joined(lines) +
                                 " lines per section, English has " + joined(english[i]));
        }
    }
    LanguageManager::ChangeLanguage(LanguageCode::en, true);
}
