// Stored settings: a small typed key-value store that survives restarts, kept
// in one text file inside a data folder. Every change reaches the disk before
// the call returns, and a crash or power loss during a write leaves either the
// old or the new values on disk, never a mix. A damaged file is set aside and
// read as empty. The file format and the durable write are internal (detail/).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/persistence/detail/settings_text.h"

namespace rt {

struct SettingsStoreOptions {
    std::string fileName = "settings.txt";  // inside the data folder
};

class SettingsStore {
public:
    // Creates the data folder if needed and reads the stored values. A leftover
    // temporary file of an unfinished write is removed (with a warning); a
    // damaged file is renamed to "<file>.damaged" (with an error).
    explicit SettingsStore(const std::filesystem::path& dataFolder, const SettingsStoreOptions& options = {});
    // One store per file: a copy would write the file behind the original's back.
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    SettingsStore(SettingsStore&&) = default;
    SettingsStore& operator=(SettingsStore&&) = default;

    const std::filesystem::path& filePath() const { return file_; }

    // A write that cannot reach the disk logs an error; the value still holds
    // in memory for the rest of the run.
    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);

    // `fallback` when the key is missing or holds another type (the latter
    // with a warning).
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

private:
    void set(std::string_view key, detail::StoredValue value);
    template <class T>
    T get(std::string_view key, T fallback, std::string_view typeName) const;
    void load();
    void save() const;

    std::filesystem::path file_;
    detail::StoredValues values_;
};

}  // namespace rt
