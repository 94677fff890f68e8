/*
 * Installs itself as the log's sink, echoes each line to standard output and stores it for
 * searches that scan from older to newer lines. The sink holds a pointer to this object, so it
 * must stay in place until the destructor removes the sink.
 */
#include "app/log_history.h"

#include <cstdio>

LogHistory::LogHistory()
{
    rt::log::setSink([this](rt::LogLevel level, std::string_view text) {
        std::string_view name = rt::levelName(level);
        std::fprintf(stdout, "[%.*s] %.*s\n", int(name.size()), name.data(), int(text.size()), text.data());
        std::fflush(stdout);
        // The text is copied because the view belongs to the caller. Both vectors grow together,
        // so an index means the same line in each.
        lines_.emplace_back(text);
        levels_.push_back(level);
    });
}

LogHistory::~LogHistory() { rt::log::setSink({}); }

bool LogHistory::contains(std::string_view fragment) const { return find(fragment).has_value(); }

std::optional<std::size_t> LogHistory::find(std::string_view fragment, std::size_t from) const
{
    for (std::size_t i = from; i < lines_.size(); ++i)
        if (has(i, fragment)) return i;
    return std::nullopt;
}

bool LogHistory::containsInOrder(const std::vector<std::string>& fragments) const
{
    std::size_t next = 0;
    // Each line can satisfy one fragment at most: "a" then "b" is not met by a single line "a b".
    // An empty list counts as found.
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (next < fragments.size() && has(i, fragments[next])) ++next;
    return next == fragments.size();
}

bool LogHistory::has(std::size_t index, std::string_view fragment) const
{
    const std::string& text = lines_[index];
    if (text.find(fragment) != std::string::npos) return true;
    // The printed form is put together only when a "]" in the fragment could reach into the level
    // prefix, which spares other searches a string per line.
    if (fragment.find(']') == std::string_view::npos) return false;
    const std::string printed = "[" + std::string(rt::levelName(levels_[index])) + "] " + text;
    return printed.find(fragment) != std::string::npos;
}
