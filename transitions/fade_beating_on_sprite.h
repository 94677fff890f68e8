// A sprite that breathes between the opacities maxFade and minFade (0.6 and
// 1 by default), white or, with showSpriteInBlack, as a black silhouette.
// Setting lastIteration stops the turns: the sprite then fades all the way
// out, or stays shown, whichever way it was going.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class SpriteRenderer;
}

class FadeBeatingOnSprite : public rt::Component {
public:
    float maxFade = 0.6f;        // the opacity it goes down to
    float minFade = 1;           // the opacity it goes back up to
    float fadeIncrement = 0.3f;  // opacity per second
    bool showSpriteInBlack = false;
    bool startIncrementing = true;  // start going down from maxFade (else up from minFade)
    bool lastIteration = false;

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

    static void registerType();

private:
    void apply();

    float fade_ = 1;
    bool increasing_ = true;  // true while the opacity goes down
    rt::Ref<rt::SpriteRenderer> sprite_;
};
