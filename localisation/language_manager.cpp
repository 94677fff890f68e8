/*
 * Keeps the active language and, for each of four text sources, a parsed XML document named after
 * that language's code. The first call of GetActiveLanguage settles the language from the stored
 * setting or the device, and SetActiveLanguage stores a choice and refreshes the fonts and text
 * settings that go with it. LoadXml fills a source's state, with English standing in after a
 * failure, and GetText and GetSingleNode read from whichever root answers. Lookups load nothing
 * themselves, so LoadXml has to come first, and a change of language reaches loaded documents only
 * through a forced reload.
 */
#include "localisation/language_manager.h"

#include <algorithm>
#include <array>
#include <memory>
#include <pugixml.hpp>

#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "localisation/text_settings.h"
#include "runtime/device/device_info.h"
#include "runtime/log/log.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

namespace {

constexpr const char* kLanguageKey = "language";

// English, the language every text is written in first, answers for a file
// of another language that is missing or broken.
constexpr LanguageCode kFallbackLanguage = LanguageCode::en;

// The nodes are handles into the documents and own nothing, so each root is valid only while the
// document beside it lives.
struct SourceState {
    std::unique_ptr<pugi::xml_document> doc;  // the source counts as loaded while this exists
    pugi::xml_node root;
    // The English document, only while the active language's file failed to load.
    std::unique_ptr<pugi::xml_document> fallbackDoc;
    pugi::xml_node fallbackRoot;
};

// Indexed by the value of XmlSource, so the size has to grow with the enum; stateOf turns away a
// value beyond it.
std::array<SourceState, 4>& sources()
{
    static std::array<SourceState, 4> s;
    return s;
}

SourceState* stateOf(LanguageManager::XmlSource source)
{
    // A negative value wraps to a huge unsigned number here, so the single upper bound test
    // rejects it as well, and the caller gets null.
    auto i = std::size_t(source);
    return i < sources().size() ? &sources()[i] : nullptr;
}

const std::string& folderOf(LanguageManager::XmlSource source)
{
    switch (source) {
    case LanguageManager::XmlSource::main: return AppPreferences::pathToMainXml;
    case LanguageManager::XmlSource::games: return AppPreferences::pathToGamesXml;
    case LanguageManager::XmlSource::secondary: return AppPreferences::pathToSecondaryXml;
    case LanguageManager::XmlSource::credits: return AppPreferences::pathToCreditsXml;
    }
    return AppPreferences::pathToMainXml;
}

// Where lookups start: the active language's document, or the English one
// standing in for it; none when neither loaded.
pugi::xml_node answeringRoot(const SourceState& state) { return state.root ? state.root : state.fallbackRoot; }

// After the active language's file of a source failed to load: its English
// file, when there is one that reads, answers the lookups instead.
void useEnglishInstead(SourceState& state, const std::string& folder, LanguageCode language,
                       const std::string& failedPath)
{
    if (language == kFallbackLanguage) return;
    const std::string englishPath = folder + std::string(LanguageCodeName(kFallbackLanguage));
    std::optional<std::string> text = rt::runtime().resources().text(englishPath, rt::IfMissing::Quiet);
    if (!text) return;
    // Parsed into a local document first, so the state stays untouched when the English file is
    // broken too. Moving the pointer afterwards leaves the document where it is, so fallbackRoot
    // stays valid.
    auto doc = std::make_unique<pugi::xml_document>();
    if (!doc->load_buffer(text->data(), text->size())) return;
    state.fallbackRoot = doc->document_element();
    state.fallbackDoc = std::move(doc);
    rt::log::warning("Texts of " + failedPath + " come from " + englishPath + " until that file loads");
}

// Turns each backslash followed by n into one newline. In a\nb the match at 1 shrinks to a single
// character, and the search goes on from 2, at the b.
std::string withLineBreaks(std::string text)
{
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// All text below the node, as XML's inner text.
void appendInnerText(const pugi::xml_node& node, std::string& out)
{
    // Recursion keeps document order, so text inside a nested element lands between the texts
    // around it; comments and processing instructions are left out.
    for (pugi::xml_node n : node.children()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            out += n.value();
        else if (n.type() == pugi::node_element)
            appendInnerText(n, out);
    }
}

std::string innerText(const pugi::xml_node& node)
{
    std::string out;
    appendInnerText(node, out);
    return out;
}

// Group names are element names in the lookup path; anything else would make
// the path a different (or an invalid) query.
bool isElementName(std::string_view name)
{
    if (name.empty()) return false;
    // Bytes from 0x80 up belong to UTF-8 characters outside ASCII and are accepted unchecked. The
    // unsigned type matters, because isalpha is undefined for a negative char. So menu-2 passes,
    // while 2menu fails on its first character.
    auto isStart = [](unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; };
    if (!isStart(static_cast<unsigned char>(name.front()))) return false;
    return std::all_of(name.begin(), name.end(), [&](char ch) {
        auto c = static_cast<unsigned char>(ch);
        return isStart(c) || std::isdigit(c) || c == '-' || c == '.';
    });
}

bool isSupported(LanguageCode code)
{
    const auto& list = AppPreferences::supportedLanguages;
    return std::find(list.begin(), list.end(), code) != list.end();
}

std::string nameOf(LanguageCode code) { return std::string(LanguageCodeName(code)); }

// OpenDyslexic has Latin letters only: a Russian or Chinese text in it would
// take every letter from the fallback faces, and the Russian stress accents
// (in OpenDyslexic) would land apart from their letters (in DejaVu Sans).
bool writtenInLatinLetters(LanguageCode code)
{
    switch (code) {
    case LanguageCode::ru:
    case LanguageCode::uk:
    case LanguageCode::el:
    case LanguageCode::ar:
    case LanguageCode::ko:
    case LanguageCode::ja:
    case LanguageCode::zh:
    case LanguageCode::zht:
    case LanguageCode::th:
    case LanguageCode::hi: return false;
    default: return true;
    }
}

LanguageCode codeForDeviceLanguage(rt::SystemLanguage language, bool& known)
{
    using L = rt::SystemLanguage;
    known = true;
    switch (language) {
    case L::Arabic: return LanguageCode::ar;
    case L::Basque: return LanguageCode::eu;
    case L::Catalan: return LanguageCode::ca;
    case L::Chinese:
    case L::ChineseSimplified: return LanguageCode::zh;
    case L::ChineseTraditional: return LanguageCode::zht;
    case L::Czech: return LanguageCode::cs;
    case L::Danish: return LanguageCode::da;
    case L::Dutch: return LanguageCode::nl;
    case L::English: return LanguageCode::en;
    case L::Estonian: return LanguageCode::et;
    case L::Finnish: return LanguageCode::fi;
    case L::French: return LanguageCode::fr;
    case L::German: return LanguageCode::de;
    case L::Greek: return LanguageCode::el;
    case L::Hungarian: return LanguageCode::hu;
    case L::Indonesian: return LanguageCode::id;
    case L::Italian: return LanguageCode::it;
    case L::Japanese: return LanguageCode::ja;
    case L::Korean: return LanguageCode::ko;
    case L::Norwegian: return LanguageCode::no;
    case L::Polish: return LanguageCode::pl;
    case L::Portuguese: return LanguageCode::pt;
    case L::Romanian: return LanguageCode::ro;
    case L::Russian: return LanguageCode::ru;
    case L::SerboCroatian: return LanguageCode::hr;
    case L::Slovak: return LanguageCode::sk;
    case L::Spanish: return LanguageCode::es;
    case L::Swedish: return LanguageCode::sv;
    case L::Thai: return LanguageCode::th;
    case L::Turkish: return LanguageCode::tr;
    case L::Ukrainian: return LanguageCode::uk;
    case L::Vietnamese: return LanguageCode::vi;
    default: known = false; return LanguageCode::none;
    }
}

}  // namespace

// A document loaded under an earlier language still counts as loaded, so after a change of
// language only forceReload replaces it; without it the call returns early.
void LanguageManager::LoadXml(XmlSource source, bool forceReload)
{
    SourceState* state = stateOf(source);
    if (!state) return;
    if (IsXmlLoaded(source) && !forceReload) return;
    const LanguageCode language = GetActiveLanguage();
    const std::string& folder = folderOf(source);
    state->root = {};
    state->fallbackDoc.reset();
    state->fallbackRoot = {};
    const std::string path = folder + nameOf(language);

    std::optional<std::string> text = rt::runtime().resources().text(path, rt::IfMissing::Quiet);
    if (!text) {
        rt::log::error("Text file not found in the resources- failed to load xml file: " + path);
        useEnglishInstead(*state, folder, language, path);
        return;
    }
    state->doc = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result parsed = state->doc->load_buffer(text->data(), text->size());
    if (!parsed) {
        rt::log::error(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset) +
                       "- failed to load xml file: " + path);
        useEnglishInstead(*state, folder, language, path);
        return;
    }
    state->root = state->doc->document_element();
    if (source == XmlSource::credits) rt::log::info("Language CREDITS loaded " + nameOf(language));
    rt::log::info("Language loaded " + nameOf(language));
}

