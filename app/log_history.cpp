#include "app/log_history.h"

#include <cstdio>

LogHistory::LogHistory()
{
    rt::log::setSink([this](rt::LogLevel level, std::string_view text) {
        std::string_view name = rt::levelName(level);
        std::fprintf(stdout, "[%.*s] %.*s\n", int(name.size()), name.data(), int(text.size()), text.data());
        std::fflush(stdout);
        lines_.emplace_back(text);
        levels_.push_back(level);
    });
}

LogHistory::~LogHistory() { rt::log::setSink({}); }

bool LogHistory::contains(std::string_view fragment) const { return find(fragment).has_value(); }

std::optional<std::size_t> LogHistory::find(std::string_view fragment, std::size_t from) const
{
    for (std::size_t i = from; i < lines_.size(); ++i)
        if (lines_[i].find(fragment) != std::string::npos) return i;
    return std::nullopt;
}

bool LogHistory::containsInOrder(const std::vector<std::string>& fragments) const
{
    std::size_t next = 0;
    for (const std::string& line : lines_)
        if (next < fragments.size() && line.find(fragments[next]) != std::string::npos) ++next;
    return next == fragments.size();
}
