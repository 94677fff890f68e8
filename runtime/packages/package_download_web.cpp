// The browser build: no downloads (the page's own origin rules and a fetch of
// its own would be needed), so the app behaves as it does without a network.
#include "runtime/packages/package_download.h"

namespace rt {

namespace {
constexpr const char* kNoDownloads = "the browser build downloads nothing";
}

Result<std::string> downloadCatalogue(const DownloadSettings&, const std::string&) { return Problem{kNoDownloads}; }

Result<void> obtainPackage(const DownloadSettings&, const PackageEntry&, const std::string&,
                           const std::filesystem::path&, const std::filesystem::path&, std::vector<std::string>&)
{
    return Problem{kNoDownloads};
}

}  // namespace rt
