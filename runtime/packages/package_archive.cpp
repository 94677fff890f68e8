/*
 * Unpacks a tar archive held in memory into a new folder, using libarchive. unpackPackage walks
 * the entries in archive order, has entryRefusal judge each one before anything of it is written,
 * and then makes a folder or copies the file block by block. One running total of unpacked bytes
 * spans all entries. Once the folder has been made, every failure goes through the refuse lambda,
 * so a package is taken whole or not at all.
 */
#include "runtime/packages/package_archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "runtime/resources/resource_path.h"

namespace rt {

namespace {

struct ArchiveCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};

// Why the entry may not be unpacked; empty when it may.
std::string entryRefusal(archive_entry* entry)
{
    const char* name = archive_entry_pathname(entry);
    if (!name) return "an entry has no name";
    std::string_view path = name;
    // Archives made from inside a folder name their entries "./pictures/a.png", and folder entries
    // end in "/". Both are trimmed so that the path rules see "pictures/a.png" or "pictures".
    if (path.starts_with("./")) path.remove_prefix(2);
    if (path.ends_with('/')) path.remove_suffix(1);
    if (path.empty() && archive_entry_filetype(entry) == AE_IFDIR) return {};  // "./", the package itself
    const std::string label = resource_path::quoted(name);
    if (std::string_view why = resource_path::refusal(path); !why.empty())
        return "the entry " + label + " is refused: " + std::string(why);
    // A hard link is marked apart from the entry's file type, so the switch below would not catch
    // it.
    if (archive_entry_hardlink(entry)) return "the entry " + label + " is a link";
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR: return {};
    case AE_IFLNK: return "the entry " + label + " is a link";
    default: return "the entry " + label + " is neither a file nor a folder";
    }
}

}  // namespace

Result<void> unpackPackage(std::string_view bytes, const std::filesystem::path& folder, std::string_view source,
                           std::uint64_t largestUnpacked)
{
    // Deletes the whole target folder, so it may be used only after this call has made that folder
    // itself. The earlier failures return a plain Problem instead.
    const auto refuse = [&](const std::string& why) -> Result<void> {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        return Problem{why, std::string(source)};
    };
    std::unique_ptr<archive, ArchiveCloser> reader(archive_read_new());
    archive_read_support_format_tar(reader.get());
    archive_read_support_filter_gzip(reader.get());
    // The reader works directly on the caller's bytes, which must stay in place until unpacking
    // ends.
    if (archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK)
        return Problem{std::string("is not a package archive: ") + archive_error_string(reader.get()),
                       std::string(source)};
    std::error_code ec;
    // An existing folder is an error and is left untouched, so old files cannot mix with the new
    // ones. The caller has to clear it first.
    if (std::filesystem::exists(folder, ec) || !std::filesystem::create_directories(folder, ec))
        return Problem{"cannot be unpacked into " + folder.string(), std::string(source)};
    std::uint64_t unpacked = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        // Anything but ARCHIVE_OK refuses the package, libarchive's mere warnings included.
        if (status != ARCHIVE_OK) return refuse(std::string("is damaged: ") + archive_error_string(reader.get()));
        if (std::string why = entryRefusal(entry); !why.empty()) return refuse(why);
        // This view points into the entry's own name and holds only until the next header is read.
        std::string_view path = archive_entry_pathname(entry);
        if (path.starts_with("./")) path.remove_prefix(2);
        const std::filesystem::path target = resource_path::join(folder, path, "");
        if (archive_entry_filetype(entry) == AE_IFDIR) {
            if (path.empty() || path == "/") continue;
            std::filesystem::create_directories(target, ec);
            if (ec) return refuse("cannot make the folder of " + resource_path::quoted(path));
            continue;
        }
        // An archive need not list a folder before the files in it, so the parent is made here. A
        // failure shows when the file cannot be opened.
        std::filesystem::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) return refuse("cannot write " + resource_path::quoted(path));
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        for (;;) {
            const int read = archive_read_data_block(reader.get(), &block, &size, &offset);
            if (read == ARCHIVE_EOF) break;
            if (read != ARCHIVE_OK) return refuse(std::string("is damaged: ") + archive_error_string(reader.get()));
            // Counted before the block is written and across all files: with a limit of 100, a
            // file of 60 bytes passes, and a second one is refused at the block that brings the
            // total to 101 or more.
            unpacked += size;
            if (unpacked > largestUnpacked)
                return refuse("unpacks to more than " + std::to_string(largestUnpacked) + " bytes");
            // Each block brings its own position in the file, and in a sparse file it may lie
            // beyond the end of the block before.
            out.seekp(std::streamoff(offset));
            out.write(static_cast<const char*>(block), std::streamsize(size));
        }
        if (!out) return refuse("cannot write " + resource_path::quoted(path));
    }
    return {};
}

}  // namespace rt
