// Stored settings: a small typed key-value store that survives restarts, kept
// in one text file inside a data folder. Every change reaches the disk before
// the call returns, and a crash or power loss during a write leaves either the
// old or the new values on disk, never a mix. A damaged file is set aside and
// read as empty; a file that exists but cannot be read is never written over.
// The file format and the durable write are internal (detail/).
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
    // temporary file of a write whose process died is removed (with a
    // warning). A damaged file, or one over 1 MiB, is renamed to the first free
    // name of "<file>.damaged", "<file>.damaged.2", ... (with an error). When
    // the file exists but cannot be read (permissions, a read error, a folder
    // in its place), the store starts empty and keeps changes in memory for
    // the run without writing the file (one error says so).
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
    void setAside(const std::string& whatIsWrong);
    void keepChangesInMemory(const std::string& reason);
    void save() const;

    std::filesystem::path file_;
    detail::StoredValues values_;
    bool mayWriteFile_ = true;  // false once the file could not be read or set aside
};

}  // namespace rt
