// The catalogue of downloadable packages: a JSON document fetched afresh at
// every start, naming each package with its size, its SHA-256 and the
// packages it needs.
//
//   {"format": 1,
//    "packages": [{"name": "crosselling", "size": 48213,
//                  "sha256": "9f86d0…", "dependencies": ["common"]}]}
//
// A name is also a file name in the download cache and a segment of the
// package's address, so only letters, digits, "_" and "-" are taken.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/log/result.h"

namespace rt {

struct PackageEntry {
    std::string name;
    std::uint64_t size = 0;
    std::string sha256;
    std::vector<std::string> dependencies;
};

struct PackageCatalogue {
    std::map<std::string, PackageEntry, std::less<>> packages;

    const PackageEntry* find(std::string_view name) const;
    // `name` after the packages it needs, each once, those needed first; a
    // problem for an unknown name or a package that needs itself.
    Result<std::vector<const PackageEntry*>> withDependencies(std::string_view name) const;
};

bool isPackageName(std::string_view name);

// Every entry checked: a catalogue with one bad entry is refused as a whole,
// since what it says of the others cannot be trusted either. `largest` is the
// size limit of one package.
Result<PackageCatalogue> parsePackageCatalogue(std::string_view json, std::string_view source, std::uint64_t largest);

}  // namespace rt
