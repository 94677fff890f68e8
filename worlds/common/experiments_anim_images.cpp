#include "worlds/common/experiments_anim_images.h"

#include <string>

#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/tweens/tweens.h"

void ExperimentsAnimImages::registerType()
{
    rt::TypeBuilder<ExperimentsAnimImages>("ExperimentsAnimImages")
        .field("newImages", &ExperimentsAnimImages::newImages)
        .field("hintTime", &ExperimentsAnimImages::hintTime, rt::fields::kSeconds)
        .field("fadeDuration", &ExperimentsAnimImages::fadeDuration, rt::fields::kSeconds);
}

void ExperimentsAnimImages::onEnable()
{
    currentTime_ = 0;
    // From the slide shown, so that the next is the second: starting from 1 the
    // show would skip the second slide the first time round, and with two
    // slides never show it at all.
    imageCount_ = lastImage_;
    // With no slide there is nothing to change; said once, and the show stays still.
    updateFrame_ = !newImages.empty();
    if (newImages.empty()) rt::log::error("ExperimentsAnimImages on " + object().name() + " has no slides");
}

void ExperimentsAnimImages::onUpdate()
{
    if (!updateFrame_) return;
    currentTime_ += rt::runtime().clock().deltaTime;
    if (currentTime_ > hintTime) {
        imageCount_ = (imageCount_ + 1) % int(newImages.size());
        showSlide(imageCount_);
        currentTime_ = 0;
    }
}

void ExperimentsAnimImages::showSlide(int n)
{
    rt::Tweens& tweens = rt::runtime().tweens();
    const auto fade = [&](int index, float from, float to) {
        if (index < 0 || index >= int(newImages.size())) return;
        if (rt::UiImage* slide = newImages[std::size_t(index)].get())
            tweens.fade(slide->object(), {.from = from, .to = to, .duration = fadeDuration});
    };
    fade(lastImage_, 1, 0);
    fade(n, 0, 1);
    lastImage_ = n;
}
