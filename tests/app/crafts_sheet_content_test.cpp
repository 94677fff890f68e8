// A crafts sheet reads its lines upward from 1 until the first one missing, so
// a language that lost or gained a line shows a different sheet without any
// error. Every sheet of the pins file must have, in every language, the
// English number of lines in each section.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/content_check/crafts_check.h"
#include "app_fixture.h"
#include "bootstrap/initialize_corvane.h"
#include "localisation/safety_cues.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/rendering/picture.h"

namespace {

using Source = LanguageManager::XmlSource;

class CraftsSheetContent : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ConfigureOrbilo();
        runtime().storedSettings().setString("language", "en");
        OneClassToRuleThemAll::InitializeAll(true);
        ASSERT_TRUE(PinsManager::IsDataLoaded());
    }
};

TEST_F(CraftsSheetContent, EverySheetHasTheEnglishLinesInEveryLanguage)
{
    std::vector<const XMLWorldPin*> sheets;
    for (const auto& [id, pin] : *PinsManager::pins)
        if (id.starts_with("Experiment_")) sheets.push_back(&pin);
    ASSERT_FALSE(sheets.empty());
    LanguageManager::ChangeLanguage(LanguageCode::en, true);
    std::vector<std::vector<int>> english;
    for (const XMLWorldPin* sheet : sheets) {
        english.push_back(craftsSheetLines(sheet->textId));
        EXPECT_FALSE(english.back().empty()) << sheet->id << ": no sections in English";
    }
    for (LanguageCode code : AppPreferences::supportedLanguages) {
        LanguageManager::ChangeLanguage(code, true);
        for (size_t i = 0; i < sheets.size(); ++i) {
            SCOPED_TRACE(sheets[i]->id + " in " + std::string(LanguageCodeName(code)));
            EXPECT_FALSE(LanguageManager::GetText(Source::main, sheets[i]->textId, "title").empty());
            EXPECT_EQ(craftsSheetLines(sheets[i]->textId), english[i]) << "lines per section";
        }
    }
}

// The crafts pop-up shows a sheet's pictures as the record's prefix with _1, _2 and _3. A picture missing, misnamed
// or unreadable shows an empty slot and nothing else fails, so each drawn sheet is checked picture by picture.
TEST_F(CraftsSheetContent, EveryDrawnSheetHasItsThreePictures)
{
    const std::string_view drawnSheets[] = {"Experiment_plants", "Experiment_water", "Experiment_volcanos"};
    std::vector<std::string> gaps;
    for (std::string_view id : drawnSheets) {
        const XMLWorldPin* sheet = PinsManager::GetPin(id);
        if (!sheet) {
            gaps.push_back(std::string(id) + ": no record");
            continue;
        }
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string picture =
                AppPreferences::pathImagesManualitats + sheet->image + "_" + std::to_string(slot);
            if (sheet->image.empty() || !rt::pictures::load(picture, rt::IfMissing::Quiet))
                gaps.push_back(std::string(id) + ": no picture " + picture);
        }
    }
    EXPECT_EQ(gaps, std::vector<std::string>{});
}

// A cue on a line id that the sheet does not have is never shown, and a cue without its label in a language shows
// an icon with nothing beside it; neither logs anything when the sheet opens.
TEST_F(CraftsSheetContent, EveryCueIsOnAStepOfItsSheetAndLabelledInEveryLanguage)
{
    std::vector<std::string> faults;
    bool anyCue = false;
    for (LanguageCode code : AppPreferences::supportedLanguages) {
        LanguageManager::ChangeLanguage(code, true);
        const std::string language(LanguageCodeName(code));
        for (const auto& [id, pin] : *PinsManager::pins)
            for (const auto& [line, cues] : pin.safetyCues) {
                anyCue = true;
                if (LanguageManager::GetText(Source::main, pin.textId, line).empty())
                    faults.push_back(id + " " + line + " in " + language + ": no such step");
                for (SafetyCue cue : cues)
                    if (LanguageManager::GetText(Source::main, kSafetyCuesTextGroup, SafetyCueTextId(cue)).empty())
                        faults.push_back(std::string(SafetyCueTextId(cue)) + " in " + language + ": no label");
            }
    }
    EXPECT_TRUE(anyCue);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
