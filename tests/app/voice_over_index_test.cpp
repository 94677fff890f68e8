// Each voice-over folder's index.txt, written by tools/make-voiceover, records
// for every clip the SHA-256 of what it was made from and of the clip itself.
// These tests recompute the first from the texts the app shows, so a voiced
// text changed without re-making its clip, or a clip lost or swapped, fails.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "bootstrap/initialize_corvane.h"
#include "runtime/persistence/settings_store.h"

namespace {

namespace fs = std::filesystem;

std::string sha256Hex(const std::string& bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr);
    static constexpr std::string_view hexDigits = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        hex += hexDigits[digest.at(i) >> 4U];
        hex += hexDigits[digest.at(i) & 0xFU];
    }
    return hex;
}

std::string fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What one clip should be made from: the pin's text as the app shows it and,
// for a language read from a pinyin file, the pinyin it speaks.
struct VoicedText {
    std::string clip;
    std::string shown;
    std::optional<std::string> spoken;
};

// The digest the tool writes (tools/voiceover/pin_texts.py, `digest`).
std::string madeFromDigest(const std::string& language, const std::string& voice, const VoicedText& text)
{
    std::string input = language + "\n" + voice + "\n" + text.shown + "\n";
    if (text.spoken) input += *text.spoken + "\n";
    return sha256Hex(input);
}

struct IndexEntry {
    std::string madeFrom;
    std::string clip;
};

struct VoiceOverIndex {
    std::string voice;  // the settings line; empty when the index is missing
    std::map<std::string, IndexEntry> clips;
};

VoiceOverIndex readIndex(const fs::path& folder)
{
    VoiceOverIndex index;
    std::ifstream in(folder / "index.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        if (line.starts_with("voice=")) {
            index.voice = line;
            continue;
        }
        std::istringstream fields(line);
        std::string clip;
        IndexEntry entry;
        fields >> clip >> entry.madeFrom >> entry.clip;
        index.clips[clip] = entry;
    }
    return index;
}

// Every way the folder of one language disagrees with its texts, one line each.
std::vector<std::string> clipProblems(const fs::path& folder, const std::string& language,
                                      const std::vector<VoicedText>& texts)
{
    std::vector<std::string> problems;
    const VoiceOverIndex index = readIndex(folder);
    if (index.voice.empty()) return {language + ": no index.txt with a voice line"};
    for (const VoicedText& text : texts) {
        const std::string name = language + "/" + text.clip + ".ogg";
        const auto entry = index.clips.find(text.clip);
        if (entry == index.clips.end()) {
            problems.push_back(name + ": not in index.txt");
            continue;
        }
        if (entry->second.madeFrom != madeFromDigest(language, index.voice, text))
            problems.push_back(name + ": made from another text");
        const fs::path clip = folder / (text.clip + ".ogg");
        if (!fs::exists(clip))
            problems.push_back(name + ": missing");
        else if (sha256Hex(fileBytes(clip)) != entry->second.clip)
            problems.push_back(name + ": not the clip index.txt records");
    }
    return problems;
}

// clip -> the pinyin a language's clips speak, from tools/voiceover/<lang>-pinyin.txt.
std::map<std::string, std::string> pinyinOf(const std::string& language)
{
    std::map<std::string, std::string> pinyin;
    std::ifstream in(fs::path(ORBILO_RESOURCES) / ".." / "tools" / "voiceover" / (language + "-pinyin.txt"));
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos) pinyin[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return pinyin;
}

// A game clip that tools/voiceover/voiced-games.txt names: its clip and the games text it says.
struct GameClip {
    std::string clip;
    std::string group;
    std::string id;
};

std::vector<GameClip> voicedGameClips()
{
    std::vector<GameClip> clips;
    std::ifstream in(fs::path(ORBILO_RESOURCES) / ".." / "tools" / "voiceover" / "voiced-games.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string kind;
        if (!(words >> kind)) continue;
        if (kind == "instructions") {
            std::string game;
            words >> game;
            clips.push_back({game, "Instructions", game});
        } else if (kind == "pieces") {
            std::string folder, group, piece;
            words >> folder >> group;
            while (words >> piece) clips.push_back({folder + "/" + piece, group, piece});
        }
    }
    return clips;
}

class VoiceOverIndexTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ConfigureOrbilo();
        runtime().storedSettings().setString("language", "en");
        OneClassToRuleThemAll::InitializeAll(true);
    }

    // The voiced pins' texts in a language, as the pop-up shows them, and the voiced games' texts, as the
    // games show them.
    static std::vector<VoicedText> voicedTexts(LanguageCode code)
    {
        LanguageManager::ChangeLanguage(code, true);
        const std::string language(LanguageCodeName(code));
        const auto pinyin = pinyinOf(language);
        std::vector<VoicedText> texts;
        for (const auto& entry : *PinsManager::pins) {
            const XMLWorldPin& pin = entry.second;
            if (pin.audio1.empty()) continue;
            VoicedText text{
                pin.audio1,
                LanguageManager::GetText(LanguageManager::XmlSource::main, AppPreferences::pinsLabenOnXml, pin.textId),
                std::nullopt};
            if (!pinyin.empty()) text.spoken = pinyin.contains(pin.audio1) ? pinyin.at(pin.audio1) : std::string();
            texts.push_back(std::move(text));
        }
        for (const GameClip& game : voicedGameClips()) {
            VoicedText text{game.clip, LanguageManager::GetText(LanguageManager::XmlSource::games, game.group, game.id),
                            std::nullopt};
            if (!pinyin.empty()) text.spoken = pinyin.contains(game.clip) ? pinyin.at(game.clip) : std::string();
            texts.push_back(std::move(text));
        }
        return texts;
    }

    static fs::path folderOf(LanguageCode code)
    {
        return fs::path(ORBILO_RESOURCES) / AppPreferences::pathVoiceOver / LanguageCodeName(code);
    }
};

