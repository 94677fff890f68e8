// Sorting layers: named bands of world drawing, drawn back to front in the
// order they are declared; within a layer, sorting order decides (see
// renderer.h for the whole rule). Until content declares its own list the
// layers are "Default", "GameItems", "GameForeground", back to front.
//
// Content declares the list in a resource (the renderer reads
// "Settings/SortingLayers" if it exists):
//   <sortingLayers>
//     <layer name="Background"/>
//     <layer name="Default"/>
//     <layer name="GameItems"/>
//   </sortingLayers>
// The list belongs to the runtime (its SortingLayerList service); the
// functions in rt::sortingLayers work on the current runtime's.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class SortingLayerList {
public:
    void define(std::vector<std::string> backToFront);
    const std::vector<std::string>& names() const { return names_; }
    int order(std::string_view name);

private:
    std::vector<std::string> names_{"Default", "GameItems", "GameForeground"};
    std::set<std::string, std::less<>> reported_;  // unknown names already logged
};

}  // namespace rt

namespace rt::sortingLayers {

// Replaces the list, back to front. Duplicate names keep their first place.
void define(std::vector<std::string> backToFront);
const std::vector<std::string>& names();

// Position of the layer in the list, 0 at the back. A name not in the list is
// logged once and sorts where "Default" does (or at 0 without one).
int order(std::string_view name);

// Reads the list from the resource at `path`; false, with the list unchanged,
// when the file is missing (quietly) or malformed (with an error).
bool load(std::string_view path);

}  // namespace rt::sortingLayers
