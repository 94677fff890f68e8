// Remote settings: switches that can change without a new build of the app.
// There is no server: the values come from "remote_settings.txt" in the data
// folder, which a tester, a scripted session or a later download writes:
//
//   # the more-apps offer
//   showMoreApps = false
//   logoGene = true
//
// one "key = value" a line, blanks around both trimmed, "#" starting a comment
// line. A key without a value in the file reads as its default.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class RemoteSettings {
public:
    using ListenerId = int;

    // Reads nothing yet: values arrive with load().
    explicit RemoteSettings(const std::filesystem::path& dataFolder);
    RemoteSettings(const RemoteSettings&) = delete;
    RemoteSettings& operator=(const RemoteSettings&) = delete;

    const std::filesystem::path& file() const { return file_; }

    // Reads the file and, when it was read, replaces every value and then
    // tells the listeners. A missing or unreadable file keeps the values held
    // so far and tells nobody. Malformed lines are skipped with a warning.
    bool load();

    // The value "true" or "false" (any letter case) under `key`; `fallback`
    // when the key has no value, or, with a warning, another kind of value.
    bool getBool(std::string_view key, bool fallback) const;
    bool hasKey(std::string_view key) const;

    // Called after every successful load, in the order of subscription. A
    // listener may subscribe or unsubscribe others while it runs: removed ones
    // are not called, added ones wait for the next load.
    ListenerId onUpdated(std::function<void()> listener);
    void removeListener(ListenerId id);

private:
    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
    std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace rt
