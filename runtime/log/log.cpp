/*
 * Sends log lines to one replaceable sink per process, after write() has dropped errors whose text
 * is still remembered. The level helpers all go through write(), so this filter sits in front of
 * whichever sink is set, a capturing one included. LogCapture swaps the sink on construction and
 * puts the old one back on destruction. A broken invariant is reported through the same log before
 * the process is aborted.
 */
#include "runtime/log/log.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_set>

#include "runtime/log/debug_check.h"

namespace rt {

namespace {
void printLine(LogLevel level, std::string_view text)
{
    std::string_view name = levelName(level);
    // A string_view need not end in a null character, so the precision passed with %.*s bounds
    // each read.
    std::fprintf(stdout, "[%.*s] %.*s\n", int(name.size()), name.data(), int(text.size()), text.data());
    std::fflush(stdout);
}

// Per process: the host chooses one sink for everything the process logs.
LogSink& currentSink()
{
    static LogSink sink = printLine;
    return sink;
}

// The error texts logged in this run, oldest first. Pictures rasterised on
// other threads may log too, hence the lock.
class LoggedErrors {
public:
    // True the first time `text` comes (or the first time since it was forgotten).
    bool isNew(std::string_view text)
    {
        std::lock_guard lock(mutex_);
        if (known_.contains(std::string(text))) return false;
        // Both containers hold the same texts: the set answers lookups, the deque knows the age.
        // With 256 texts held, the 257th new one evicts the oldest. A repeat does not renew a
        // text's place, so age counts from its first logging.
        if (order_.size() == log::kRememberedErrors) {
            known_.erase(order_.front());
            order_.pop_front();
        }
        order_.emplace_back(text);
        known_.emplace(text);
        return true;
    }

    void forget()
    {
        std::lock_guard lock(mutex_);
        known_.clear();
        order_.clear();
    }

private:
    std::mutex mutex_;
    std::deque<std::string> order_;
    std::unordered_set<std::string> known_;
};

LoggedErrors& loggedErrors()
{
    static LoggedErrors errors;
    return errors;
}
}  // namespace

std::string_view levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

namespace log {
void write(LogLevel level, std::string_view text)
{
    if (level == LogLevel::Error && !loggedErrors().isNew(text)) return;
    currentSink()(level, text);
}
void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }
void setSink(LogSink sink) { currentSink() = sink ? std::move(sink) : LogSink(printLine); }
void forgetLoggedErrors() { loggedErrors().forget(); }
}  // namespace log

LogCapture::LogCapture(bool alsoPrint) : previous_(currentSink()), alsoPrint_(alsoPrint)
{
    // Without this, an error already logged before the capture began would be dropped in write()
    // and never reach lines_.
    log::forgetLoggedErrors();
    currentSink() = [this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
        if (alsoPrint_) printLine(level, text);
    };
}

LogCapture::~LogCapture() { currentSink() = previous_; }

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

bool LogCapture::contains(LogLevel level, std::string_view fragment) const
{
    for (const Line& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: "a b a" adds one for "a". An empty fragment matches every line.
int LogCapture::count(std::string_view fragment) const
{
    int n = 0;
    for (const Line& line : lines_)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace rt

namespace rt::detail {

void brokenInvariant(const char* what, const char* condition, const char* file, int line)
{
    const std::string text =
        std::string("Broken invariant: ") + what + " (" + condition + ") at " + file + ":" + std::to_string(line);
    log::error(text);
    // Written directly as well, because the sink may be a capture that prints nothing, and a
    // remembered text does not reach the sink at all.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::abort();
}

}  // namespace rt::detail