bool LanguageManager::IsXmlLoaded(XmlSource source)
{
    SourceState* state = stateOf(source);
    return state && (state->doc || state->fallbackDoc);
}

void LanguageManager::UnloadXml(XmlSource source)
{
    if (SourceState* state = stateOf(source)) *state = {};
}

// Group menu and id play search the nodes Texts/menu/text below the document element. The id is
// compared with the value of each attribute, whatever the attribute's name, and the first match
// with text in it wins.
std::string LanguageManager::GetText(XmlSource source, std::string_view group, std::string_view id)
{
    std::string path = "Texts/" + std::string(group) + "/text";
    SourceState* state = stateOf(source);
    if (!state) {
        rt::log::warning("No text to get! " + path);
        return path;
    }
    const pugi::xml_node root = answeringRoot(*state);
    if (!root) {
        rt::log::error("The text source is not loaded-" + path + "-" + std::string(id));
        return path;
    }
    // A name such as a/b can't be an element, so it is reported as an error, unlike a well-formed
    // name that is simply absent, which ends in the empty result.
    if (!isElementName(group)) {
        rt::log::error("Invalid text group name-" + path + "-" + std::string(id));
        return path;
    }
    for (pugi::xml_node texts : root.children("Texts"))
        for (pugi::xml_node groupNode : texts.children())
            if (groupNode.type() == pugi::node_element && group == groupNode.name())
                for (pugi::xml_node node : groupNode.children("text"))
                    for (pugi::xml_attribute a : node.attributes())
                        if (id == a.value()) {
                            // An empty match isn't returned: the break leaves only the attribute
                            // loop, so the search goes on with the next text node.
                            std::string result = innerText(node);
                            if (!result.empty()) return withLineBreaks(std::move(result));
                            break;
                        }
    return {};
}

