// Fetching the catalogue and the packages, off the main thread. The download
// cache keeps each package as "<name>-<its SHA-256>": a package is taken from
// there while the catalogue's SHA-256 for it is unchanged and the file still
// has that digest (a damaged file is thrown away); otherwise it is downloaded,
// and kept only when its size and SHA-256 are the catalogue's and it unpacks
// cleanly. Only then do the copies of its earlier versions go, so a failed or
// interrupted download leaves the cache as it was. A file is written
// atomically (a new file renamed into place). The browser build downloads nothing.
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
    long totalSeconds = 120;    // for one download
    const std::atomic<bool>* stop = nullptr;
};

Result<std::string> downloadCatalogue(const DownloadSettings& settings, const std::string& url);

// `entry` unpacked into `folder` (made afresh). What was done with the cache
// (a damaged copy thrown away, a copy used) is added to `notes` for the log.
Result<void> obtainPackage(const DownloadSettings& settings, const PackageEntry& entry, const std::string& url,
                           const std::filesystem::path& cacheFolder, const std::filesystem::path& folder,
                           std::vector<std::string>& notes);

}  // namespace rt
