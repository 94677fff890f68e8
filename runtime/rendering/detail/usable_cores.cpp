/*
 * Counts the cores in the calling thread's affinity mask on Linux, else the hardware's threads,
 * and answers at least one.
 */
#include "runtime/rendering/detail/usable_cores.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <thread>

namespace rt::detail {

int usableCores()
{
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace rt::detail