TEST_F(VoiceOverIndexTest, EveryVoicedTextHasAClipMadeFromItsCurrentText)
{
    ASSERT_FALSE(AppPreferences::voiceOverLanguages.empty());
    for (LanguageCode code : AppPreferences::voiceOverLanguages) {
        SCOPED_TRACE(LanguageCodeName(code));
        const auto texts = voicedTexts(code);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(clipProblems(folderOf(code), std::string(LanguageCodeName(code)), texts), std::vector<std::string>{})
            << "re-make the clips with tools/make-voiceover " << LanguageCodeName(code);
    }
}

TEST_F(VoiceOverIndexTest, EveryClipInAFolderBelongsToAVoicedText)
{
    for (LanguageCode code : AppPreferences::voiceOverLanguages) {
        SCOPED_TRACE(LanguageCodeName(code));
        std::vector<std::string> voiced;
        for (const VoicedText& text : voicedTexts(code)) voiced.push_back(text.clip + ".ogg");
        // Piece names lie in a folder of their puzzle.
        for (const auto& file : fs::recursive_directory_iterator(folderOf(code))) {
            if (file.is_directory()) continue;
            const std::string name = fs::relative(file.path(), folderOf(code)).generic_string();
            if (name == "index.txt") continue;
            EXPECT_NE(std::find(voiced.begin(), voiced.end(), name), voiced.end())
                << name << " has no voiced pin or game text";
        }
    }
}

// A pin named after a game would share the game's instructions clip: one of the two would say the other's words.
TEST_F(VoiceOverIndexTest, NoTwoVoicedTextsShareAClip)
{
    std::map<std::string, int> users;
    for (const VoicedText& text : voicedTexts(LanguageCode::en)) ++users[text.clip];
    std::vector<std::string> shared;
    for (const auto& [clip, count] : users)
        if (count > 1) shared.push_back(clip);
    EXPECT_EQ(shared, std::vector<std::string>{}) << "clips said by more than one pin or game";
}

TEST_F(VoiceOverIndexTest, TheVoicedGamesListNamesTextsThatExist)
{
    const std::vector<GameClip> clips = voicedGameClips();
    ASSERT_FALSE(clips.empty()) << "tools/voiceover/voiced-games.txt lists no clip";
    for (const GameClip& game : clips)
        EXPECT_FALSE(LanguageManager::GetText(LanguageManager::XmlSource::games, game.group, game.id).empty())
            << game.clip << ": no text " << game.group << "/" << game.id;
}

// The check itself, on a folder of its own: one clip, then one fault at a time.
struct FolderFault {
    const char* name;
    std::string shownNow;  // the text the app shows when the check runs
    bool removeClip;       // the clip file is gone
    bool rewriteClip;      // the clip file holds other bytes
    const char* voiceNow;  // the settings line index.txt holds
    std::vector<std::string> expected;
};

void PrintTo(const FolderFault& fault, std::ostream* out) { *out << fault.name; }

class VoiceOverCheck : public ::testing::TestWithParam<FolderFault> {};

TEST_P(VoiceOverCheck, FindsTheFault)
{
    const FolderFault& fault = GetParam();
    const fs::path folder = fs::temp_directory_path() / "orbilo-tests" / "voice-over-check" / fault.name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string voice = "voice=en-gb speed=145";
    const VoicedText madeFrom{"earth_moon", "The Moon||It goes round the Earth.", std::nullopt};
    const std::string clipBytes = "OggS clip bytes";
    std::ofstream(folder / "earth_moon.ogg", std::ios::binary) << (fault.rewriteClip ? "OggS other bytes" : clipBytes);
    if (fault.removeClip) fs::remove(folder / "earth_moon.ogg");
    std::ofstream(folder / "index.txt") << "# made by the tool\n"
                                        << fault.voiceNow << "\nearth_moon " << madeFromDigest("en", voice, madeFrom)
                                        << " " << sha256Hex(clipBytes) << "\n";

    const VoicedText now{"earth_moon", fault.shownNow, std::nullopt};
    EXPECT_EQ(clipProblems(folder, "en", {now}), fault.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, VoiceOverCheck,
    ::testing::Values(
        FolderFault{"Matching", "The Moon||It goes round the Earth.", false, false, "voice=en-gb speed=145", {}},
        FolderFault{"TextChanged",
                    "The Moon||It travels round the Earth.",
                    false,
                    false,
                    "voice=en-gb speed=145",
                    {"en/earth_moon.ogg: made from another text"}},
        FolderFault{"ClipMissing",
                    "The Moon||It goes round the Earth.",
                    true,
                    false,
                    "voice=en-gb speed=145",
                    {"en/earth_moon.ogg: missing"}},
        FolderFault{"ClipReplaced",
                    "The Moon||It goes round the Earth.",
                    false,
                    true,
                    "voice=en-gb speed=145",
                    {"en/earth_moon.ogg: not the clip index.txt records"}},
        FolderFault{"VoiceChanged",
                    "The Moon||It goes round the Earth.",
                    false,
                    false,
                    "voice=en-gb speed=160",
                    {"en/earth_moon.ogg: made from another text"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
