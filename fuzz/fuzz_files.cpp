/*
 * Cuts one input into a main text and further files at its mark lines, and reads a text's root
 * element so that a target can choose where the text belongs. The contents stay views into the
 * input, which must therefore outlive the result; only the paths are copied.
 */
#include "fuzz/fuzz_files.h"

#include <pugixml.hpp>

namespace {

constexpr std::string_view kFileMark = "=== ";
// More files than a real scene and its templates need only slow a run down.
constexpr std::size_t kMaxFiles = 8;

// "Prefabs/A.xml" passes; "a/../b", "a//b", "a/" and an empty path do not.
bool safeResourcePath(std::string_view path)
{
    if (path.empty() || path.size() > 200 || path.front() == '/' || path.front() == '.') return false;
    for (char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '.' || c == '_' || c == '-';
        if (!plain) return false;
    }
    return path.find("..") == std::string_view::npos && path.find("//") == std::string_view::npos && path.back() != '/';
}

// Where the line holding `from` ends (past its line feed).
std::size_t endOfLine(std::string_view text, std::size_t from)
{
    const std::size_t feed = text.find('\n', from);
    return feed == std::string_view::npos ? text.size() : feed + 1;
}

}  // namespace

FuzzFiles splitFuzzFiles(std::string_view input)
{
    FuzzFiles files;
    // A mark counts only at the start of a line, so `mark` is 0 or the position of the line feed
    // before it. Without one, the whole input is the main text.
    std::size_t mark = input.starts_with(kFileMark) ? 0 : input.find(std::string("\n").append(kFileMark));
    files.main = input.substr(0, mark);
    while (mark != std::string_view::npos) {
        const std::size_t pathStart = mark + (input[mark] == '\n' ? 1 : 0) + kFileMark.size();
        const std::size_t contentStart = endOfLine(input, pathStart);
        std::string_view path = input.substr(pathStart, contentStart - pathStart);
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r' || path.back() == ' '))
            path.remove_suffix(1);
        mark = input.find(std::string("\n").append(kFileMark), contentStart - 1);
        const std::string_view content =
            input.substr(contentStart, mark == std::string_view::npos ? std::string_view::npos : mark - contentStart);
        if (safeResourcePath(path) && files.others.size() < kMaxFiles)
            files.others.push_back({std::string(path), content});
    }
    return files;
}

std::string xmlRootName(std::string_view text)
{
    pugi::xml_document document;
    // The name is returned as a string of its own, because the document it points into ends with
    // this function.
    if (!document.load_buffer(text.data(), text.size())) return {};
    return document.document_element().name();
}
