/*
 * Turns the catalogue's JSON into a map of checked entries and works out which packages must be in
 * place before a given one. parsePackageCatalogue stops at the first bad entry and returns a
 * Problem, so later code can use names, sizes and digests without checking them again. Whether a
 * dependency exists is not checked there: withDependencies finds that out when it follows the
 * names through find.
 */
#include "runtime/packages/package_catalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

#include "runtime/packages/sha256.h"

namespace rt {

namespace {

Problem problemIn(std::string_view source, std::string message) { return {std::move(message), std::string(source)}; }

}  // namespace

// The ranges are spelled out rather than left to isalnum, whose answer depends on the locale. An
// empty name is refused, and 64 characters is the longest allowed.
bool isPackageName(std::string_view name)
{
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

const PackageEntry* PackageCatalogue::find(std::string_view name) const
{
    auto it = packages.find(name);
    return it == packages.end() ? nullptr : &it->second;
}

// Walks the dependencies depth first and adds a package only after all it needs. If a needs b and
// c, and both need d, the order is d, b, c, a. The pointers lead into this catalogue's map, so
// they hold only while the catalogue lives and keeps those entries.
Result<std::vector<const PackageEntry*>> PackageCatalogue::withDependencies(std::string_view name) const
{
    std::vector<const PackageEntry*> order;
    std::vector<std::string> path;  // the packages being visited, outermost first
    std::function<std::string(std::string_view)> visit = [&](std::string_view n) -> std::string {
        // A package still on the path has been reached again through its own needs. If a needs b
        // and b needs a, the path is a, b when a comes up the second time; without this check the
        // recursion would not end.
        if (std::find(path.begin(), path.end(), n) != path.end())
            return "the package \"" + std::string(n) + "\" needs itself";
        const PackageEntry* entry = find(n);
        if (!entry) return "no package \"" + std::string(n) + "\" in the catalogue";
        // Already placed by another branch, as d is when c is visited after b.
        if (std::find(order.begin(), order.end(), entry) != order.end()) return {};
        path.emplace_back(n);
        // On a problem the path is left as it is, since the first problem ends the whole walk.
        for (const std::string& dependency : entry->dependencies)
            if (std::string why = visit(dependency); !why.empty()) return why;
        path.pop_back();
        order.push_back(entry);
        return {};
    };
    if (std::string why = visit(name); !why.empty()) return Problem{why};
    return order;
}

Result<PackageCatalogue> parsePackageCatalogue(std::string_view json, std::string_view source, std::uint64_t largest)
{
    // With these arguments bad JSON gives a discarded value instead of an exception.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded()) return problemIn(source, "is not JSON (damaged or cut short)");
    if (!root.is_object() || root.value("format", 0) != 1)
        return problemIn(source, "is not a package catalogue of format 1");
    const auto packages = root.find("packages");
    if (packages == root.end() || !packages->is_array()) return problemIn(source, "has no list of packages");
    PackageCatalogue catalogue;
    int index = 0;
    for (const nlohmann::json& item : *packages) {
        // Counted from 0; it identifies an entry in messages until its name is known to be usable.
        const std::string where = "package " + std::to_string(index++);
        if (!item.is_object()) return problemIn(source, where + " is not an object");
        PackageEntry entry;
        const auto name = item.find("name");
        if (name == item.end() || !name->is_string() || !isPackageName(name->get<std::string>()))
            return problemIn(source, where + " has no usable name (letters, digits, _ and - only)");
        entry.name = name->get<std::string>();
        const auto size = item.find("size");
        // Only a whole number written without a sign or a fraction counts as unsigned here, so -1
        // and 1.5 are both refused.
        if (size == item.end() || !size->is_number_unsigned() || size->get<std::uint64_t>() == 0 ||
            size->get<std::uint64_t>() > largest)
            return problemIn(source, "package \"" + entry.name + "\" has no size from 1 to " + std::to_string(largest));
        entry.size = size->get<std::uint64_t>();
        const auto digest = item.find("sha256");
        // The digest becomes part of the cache file's name and is compared as text with a computed
        // one, so its form has to be exact.
        if (digest == item.end() || !digest->is_string() || !isSha256Hex(digest->get<std::string>()))
            return problemIn(source, "package \"" + entry.name + "\" has no SHA-256 of 64 lower-case hex digits");
        entry.sha256 = digest->get<std::string>();
        // The list may be left out, which means the package needs nothing.
        if (const auto needs = item.find("dependencies"); needs != item.end()) {
            if (!needs->is_array())
                return problemIn(source, "package \"" + entry.name + "\" has dependencies that are not a list");
            for (const nlohmann::json& dependency : *needs) {
                if (!dependency.is_string() || !isPackageName(dependency.get<std::string>()))
                    return problemIn(source, "package \"" + entry.name + "\" needs a package without a usable name");
                entry.dependencies.push_back(dependency.get<std::string>());
            }
        }
        // The key is a copy because the entry, name included, is moved in the same call. For the
        // same reason the message about a duplicate takes the name from the JSON again.
        std::string key = entry.name;
        if (!catalogue.packages.emplace(std::move(key), std::move(entry)).second)
            return problemIn(source, "names the package \"" + name->get<std::string>() + "\" twice");
    }
    return catalogue;
}

}  // namespace rt
