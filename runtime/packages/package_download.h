// Fetching the catalogue and the packages, off the main thread. A package is
// taken from the download cache when the cached file's SHA-256 is the
// catalogue's; otherwise it is downloaded, and kept only when its size and
// SHA-256 are the catalogue's. The cache is written atomically (a new file
// renamed over the old one), so an interrupted download leaves the old copy or
// nothing. The browser build downloads nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/log/result.h"
#include "runtime/packages/package_catalogue.h"

namespace rt {

struct DownloadSettings {
    std::string userAgent;
    std::string trustedCaFile;
    std::uint64_t largest = 0;  // bytes, of one download and of one package unpacked
    const std::atomic<bool>* stop = nullptr;
};

Result<std::string> downloadCatalogue(const DownloadSettings& settings, const std::string& url);

// `entry` unpacked into `folder` (made afresh). What was done with the cache
// (a stale or damaged copy thrown away, a copy used) is added to `notes` for the log.
Result<void> obtainPackage(const DownloadSettings& settings, const PackageEntry& entry, const std::string& url,
                           const std::filesystem::path& cacheFile, const std::filesystem::path& folder,
                           std::vector<std::string>& notes);

}  // namespace rt
