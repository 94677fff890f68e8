/*
 * Turns a label into an image plus a tint, keeping one cached result per label handle. A call
 * compares the cached entry with the label's revision, the box and, for rich text, the colour; on
 * a mismatch it splits the text into spans, gathers the font faces and has detail::setText produce
 * the image. The tint is worked out afresh on each call. Entries of destroyed labels stay until
 * releaseUnused() is called.
 */
#include "runtime/rendering/text_rasterizer.h"

#include <algorithm>
#include <cmath>

#include "runtime/log/log.h"
#include "runtime/objects/handle.h"
#include "runtime/objects/object.h"
#include "runtime/objects/object_path.h"
#include "runtime/rendering/detail/text_layout.h"
#include "runtime/rendering/image.h"
#include "runtime/ui/text_label.h"

namespace rt {

namespace {

// The index takes the high 32 bits and the generation the low ones; releaseUnused() unpacks the
// same layout, so both must change together.
std::uint64_t cacheKey(const TextLabel& label)
{
    const HandleId id = label.handleId();
    return std::uint64_t(id.index) << 32 | id.generation;
}

// The comparison is exact, so even a tiny change of scale makes a new image.
bool sameBox(const TextBox& a, const TextBox& b) { return a.wrapWidth == b.wrapWidth && a.scale == b.scale; }

// Alpha is left out because opacity travels in the tint; fading a rich label does not by this test
// make a new image.
bool sameColour(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

bool isRich(const TextLabel& label) { return dynamic_cast<const RichTextLabel*>(&label) != nullptr; }

// The label's chain, then the base chain, each face once.
std::vector<FontFace> faceChain(const TextLabel& label)
{
    std::vector<FontFace> faces;
    auto add = [&](const FontRef& font) {
        if (!font) return;
        for (const FontFace& f : font->faces) {
            const bool known = std::any_of(faces.begin(), faces.end(),
                                           [&](const FontFace& g) { return g.file == f.file && g.index == f.index; });
            if (!known) faces.push_back(f);
        }
    };
    add(label.font());
    add(fonts::base());
    return faces;
}

std::size_t characterCount(std::string_view text)
{
    // Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx), so a two-byte letter
    // counts once.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

detail::LineAlignment lineAlignment(TextAlignment alignment)
{
    // Only the remainder by three matters: values 1, 4 and 7 all give Centre.
    switch (int(alignment) % 3) {
    case 0: return detail::LineAlignment::Left;
    case 1: return detail::LineAlignment::Centre;
    default: return detail::LineAlignment::Right;
    }
}

}  // namespace

Vec2 TextImage::size() const { return image ? Vec2{float(image->width()), float(image->height())} : Vec2{}; }

TextRasterizer::TextRasterizer() = default;
TextRasterizer::~TextRasterizer() = default;

TextImage TextRasterizer::rasterize(const TextLabel& label, TextBox box)
{
    const bool rich = isRich(label);
    const Color colour = label.color();
    Entry& entry = cache_[cacheKey(label)];
    const bool fresh =
        entry.revision == label.revision() && sameBox(entry.box, box) && (!rich || sameColour(entry.baked, colour));
    if (!fresh) {
        // Stored before the work starts, so an empty or fontless result is cached too and the font
        // warning is not repeated on every call.
        entry.revision = label.revision();
        entry.box = box;
        entry.baked = colour;
        // Without this reset a text that became empty would go on showing its old image.
        entry.text = {};
        detail::TextRequest request;
        request.spans = detail::splitStyledSpans(label.text(), rich ? detail::Markup::Rich : detail::Markup::Plain);
        if (!request.spans.empty()) {
            request.faces = faceChain(label);
            if (request.faces.empty()) {
                log::warning("Text label on \"" + label.object().name() +
                             "\" has no font, and there is no Fonts/Base to fall back to");
            } else {
                // Font size 24 at scale 1.5 gives 36 pixels; very small results are raised to 1.
                request.pixels = std::max(1, int(std::lround(label.fontSize() * box.scale)));
                const int style = int(label.fontStyle());
                request.style = {(style & int(FontStyle::Bold)) != 0, (style & int(FontStyle::Italic)) != 0};
                request.wrapWidth = box.wrapWidth;
                request.alignment = lineAlignment(label.alignment());
                // Rich text is baked at full opacity, since the label's alpha is applied later by
                // the tint.
                request.color = rich ? Color{colour.r, colour.g, colour.b, 1} : Color{1, 1, 1, 1};
                // In output pixels; a label zoomed far past any screen still gets an int.
                const double maxPixels = std::clamp(double(kMaxLabelPixels) * double(box.scale), 1.0, 1e7);
                // At scale 2 the limit is 8192 output pixels a side.
                request.maxWidth = request.maxHeight = int(std::lround(maxPixels));
                detail::SetText set = detail::setText(request);
                entry.text.lineCount = set.lineCount;
                // Kept apart from entry.revision so that a new box or colour alone does not log
                // the same cut again.
                if (set.cut && entry.warnedRevision != label.revision()) {
                    entry.warnedRevision = label.revision();
                    log::warning("Text of label \"" + objectPath(label.object()) + "\" (" +
                                 std::to_string(characterCount(label.text())) + " characters) is larger than " +
                                 std::to_string(kMaxLabelPixels) + " pixels a side; it is cut after " +
                                 std::to_string(set.lineCount) + " lines and ends with an ellipsis");
                }
                if (!set.image.empty()) {
                    entry.text.image = std::make_shared<Image>(std::move(set.image));
                    ++rasterizations_;
                }
            }
        }
    }
    // The copy shares the cached image, which therefore stays alive for the caller even after the
    // entry is replaced or erased.
    TextImage out = entry.text;
    out.tint = rich ? Color{1, 1, 1, colour.a} : colour;
    return out;
}

void TextRasterizer::releaseUnused()
{
    // The narrowing cast of the key keeps just its low half, the generation.
    std::erase_if(cache_, [](const auto& item) {
        const HandleId id{std::uint32_t(item.first >> 32), std::uint32_t(item.first)};
        return handles::lookup(id) == nullptr;
    });
}

}  // namespace rt
