// An interface image that breathes: its opacity goes from 1 down to maxFade
// and back, for ever, untinted. For buttons that ask to be touched.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class UiImage;
}

class FadeBeating : public rt::Component {
public:
    float maxFade = 0.6f;        // the faintest opacity
    float fadeIncrement = 0.3f;  // opacity per second

    void onCreate() override;
    void onUpdate() override;
    void onDisable() override;

    static void registerType();

private:
    void apply();

    float fade_ = 1;
    bool increasing_ = true;  // true while the opacity goes down towards maxFade
    rt::Ref<rt::UiImage> image_;
};
