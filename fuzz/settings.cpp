/*
 * Tests the settings format on its own, then through the store. The first part parses the input,
 * writes the values and compares what reads back. The second gives the store the input as its
 * file, changes a few keys, and opens a second store on the same folder to see that the changes
 * were kept.
 */
#include <cmath>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/scratch_resources.h"
#include "runtime/persistence/detail/settings_text.h"
#include "runtime/persistence/settings_store.h"

namespace {

// Stricter and looser than == for floats: two NaNs count as the same, while 0.0 and -0.0 do not,
// although == calls them equal.
bool sameValue(const rt::detail::StoredValue& a, const rt::detail::StoredValue& b)
{
    // With equal indexes, the std::get below cannot throw.
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        return (std::isnan(*x) && std::isnan(y)) || (*x == y && std::signbit(*x) == std::signbit(y));
    }
    return a == b;
}

bool sameValues(const rt::detail::StoredValues& a, const rt::detail::StoredValues& b)
{
    // Equal sizes let one end test serve both iterators.
    if (a.size() != b.size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
        if (x->first != y->first || !sameValue(x->second, y->second)) return false;
    return true;
}

// The keys the app stores (language, audio switches, first-run times), each
// asked for with every type.
void readAppKeys(const rt::SettingsStore& store)
{
    for (std::string_view key : {"language", "isMusicEnabled", "areEffectsEnabled", "firstTime", "initialTime"}) {
        store.getString(key);
        store.getInt(key);
        store.getFloat(key);
        store.hasKey(key);
    }
}

}  // namespace

void fuzzSettings(std::string_view input)
{
    // What the parser reads, written out again, reads back the same.
    if (const auto values = rt::detail::parseSettingsText(input)) {
        const std::string written = rt::detail::writeSettingsText(*values);
        const auto again = rt::detail::parseSettingsText(written);
        fuzzCheck(bool(again), "a written settings text reads back");
        fuzzCheck(again && sameValues(*values, *again), "a written settings text reads back the same values");
    }

    // The store starts on the input as its file, takes changes and keeps them.
    ScratchResources& scratch = ScratchResources::shared();
    auto overlay = scratch.lay({});
    const rt::SettingsStoreOptions options;
    // Starting the overlay removed this folder, so it has to be made again before the file is
    // written.
    std::filesystem::create_directories(scratch.dataFolder());
    std::ofstream(scratch.dataFolder() / options.fileName, std::ios::binary)
        .write(input.data(), std::streamsize(input.size()));
    {
        // The inner block destroys this store before the second one opens the file.
        rt::SettingsStore store(scratch.dataFolder(), options);
        readAppKeys(store);
        store.setString("language", "ca");
        store.setInt("isMusicEnabled", 0);
        store.setFloat("initialTime", -0.0f);
        store.deleteKey("firstTime");
    }
    rt::SettingsStore reloaded(scratch.dataFolder(), options);
    readAppKeys(reloaded);
    fuzzCheck(reloaded.getString("language") == "ca", "a stored string survives a restart");
    // The defaults here and below differ from what was stored, so a lost key fails the check: 1
    // against 0, and the positive 1 against the sign of -0.0.
    fuzzCheck(reloaded.getInt("isMusicEnabled", 1) == 0, "a stored int survives a restart");
    fuzzCheck(std::signbit(reloaded.getFloat("initialTime", 1)), "a stored float survives a restart");
    fuzzCheck(!reloaded.hasKey("firstTime"), "a deleted key stays deleted");
}
