// The platform shim for durable writes: asks the system to move written bytes
// from its caches onto the storage device. Best effort on every platform; it and
// process_identity are the only places that use system calls beyond the C and
// C++ libraries.
#pragma once

#include <cstdio>
#include <filesystem>

namespace rt::detail {

// After std::fflush: the file's bytes reach the storage device. False when the
// system reports a failure.
bool syncFileToStorage(std::FILE* file);

// After a rename inside `folder`: the new name itself survives a power loss
// (POSIX file systems keep names in the folder, which needs its own sync).
void syncFolderToStorage(const std::filesystem::path& folder);

}  // namespace rt::detail
