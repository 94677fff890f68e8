// Splitting a label's text into spans of one style: the tags of rich text
// (<b>, <i>, <color=#RRGGBB> or #RRGGBBAA, each closed by its </..>, nested),
// and the characters that are never drawn ("\r", "\t").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/math/vec.h"

namespace rt::detail {

struct StyledSpan {
    std::string text;  // UTF-8
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  // none: the label's colour
};

enum class Markup { Plain, Rich };

// Adjacent text of the same style is one span; empty spans are left out. An
// unknown tag, or a closing tag without its opening, stays as text.
std::vector<StyledSpan> splitStyledSpans(std::string_view text, Markup markup);

}  // namespace rt::detail
