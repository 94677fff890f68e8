// A slideshow for the animated pictures of the experiments: each slide stays
// `hintTime` seconds, then cross-fades into the next, round and round while
// the component is enabled.
#pragma once

#include <vector>

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/ui/ui_image.h"

class ExperimentsAnimImages : public rt::Component {
public:
    std::vector<rt::Ref<rt::UiImage>> newImages;  // the slides, in order
    float hintTime = 3;                           // seconds each slide stays
    float fadeDuration = 1;                       // seconds of each cross-fade

    int shownSlide() const { return lastImage_; }

    void onEnable() override;
    void onUpdate() override;
    static void registerType();

private:
    void showSlide(int n);

    int imageCount_ = 0;  // the slide last asked for
    int lastImage_ = 0;   // the slide shown
    bool updateFrame_ = false;
    float currentTime_ = 0;
};
