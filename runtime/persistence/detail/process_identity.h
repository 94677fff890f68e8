// The platform shim that tells writers in different processes apart: a
// temporary file carries the id of the process writing it, so another process
// on the same data folder can tell a write in progress from one whose process
// died before it finished.
#pragma once

#include <cstdint>

namespace rt::detail {

std::uint64_t currentProcessId();

// False only when the system says no process with this id runs. An id that is
// reused by another process reads as running, which keeps a stale file a
// little longer rather than removing a live one.
bool processMayBeRunning(std::uint64_t id);

}  // namespace rt::detail