// Evaluates the expression from the document element, so a relative path starts with that
// element's children. A failure hands the expression back, whereas a node found without text gives
// an empty string.
std::string LanguageManager::GetSingleNode(XmlSource source, std::string_view id, bool)
{
    SourceState* state = stateOf(source);
    std::string expression(id);
    if (!state) {
        rt::log::warning("No text to get! " + expression);
        return expression;
    }
    const pugi::xml_node root = answeringRoot(*state);
    if (!root) {
        rt::log::error("The text source is not loaded-" + expression);
        return expression;
    }
    // pugixml throws for an expression it can't compile and for one that yields no node set, such
    // as count(Texts), which gives a number.
    try {
        pugi::xpath_query query(expression.c_str());
        pugi::xpath_node found = query.evaluate_node(root);
        if (!found) {
            rt::log::warning("No text to get! " + expression);
            return expression;
        }
        // The result is either a node or an attribute; node() is empty for an attribute, whose
        // value is then used.
        return withLineBreaks(found.node() ? innerText(found.node()) : std::string(found.attribute().value()));
    } catch (const pugi::xpath_exception& e) {
        rt::log::error(std::string(e.what()) + "-" + expression);
        return expression;
    }
}

LanguageManager::LanguageCode LanguageManager::StringtoLanguageCode(std::string_view language)
{
    return LanguageCodeFromName(language).value_or(LanguageCode::none);
}

