/*
 * Changes the case of UTF-8 text one code point at a time, without a locale. convert runs decode,
 * then upper or lower, then encode over the string, and ToUpperText and ToLowerText differ just in
 * the mapping they pass. Bytes that decode cannot read travel as marked values and come out of
 * encode unchanged.
 */
#include "localisation/text_case.h"

namespace {

// Reads the code point at i and moves i past it; i must be inside s. The bytes C3 A9 give extra 1,
// then 3 from the lead byte, then (3 << 6) | 0x29 = 0xE9.
char32_t decode(std::string_view s, std::size_t& i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? (c < 0xF0 ? 2 : 0) : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        // A stray byte or a cut-off sequence is kept as the byte itself (escaped
        // as a lone surrogate, which no case mapping touches).
        return c < 0x80 ? char32_t(c) : char32_t(0xDC00 | c);
    }
    char32_t cp = c & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += extra + 1;
    return cp;
}

void encode(char32_t cp, std::string& out)
{
    // Undoes the escape made by decode: 0xDC80 to 0xDCFF go back to the single bytes 0x80 to 0xFF.
    if (cp >= 0xDC80 && cp <= 0xDCFF) {
        out += char(cp & 0xFF);
    } else if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

char32_t upper(char32_t c)
{
    if (c >= U'a' && c <= U'z') return c - 32;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;  // à..þ
    if (c == 0xFF) return 0x178;                               // ÿ
    if (c >= 0x100 && c <= 0x17F) {                            // Latin Extended-A pairs
        // In these two runs capitals are odd and small letters even, the reverse of the rest of
        // the block: 0x17A becomes 0x179, while 0x101 becomes 0x100.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
        if (c == 0x131) return U'I';
        return (c % 2 == 1 && c != 0x138 && c != 0x149 && c != 0x17F) ? c - 1 : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // α..ω
    // Both sigmas share one capital, so lower cannot restore the final form and gives 0x3C3.
    if (c == 0x3C2) return 0x3A3;                               // final sigma
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 37;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 63;
    if (c >= 0x430 && c <= 0x44F) return c - 32;  // а..я
    if (c >= 0x450 && c <= 0x45F) return c - 80;  // ѐ..џ
    return c;
}

char32_t lower(char32_t c)
{
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
        if (c == 0x130) return U'i';
        return (c % 2 == 0 && c != 0x138) ? c + 1 : c;
    }
    // 0x3A2 is the gap opposite the final sigma and has no letter.
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

template <class Map>
std::string convert(std::string_view utf8, Map map)
{
    std::string out;
    // No mapping here lengthens a character's encoding, so the input size is enough.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) encode(map(decode(utf8, i)), out);
    return out;
}

}  // namespace

std::string ToUpperText(std::string_view utf8) { return convert(utf8, upper); }
std::string ToLowerText(std::string_view utf8) { return convert(utf8, lower); }
