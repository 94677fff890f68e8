// Data only: names the label object that goes with an animation, for scene
// authors. No code reads it.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

class AnimationShowLabel : public rt::Component {
public:
    rt::Ref<rt::Object> label;

    static void registerType();
};
