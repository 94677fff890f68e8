// Text labels as images. The text is split into runs, each drawn with the
// first face of the label's font chain, then of the base chain (fonts::base()),
// that has its glyphs, so Latin, Greek, Cyrillic, Chinese, Thai and Devanagari
// mix in one line; each run is shaped for its script.
//
//   - "\r" and "\t" are dropped; "\n" breaks the line.
//   - Wrapping breaks after spaces and between Chinese and Japanese
//     characters; a word longer than the line is cut.
//   - Lines are aligned within the image by the label's alignment (left,
//     centre, right); placing the image in a rectangle is the caller's part.
//   - A RichTextLabel's text may carry <b>..</b>, <i>..</i> and
//     <color=#RRGGBB>..</color> (or #RRGGBBAA), nested; anything else that
//     looks like a tag stays as text.
//   - An empty text (or only tags) draws nothing.
//   - The image is at most kMaxLabelPixels label pixels on each side (times
//     the box's scale): a text longer than that (a pasted article, a texts
//     file that lost a separator) is cut, its last line shown ending in an
//     ellipsis, with a warning naming the label, once for each text.
//
// The image is cached per label and made again only when the label's
// revision(), the box or, for rich text, the label's colour changes.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "runtime/math/vec.h"

namespace rt {

class Image;
class TextLabel;

struct TextBox {
    float wrapWidth = 0;  // output pixels a line may take; 0: lines break only at "\n"
    float scale = 1;      // output pixels per label pixel (the label's fontSize is in label pixels)
};

struct TextImage {
    std::shared_ptr<const Image> image;  // none when the text draws nothing
    // What to draw the image with: a plain label is rasterised in white and
    // tinted by its colour; a rich label has its colours in the image and is
    // tinted only by its opacity.
    Color tint{1, 1, 1, 1};
    int lineCount = 0;
    Vec2 size() const;  // pixels; zero when there is no image
};

class TextRasterizer {
public:
    // Over ten times the tallest text of the app: the tallest pin text of any
    // language in the pop-up's text box is under 300 label pixels high. In
    // the pop-up's 710 pixel wide box a capped image takes at most 12 MB (times
    // the box's scale squared).
    static constexpr int kMaxLabelPixels = 4096;

    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // The label's text as an image, from the cache when nothing changed.
    TextImage rasterize(const TextLabel& label, TextBox box = {});

    // Images made so far (cache misses that drew something).
    int rasterizations() const { return rasterizations_; }
    // Forgets the images of labels that no longer exist.
    void releaseUnused();
    int cachedCount() const { return int(cache_.size()); }

private:
    struct Entry {
        std::uint64_t revision = 0;
        TextBox box;
        Color baked;  // the colour rich text was rasterised with
        TextImage text;
        std::uint64_t warnedRevision = 0;  // the revision whose cut was logged
    };

    std::unordered_map<std::uint64_t, Entry> cache_;  // by the label's handle
    int rasterizations_ = 0;
};

}  // namespace rt
