#include "runtime/rendering/sorting_layers.h"

#include <pugixml.hpp>

#include <algorithm>
#include <optional>
#include <set>

#include "runtime/log/log.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

namespace rt::sortingLayers {

namespace {
struct State {
    std::vector<std::string> names{"Default", "GameItems", "GameForeground"};
    std::set<std::string, std::less<>> reported;  // unknown names already logged
};

State& state()
{
    static State s;
    return s;
}
}  // namespace

void define(std::vector<std::string> backToFront)
{
    std::vector<std::string> unique;
    for (std::string& name : backToFront)
        if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(std::move(name));
    state().names = std::move(unique);
    state().reported.clear();
}

const std::vector<std::string>& names() { return state().names; }

int order(std::string_view name)
{
    const std::vector<std::string>& list = state().names;
    if (auto it = std::find(list.begin(), list.end(), name); it != list.end()) return int(it - list.begin());
    if (state().reported.insert(std::string(name)).second)
        log::warning("Sorting layer \"" + std::string(name) + "\" is not declared; drawn with \"Default\"");
    auto fallback = std::find(list.begin(), list.end(), "Default");
    return fallback == list.end() ? 0 : int(fallback - list.begin());
}

bool load(std::string_view path)
{
    const std::optional<std::string> text = runtime().resources().text(path, IfMissing::Quiet);
    if (!text) return false;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
    const pugi::xml_node root = doc.child("sortingLayers");
    if (!parsed || !root) {
        log::error("Sorting layers " + std::string(path) +
                   ": expected <sortingLayers> with <layer name=\"..\"/> items" +
                   (parsed ? std::string() : std::string(" (") + parsed.description() + ")"));
        return false;
    }
    std::vector<std::string> list;
    for (pugi::xml_node layer : root.children("layer")) list.emplace_back(layer.attribute("name").value());
    std::erase(list, std::string());
    define(std::move(list));
    return true;
}

}  // namespace rt::sortingLayers
