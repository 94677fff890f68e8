// Safety cues of a crafts sheet's steps: a grown-up helps, hot, sharp, small
// parts, water or mess. The crafts record lists them per line in its
// "safetyCues" attribute, as in
//   safetyCues="cont1_2: adult, sharp; cont2_5: adult, hot"
// entries separated by ";", each a line id "cont<s>_<k>", a colon and the
// cues separated by commas. A malformed entry or an unknown cue is logged
// with the record it came from and left out; the rest still counts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/log/result.h"

enum class SafetyCue : std::int32_t { GrownUpHelps, Hot, Sharp, SmallParts, WaterMess };

// The cues of each line, by line id, in the order written (each cue once).
using SafetyCuesByLine = std::map<std::string, std::vector<SafetyCue>, std::less<>>;

// The cue written as `token` ("adult", "hot", "sharp", "small-parts", "mess").
rt::Result<SafetyCue> SafetyCueFromToken(std::string_view token);
// The group of the cues' short labels in the main texts.
inline constexpr std::string_view kSafetyCuesTextGroup = "SafetyCues";

// Id of the cue's short label in kSafetyCuesTextGroup.
std::string_view SafetyCueTextId(SafetyCue cue);
// Resource path of the cue's icon.
std::string_view SafetyCuePicture(SafetyCue cue);

// `where` names the record in the log lines.
SafetyCuesByLine ParseSafetyCues(std::string_view text, std::string_view where);
