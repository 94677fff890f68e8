// Which resource paths may be opened. A resource path is relative to the
// resources root, uses "/" between folders and has no extension; anything that
// could reach a file outside the root is refused before the disk is touched,
// and links are checked again once resolved.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rt::resource_path {

// Why `path` is refused (absolute, "..", "\", ":", NUL, empty); empty when it is acceptable.
// ":" goes too because it names a drive or a stream on some systems.
std::string_view refusal(std::string_view path);

// Whether `file` (already resolved, no links left) lies below `root` (resolved too).
bool isInside(const std::filesystem::path& root, const std::filesystem::path& file);

// `path` + `extension` below `root`, built from UTF-8.
std::filesystem::path join(const std::filesystem::path& root, std::string_view path, std::string_view extension);

// `path` quoted for a log line, control bytes written as \xNN so a NUL cannot cut the line.
std::string quoted(std::string_view path);

}  // namespace rt::resource_path
