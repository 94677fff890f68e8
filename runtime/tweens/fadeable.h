// What a fade step drives: a component whose drawing has an opacity, such as a
// canvas group, an image, a text label or a sprite renderer. Such a component
// derives from both Component and Fadeable; a fade step finds every Fadeable
// on its target object (not on the object's children).
#pragma once

namespace rt {

class Fadeable {
public:
    virtual ~Fadeable() = default;
    // 0 is invisible, 1 fully opaque. Fade steps only ever set values in [0, 1].
    virtual float opacity() const = 0;
    virtual void setOpacity(float opacity) = 0;
};

}  // namespace rt
