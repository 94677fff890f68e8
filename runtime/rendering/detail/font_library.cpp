/*
 * Starts SDL_ttf for the process and serves fonts from a small cache searched in a straight line.
 * Each request raises a counter and stamps the entry it returns, and the lowest stamp decides
 * which font closes when the cache is full. The cache owns its fonts: a caller must not close one,
 * and a later open may close one it still holds.
 */
#include "runtime/rendering/detail/font_library.h"

#include <algorithm>

#include "runtime/log/log.h"

namespace rt::detail {

// Per process: SDL_ttf is started once for the process, and open faces depend only on their files.
FontLibrary& FontLibrary::instance()
{
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary()
{
    ready_ = TTF_Init() == 0;
    if (!ready_) log::error(std::string("Text: SDL_ttf did not start (") + TTF_GetError() + ")");
}

FontLibrary::~FontLibrary()
{
    // Fonts close first, while SDL_ttf is still running.
    for (Entry& e : open_) TTF_CloseFont(e.font);
    if (ready_) TTF_Quit();
}

TTF_Font* FontLibrary::open(const FontFace& face, int pixels, FaceStyle style)
{
    if (!ready_) return nullptr;
    const bool ownBold = style.bold && !face.boldFile.empty();
    const std::string file = (ownBold ? face.boldFile : face.file).string();
    ++clock_;
    for (Entry& e : open_) {
        if (e.file == file && e.index == face.index && e.pixels == pixels && e.bold == style.bold &&
            e.italic == style.italic) {
            e.lastUse = clock_;
            return e.font;
        }
    }
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixels, face.index);
    if (!font) {
        // Only the message is held back: a file that failed is tried again on the next request.
        if (std::find(failed_.begin(), failed_.end(), file) == failed_.end()) {
            failed_.push_back(file);
            log::error("Text: font " + file + " does not open (" + TTF_GetError() + ")");
        }
        return nullptr;
    }
    TTF_SetFontStyle(font, (style.bold && !ownBold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0));
    // Making room before the new entry goes in keeps the font about to be returned from being the
    // one closed.
    if (int(open_.size()) >= kMaxOpen) {
        auto oldest = std::min_element(open_.begin(), open_.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        TTF_CloseFont(oldest->font);
        open_.erase(oldest);
    }
    open_.push_back({file, long(face.index), pixels, style.bold, style.italic, font, clock_});
    return font;
}

}  // namespace rt::detail
