// Registration of the animation module: the Animator and StateCallback types,
// and the animatable properties of objects (localPosition, localEulerAngles,
// localScale, active), of text labels (color, opacity) and of every Fadeable
// (opacity). Call once at start-up, before content is read; a second call
// changes nothing. Other components register their own properties
// (animatable_property.h).
#pragma once

namespace rt {

void registerAnimationTypes();

}  // namespace rt
