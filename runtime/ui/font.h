// Fonts as resources. "Fonts/" + name is either a font file (.ttf, .otf) or a
// fallback chain (.xml) listing faces in the order glyphs are looked up:
//
//   <font>
//     <face file="DejaVuSans.ttf" bold="DejaVuSans-Bold.ttf"/>   (next to the chain file)
//     <face system="/usr/share/fonts/.../NotoSansCJK-Regular.ttc" index="2"
//           bold="/usr/share/fonts/.../NotoSansCJK-Bold.ttc"/>
//   </font>
//
// bold names the face's bold companion (same collection index), found the way
// the face is (beside the chain file, or a system path); without one, bold
// text is emboldened from the regular face. A system face that is missing on
// this machine is taken from bundled/<stem>-<index>.otf beside the chain when
// the package ships one (the web build does), else skipped quietly, and so is a missing system bold face; a
// chain with no face left, or a missing font, answers none with a warning.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/objects/field_traits.h"

namespace rt {

struct FontFace {
    std::filesystem::path file;
    int index = 0;                   // face within a collection (.ttc)
    std::filesystem::path boldFile;  // empty: embolden `file`
};

struct Font {
    std::string name;             // the resource path it was loaded from
    std::vector<FontFace> faces;  // first is the primary face, the rest are fallbacks
};

using FontRef = std::shared_ptr<const Font>;

namespace fonts {
// Cached by path for the run.
FontRef load(std::string_view resourcePath);
// The chain every label falls back to ("Fonts/Base"); none if the content has none.
FontRef base();
}  // namespace fonts

template <>
struct FieldTraits<FontRef> {
    static constexpr bool holdsReferences = false;
    static Result<void> parse(const FieldValue& v, FontRef& out, FieldContext&);
};

}  // namespace rt
