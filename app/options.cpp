/*
 * Turns the command line into Options in one pass from left to right, then checks the combinations
 * that exclude each other. An option's value is taken from the next argument, and small helpers
 * turn it into a number or a pair. The first mistake ends the parsing with a message in `error`,
 * and the half-filled Options is dropped. When a single-valued option is repeated, the last one
 * counts; --device and --setting pile up.
 */
#include "app/options.h"

#include <string_view>

#include "runtime/platform/compat.h"  // std::from_chars, std::to_chars

namespace {

// The number must fill the whole text: "12" passes, while "12x", an empty text and a value too
// large for long long fail. A minus sign is accepted, so callers check the range. `out` may be
// written even on failure, as with "12x".
bool parseInt(std::string_view s, long long& out)
{
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Seconds of app time: finite, above zero and below a year.
bool parseSeconds(std::string_view s, double& out)
{
    // "inf" and "nan" can parse as numbers; the comparisons below turn both away, as a NaN is
    // never above zero.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out > 0 && out < 365.0 * 24 * 3600;
}

// Splits at the first '=', so "a=b=c" gives "a" and "b=c". The value may be empty, as in "a="; the
// key may not.
bool splitKeyValue(std::string_view s, std::pair<std::string, std::string>& out)
{
    std::size_t eq = s.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    out = {std::string(s.substr(0, eq)), std::string(s.substr(eq + 1))};
    return true;
}

}  // namespace

// Written by hand and not tied to parseOptions, so a new option has to be added in both.
const char* usageText()
{
    return "usage: orbilo check [--resources DIR]\n"
           "       orbilo [--headless] [--size WxH] [--resources DIR] [--data-dir DIR] [--seed N]\n"
           "              [--device KEY=VALUE]... [--setting KEY=VALUE]... [--script FILE]\n"
           "              [--screenshot FILE] [--frames N] [--draw-every N] [--trace-memory]\n"
           "              [--trace-frames] [--picture-memory MIB] [--report-startup]\n"
           "              [--inspect-animation PATH] [--monkey SECONDS [--monkey-world NAME]\n"
           "              [--monkey-screenshots DIR] [--monkey-frame-limit SECONDS]]\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument whatever it looks like, even one starting with dashes, and moves
        // `i` past it so that the loop does not read it as an option.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        // A command only in first place; anywhere else it falls through to the unknown options.
        if (arg == "check" && i == 1) {
            o.check = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            std::size_t x = v.find('x');
            long long w = 0, h = 0;
            // For "1280x720" the two halves are "1280" and "720". A second x stays in the height's
            // half and makes it fail. The upper limit also keeps both numbers within an int.
            if (x == std::string_view::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) ||
                w <= 0 || h <= 0 || w > 16384 || h > 16384) {
                error = "--size expects WxH, e.g. 1280x720";
                return std::nullopt;
            }
            o.width = int(w);
            o.height = int(h);
            // Tells a size that was asked for from the default, even when the two are equal.
            o.sizeGiven = true;
        } else if (arg == "--resources") {
            if (!value(v)) return std::nullopt;
            o.resources = v;
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (arg == "--seed") {
            long long n = 0;
            if (!value(v) || !parseInt(v, n) || n < 0) {
                error = "--seed expects a whole number";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned long long>(n);
        } else if (arg == "--device" || arg == "--setting") {
            std::pair<std::string, std::string> kv;
            // When the value is missing altogether, this message replaces the one that value() has
            // set.
            if (!value(v) || !splitKeyValue(v, kv)) {
                error = std::string(arg) + " expects KEY=VALUE";
                return std::nullopt;
            }
            (arg == "--device" ? o.device : o.settings).push_back(std::move(kv));
        } else if (arg == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (arg == "--frames") {
            long long n = 0;
            if (!value(v) || !parseInt(v, n) || n < 0) {
                error = "--frames expects a whole number";
                return std::nullopt;
            }
            o.frames = int(n);
        } else if (arg == "--report-startup") {
            o.reportStartup = true;
        } else if (arg == "--draw-every" || arg == "--picture-memory") {
            long long n = 0;
            // The shift binds before the comparison, so the limit is 1048576. It keeps the number
            // within an int; zero passes and stands for the default.
            if (!value(v) || !parseInt(v, n) || n < 0 || n > 1 << 20) {
                error = std::string(arg) + " expects a whole number";
                return std::nullopt;
            }
            (arg == "--draw-every" ? o.drawEvery : o.pictureMemoryMiB) = int(n);
        } else if (arg == "--trace-memory") {
            o.traceMemory = true;
        } else if (arg == "--trace-frames") {
            o.traceFrames = true;
        } else if (arg == "--inspect-animation") {
            if (!value(v)) return std::nullopt;
            o.inspectAnimation = v;
        } else if (arg == "--monkey") {
            double seconds = 0;
            if (!value(v) || !parseSeconds(v, seconds)) {
                error = "--monkey expects the seconds of app time to play, e.g. 600";
                return std::nullopt;
            }
            o.monkeySeconds = seconds;
        } else if (arg == "--monkey-frame-limit") {
            // Parses straight into the result, which is dropped on failure. It needs no --monkey
            // beside it, since the script command uses the limit too.
            if (!value(v) || !parseSeconds(v, o.monkeyFrameLimit)) {
                error = "--monkey-frame-limit expects seconds of wall time, e.g. 1";
                return std::nullopt;
            }
        } else if (arg == "--monkey-world" || arg == "--monkey-screenshots") {
            if (!value(v)) return std::nullopt;
            (arg == "--monkey-world" ? o.monkeyWorld : o.monkeyScreenshots) = v;
        } else if (arg == "--help" || arg == "-h") {
            // An empty message with no Options sets a request for help apart from a mistake.
            error = "";
            return std::nullopt;
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    // The combinations are checked after the loop, so the order of the options does not matter.
    if (o.check && (o.monkeySeconds || !o.script.empty() || !o.screenshot.empty())) {
        error = "check reads the content and exits: it takes --resources DIR, not a script, screenshot or monkey";
        return std::nullopt;
    }
    if (o.monkeySeconds && !o.headless) {
        error = "--monkey plays headless; add --headless";
        return std::nullopt;
    }
    if (o.monkeySeconds && !o.script.empty()) {
        error = "--monkey and --script each run the session; a script has the command monkey SECONDS";
        return std::nullopt;
    }
    return o;
}
