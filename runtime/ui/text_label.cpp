/*
 * Stores the text properties and calls changed() after those other than colour and opacity, which
 * are only stored. Registration binds content fields straight to the members, past the setters.
 */
#include "runtime/ui/text_label.h"

#include "runtime/objects/type_builder.h"

namespace rt {

void TextLabel::setText(std::string text)
{
    // Setting the same text again returns before changed(), so repeated calls with equal text cost
    // only the comparison.
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void TextLabel::setFont(FontRef font)
{
    font_ = std::move(font);
    changed();
}

void TextLabel::setFontSize(float size)
{
    fontSize_ = size;
    changed();
}

void TextLabel::setFontStyle(FontStyle style)
{
    fontStyle_ = style;
    changed();
}

void TextLabel::setAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    changed();
}

void TextLabel::setColor(Color color) { color_ = color; }

void TextLabel::setWrap(bool wrap)
{
    wrap_ = wrap;
    changed();
}

// Replaces the alpha of the colour and keeps red, green and blue; a later setColor overwrites it.
void TextLabel::setOpacity(float opacity) { color_.a = opacity; }

void TextLabel::registerType()
{
    TypeBuilder<TextLabel>("TextLabel")
        .field("text", &TextLabel::text_)
        .field("font", &TextLabel::font_)
        .field("fontSize", &TextLabel::fontSize_)
        .field("fontStyle", &TextLabel::fontStyle_)
        .field("alignment", &TextLabel::alignment_)
        .field("color", &TextLabel::color_)
        .field("wrap", &TextLabel::wrap_);
}

void RichTextLabel::registerType()
{
    TextLabel::registerType();
    TypeBuilder<RichTextLabel>("RichTextLabel").base<TextLabel>();
}

}  // namespace rt
