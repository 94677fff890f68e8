#include "core/app_services.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<void (*)()>& resets()
{
    static std::vector<void (*)()> list;
    return list;
}
}  // namespace

void addAppReset(void (*reset)())
{
    // Sessions register their modules again and again; a reset is kept once.
    if (std::find(resets().begin(), resets().end(), reset) == resets().end()) resets().push_back(reset);
}

void ResetAppServices()
{
    for (void (*reset)() : resets()) reset();
}