// Settles the language on the first call and returns the cached one afterwards. A stored code wins
// over the device; a stored name that is no code is logged and the device is asked instead.
LanguageManager::LanguageCode LanguageManager::GetActiveLanguage()
{
    if (activeLanguage != LanguageCode::none) return activeLanguage;
    rt::SettingsStore& store = rt::runtime().storedSettings();
    const std::string stored = store.hasKey(kLanguageKey) ? store.getString(kLanguageKey) : std::string();
    const LanguageCode storedCode = StringtoLanguageCode(stored);
    if (store.hasKey(kLanguageKey) && storedCode == LanguageCode::none)
        rt::log::warning("Stored language \"" + stored + "\" is not a language code; detecting the device language");

    if (storedCode != LanguageCode::none) {
        activeLanguage = storedCode;
        // Codes of earlier versions.
        LanguageCode replacement = storedCode == LanguageCode::du   ? LanguageCode::nl
                                   : storedCode == LanguageCode::sw ? LanguageCode::sv
                                   : storedCode == LanguageCode::ch ? LanguageCode::zh
                                                                    : LanguageCode::none;
        // A stored du becomes nl, and SetActiveLanguage writes that back, so the next start finds
        // nl and replaces nothing.
        if (replacement != LanguageCode::none) SetActiveLanguage(replacement);
    } else {
        activeLanguage = SetAutomaticLanguageFromOS();
    }
    // A stored code that needs no replacement hasn't passed through SetActiveLanguage, so its
    // fonts are chosen here. Both calls read activeLanguage and have to follow its assignment.
    SetAlternativeFont();
    LoadDyslexiaFont();
    return activeLanguage;
}

// Neither asks the device, nor stores a result, nor chooses fonts. It does fill activeLanguage,
// after which GetActiveLanguage returns at once, so GetActiveLanguage has to run first where
// detection, replaced codes or fonts matter.
LanguageManager::LanguageCode LanguageManager::GetCurrentLanguage()
{
    if (activeLanguage != LanguageCode::none) return activeLanguage;
    rt::SettingsStore& store = rt::runtime().storedSettings();
    LanguageCode stored =
        store.hasKey(kLanguageKey) ? StringtoLanguageCode(store.getString(kLanguageKey)) : LanguageCode::none;
    if (stored != LanguageCode::none) {
        activeLanguage = stored;
    } else {
        activeLanguage = AppPreferences::defaultLanguage;
        rt::log::error("No language loaded, returning default language...");
    }
    return activeLanguage;
}

// Takes the code as it is: ChangeLanguage and SetAutomaticLanguageFromOS check for support before
// they call. The assignment precedes the font calls because they read activeLanguage. Loaded
// documents stay in their old language.
void LanguageManager::SetActiveLanguage(LanguageCode languageCode)
{
    rt::runtime().storedSettings().setString(kLanguageKey, LanguageCodeName(languageCode));
    activeLanguage = languageCode;
    SetAlternativeFont();
    LoadDyslexiaFont();
    TextSettingsManager::LoadSettings();
}

void LanguageManager::SetAlternativeFont()
{
    // Everything is cleared first, so a language without an entry keeps nothing of the previous
    // one's fonts.
    alternativeFont1 = nullptr;
    alternativeFont2 = nullptr;
    isAlterativeFontNeeded = false;
    const auto& list = AppPreferences::alternativeFonts;
    auto it =
        std::find_if(list.begin(), list.end(), [](const AlternativeFont& f) { return f.language == activeLanguage; });
    if (it == list.end()) return;
    isAlterativeFontNeeded = true;
    if (it->font1.empty())
        rt::log::error("Alternative Font 1 is not defined!");
    else
        alternativeFont1 = rt::fonts::load(AppPreferences::fontsPath + it->font1);
    if (it->font2.empty())
        rt::log::warning("Alternative Font 2 is not defined!");
    else
        alternativeFont2 = rt::fonts::load(AppPreferences::fontsPath + it->font2);
}

// The result is kept, so switching AppManager::useDyslexiaFont on shows in dyslexiaFont only after
// the next call.
void LanguageManager::LoadDyslexiaFont()
{
    const bool fontWritesLanguage = writtenInLatinLetters(activeLanguage);
    dyslexiaFont = AppManager::useDyslexiaFont && fontWritesLanguage
                       ? rt::fonts::load(AppPreferences::fontsPath + "OpenDyslexic")
                       : nullptr;
}

