// The characters of a text grouped for drawing: clusters (a base character
// with the combining marks that follow it, never split), each with its
// script, the face of the chain that draws it and where a line may break.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace rt::detail {

enum class Script : unsigned char {
    Common,  // spaces, digits, punctuation: take the script around them
    Latin,
    Greek,
    Cyrillic,
    Thai,
    Devanagari,
    Han,
    Hiragana,
    Katakana,
    Hangul,
    Other,
};

Script scriptOf(char32_t c);
// The ISO 15924 tag HarfBuzz shapes the script with ("Thai", "Deva", ...).
const char* scriptTag(Script script);
bool isCombiningMark(char32_t c);

struct Cluster {
    std::size_t begin = 0, end = 0;  // bytes of the text
    char32_t base = 0;
    int span = 0;  // which styled span it belongs to
    int face = 0;  // index into the face chain
    Script script = Script::Common;
    bool space = false;       // dropped where a line ends
    bool newline = false;     // "\n": the line ends here
    bool breakAfter = false;  // a line may end after it
};

// Decodes UTF-8 (a broken sequence reads as U+FFFD) into clusters. `spanEnds`
// are the byte offsets where each styled span ends. A cluster takes the first
// face for which `hasGlyph(face, base)` holds, preferring the face of the
// cluster before it for spaces, digits and punctuation; the first face when
// none has it. Common characters take the script of the text around them.
std::vector<Cluster> splitClusters(std::string_view text, const std::vector<std::size_t>& spanEnds, int faceCount,
                                   const std::function<bool(int face, char32_t c)>& hasGlyph);

}  // namespace rt::detail
