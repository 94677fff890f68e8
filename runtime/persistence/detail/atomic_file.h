// Replaces a file's contents so that, whatever happens during the call, the
// file afterwards holds either its old or its new contents in full: the new
// contents go to a temporary file beside it, are flushed to the storage
// device, and the temporary file is then renamed over the old one.
//
// Each write has a temporary file of its own, "<file>.<process id>-<n>.tmp",
// so that two processes (or two stores of one process) writing the same file
// never use, or remove, each other's.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/log/result.h"

namespace rt::detail {

// A problem when the new contents could not be committed; the old file is
// then untouched.
Result<void> replaceFileAtomically(const std::filesystem::path& file, std::string_view contents);

// Removes the temporary files of `file` whose writer no longer runs, and the
// "<file>.tmp" of earlier versions: writes that never reached their rename, so
// the file itself still holds the last committed contents. A temporary file
// of a writer that still runs is left alone. Returns the files removed.
std::vector<std::filesystem::path> removeAbandonedTemporaryFiles(const std::filesystem::path& file);

}  // namespace rt::detail
