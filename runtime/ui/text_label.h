// Text labels: a plain label and a rich-text label, both drawn by the user
// interface (or in the world) with a font chain. They hold what to draw; the
// renderer decides how and caches the result while nothing changes.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/tweens/fadeable.h"
#include "runtime/ui/font.h"

namespace rt {

enum class FontStyle : std::int32_t { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

// Where the text sits in its rectangle.
enum class TextAlignment : std::int32_t {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};

class TextLabel : public Component, public Fadeable {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const FontRef& font() const { return font_; }
    void setFont(FontRef font);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    FontStyle fontStyle() const { return fontStyle_; }
    void setFontStyle(FontStyle style);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment);
    Color color() const { return color_; }
    void setColor(Color color);
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap);

    float opacity() const override { return color_.a; }
    void setOpacity(float opacity) override;

    // Grows with every change to the shapes of the text: text, font, size,
    // style, alignment, wrapping. Renderers cache the rasterised text by it.
    // Colour and opacity are applied when the text is drawn, so fades and
    // tints do not grow it (a rich-text label's renderer also checks the colour,
    // which its untagged text is rasterised in).
    std::uint64_t revision() const { return revision_; }

    static void registerType();

protected:
    void changed() { ++revision_; }

    std::string text_;
    FontRef font_;
    float fontSize_ = 36;  // pixels on the canvas
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAlignment alignment_ = TextAlignment::Center;
    Color color_{0.1f, 0.1f, 0.1f, 1};
    bool wrap_ = true;
    std::uint64_t revision_ = 1;
};

// A label whose text may carry <b>..</b>, <i>..</i> and <color=#RRGGBB>..</color>
// (or #RRGGBBAA) tags, nested; see rendering/text_rasterizer.h.
class RichTextLabel : public TextLabel {
public:
    static void registerType();
};

}  // namespace rt
