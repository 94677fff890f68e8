/*
 * Gathers helpers for text, screen shape, dates, hashing and random codes, plus the first-run
 * record kept in the stored settings. The device checks read rt::device() on each call. The
 * first-run time is written in local time, while UnixToHumanTime formats in UTC; both use the same
 * text form.
 */
#include "core/utilities.h"

#include <chrono>
#include <ctime>

#include "core/aspect_ratio.h"
#include "runtime/device/device_info.h"
#include "runtime/log/log.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/runtime.h"
#include "runtime/services/md5.h"
#include "runtime/services/random.h"
#include "runtime/services/regex_matcher.h"

namespace Corvane::Utilities {

// The adjacent literals join into one pattern anchored at both ends. Each domain label holds up to
// 63 characters (1 + 61 + 1), the last one 2 to 63 letters; the numeric alternative limits each of
// its four parts to 0 to 255.
const char* const MatchEmailPattern =
    R"(^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*@)"
    R"(((([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)\.)+[A-Za-z]{2,63}|)"
    R"(((25[0-5]|2[0-4][0-9]|1?[0-9]?[0-9])\.){3}(25[0-5]|2[0-4][0-9]|1?[0-9]?[0-9]))$)";

std::vector<std::string> SplitText(std::string_view textToSplit, std::string_view separator)
{
    if (textToSplit.empty() || separator.empty() || textToSplit.find(separator) == std::string_view::npos)
        return {"No text", "No text"};
    std::vector<std::string> parts;
    std::size_t start = 0;
    // "a,,b" split at "," gives "a", "" and "b"; the text after the last separator is added below
    // the loop.
    for (std::size_t at = textToSplit.find(separator); at != std::string_view::npos;
         at = textToSplit.find(separator, start)) {
        parts.emplace_back(textToSplit.substr(start, at - start));
        start = at + separator.size();
    }
    parts.emplace_back(textToSplit.substr(start));
    return parts;
}

bool IsIPad()
{
    const rt::DeviceInfo& d = rt::device();
    AspectRatio r = FindAspectRatio(d.screenWidth, d.screenHeight);
    // Both orientations count, landscape and portrait.
    return (r.n == 4 && r.k == 3) || (r.n == 3 && r.k == 4);
}

rt::Vec2 GetAspectRatio(int x, int y, bool debug)
{
    AspectRatio r = FindAspectRatio(x, y);
    if (debug)
        rt::log::info("Aspect ratio is " + std::to_string(r.n) + ":" + std::to_string(r.k) +
                      " (Resolution: " + std::to_string(x) + "x" + std::to_string(y) + ")");
    return {float(r.n), float(r.k)};
}

namespace {
bool isGenerationXSize(int pixels) { return pixels == 2436 || pixels == 1792 || pixels == 2688 || pixels == 1624; }
}  // namespace

bool IsDeviceGenerationX() { return isGenerationXSize(rt::device().screenWidth); }
bool IsDeviceGenerationXPortrait() { return isGenerationXSize(rt::device().screenHeight); }
bool IsLowMemoryDevices(int memory) { return memory >= rt::device().systemMemoryMegabytes; }

// Only the key's presence counts, not the value stored under it.
bool GetFirstTimeExecution() { return !rt::runtime().storedSettings().hasKey("firstTime"); }

namespace {
// The culture-neutral date and time text form, "MM/dd/yyyy HH:mm:ss".
std::string dateTimeText(const std::tm& t)
{
    // With a four-digit year the text takes 19 characters and a terminator, which fits the buffer.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%m/%d/%Y %H:%M:%S", &t);
    return buffer;
}
}  // namespace

void SetFirstTimeExecution(bool value)
{
    rt::SettingsStore& store = rt::runtime().storedSettings();
    store.setString("firstTime", value ? "True" : "False");
    std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    // The Windows function takes its arguments in the opposite order from the POSIX one.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    store.setString("initialTime", dateTimeText(local));
}

int Add(int num1, int num2) { return num1 + num2; }

bool IsEmail(std::string_view email)
{
    // Constructed on the first call and reused by later ones.
    static const rt::RegexMatcher matcher(MatchEmailPattern);
    return !email.empty() && matcher.matches(email);
}

std::string Md5Sum(std::string_view strToEncrypt) { return rt::md5Hex(strToEncrypt); }

int GetUnixTime()
{
    using namespace std::chrono;
    return int(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

std::string UnixToHumanTime(double time)
{
    // Drops any fraction of a second; 0 gives "01/01/1970 00:00:00".
    std::time_t t = std::time_t(time);
    std::tm utc{};
#if defined(_WIN32)
    gmtime_s(&utc, &t);
#else
    gmtime_r(&t, &utc);
#endif
    return dateTimeText(utc);
}

std::string GetRandomString(int desiredCodeLength)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string out;
    // The upper bound is exclusive, so indices run from 0 to 25 and miss the array's closing null
    // at 26; a length of zero or less gives empty text.
    for (int i = 0; i < desiredCodeLength; ++i) out += kLetters[rt::Random::shared().range(0, 26)];
    return out;
}

rt::RenderTextureRef CreateSpriteFromTexture(const rt::RenderTextureRef& tex)
{
    // Hands back the same shared texture, not a copy.
    if (tex) return tex;
    rt::log::warning("No texture found when trying to create sprite!");
    return std::make_shared<rt::RenderTexture>(2, 2);
}

}  // namespace Corvane::Utilities
