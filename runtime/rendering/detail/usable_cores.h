// The cores this process may run on: fewer than the machine has when it is
// pinned (a benchmark on one core, a tablet's scheduler), at least one.
#pragma once

namespace rt::detail {
int usableCores();
}  // namespace rt::detail
