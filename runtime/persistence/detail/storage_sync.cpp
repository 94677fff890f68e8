#include "runtime/persistence/detail/storage_sync.h"

#if defined(_WIN32)
#include <io.h>
#elif defined(__EMSCRIPTEN__)
#include <emscripten/em_asm.h>
#elif defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace rt::detail {

#if defined(_WIN32)

bool syncFileToStorage(std::FILE* file) { return _commit(_fileno(file)) == 0; }

// NOTE: Windows records a rename durably without a folder sync.
void syncFolderToStorage(const std::filesystem::path&) {}

#elif defined(__EMSCRIPTEN__)

// In a page the files are in memory until the file system is flushed to the
// browser's storage (IndexedDB), which the folder sync does.
bool syncFileToStorage(std::FILE*) { return true; }

// The flush runs on the page's main thread and finishes in the background; a
// page closed before it ends keeps the copy of the previous flush.
void syncFolderToStorage(const std::filesystem::path&)
{
    MAIN_THREAD_ASYNC_EM_ASM({
        FS.syncfs(
            false, function(error) {
                if (error) console.error("Settings: the browser did not store them (" + error + ")");
            });
    });
}

#elif defined(__unix__) || defined(__APPLE__)

bool syncFileToStorage(std::FILE* file) { return fsync(fileno(file)) == 0; }

void syncFolderToStorage(const std::filesystem::path& folder)
{
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

#else

bool syncFileToStorage(std::FILE*) { return true; }
void syncFolderToStorage(const std::filesystem::path&) {}

#endif

}  // namespace rt::detail
