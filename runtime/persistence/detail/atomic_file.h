// Replaces a file's contents so that, whatever happens during the call, the
// file afterwards holds either its old or its new contents in full: the new
// contents go to "<file>.tmp" beside it, are flushed to the storage device,
// and the temporary file is then renamed over the old one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/log/result.h"

namespace rt::detail {

// The temporary file that a write in progress uses; one left behind was never
// committed.
std::filesystem::path temporaryFileFor(const std::filesystem::path& file);

// A problem when the new contents could not be committed; the old file is
// then untouched.
Result<void> replaceFileAtomically(const std::filesystem::path& file, std::string_view contents);

}  // namespace rt::detail
