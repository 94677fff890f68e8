/*
 * Turns label text into runs sharing bold, italic and colour. A left-to-right scan tries the text
 * between a < and the next > as a tag. A tag it knows first sends the pending text off in the
 * style so far, then changes the style; a refused one stays in the pending text. Appending drops
 * the undrawn characters and joins a run to the span before it when their styles match.
 */
#include "runtime/rendering/detail/rich_text.h"

#include "runtime/platform/compat.h"  // std::from_chars, std::to_chars

namespace rt::detail {

namespace {

struct Style {
    int bold = 0, italic = 0;   // open <b> and <i> tags
    std::vector<Color> colors;  // open <color> tags, innermost last
};

// Six digits mean opaque: #FF8000 becomes 0xFF8000FF, so red is 1, green 128/255, blue 0 and alpha
// 1. The end check refuses digits that stop early, as in #12345G.
std::optional<Color> parseHexColor(std::string_view hex)
{
    if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
    if (hex.front() != '#') return std::nullopt;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data() + 1, hex.data() + hex.size(), value, 16);
    if (ec != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    if (hex.size() == 7) value = value << 8 | 0xFF;
    return Color{float(value >> 24 & 0xFF) / 255.0f, float(value >> 16 & 0xFF) / 255.0f,
                 float(value >> 8 & 0xFF) / 255.0f, float(value & 0xFF) / 255.0f};
}

// Applies the tag (the text between < and >) to the style; false when it is not a tag we know.
bool applyTag(std::string_view tag, Style& style)
{
    // Bold and italic are counted apart, so their tags may close in any order, and a closed inner
    // bold leaves the outer one open.
    auto open = [](int& depth) {
        ++depth;
        return true;
    };
    auto close = [](int& depth) {
        if (depth == 0) return false;
        --depth;
        return true;
    };
    if (tag == "b") return open(style.bold);
    if (tag == "i") return open(style.italic);
    if (tag == "/b") return close(style.bold);
    if (tag == "/i") return close(style.italic);
    if (tag == "/color") {
        if (style.colors.empty()) return false;
        style.colors.pop_back();
        return true;
    }
    constexpr std::string_view colorTag = "color=";
    if (tag.starts_with(colorTag)) {
        std::string_view value = tag.substr(colorTag.size());
        // A lone quote is both first and last character; the length check keeps it from being cut
        // as a pair.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (std::optional<Color> color = parseHexColor(value)) {
            style.colors.push_back(*color);
            return true;
        }
    }
    return false;
}

void append(std::vector<StyledSpan>& spans, const Style& style, std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\t') kept.push_back(c);
    if (kept.empty()) return;
    StyledSpan span{{}, style.bold > 0, style.italic > 0, std::nullopt};
    if (!style.colors.empty()) span.color = style.colors.back();
    StyledSpan* last = spans.empty() ? nullptr : &spans.back();
    const auto sameColor = [](const std::optional<Color>& a, const std::optional<Color>& b) {
        return a.has_value() == b.has_value() && (!a || *a == *b);
    };
    // An empty pair of bold tags between "a" and "c" adds no span, so "c" joins "a" here as "ac".
    if (last && last->bold == span.bold && last->italic == span.italic && sameColor(last->color, span.color)) {
        last->text += kept;
        return;
    }
    span.text = std::move(kept);
    spans.push_back(std::move(span));
}

}  // namespace

std::vector<StyledSpan> splitStyledSpans(std::string_view text, Markup markup)
{
    std::vector<StyledSpan> spans;
    Style style;
    if (markup == Markup::Plain) {
        append(spans, style, text);
        return spans;
    }
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        const std::size_t close = text.find('>', i + 1);
        // With no > ahead, no later < can form a tag either; the rest is plain.
        if (close == std::string_view::npos) break;
        // The text before the tag still needs the old style, so the tag changes a copy.
        Style next = style;
        if (!applyTag(text.substr(i + 1, close - i - 1), next)) continue;
        append(spans, style, text.substr(plainFrom, i - plainFrom));
        style = std::move(next);
        plainFrom = close + 1;
        i = close;
    }
    append(spans, style, text.substr(plainFrom));
    return spans;
}

}  // namespace rt::detail
