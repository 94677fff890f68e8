/*
 * Keeps all values in memory and writes the whole file again after each change. The constructor
 * loads the file once; from then on the getters read only the map, and the setters and deletes
 * change the map first and then call save. What load finds decides how the run goes on: good
 * values are taken over, a damaged or oversized file is moved away, and an unreadable one clears
 * mayWriteFile_, which turns each later save into a no-op.
 */
#include "runtime/persistence/settings_store.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

#include "runtime/log/log.h"
#include "runtime/persistence/detail/atomic_file.h"
#include "runtime/platform/compat.h"  // std::bit_cast

namespace rt {

namespace {
// Far more than the few keys the app stores; a larger file is not ours.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20;

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// Uses the same words that the getters pass as `wanted`, so the two types in the warning compare
// directly.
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
    // Values of different types are unequal, so storing the float 1 over the int 1 counts as a
    // change.
    return a == b;
}

// Stops reading once past `limit` bytes, so that a caller sees a file that is
// too large without holding all of it.
Result<std::string> readUpTo(const std::filesystem::path& file, std::size_t limit)
{
    auto close = [](std::FILE* f) { std::fclose(f); };
    // The deleter runs only for a file that was opened, and closes it on each return path.
    std::unique_ptr<std::FILE, decltype(close)> in(std::fopen(file.string().c_str(), "rb"), close);
    if (!in) return Problem{std::strerror(errno), file.string()};
    std::string text;
    char chunk[16 * 1024];
    // With a limit of 1 MiB, 64 full chunks reach it exactly and one more read follows. A file of
    // just that size then ends with an empty read and is accepted; a longer one ends up over the
    // limit.
    while (text.size() <= limit) {
        const std::size_t read = std::fread(chunk, 1, sizeof chunk, in.get());
        text.append(chunk, read);
        // A short read means end of file or an error, and ferror below tells which.
        if (read < sizeof chunk) break;
    }
    if (std::ferror(in.get())) return Problem{std::strerror(errno), file.string()};
    return text;
}

// "<file>.damaged", or the first of "<file>.damaged.2", ".3", ... that is
// free, so that an earlier copy is never written over.
std::filesystem::path freeDamagedName(const std::filesystem::path& file)
{
    std::filesystem::path base = file;
    base += ".damaged";
    std::filesystem::path candidate = base;
    std::error_code error;
    // When the check itself fails, exists returns false and the loop ends with the current name.
    for (int copy = 2; std::filesystem::exists(candidate, error); ++copy) {
        candidate = base;
        candidate += "." + std::to_string(copy);
    }
    return candidate;
}
}  // namespace

SettingsStore::SettingsStore(const std::filesystem::path& dataFolder, const SettingsStoreOptions& options)
    : file_(dataFolder / options.fileName)
{
    // A folder that cannot be created does not stop the constructor: the store still loads, and
    // later saves report their own failures.
    std::error_code error;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    if (error)
        log::error("Stored settings: cannot create the data folder " + quoted(file_.parent_path()) + ": " +
                   error.message());
    load();
}

void SettingsStore::load()
{
    for (const std::filesystem::path& removed : detail::removeAbandonedTemporaryFiles(file_))
        // A write that never reached its rename: the file itself still holds
        // the last committed values.
        log::warning("Stored settings: removed " + quoted(removed) + ", left by a write that did not finish");

    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file_, error);
    // The normal first run. Tested before `error`, because a missing file may set that as well.
    if (status.type() == std::filesystem::file_type::not_found) return;
    if (error) return keepChangesInMemory(error.message());
    if (!std::filesystem::is_regular_file(status)) return keepChangesInMemory("it is not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(file_, error);
    // Spares reading a huge file. A failed size query is passed over here, as the read below has a
    // limit of its own.
    if (!error && size > kMaxFileBytes) return setAside("is larger than 1 MiB");

    Result<std::string> text = readUpTo(file_, kMaxFileBytes);
    if (!text) return keepChangesInMemory(text.problem().message);
    // Catches a file whose size was not known above or that grew in the meantime.
    if (text->size() > kMaxFileBytes) return setAside("is larger than 1 MiB");
    Result<detail::StoredValues> parsed = detail::parseSettingsText(*text);
    if (!parsed) return setAside("is damaged (" + parsed.problem().message + ")");
    // Reached only after a complete parse, so values_ never holds part of a file.
    values_ = std::move(parsed).value();
}

void SettingsStore::setAside(const std::string& whatIsWrong)
{
    // After a successful rename mayWriteFile_ stays true, and the next save creates a new file
    // under the old name.
    const std::filesystem::path damaged = freeDamagedName(file_);
    std::error_code error;
    std::filesystem::rename(file_, damaged, error);
    if (error) {
        // The damaged file still has its name, so a save would replace the only copy of it.
        mayWriteFile_ = false;
        log::error("Stored settings file " + quoted(file_) + " " + whatIsWrong + " and could not be set aside (" +
                   error.message() + "); starting with no stored settings, and changes hold only until the app " +
                   "closes, so that the file is not written over");
        return;
    }
    log::error("Stored settings file " + quoted(file_) + " " + whatIsWrong + "; set aside as " + quoted(damaged) +
               ", starting with no stored settings");
}

void SettingsStore::keepChangesInMemory(const std::string& reason)
{
    mayWriteFile_ = false;
    log::error("Stored settings: cannot read " + quoted(file_) + " (" + reason +
               "); starting with no stored settings, and changes hold only until the app closes, so that the file " +
               "is not written over");
}

// Writes the entire map, not just the changed key. A failed write does not clear mayWriteFile_, so
// the next change tries again with all the values.
void SettingsStore::save() const
{
    if (!mayWriteFile_) return;  // said once, when the file could not be read
    if (Result<void> saved = detail::replaceFileAtomically(file_, detail::writeSettingsText(values_)); !saved)
        log::error("Stored settings: could not save to " + quoted(file_) + " (" + saved.problem().message +
                   "); the change holds only until the app closes");
}

void SettingsStore::set(std::string_view key, detail::StoredValue value)
{
    // The map's std::less<> lets this search with the view itself; a std::string is built only for
    // a new key.
    auto found = values_.find(key);
    if (found != values_.end()) {
        if (sameValue(found->second, value)) return;  // spares the disk a rewrite
        // Replaces the type along with the value, so a key may go from int to text.
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    // Comes after the change in memory, so the value holds for this run even when the write fails.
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
    // Types are not converted: after setInt("volume", 1), getFloat("volume", 0.5f) logs the
    // warning and returns 0.5.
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
    // A key that is not there costs no write.
    if (found == values_.end()) return;
    values_.erase(found);
    save();
}

void SettingsStore::deleteAll()
{
    // The file stays, with only its header and end lines. Unlike deleteKey, this writes even when
    // the map was already empty.
    values_.clear();
    save();
}

}  // namespace rt