// The outcome is stored through SetActiveLanguage, so later starts find a code and the device is
// asked again only when no valid one is stored.
LanguageManager::LanguageCode LanguageManager::SetAutomaticLanguageFromOS()
{
    rt::log::info("Getting language from OS...");
    const rt::DeviceInfo& device = rt::device();
    bool known = false;
    LanguageCode code = codeForDeviceLanguage(device.language, known);
    if (!known) {
        // Hindi has no case in codeForDeviceLanguage, so it is recognised by the culture: hi-IN is
        // cut to hi. Other unknown languages get the default.
        code = device.culture.substr(0, 2) == "hi" ? LanguageCode::hi : AppPreferences::defaultLanguage;
        rt::log::warning("Language from OS is not definded on the library: " +
                         std::string(rt::systemLanguageName(device.language)));
    }
    // A known language may still be outside the supported list: with hu missing there, a Hungarian
    // device gets defaultLanguage.
    if (!isSupported(code)) {
        rt::log::info("Language not supported: " + nameOf(code) +
                      " setting to default language especified on AppPreferences.");
        code = AppPreferences::defaultLanguage;
    }
    SetActiveLanguage(code);
    rt::log::info("Language Set to: " + nameOf(code));
    return code;
}

void LanguageManager::ChangeLanguage(LanguageCode newLanguage, bool ReloadXmls)
{
    if (!isSupported(newLanguage)) {
        newLanguage = AppPreferences::defaultLanguage;
        rt::log::warning("New Language not supported, changing to default: " + nameOf(newLanguage));
    }
    SetActiveLanguage(newLanguage);
    if (!ReloadXmls) return;
    // Only loaded sources are read again: with main and games loaded, secondary and credits stay
    // unloaded and pick up the new language at their first LoadXml. This has to follow
    // SetActiveLanguage, since LoadXml builds its path from the active language.
    for (XmlSource s : {XmlSource::main, XmlSource::games, XmlSource::secondary, XmlSource::credits})
        if (IsXmlLoaded(s)) LoadXml(s, true);
}

std::string LanguageManager::LanguageCodeToHuman(LanguageCode code)
{
    switch (code) {
    case LanguageCode::en: return "English";
    case LanguageCode::es: return "Español";
    case LanguageCode::ca: return "Català";
    case LanguageCode::fr: return "Français";
    case LanguageCode::it: return "Italiano";
    case LanguageCode::da: return "Dansk";
    case LanguageCode::de: return "Deutsch";
    case LanguageCode::nl: return "Nederlands";
    case LanguageCode::fi: return "Suomi";
    case LanguageCode::pt: return "Português";
    case LanguageCode::ru: return "ру\u0301сский язы\u0301к";
    case LanguageCode::sv: return "Svenska";
    case LanguageCode::no: return "Norsk";
    case LanguageCode::ar: return "Arabic";
    case LanguageCode::eu: return "Euskera";
    case LanguageCode::ko: return "한국어";
    case LanguageCode::ja: return "日本語";
    case LanguageCode::zh: return "中文";
    case LanguageCode::cs: return "čeština";
    case LanguageCode::el: return "ελληνικά";
    case LanguageCode::tr: return "Türkçe";
    case LanguageCode::uk: return "Українська";
    case LanguageCode::hr: return "hrvatski jezik";
    case LanguageCode::hu: return "magyar";
    case LanguageCode::id: return "Bahasa Indonesia";
    case LanguageCode::ms: return "Malay";
    case LanguageCode::pl: return "Polski";
    case LanguageCode::ro: return "Română";
    case LanguageCode::sk: return "slovenčina";
    case LanguageCode::th: return "ไทย";
    case LanguageCode::vi: return "Tiếng Việt";
    case LanguageCode::zht: return "漢語";
    case LanguageCode::hi: return "हिन्दी";
    case LanguageCode::et: return "eesti keel";
    // Reached by none and by the replaced codes du, sw and ch, which have no case.
    default: return "No language defined";
    }
}

// Clears memory only. The stored setting stays, so the next GetActiveLanguage starts from it
// again, and each source needs a new LoadXml.
void LanguageManager::ResetToDefaults()
{
    for (auto& s : sources()) s = {};
    activeLanguage = LanguageCode::none;
    isAlterativeFontNeeded = false;
    alternativeFont1 = alternativeFont2 = dyslexiaFont = nullptr;
}
