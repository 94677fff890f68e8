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
    // The largest image the text may make, in pixels; 0: no limit. Lines wrap
    // at most this wide; a line that still does not fit, or the first line that
    // would make the image taller, is cut: the last line shown ends with an
    // ellipsis and nothing after it is laid out.
    int maxWidth = 0;
    int maxHeight = 0;
};

struct SetText {
    Image image;  // empty when nothing is drawn
    int lineCount = 0;
    bool cut = false;  // the text did not fit in maxWidth x maxHeight
};

SetText setText(const TextRequest& request);

}  // namespace rt::detail
