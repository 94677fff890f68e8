// Error lines of one content file: "<file>:<line>: <element>: <message>".
// Lines count from 1; the newline index is built on the first error only, so a
// clean file costs nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rt::scenefiles::detail {

class FileDiagnostics {
public:
    FileDiagnostics(std::string_view fileName, std::string_view text) : fileName_(fileName), text_(text) {}

    // `offset` is a byte offset into the text; one outside it reports line 0 (unknown).
    int lineAt(std::ptrdiff_t offset);
    void error(std::ptrdiff_t offset, std::string_view element, std::string_view message);

private:
    std::string_view fileName_;
    std::string_view text_;
    std::vector<std::size_t> newlines_;
    bool indexed_ = false;
};

}  // namespace rt::scenefiles::detail
