// Open SDL_ttf fonts, one per face, pixel size and style, kept for reuse
// (at most kMaxOpen; the least recently used closes first). Internal to
// rendering/: it brings in SDL_ttf.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/ui/font.h"

namespace rt::detail {

struct FaceStyle {
    bool bold = false;
    bool italic = false;
};

class FontLibrary {
public:
    static constexpr int kMaxOpen = 64;

    static FontLibrary& instance();
    ~FontLibrary();

    // The face at `pixels` (the em size) in that style: the face's bold file
    // when it has one, else emboldened; italic is always slanted. None (logged
    // once per file) when the file does not open.
    TTF_Font* open(const FontFace& face, int pixels, FaceStyle style);

private:
    FontLibrary();

    struct Entry {
        std::string file;
        long index;
        int pixels;
        bool bold, italic;
        TTF_Font* font;
        std::uint64_t lastUse;
    };

    std::vector<Entry> open_;
    std::vector<std::string> failed_;
    std::uint64_t clock_ = 0;
    bool ready_ = false;
};

}  // namespace rt::detail
