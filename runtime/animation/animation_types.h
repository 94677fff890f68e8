// Registration of the animation module: the Animator and StateCallback types
// (call once at start-up, before content is read; a second call changes
// nothing), and the built-in animatable properties of objects (localPosition,
// localEulerAngles, localScale, active), of text labels (color, opacity) and
// of every Fadeable (opacity), which each runtime registers for itself on
// first use. Other components register their own properties
// (animatable_property.h).
#pragma once

namespace rt {

void registerAnimationTypes();
void registerBuiltInProperties();

}  // namespace rt
