// Every information pin of the pins file as a child meets it: a picture, a
// "Title||Body" text in each of the fifteen languages and a voice-over in each
// voice-over language. A piece that is missing shows up as "No text", an empty
// picture or silence, and nothing else would fail, so the check goes over the
// whole pins file and names the pin and the language of every gap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app_fixture.h"
#include "bootstrap/initialize_corvane.h"
#include "runtime/audio/audio_clip.h"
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
        // One name for the pin everywhere, so that the scene object, picture, clip and text cannot drift apart;
        // only a pin named after a game speaks from <id>_pin, because the game's instructions have the clip <id>.
        const bool namedAfterAGame =
            !LanguageManager::GetText(LanguageManager::XmlSource::games, "Instructions", pin.id).empty();
        const std::string clip = namedAfterAGame ? pin.id + "_pin" : pin.id;
        if (pin.image != pin.id || pin.audio1 != clip || pin.textId != pin.id)
            gaps.push_back(pin.id + ": image and textId are not its id, or audio1 is not " + clip);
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

// The pins each world's scene places, by the names the scenes give them. The whole-file check above cannot see a
// record that is not there at all, and a record lost in a hand edit of the shared pins file leaves its pin opening
// nothing; this names the world and the pin of every missing record.
TEST_F(PinContent, EveryWorldsPinsAreInThePinsFile)
{
    struct WorldPins {
        std::string_view world;
        std::vector<std::string_view> pins;
    };
    const WorldPins worlds[] = {
        {"earth",
         {"earth_crust", "earth_mantle", "earth_outer_core", "earth_inner_core", "earth_atmosphere", "earth_oceans",
          "earth_moon", "earth_sun"}},
        {"water",
         {"water_sun", "water_evaporation", "water_clouds", "water_rain", "water_snow", "water_river", "water_sea",
          "water_treatment"}},
        {"plants",
         {"plants_seed", "plants_roots", "plants_stem", "plants_leaves", "plants_sunlight", "plants_flower",
          "plants_bee", "plants_ladybird"}},
        {"volcanos",
         {"volcanos_magma", "volcanos_lava", "volcanos_ash", "volcanos_crater", "volcanos_cone", "volcanos_shield",
          "volcanos_sleeping", "volcanos_soil"}},
        {"earthquake",
         {"earthquake_plates", "earthquake_fault", "earthquake_waves", "earthquake_epicentre", "earthquake_seismograph",
          "earthquake_tsunami", "earthquake_safe", "earthquake_buildings"}},
        {"energy",
         {"energy_sun", "energy_solar_panels", "energy_wind", "energy_water", "energy_fossil", "energy_electricity",
          "energy_saving", "energy_food"}},
    };
    ASSERT_TRUE(PinsManager::IsDataLoaded());
    std::vector<std::string> missing;
    for (const WorldPins& world : worlds)
        for (std::string_view id : world.pins)
            if (PinsManager::pins->find(id) == PinsManager::pins->end())
                missing.push_back(std::string(world.world) + ": no record " + std::string(id));
    EXPECT_EQ(missing, std::vector<std::string>{});
}

// A parent reads a pin aloud in about 15 s, and a child listens about that long; Chinese reads more slowly,
// so its texts are kept shorter and its clips under 14 s. A longer clip means a text that says too much.
TEST_F(PinContent, EveryPinClipIsShortEnoughToListenTo)
{
    constexpr float mostSeconds = 16;
    constexpr float mostSecondsInChinese = 14;
    std::vector<std::string> tooLong;
    for (const XMLWorldPin& pin : mapPins()) {
        for (LanguageCode code : AppPreferences::voiceOverLanguages) {
            const std::string clip =
                AppPreferences::pathVoiceOver + std::string(LanguageCodeName(code)) + "/" + pin.audio1;
            const std::shared_ptr<rt::AudioClip> sound = rt::AudioClip::load(clip);
            const float most = code == LanguageCode::zh ? mostSecondsInChinese : mostSeconds;
            if (sound && sound->length() > most)
                tooLong.push_back(clip + ": " + std::to_string(sound->length()) + " s");
        }
    }
    EXPECT_EQ(tooLong, std::vector<std::string>{});
}

}  // namespace
