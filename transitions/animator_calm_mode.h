// Tells the Animator on its object whether calm mode is on, through the
// machine's bool parameter "calm", every frame before the machine runs. A
// machine can then play a steady version of a flash or a burst (a transition
// on the condition "calm") without any code of its own, and a change of the
// switch reaches it on the next frame.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Animator;
}

class AnimatorCalmMode : public rt::Component {
public:
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;

    static void registerType();

private:
    void tell();

    rt::Ref<rt::Animator> animator_;
};
