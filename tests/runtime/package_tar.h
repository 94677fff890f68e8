// Tar archives built in memory for the package tests, with whatever entries a
// test needs: plain files, folders, links, and names no package may hold.
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <string>
#include <vector>

// The order of the members matters, as tests fill them by position: {"a.txt", "x"} is a plain
// file. A folder's contents are ignored.
struct TarEntry {
    enum class Kind { File, Folder, SymbolicLink, HardLink };
    std::string name;
    std::string contents;  // a link's target for the links
    Kind kind = Kind::File;
};

// The archive, headers included, has to fit into this buffer of 1 MiB.
inline std::string makeTar(const std::vector<TarEntry>& entries, bool gzip = false)
{
    std::string bytes(1 << 20, '\0');
    size_t used = 0;
    archive* writer = archive_write_new();
    archive_write_set_format_pax_restricted(writer);
    // Filters have to be chosen before the archive is opened.
    if (gzip) archive_write_add_filter_gzip(writer);
    archive_write_open_memory(writer, bytes.data(), bytes.size(), &used);
    for (const TarEntry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.c_str());
        archive_entry_set_perm(entry, 0644);
        switch (e.kind) {
        case TarEntry::Kind::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            // Tar stores the size in the header, so it must be known before the header is written.
            archive_entry_set_size(entry, la_int64_t(e.contents.size()));
            break;
        case TarEntry::Kind::Folder: archive_entry_set_filetype(entry, AE_IFDIR); break;
        case TarEntry::Kind::SymbolicLink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.contents.c_str());
            break;
        // Has no data of its own: the entry just names another one.
        case TarEntry::Kind::HardLink:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_hardlink(entry, e.contents.c_str());
            break;
        }
        archive_write_header(writer, entry);
        if (e.kind == TarEntry::Kind::File) archive_write_data(writer, e.contents.data(), e.contents.size());
        archive_entry_free(entry);
    }
    // Closing writes the end of the archive and flushes the gzip filter, so `used` has its final
    // value only after it.
    archive_write_close(writer);
    archive_write_free(writer);
    bytes.resize(used);
    return bytes;
}
