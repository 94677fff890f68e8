// Every log line of the session, printed as "[level] text" and kept so a
// script can wait for and check them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/log/log.h"

class LogHistory {
public:
    LogHistory();   // becomes the log's sink
    ~LogHistory();  // gives the default sink back
    bool contains(std::string_view fragment) const;
    // The index of the first line, from line `from` on, that has the fragment.
    std::optional<std::size_t> find(std::string_view fragment, std::size_t from = 0) const;
    // Whether lines with these fragments were printed in this order (others between them).
    bool containsInOrder(const std::vector<std::string>& fragments) const;
    std::size_t size() const { return lines_.size(); }
    const std::string& text(std::size_t index) const { return lines_[index]; }
    rt::LogLevel level(std::size_t index) const { return levels_[index]; }

private:
    // The line has the fragment in its text or, for a fragment with a "]", as
    // printed: "[level] text", so that a script can look for "[error]".
    bool has(std::size_t index, std::string_view fragment) const;

    std::vector<std::string> lines_;
    std::vector<rt::LogLevel> levels_;  // of each line
};
