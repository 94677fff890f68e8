#include "runtime/persistence/detail/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "runtime/persistence/detail/storage_sync.h"

namespace rt::detail {

namespace {
std::string systemError(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }
}  // namespace

std::filesystem::path temporaryFileFor(const std::filesystem::path& file)
{
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

Result<void> replaceFileAtomically(const std::filesystem::path& file, std::string_view contents)
{
    std::string error;
    const std::filesystem::path temporary = temporaryFileFor(file);
    std::FILE* out = std::fopen(temporary.string().c_str(), "wb");
    if (!out) return Problem{systemError("cannot create " + temporary.string()), file.string()};
    bool written = std::fwrite(contents.data(), 1, contents.size(), out) == contents.size();
    written = std::fflush(out) == 0 && written;
    if (!written)
        error = systemError("cannot write " + temporary.string());
    else if (!syncFileToStorage(out)) {
        error = systemError("cannot flush " + temporary.string() + " to storage");
        written = false;
    }
    if (std::fclose(out) != 0 && written) {
        error = systemError("cannot close " + temporary.string());
        written = false;
    }
    std::error_code ignored;
    if (!written) {
        std::filesystem::remove(temporary, ignored);
        return Problem{error, file.string()};
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, file, renameError);
    if (renameError) {
        std::filesystem::remove(temporary, ignored);
        return Problem{"cannot rename " + temporary.string() + " over " + file.string() + ": " + renameError.message(),
                       file.string()};
    }
    syncFolderToStorage(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
    return {};
}

}  // namespace rt::detail
