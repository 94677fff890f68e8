/*
 * Turns byte offsets into line numbers and logs errors with them; error() takes its line from
 * lineAt(), which does a binary search over the stored newline positions.
 */
#include "runtime/scenefiles/detail/file_diagnostics.h"

#include <algorithm>

#include "runtime/log/log.h"

namespace rt::scenefiles::detail {

int FileDiagnostics::lineAt(std::ptrdiff_t offset)
{
    if (offset < 0 || std::size_t(offset) > text_.size()) return 0;
    if (!indexed_) {
        for (std::size_t i = text_.find('\n'); i != std::string_view::npos; i = text_.find('\n', i + 1))
            newlines_.push_back(i);
        indexed_ = true;
    }
    auto before = std::lower_bound(newlines_.begin(), newlines_.end(), std::size_t(offset));
    return int(before - newlines_.begin()) + 1;
}

void FileDiagnostics::error(std::ptrdiff_t offset, std::string_view element, std::string_view message)
{
    std::string line(fileName_);
    line += ':';
    line += std::to_string(lineAt(offset));
    line += ": ";
    if (!element.empty()) {
        line += element;
        line += ": ";
    }
    line += message;
    log::error(line);
}

}  // namespace rt::scenefiles::detail
