/*
 * Checks resource paths as text, joins them to a root, tests where a resolved file lies, and
 * quotes paths for the log.
 */
#include "runtime/resources/resource_path.h"

#include <algorithm>
#include <cstdio>

namespace rt::resource_path {

std::string_view refusal(std::string_view path)
{
    if (path.empty()) return "it is empty";
    if (path.find('\0') != std::string_view::npos) return "it contains a NUL byte";
    if (path.find('\\') != std::string_view::npos) return "it contains a backslash; folders are separated by \"/\"";
    if (path.find(':') != std::string_view::npos) return "it contains \":\"";
    if (path.front() == '/') return "it is absolute";
    // Compares whole segments, so "a/../b" is refused and "a..b" passes. After the last segment
    // start becomes size + 1, which ends the loop.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t slash = std::min(path.find('/', start), path.size());
        if (path.substr(start, slash - start) == "..") return "it climbs out with \"..\"";
        start = slash + 1;
    }
    return {};
}

bool isInside(const std::filesystem::path& root, const std::filesystem::path& file)
{
    auto r = root.begin();
    auto f = file.begin();
    for (; r != root.end(); ++r, ++f) {
        if (r->empty()) continue;  // the trailing empty element of "root/"
        if (f == file.end() || *r != *f) return false;
    }
    // Something must remain after the root's elements, so the root itself does not count as
    // inside.
    return f != file.end();
}

std::filesystem::path join(const std::filesystem::path& root, std::string_view path, std::string_view extension)
{
    std::u8string utf8;
    utf8.reserve(path.size() + extension.size());
    // char8_t makes std::filesystem read the bytes as UTF-8 and not in the platform's narrow
    // encoding.
    for (char c : path) utf8.push_back(char8_t(c));
    for (char c : extension) utf8.push_back(char8_t(c));
    return root / std::filesystem::path(utf8);
}

std::string quoted(std::string_view path)
{
    std::string out = "\"";
    for (char c : path) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // Four characters such as \x0A and the terminating NUL.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace rt::resource_path
