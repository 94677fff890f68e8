// The runtime's log: three levels, and a sink the host chooses (standard output
// in the app, a capture in tests). Nothing here is ever shown to the child.
//
// An error is logged once per run for the same text: a lookup that fails on
// every frame (a missing host, a missing template) would otherwise bury every
// other line. The memory holds the latest kRememberedErrors texts, so a run of
// ever new errors cannot grow it; a text it has forgotten is logged again.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Info, Warning, Error };

std::string_view levelName(LogLevel level);  // "info", "warning", "error"

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

// Replaces the sink; an empty sink restores the default ("[level] text" on stdout).
void setSink(LogSink sink);

inline constexpr std::size_t kRememberedErrors = 256;
// A run starts with no error logged yet: each Runtime and each LogCapture calls this.
void forgetLoggedErrors();
}  // namespace log

// Records every line while alive and restores the previous sink afterwards.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool alsoPrint = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    int count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    LogSink previous_;
    bool alsoPrint_;
};

}  // namespace rt
