/*
 * Writes a file by way of a temporary one and clears away temporary files whose writers have
 * ended. The two halves meet in the temporary name: newTemporaryFileFor builds it and
 * isAbandonedTemporaryName takes it apart, so a change to one needs the same change in the other.
 * replaceFileAtomically carries one outcome through write, flush, sync and close, and renames only
 * when all four succeeded.
 */
#include "runtime/persistence/detail/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "runtime/persistence/detail/process_identity.h"
#include "runtime/persistence/detail/storage_sync.h"
#include "runtime/platform/compat.h"  // std::from_chars, std::to_chars

namespace rt::detail {

namespace {
constexpr std::string_view kTemporarySuffix = ".tmp";

// Reads errno, so call it before another library call can change it.
std::string systemError(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

// Shared by every store of the process, so two stores of one file never pick
// the same name either.
std::atomic<std::uint64_t> writesStarted{0};

std::filesystem::path newTemporaryFileFor(const std::filesystem::path& file)
{
    // Appending to the full path keeps the temporary file in the same folder, so the rename does
    // not have to move it elsewhere.
    std::filesystem::path temporary = file;
    temporary += "." + std::to_string(currentProcessId()) + "-" + std::to_string(++writesStarted) +
                 std::string(kTemporarySuffix);
    return temporary;
}

bool parseWholeNumber(std::string_view text, std::uint64_t& out)
{
    // The number must fill the whole text: "12x" fails because `end` stops at the x, and a value
    // over 64 bits fails through `error`.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Whether `name` is one of the temporary names of `fileName` that nobody is
// writing any more.
bool isAbandonedTemporaryName(std::string_view name, std::string_view fileName)
{
    // The length test keeps prefix and suffix from overlapping. For a file itself called "a.tmp",
    // the name "a.tmp" passes the other two tests, and the subtraction below would wrap.
    if (name.size() < fileName.size() + kTemporarySuffix.size() || !name.starts_with(fileName) ||
        !name.ends_with(kTemporarySuffix))
        return false;
    // For "settings.txt.4711-3.tmp" the middle is ".4711-3", which gives process 4711 and write 3.
    std::string_view middle = name.substr(fileName.size(), name.size() - fileName.size() - kTemporarySuffix.size());
    if (middle.empty()) return true;  // "<file>.tmp", written by earlier versions
    if (middle.front() != '.') return false;
    middle.remove_prefix(1);
    const std::size_t dash = middle.find('-');
    std::uint64_t process = 0;
    std::uint64_t write = 0;
    if (dash == std::string_view::npos || !parseWholeNumber(middle.substr(0, dash), process) ||
        !parseWholeNumber(middle.substr(dash + 1), write))
        return false;  // a name of someone else's
    return !processMayBeRunning(process);
}
}  // namespace

std::vector<std::filesystem::path> removeAbandonedTemporaryFiles(const std::filesystem::path& file)
{
    std::vector<std::filesystem::path> removed;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::string fileName = file.filename().string();
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& candidate = it->path();
        if (!isAbandonedTemporaryName(candidate.filename().string(), fileName)) continue;
        std::error_code ignored;
        // A file that is already gone or cannot be removed gives false, so the list holds only
        // what this call deleted.
        if (std::filesystem::remove(candidate, ignored)) removed.push_back(candidate);
    }
    return removed;
}

Result<void> replaceFileAtomically(const std::filesystem::path& file, std::string_view contents)
{
    std::string error;
    const std::filesystem::path temporary = newTemporaryFileFor(file);
    std::FILE* out = std::fopen(temporary.string().c_str(), "wb");
    if (!out) return Problem{systemError("cannot create " + temporary.string()), file.string()};
    bool written = std::fwrite(contents.data(), 1, contents.size(), out) == contents.size();
    // The flush runs even after a short write, and the earlier failure is kept.
    written = std::fflush(out) == 0 && written;
    if (!written)
        error = systemError("cannot write " + temporary.string());
    else if (!syncFileToStorage(out)) {
        error = systemError("cannot flush " + temporary.string() + " to storage");
        written = false;
    }
    // Closes on every path, before the file is removed or renamed; a close error is reported only
    // when nothing failed earlier.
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
    // Must follow the rename, since it is the new name that is being synced. It reports nothing
    // back.
    syncFolderToStorage(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
    return {};
}

}  // namespace rt::detail
