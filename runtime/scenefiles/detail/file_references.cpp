/*
 * Answers "#id" from a map, and a name path by trying the roots in the order they were added.
 */
#include "runtime/scenefiles/detail/file_references.h"

namespace rt::scenefiles::detail {

bool FileReferences::addId(std::string_view id, Object& object)
{
    // emplace leaves an existing entry alone, so the first object keeps a repeated id.
    return ids_.emplace(std::string(id), &object).second;
}

Object* FileReferences::resolveObject(std::string_view reference)
{
    if (reference.empty()) return nullptr;
    if (reference.front() == '#') {
        auto it = ids_.find(std::string(reference.substr(1)));
        return it == ids_.end() ? nullptr : it->second;
    }
    std::size_t slash = reference.find('/');
    std::string_view first = reference.substr(0, slash);
    // "A/B/C" splits into "A" and "B/C"; "A" and "A/" leave rest empty and give the root.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : reference.substr(slash + 1);
    // Roots may share a name; the first one that holds the whole path wins.
    for (Object* root : roots_) {
        if (root->name() != first) continue;
        if (rest.empty()) return root;
        if (Object* hit = root->findChild(rest)) return hit;
    }
    return nullptr;
}

}  // namespace rt::scenefiles::detail
