/*
 * Loads "key = value" lines into a map and answers lookups from it. load() parses the whole file
 * into a fresh map, swaps that in and only then calls the listeners, so they already read the new
 * values through getBool() and hasKey(). Until a load succeeds, lookups see no keys and getBool()
 * gives its fallback.
 */
#include "runtime/services/remote_settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "runtime/log/log.h"

namespace rt {

namespace {
// Carriage returns count as blank because the file is opened in binary mode, where CRLF line ends
// keep theirs. The result is a view into the argument's characters, which must outlive it.
std::string_view trimmed(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Texts of different lengths compare unequal, as both ends are given. The casts keep negative
// chars away from std::tolower, which is undefined for them.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
}  // namespace

RemoteSettings::RemoteSettings(const std::filesystem::path& dataFolder) : file_(dataFolder / "remote_settings.txt") {}

bool RemoteSettings::load()
{
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) {
        log::info("Remote settings: no file \"" + file_.string() + "\"; the switches keep their values");
        return false;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        log::error("Remote settings: cannot read \"" + file_.string() + "\"; the switches keep their values");
        return false;
    }

    // Filled aside, so keys that are no longer in the file disappear with the swap.
    std::map<std::string, std::string, std::less<>> values;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        std::string_view text = trimmed(line);
        if (text.empty() || text.front() == '#') continue;
        std::size_t equals = text.find('=');
        // The first "=" splits the line: "a = b=c" gives key "a" and value "b=c". A line without
        // "=" gets an empty key and is reported below.
        std::string_view key = equals == std::string_view::npos ? std::string_view() : trimmed(text.substr(0, equals));
        if (key.empty()) {
            log::warning("Remote settings: \"" + file_.string() + "\" line " + std::to_string(lineNumber) +
                         " is not \"key = value\"; skipped");
            continue;
        }
        std::string_view value = trimmed(text.substr(equals + 1));
        // Skipped without a warning; a value from an earlier line for the same key stays.
        if (value.empty()) continue;
        // When a key is repeated, its last non-empty value wins.
        values.insert_or_assign(std::string(key), std::string(value));
    }
    values_ = std::move(values);

    // The ids are copied because a listener may change listeners_ during the loop. Each id is
    // looked up again before its call, so one removed meanwhile is passed over.
    std::vector<ListenerId> ids;
    for (const auto& [id, listener] : listeners_) ids.push_back(id);
    for (ListenerId id : ids) {
        auto found =
            std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& entry) { return entry.first == id; });
        if (found == listeners_.end()) continue;
        // A copy: the listener may remove itself, which would destroy the original mid-call.
        std::function<void()> listener = found->second;
        listener();
    }
    return true;
}

bool RemoteSettings::getBool(std::string_view key, bool fallback) const
{
    auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (equalsIgnoringCase(found->second, "true")) return true;
    if (equalsIgnoringCase(found->second, "false")) return false;
    log::warning("Remote settings: \"" + std::string(key) + "\" is \"" + found->second +
                 "\", not true or false; using the default");
    return fallback;
}

bool RemoteSettings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

RemoteSettings::ListenerId RemoteSettings::onUpdated(std::function<void()> listener)
{
    // Ids count up and are not reused after a removal, so an old id can't remove a later listener.
    ListenerId id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void RemoteSettings::removeListener(ListenerId id)
{
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace rt
