// Fades the text label on its object in each time it is enabled: invisible
// for `delay` seconds, then its alpha grows by `alphaChange` a second until it
// reaches 1 (5 s with the default). Clearing `fading` stops it where it is.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class TextLabel;
}

class FadeInTextMesh : public rt::Component {
public:
    float delay = 0;           // seconds
    float alphaChange = 0.2f;  // alpha a second
    bool fading = false;

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;

    static void registerType();

private:
    void setTextAlpha(float value);

    float alpha_ = 0;
    float timer_ = 0;  // seconds since enabled
    rt::Ref<rt::TextLabel> text_;
};
