// Unpacking a downloaded package: a tar archive (compressed with gzip or not)
// of the package's resources, in the folders the app's resources use.
//
// Every entry must stay inside the package: an absolute name, "..", a
// backslash or ":", a link of either kind or anything but a plain file or a
// folder refuses the whole package, and so does more than `largestUnpacked`
// bytes in all (an archive can unpack to far more than it weighs).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "runtime/log/result.h"

namespace rt {

// Unpacks `bytes` into `folder`, which must not exist yet; on a refusal
// nothing is left of `folder`.
Result<void> unpackPackage(std::string_view bytes, const std::filesystem::path& folder, std::string_view source,
                           std::uint64_t largestUnpacked);

}  // namespace rt
