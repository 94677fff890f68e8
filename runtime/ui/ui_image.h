// A picture (or a plain colour when it has none) filling its element's
// rectangle on a canvas. Content knows it as "Image"; the C++ name keeps it
// apart from rt::Image, the pixels in memory.
//
// Fill: with a fill method other than None only a part of the picture shows,
// fillAmount (0..1) of it: a strip growing from the left or right edge
// (Horizontal), from the bottom or top (Vertical), or a sector swept about
// the centre from the origin's side, clockwise or not (Radial). The orbit of a
// planet drawn as the child goes round is a Radial fill from Left, clockwise.
//
// Pointer hits see the image while raycastTarget is set, whatever its opacity,
// over its whole rectangle (the fill and preserveAspect do not narrow it).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/tweens/fadeable.h"
#include "runtime/ui/rect.h"

namespace rt {

class Picture;

enum class FillMethod : std::int32_t { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };
// Where the fill starts. Horizontal takes Left or Right, Vertical Bottom or
// Top; an origin that does not fit the method counts as Left or Bottom.
enum class FillOrigin : std::int32_t { Left = 0, Bottom = 1, Right = 2, Top = 3 };

class UiImage : public Component, public Fadeable {
public:
    Color color{1, 1, 1, 1};  // multiplies the picture; a is the opacity
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;  // Radial only
    float fillAmount = 1;       // 0..1, values outside count as the nearest end
    // Draw the picture whole at its own proportions, centred in the rectangle.
    bool preserveAspect = false;
    bool raycastTarget = true;

    // The picture's resource path ("Images/pins/earth_crust"); empty for none.
    const std::string& picturePath() const { return picturePath_; }
    void setPicture(std::string resourcePath);
    // An already loaded picture (another image's, a pin's); none clears it.
    void setPicture(std::shared_ptr<const Picture> picture);
    // Loaded on first use and kept; none for an empty path, or with one warning
    // when the resource is missing.
    const std::shared_ptr<const Picture>& picture() const;

    float opacity() const override { return color.a; }
    void setOpacity(float opacity) override { color.a = opacity; }

    // Multiplies the colour when drawn without changing it, so that fades and
    // a button's pressed look do not fight. Buttons set it; white by default.
    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }

    // Where the picture is drawn within `elementRect`: the rectangle itself, or
    // with preserveAspect the largest centred one of the picture's proportions.
    Rect drawnRect(const Rect& elementRect) const;

private:
    friend void registerUiTypes();

    std::string picturePath_;
    mutable std::shared_ptr<const Picture> picture_;
    mutable std::string loadedPath_;  // the path picture_ answers for
    mutable bool loadTried_ = false;
    Color tint_{1, 1, 1, 1};
};

}  // namespace rt
