// Every information pin of the pins file as a child meets it: a picture, a
// "Title||Body" text in each of the fifteen languages and a voice-over in each
// voice-over language. A piece that is missing shows up as "No text", an empty
// picture or silence, and nothing else would fail, so the check goes over the
// whole pins file and names the pin and the language of every gap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "bootstrap/initialize_corvane.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/resources/resources.h"

namespace {

class PinContent : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ConfigureOrbilo();
        runtime().storedSettings().setString("language", "en");
        OneClassToRuleThemAll::InitializeAll(true);
    }

    // The map pins of the pins file; the crafts records share the file but have sheets, not pop-ups.
    static std::vector<XMLWorldPin> mapPins()
    {
        std::vector<XMLWorldPin> found;
        for (const auto& [id, pin] : *PinsManager::pins)
            if (!id.starts_with("Experiment_")) found.push_back(pin);
        return found;
    }

    // What is missing for `pin` in `language`, the current one, one line each; `english` is its English text.
    static std::vector<std::string> textGaps(const XMLWorldPin& pin, LanguageCode language,
                                             const std::vector<std::string>& english)
    {
        const std::string where = std::string(LanguageCodeName(language)) + " " + pin.id;
        const std::vector<std::string> parts = PinsManager::GetTextFromPin(pin);
        if (parts.size() != 2 || parts[0] == "No text") return {where + ": no text of the form Title||Body"};
        std::vector<std::string> gaps;
        if (parts[0].empty()) gaps.push_back(where + ": empty title");
        if (parts[1].empty()) gaps.push_back(where + ": empty body");
        if (language != LanguageCode::en && parts == english)
            gaps.push_back(where + ": the English text, not written in this language");
        return gaps;
    }
};

TEST_F(PinContent, EveryPinHasItsPictureTextsAndVoices)
{
    ASSERT_TRUE(PinsManager::IsDataLoaded());
    const std::vector<XMLWorldPin> pins = mapPins();
    ASSERT_FALSE(pins.empty());
    std::vector<std::string> gaps;
    for (const XMLWorldPin& pin : pins) {
        // One name for the pin everywhere, so that the scene object, picture, clip and text cannot drift apart.
        if (pin.image != pin.id || pin.audio1 != pin.id || pin.textId != pin.id)
            gaps.push_back(pin.id + ": image, audio1 and textId are not its id");
        if (!PinsManager::GetSpritePathFromPin(pin)) gaps.push_back(pin.id + ": no picture " + pin.image);
        for (LanguageCode code : AppPreferences::voiceOverLanguages) {
            const std::string clip =
                AppPreferences::pathVoiceOver + std::string(LanguageCodeName(code)) + "/" + pin.audio1;
            if (pin.audio1.empty() || !runtime().resources().locate(clip, {".ogg", ".wav"}, rt::IfMissing::Quiet))
                gaps.push_back(pin.id + ": no voice-over " + clip);
        }
    }
    LanguageManager::ChangeLanguage(LanguageCode::en, true);
    std::vector<std::vector<std::string>> english(pins.size());
    for (std::size_t i = 0; i < pins.size(); ++i) english[i] = PinsManager::GetTextFromPin(pins[i]);
    ASSERT_EQ(AppPreferences::supportedLanguages.size(), 15u);
    for (LanguageCode code : AppPreferences::supportedLanguages) {
        LanguageManager::ChangeLanguage(code, true);
        for (std::size_t i = 0; i < pins.size(); ++i) {
            const std::vector<std::string> found = textGaps(pins[i], code, english[i]);
            gaps.insert(gaps.end(), found.begin(), found.end());
        }
    }
    EXPECT_EQ(gaps, std::vector<std::string>{});
}

// The check above goes over the records that exist, so a record lost from the pins file (a bad merge, a typo in an
// id) would pass it while its pin in the world opened nothing. The pins each world scene places must all be there.
TEST_F(PinContent, EveryWorldHasTheRecordsOfItsPins)
{
    struct WorldPins {
        const char* world;
        std::vector<std::string> pins;
    };
    const std::vector<WorldPins> worlds = {
        {"earth",
         {"earth_crust", "earth_mantle", "earth_outer_core", "earth_inner_core", "earth_atmosphere", "earth_oceans",
          "earth_moon", "earth_sun"}},
        {"water",
         {"water_sun", "water_evaporation", "water_clouds", "water_rain", "water_snow", "water_river", "water_sea",
          "water_treatment"}},
        {"plants",
         {"plants_seed", "plants_roots", "plants_stem", "plants_leaves", "plants_sunlight", "plants_flower",
          "plants_bee", "plants_ladybird"}},
        {"energy",
         {"energy_sun", "energy_solar_panels", "energy_wind", "energy_water", "energy_fossil", "energy_electricity",
          "energy_saving", "energy_food"}},
    };
    ASSERT_TRUE(PinsManager::IsDataLoaded());
    std::vector<std::string> missing;
    for (const WorldPins& world : worlds)
        for (const std::string& pin : world.pins)
            if (!PinsManager::pins->contains(pin)) missing.push_back(std::string(world.world) + ": " + pin);
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
