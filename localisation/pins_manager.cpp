/*
 * Reads the pin records of one XML resource into a map keyed by id and answers lookups against it.
 * LoadPins has XMLWorldPins::Load parse the resource, then puts the finished map in the static
 * store that GetPin and IsDataLoaded read. A record found there goes to GetSpritePathFromPin and
 * GetTextFromPin, which turn its references into a picture path and text parts. Until LoadPins has
 * succeeded, lookups find nothing.
 */
#include "localisation/pins_manager.h"

#include <pugixml.hpp>

#include "core/app_preferences.h"
#include "core/utilities.h"
#include "localisation/language_manager.h"
#include "runtime/log/log.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

std::optional<XMLWorldPins> XMLWorldPins::Load()
{
    const std::string& path = AppPreferences::pinsXmlFile;
    std::optional<std::string> text = rt::runtime().resources().text(path, rt::IfMissing::Quiet);
    if (!text) {
        rt::log::warning("Ops! Error loading xml pins. Looking into Resources for file: " + path);
        return std::nullopt;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
    if (!parsed) {
        rt::log::error("Pins file " + path + " is not well-formed XML: " + parsed.description() + " at offset " +
                       std::to_string(parsed.offset));
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("XMLWorldPins");
    if (!root) {
        rt::log::error("Pins file " + path + " has no <XMLWorldPins> element");
        return std::nullopt;
    }
    XMLWorldPins record;
    // A missing items element gives a null node without children, so the record comes back empty
    // rather than as none; LoadPins turns both away.
    for (pugi::xml_node item : root.child("items").children("item")) {
        // Absent attributes read as empty strings.
        XMLWorldPin pin{item.attribute("id").value(),     item.attribute("image").value(),
                        item.attribute("audio1").value(), item.attribute("audio2").value(),
                        item.attribute("textId").value(), {}};
        if (pin.id.empty()) {
            rt::log::warning("Pins file " + path + ": an item without an id at offset " +
                             std::to_string(item.offset_debug()) + " is left out");
            continue;
        }
        if (pugi::xml_attribute cues = item.attribute("safetyCues"))
            pin.safetyCues = ParseSafetyCues(cues.value(), path + " item " + pin.id);
        record.items.push_back(std::move(pin));
    }
    return record;
}

// A failed or empty load returns before the store is touched, so pins read earlier stay in use.
void PinsManager::LoadPins()
{
    std::optional<XMLWorldPins> record = XMLWorldPins::Load();
    if (!record || record->items.empty()) {
        rt::log::warning("Error converting pins to Dictionary!");
        return;
    }
    std::map<std::string, XMLWorldPin, std::less<>> store;
    for (XMLWorldPin& pin : record->items) {
        auto [it, inserted] = store.emplace(pin.id, pin);
        if (!inserted) rt::log::warning("Pins file: the id \"" + pin.id + "\" appears again; the first one is kept");
    }
    // This destroys the previous records, so a pointer GetPin gave out before a reload must not be
    // used after it.
    pins = std::move(store);
    rt::log::info("pinsDict created " + std::to_string(pins->size()));
}

// Null without a log line while nothing is loaded, null with a warning for an unknown id.
const XMLWorldPin* PinsManager::GetPin(std::string_view id)
{
    if (!pins) return nullptr;
    if (auto it = pins->find(id); it != pins->end()) return &it->second;
    rt::log::warning("Error getting pin with id: " + std::string(id));
    return nullptr;
}

std::optional<std::string> PinsManager::GetSpritePathFromPin(const XMLWorldPin& pin)
{
    std::string path = AppPreferences::pathImagesPins + pin.image;
    // An empty image would leave just the folder prefix, so it is refused first. The path returned
    // has no extension added.
    if (pin.image.empty() || !rt::runtime().resources().locate(path, {".svg", ".png"}, rt::IfMissing::Quiet))
        return std::nullopt;
    return path;
}

std::vector<std::string> PinsManager::GetTextFromPin(const XMLWorldPin& pin)
{
    std::string text =
        LanguageManager::GetText(LanguageManager::XmlSource::main, AppPreferences::pinsLabenOnXml, pin.textId);
    return Corvane::Utilities::SplitText(text, AppPreferences::pinsTextSeparator);
}

bool PinsManager::IsDataLoaded() { return pins && !pins->empty(); }
