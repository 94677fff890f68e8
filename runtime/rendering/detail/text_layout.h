// Laying out and rasterising styled text with a chain of faces: runs by
// face and script, lines broken to a width, glyphs composed into one image.
#pragma once

#include <vector>

#include "runtime/math/vec.h"
#include "runtime/rendering/detail/font_library.h"
#include "runtime/rendering/detail/rich_text.h"
#include "runtime/rendering/image.h"
#include "runtime/ui/font.h"

namespace rt::detail {

enum class LineAlignment { Left, Centre, Right };

struct TextRequest {
    std::vector<StyledSpan> spans;
    std::vector<FontFace> faces;  // glyphs come from the first that has them
    int pixels = 36;              // em size
    FaceStyle style;              // applies to every span, on top of its own
    float wrapWidth = 0;          // pixels; 0: lines break only at "\n"
    LineAlignment alignment = LineAlignment::Left;
    Color color{1, 1, 1, 1};  // of the spans without a colour of their own
};

struct SetText {
    Image image;  // empty when nothing is drawn
    int lineCount = 0;
};

SetText setText(const TextRequest& request);

}  // namespace rt::detail
