/*
 * Turns the cue text of a crafts record into a map from line id to cues, and gives each cue its
 * label id and icon path. ParseSafetyCues cuts the text at semicolons, checks each line id with
 * isLineId and resolves each token through SafetyCueFromToken. The table kCues is the shared
 * source for parsing and for the two lookups by cue. Bad entries are logged and skipped, so one
 * mistake does not lose the rest.
 */
#include "localisation/safety_cues.h"

#include <algorithm>
#include <array>

#include "runtime/log/log.h"

namespace {

struct CueRecord {
    SafetyCue cue;
    std::string_view token;    // as written in the pins file
    std::string_view textId;   // its label in kSafetyCuesTextGroup
    std::string_view picture;  // its icon
};

// Token and text id are separate columns because they can differ: "small-parts" in the pins file,
// "small_parts" as text id. The views point at literals, so those returned by the lookups stay
// valid.
constexpr std::array<CueRecord, 5> kCues{{
    {SafetyCue::GrownUpHelps, "adult", "adult", "Images/ui/cue_adult"},
    {SafetyCue::Hot, "hot", "hot", "Images/ui/cue_hot"},
    {SafetyCue::Sharp, "sharp", "sharp", "Images/ui/cue_sharp"},
    {SafetyCue::SmallParts, "small-parts", "small_parts", "Images/ui/cue_small_parts"},
    {SafetyCue::WaterMess, "mess", "mess", "Images/ui/cue_mess"},
}};

const CueRecord& recordOf(SafetyCue cue)
{
    for (const CueRecord& record : kCues)
        if (record.cue == cue) return record;
    return kCues[0];  // every enumerator has its record above
}

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    // Text of nothing but blanks gives an empty view, which the callers skip or reject.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Decimal from 1, without leading zeros, as the sheet counts its sections and lines.
bool isOrdinal(std::string_view digits)
{
    return !digits.empty() && digits.front() != '0' &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// For "cont1_2" the prefix goes, the underscore splits "1" from "2", and both are ordinals.
// "cont0_1" fails on the zero, "cont1_2_3" because "2_3" is not all digits.
bool isLineId(std::string_view id)
{
    if (!id.starts_with("cont")) return false;
    id.remove_prefix(4);
    const size_t underscore = id.find('_');
    return underscore != std::string_view::npos && isOrdinal(id.substr(0, underscore)) &&
           isOrdinal(id.substr(underscore + 1));
}

}  // namespace

rt::Result<SafetyCue> SafetyCueFromToken(std::string_view token)
{
    for (const CueRecord& record : kCues)
        if (record.token == token) return record.cue;
    // The known tokens are spelled out by hand here, so a new row in kCues needs its token added
    // to this message too.
    return rt::Problem{.message = "unknown safety cue \"" + std::string(token) +
                                  "\" (known: adult, hot, sharp, small-parts, mess)"};
}

std::string_view SafetyCueTextId(SafetyCue cue) { return recordOf(cue).textId; }

std::string_view SafetyCuePicture(SafetyCue cue) { return recordOf(cue).picture; }

SafetyCuesByLine ParseSafetyCues(std::string_view text, std::string_view where)
{
    SafetyCuesByLine cues;
    const std::string place = "Safety cues of " + std::string(where) + ": ";
    while (!text.empty()) {
        // Without a further semicolon find gives npos, and min turns that into the rest of the
        // text.
        const size_t end = std::min(text.find(';'), text.size());
        const std::string_view entry = trimmed(text.substr(0, end));
        // Steps past the separator as well; min keeps the last entry, which has none, within
        // bounds.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (entry.empty()) continue;
        const size_t colon = entry.find(':');
        const std::string_view line = trimmed(entry.substr(0, std::min(colon, entry.size())));
        if (colon == std::string_view::npos || !isLineId(line)) {
            rt::log::warning(place + "the entry \"" + std::string(entry) +
                             "\" is not \"cont<section>_<line>: cue, cue\"; it is left out");
            continue;
        }
        std::vector<SafetyCue> found;
        std::string_view list = entry.substr(colon + 1);
        while (!list.empty()) {
            const size_t comma = std::min(list.find(','), list.size());
            const std::string_view token = trimmed(list.substr(0, comma));
            list.remove_prefix(std::min(comma + 1, list.size()));
            if (token.empty()) continue;
            rt::Result<SafetyCue> cue = SafetyCueFromToken(token);
            if (!cue) {
                rt::log::warning(place + std::string(line) + ": " + cue.problem().message + "; it is left out");
                continue;
            }
            found.push_back(*cue);
        }
        // Checked before the map is touched, since cues[...] would create an empty list for the
        // line.
        if (found.empty()) {
            rt::log::warning(place + "the entry \"" + std::string(entry) + "\" names no known cue; it is left out");
            continue;
        }
        // A line written twice keeps both lists, each cue once.
        std::vector<SafetyCue>& kept = cues[std::string(line)];
        // "cont1_2: hot, hot; cont1_2: sharp, hot" ends as hot, sharp.
        for (SafetyCue cue : found)
            if (std::find(kept.begin(), kept.end(), cue) == kept.end()) kept.push_back(cue);
    }
    return cues;
}
