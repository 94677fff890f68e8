/*
 * Turns UTF-8 bytes into the clusters that text is drawn and wrapped by. splitClusters first
 * decodes the text, joins marks to their base and picks a face, then settles the script of neutral
 * characters from their neighbours, and last decides where a line may break. The order matters:
 * the script and break passes look at neighbouring clusters, so the whole list must exist first.
 * The character tables above it are plain range tests and hold no state.
 */
#include "runtime/rendering/detail/text_runs.h"

#include <algorithm>

namespace rt::detail {

namespace {

// Both ends are inclusive; a single character is written as a range with equal ends.
struct Range {
    char32_t first, last;
};

bool inRanges(char32_t c, std::initializer_list<Range> ranges)
{
    for (const Range& r : ranges)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

// One code point from `text` at `i`, which moves past it.
char32_t decode(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // The high bits of the lead byte give the length: 0xE4 >> 4 is 0xE, so three bytes. A
    // continuation byte (0x80 to 0xBF) matches no pattern and gives 0.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A stray byte or a sequence cut off by the end of the text uses up one byte, so the caller's
    // loop still advances and decoding resumes at the next byte.
    if (length == 0 || i + std::size_t(length) > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask drops the length bits of the lead: for three bytes 0x7F >> 3 is 0x0F. E4 B8 AD
    // gives 0x4, then 0x138, then 0x4E2D.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + std::size_t(k));
        // Only the lead is skipped, because the byte that broke the sequence may start a
        // character: C3 41 reads as U+FFFD and then "A".
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = c << 6 | (next & 0x3F);
    }
    i += std::size_t(length);
    return c;
}

// Scripts written without spaces, where a line may break between characters. Hangul is left out,
// so Korean text wraps at its spaces.
bool isWideScript(Script s) { return s == Script::Han || s == Script::Hiragana || s == Script::Katakana; }

// Chinese and Japanese punctuation that may not start a line, and that may not end one.
bool noBreakBefore(char32_t c)
{
    return inRanges(c, {{0x3001, 0x3002},
                        {0xFF0C, 0xFF0C},
                        {0xFF0E, 0xFF0E},
                        {0xFF01, 0xFF01},
                        {0xFF1F, 0xFF1F},
                        {0xFF09, 0xFF09},
                        {0x300D, 0x300D},
                        {0x300F, 0x300F},
                        {0x3011, 0x3011},
                        {0x3009, 0x3009},
                        {0x300B, 0x300B},
                        {0xFF1A, 0xFF1B},
                        {0x30FC, 0x30FC}}) ||
           c == '.' || c == ',' || c == '!' || c == '?' || c == ')' || c == ':' || c == ';';
}
bool noBreakAfter(char32_t c)
{
    return inRanges(c, {{0xFF08, 0xFF08},
                        {0x300C, 0x300C},
                        {0x300E, 0x300E},
                        {0x3010, 0x3010},
                        {0x3008, 0x3008},
                        {0x300A, 0x300A}}) ||
           c == '(';
}

// A no-break space is not one: it holds its neighbours together.
bool isSpace(char32_t c) { return c == ' ' || c == 0x3000; }

}  // namespace

Script scriptOf(char32_t c)
{
    // The multiplication and division signs (0xD7, 0xF7) lie inside the Latin range but are
    // neutral, so they are picked out as Common.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || inRanges(c, {{0xC0, 0x24F}, {0x1E00, 0x1EFF}}))
        return c == 0xD7 || c == 0xF7 ? Script::Common : Script::Latin;
    if (inRanges(c, {{0x370, 0x3FF}, {0x1F00, 0x1FFF}})) return Script::Greek;
    if (inRanges(c, {{0x400, 0x52F}, {0x2DE0, 0x2DFF}, {0xA640, 0xA69F}})) return Script::Cyrillic;
    if (inRanges(c, {{0xE00, 0xE7F}})) return Script::Thai;
    if (inRanges(c, {{0x900, 0x97F}, {0xA8E0, 0xA8FF}})) return Script::Devanagari;
    if (inRanges(c, {{0x3040, 0x309F}})) return Script::Hiragana;
    // 0x30FC, the long vowel mark, is left out on purpose of both kana ranges: it falls through to
    // Common and takes the script of the kana before it.
    if (inRanges(c, {{0x30A0, 0x30FB}, {0x30FD, 0x30FF}, {0x31F0, 0x31FF}, {0xFF66, 0xFF9D}})) return Script::Katakana;
    if (inRanges(c, {{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}, {0x20000, 0x2FFFF}, {0x3005, 0x3007}}))
        return Script::Han;
    if (inRanges(c, {{0x1100, 0x11FF}, {0x3130, 0x318F}, {0xAC00, 0xD7AF}})) return Script::Hangul;
    // Letters below 0x2000 that no test above claimed, such as Hebrew 0x5D0, are Other and so do
    // not take a neighbour's script. What is left, from digits to symbols above 0x2000, is Common.
    if (c < 0x2000 && !inRanges(c, {{0x0, 0x2FF}, {0x300, 0x36F}})) return Script::Other;
    return Script::Common;
}

const char* scriptTag(Script script)
{
    switch (script) {
    case Script::Latin: return "Latn";
    case Script::Greek: return "Grek";
    case Script::Cyrillic: return "Cyrl";
    case Script::Thai: return "Thai";
    case Script::Devanagari: return "Deva";
    case Script::Han: return "Hani";
    case Script::Hiragana: return "Hira";
    case Script::Katakana: return "Kana";
    case Script::Hangul: return "Hang";
    case Script::Common:
    case Script::Other: break;
    }
    return "Zyyy";
}

// Joiners (0x200C, 0x200D) and variation selectors (0xFE00 to 0xFE0F) count as marks too, so they
// stay in the cluster of the character they modify.
bool isCombiningMark(char32_t c)
{
    return inRanges(c, {{0x300, 0x36F},   {0x483, 0x489},   {0x591, 0x5BD},   {0x610, 0x61A},   {0x64B, 0x65F},
                        {0x900, 0x903},   {0x93A, 0x93C},   {0x93E, 0x94F},   {0x951, 0x957},   {0x962, 0x963},
                        {0xE31, 0xE31},   {0xE34, 0xE3A},   {0xE47, 0xE4E},   {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
                        {0x200C, 0x200D}, {0x20D0, 0x20FF}, {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}});
}

std::vector<Cluster> splitClusters(std::string_view text, const std::vector<std::size_t>& spanEnds, int faceCount,
                                   const std::function<bool(int, char32_t)>& hasGlyph)
{
    std::vector<Cluster> clusters;
    int span = 0;
    for (std::size_t i = 0; i < text.size();) {
        while (span + 1 < int(spanEnds.size()) && i >= spanEnds[std::size_t(span)]) ++span;
        const std::size_t begin = i;
        const char32_t c = decode(text, i);
        // A mark that opens a new span starts its own cluster, since a cluster carries one span
        // and so one style.
        const bool spanContinues = !clusters.empty() && clusters.back().span == span;
        if (isCombiningMark(c) && spanContinues && !clusters.back().newline) {
            // Only the byte range grows; face and script stay those chosen for the base, and
            // hasGlyph is not asked about the mark.
            clusters.back().end = i;
            continue;
        }
        Cluster cluster;
        cluster.begin = begin;
        cluster.end = i;
        cluster.base = c;
        cluster.span = span;
        cluster.newline = c == '\n';
        cluster.space = isSpace(c);
        cluster.script = scriptOf(c);
        cluster.face = -1;
        const Cluster* before = clusters.empty() ? nullptr : &clusters.back();
        // Keeping the face of the cluster before avoids splitting a run at each space or digit.
        // This needs the script as scriptOf gave it, before the passes below replace Common.
        if (cluster.script == Script::Common && before && before->face >= 0 && hasGlyph(before->face, c))
            cluster.face = before->face;
        for (int f = 0; f < faceCount && cluster.face < 0; ++f)
            if (hasGlyph(f, c)) cluster.face = f;
        if (cluster.face < 0) cluster.face = 0;
        clusters.push_back(cluster);
    }

    // Common characters take the script before them, or at the start the first one after.
    Script current = Script::Common;
    for (Cluster& c : clusters) {
        if (c.script != Script::Common) {
            current = c.script;
        } else {
            c.script = current;
        }
    }
    // After the forward pass only leading clusters can still be Common. In "12 ab, 3" the forward
    // pass makes ", 3" Latin and this one makes "12 " Latin. A text with no script at all stays
    // Common.
    current = Script::Common;
    for (auto it = clusters.rbegin(); it != clusters.rend(); ++it) {
        if (it->script != Script::Common)
            current = it->script;
        else
            it->script = current;
    }

    for (std::size_t k = 0; k < clusters.size(); ++k) {
        Cluster& c = clusters[k];
        const Cluster* next = k + 1 < clusters.size() ? &clusters[k + 1] : nullptr;
        if (!next) {
            c.breakAfter = true;
        } else if (c.space) {
            // In a run of spaces only the last allows a break, so the whole run stays on the line
            // it ends.
            c.breakAfter = !next->space;
        } else if (next->newline || next->space) {
            c.breakAfter = false;
        } else {
            // Asks scriptOf again instead of reading c.script: digits after a Han character have
            // taken Han by now, and "2024" could be broken between its digits. The range 0x3000 to
            // 0x303F lets a line end after an ideographic full stop that Latin text follows.
            const bool wide = isWideScript(scriptOf(c.base)) || isWideScript(scriptOf(next->base)) ||
                              (c.base >= 0x3000 && c.base <= 0x303F);
            c.breakAfter = wide && !noBreakAfter(c.base) && !noBreakBefore(next->base);
        }
    }
    return clusters;
}

}  // namespace rt::detail
