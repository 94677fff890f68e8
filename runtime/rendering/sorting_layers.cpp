/*
 * Keeps the back-to-front list of layer names and turns a name into its index there. The free
 * functions forward to the SortingLayerList service of the current runtime, and load() parses XML
 * and then hands its names to the same define(), so duplicates are dropped in one place.
 */
#include "runtime/rendering/sorting_layers.h"

#include <pugixml.hpp>

#include <algorithm>
#include <optional>
#include <set>

#include "runtime/log/log.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

namespace rt {

void SortingLayerList::define(std::vector<std::string> backToFront)
{
    // Each name is compared before it is moved from; {"A", "B", "A"} becomes {"A", "B"}.
    std::vector<std::string> unique;
    for (std::string& name : backToFront)
        if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(std::move(name));
    names_ = std::move(unique);
    // A name unknown to the old list can be logged again under the new one.
    reported_.clear();
}

int SortingLayerList::order(std::string_view name)
{
    if (auto it = std::find(names_.begin(), names_.end(), name); it != names_.end()) return int(it - names_.begin());
    // insert() reports true only for a new entry, so a sprite asking every frame logs once until
    // the next define().
    if (reported_.insert(std::string(name)).second)
        log::warning("Sorting layer \"" + std::string(name) + "\" is not declared; drawn with \"Default\"");
    auto fallback = std::find(names_.begin(), names_.end(), "Default");
    return fallback == names_.end() ? 0 : int(fallback - names_.begin());
}

}  // namespace rt

namespace rt::sortingLayers {

namespace {
// The current runtime's list; none, with an error naming the call, without one.
SortingLayerList* currentList(std::string_view call)
{
    if (Runtime::exists()) return &runtime().service<SortingLayerList>();
    log::error("sortingLayers::" + std::string(call) + ": no runtime exists");
    return nullptr;
}
}  // namespace

void define(std::vector<std::string> backToFront)
{
    if (SortingLayerList* list = currentList("define")) list->define(std::move(backToFront));
}

const std::vector<std::string>& names()
{
    // Static, so the returned reference stays valid when there is no runtime.
    static const std::vector<std::string> none;
    const SortingLayerList* list = currentList("names");
    return list ? list->names() : none;
}

int order(std::string_view name)
{
    SortingLayerList* list = currentList("order");
    return list ? list->order(name) : 0;
}

bool load(std::string_view path)
{
    // A runtime must exist here, since this call does not go through currentList().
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
    // An item without a name attribute reads as an empty string and is dropped; a root with no
    // items defines an empty list, where every order is 0.
    std::erase(list, std::string());
    define(std::move(list));
    return true;
}

}  // namespace rt::sortingLayers
