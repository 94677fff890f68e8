#include "runtime/persistence/settings_store.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "runtime/log/log.h"
#include "runtime/persistence/detail/atomic_file.h"

namespace rt {

namespace {
std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

const char* typeName(const detail::StoredValue& value)
{
    if (std::holds_alternative<std::string>(value)) return "text";
    if (std::holds_alternative<int>(value)) return "int";
    return "float";
}

// Bitwise for floats, so that -0 replaces 0 and a NaN is not rewritten forever.
bool sameValue(const detail::StoredValue& a, const detail::StoredValue& b)
{
    const float* x = std::get_if<float>(&a);
    const float* y = std::get_if<float>(&b);
    if (x && y) return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(*y);
    return a == b;
}

bool readWholeFile(const std::filesystem::path& file, std::string& out)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = std::move(text).str();
    return !in.bad();
}
}  // namespace

SettingsStore::SettingsStore(const std::filesystem::path& dataFolder, const SettingsStoreOptions& options)
    : file_(dataFolder / options.fileName)
{
    std::error_code error;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    if (error)
        log::error("Stored settings: cannot create the data folder " + quoted(file_.parent_path()) + ": " +
                   error.message());
    load();
}

void SettingsStore::load()
{
    std::error_code error;
    const std::filesystem::path temporary = detail::temporaryFileFor(file_);
    if (std::filesystem::exists(temporary, error)) {
        // A write that never reached its rename: the file itself still holds
        // the last committed values.
        log::warning("Stored settings: removed " + quoted(temporary) + ", left by a write that did not finish");
        std::filesystem::remove(temporary, error);
    }

    if (!std::filesystem::exists(file_, error)) return;
    std::string text;
    if (!readWholeFile(file_, text)) {
        log::error("Stored settings: cannot read " + quoted(file_) + "; starting with no stored settings");
        return;
    }
    Result<detail::StoredValues> parsed = detail::parseSettingsText(text);
    if (parsed) {
        values_ = std::move(parsed).value();
        return;
    }
    const std::string& problem = parsed.problem().message;
    std::filesystem::path damaged = file_;
    damaged += ".damaged";
    std::filesystem::rename(file_, damaged, error);
    if (error) {
        log::error("Stored settings file " + quoted(file_) + " is damaged (" + problem +
                   ") and could not be set aside (" + error.message() + "); starting with no stored settings");
        return;
    }
    log::error("Stored settings file " + quoted(file_) + " is damaged (" + problem + "); set aside as " +
               quoted(damaged) + ", starting with no stored settings");
}

void SettingsStore::save() const
{
    if (Result<void> saved = detail::replaceFileAtomically(file_, detail::writeSettingsText(values_)); !saved)
        log::error("Stored settings: could not save to " + quoted(file_) + " (" + saved.problem().message +
                   "); the change holds only until the app closes");
}

void SettingsStore::set(std::string_view key, detail::StoredValue value)
{
    auto found = values_.find(key);
    if (found != values_.end()) {
        if (sameValue(found->second, value)) return;  // spares the disk a rewrite
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    save();
}

void SettingsStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }
void SettingsStore::setInt(std::string_view key, int value) { set(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { set(key, value); }

template <class T>
T SettingsStore::get(std::string_view key, T fallback, std::string_view wanted) const
{
    auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    log::warning("Stored settings: \"" + std::string(key) + "\" holds " + typeName(found->second) + ", not " +
                 std::string(wanted) + "; using the default");
    return fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const
{
    return get<std::string>(key, std::string(fallback), "text");
}

int SettingsStore::getInt(std::string_view key, int fallback) const { return get(key, fallback, "int"); }
float SettingsStore::getFloat(std::string_view key, float fallback) const { return get(key, fallback, "float"); }

bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::deleteKey(std::string_view key)
{
    auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    save();
}

void SettingsStore::deleteAll()
{
    values_.clear();
    save();
}

}  // namespace rt
