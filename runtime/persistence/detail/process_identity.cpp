#include "runtime/persistence/detail/process_identity.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#elif defined(__unix__) || defined(__APPLE__)
#include <sys/types.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <limits>
#endif

namespace rt::detail {

#if defined(_WIN32)

std::uint64_t currentProcessId() { return GetCurrentProcessId(); }

bool processMayBeRunning(std::uint64_t id)
{
    if (id > MAXDWORD) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD exitCode = 0;
    const bool running = !GetExitCodeProcess(process, &exitCode) || exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

#elif defined(__unix__) || defined(__APPLE__)

std::uint64_t currentProcessId() { return static_cast<std::uint64_t>(getpid()); }

bool processMayBeRunning(std::uint64_t id)
{
    // 0 and negative ids would address process groups.
    if (id == 0 || id > std::uint64_t(std::numeric_limits<pid_t>::max())) return false;
    // Signal 0 checks only that the process exists; EPERM says it does, under another user.
    return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

#else

// Without a way to ask, every writer counts as running and no temporary file
// of another process is removed.
std::uint64_t currentProcessId() { return 0; }
bool processMayBeRunning(std::uint64_t) { return true; }

#endif

}  // namespace rt::detail
