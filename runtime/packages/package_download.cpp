/*
 * Brings one package from the download cache or the server into a folder, and fetches the
 * catalogue's text. obtainPackage tries the cache file first, and downloads only if that is absent
 * or its digest is wrong. Either way the bytes end up in one variable and go through the same
 * unpacking. Only freshly downloaded bytes are then written to the cache, after which other
 * versions of the package are cleared out.
 */
#include "runtime/packages/package_download.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "runtime/packages/https_get.h"
#include "runtime/packages/package_archive.h"
#include "runtime/packages/sha256.h"

namespace rt {

namespace {

// The time limits for connecting and for a stall are not set here, so HttpsRequest's defaults of
// 10 and 15 seconds apply.
HttpsRequest requestFor(const DownloadSettings& settings, const std::string& url)
{
    return {.url = url,
            .userAgent = settings.userAgent,
            .trustedCaFile = settings.trustedCaFile,
            .totalSeconds = settings.totalSeconds,
            .largest = settings.largest,
            .stop = settings.stop};
}

std::optional<std::string> readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being read as the declaration of a function.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// A new file beside `file`, renamed over it once it is whole.
bool writeAtomically(const std::filesystem::path& file, const std::string& bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary file lies in the same folder, because a rename can replace a file in one step
    // only within one file system.
    std::filesystem::path fresh = file;
    fresh += ".partial";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Pushes buffered bytes out now, so that a full disk shows in the check below. The
        // enclosing block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            std::filesystem::remove(fresh, ec);
            return false;
        }
    }
    std::filesystem::rename(fresh, file, ec);
    if (ec) std::filesystem::remove(fresh, ec);
    return !ec;
}

}  // namespace

Result<std::string> downloadCatalogue(const DownloadSettings& settings, const std::string& url)
{
    return httpsGet(requestFor(settings, url));
}

Result<void> obtainPackage(const DownloadSettings& settings, const PackageEntry& entry, const std::string& url,
                           const std::filesystem::path& cacheFolder, const std::filesystem::path& folder,
                           std::vector<std::string>& notes)
{
    std::error_code ec;
    // unpackPackage refuses a folder that exists, so what an earlier run left must go first. If it
    // cannot be removed, the unpacking reports it.
    std::filesystem::remove_all(folder, ec);
    // With the digest in the name, a changed package simply misses the cache, and a file that is
    // found but hashes differently must be damaged.
    const std::filesystem::path cacheFile = cacheFolder / (entry.name + "-" + entry.sha256);
    std::optional<std::string> bytes = readFile(cacheFile);
    const bool cached = bytes && sha256Hex(*bytes) == entry.sha256;
    if (cached) {
        notes.push_back("\"" + entry.name + "\" comes from the download cache");
    } else {
        if (bytes) {
            notes.push_back("the cached \"" + entry.name + "\" is damaged and is thrown away");
            std::filesystem::remove(cacheFile, ec);
        }
        Result<std::string> fetched = httpsGet(requestFor(settings, url));
        if (!fetched) return Problem{"could not be downloaded from " + url + ": " + fetched.problem().message};
        if (fetched->size() != entry.size)
            return Problem{"has " + std::to_string(fetched->size()) + " bytes, not the catalogue's " +
                           std::to_string(entry.size) + "; it is not used and not cached"};
        if (sha256Hex(*fetched) != entry.sha256)
            return Problem{"does not have the catalogue's SHA-256; it is not used and not cached"};
        bytes = std::move(fetched.value());
    }
    // The same limit holds for the download and for the unpacked total, so a small archive that
    // expands beyond it is refused here.
    Result<void> unpacked = unpackPackage(*bytes, folder, entry.name, settings.largest);
    if (!unpacked) {
        // The digest matched, yet the file does not unpack. Dropping it makes the next attempt
        // download the package again.
        if (cached) std::filesystem::remove(cacheFile, ec);
        return Problem{unpacked.problem().message + "; the whole package is refused and not cached"};
    }
    if (cached) return {};
    // Kept only once it has proved whole and harmless; then the copies of
    // earlier versions go.
    if (!writeAtomically(cacheFile, *bytes)) {
        // The package is already unpacked and usable, so this is only a note, and the next run
        // downloads it again.
        notes.push_back("\"" + entry.name + "\" could not be kept in the download cache at " + cacheFile.string());
        return {};
    }
    for (const auto& item : std::filesystem::directory_iterator(cacheFolder, ec)) {
        const std::string file = item.path().filename().string();
        // The prefix alone is not enough: for the package "common", the file of "common-ui" also
        // starts with "common-". What follows there begins with "ui-" and is no digest, so that
        // file stays.
        if (file != cacheFile.filename().string() && file.starts_with(entry.name + "-") &&
            isSha256Hex(std::string_view(file).substr(entry.name.size() + 1)))
            std::filesystem::remove(item.path(), ec);
    }
    return {};
}

}  // namespace rt
