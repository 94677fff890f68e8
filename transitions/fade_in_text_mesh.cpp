/*
 * Adds up the time since enabling and, once the delay has passed, raises the label's alpha a
 * little each frame. Enabling sets the timer and the alpha back to zero, so the fade plays again
 * each time. Without a label the counting goes on and nothing is shown.
 */
#include "transitions/fade_in_text_mesh.h"

#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/ui/text_label.h"

void FadeInTextMesh::onCreate()
{
    text_ = object().getComponent<rt::TextLabel>();
    setTextAlpha(alpha_);
}

void FadeInTextMesh::onEnable()
{
    alpha_ = 0;
    timer_ = 0;
    setTextAlpha(0);
    fading = true;
}

void FadeInTextMesh::onUpdate()
{
    // This stops the timer as well, so setting the flag again resumes the wait or the fade where
    // it stood.
    if (!fading) return;
    const float dt = rt::runtime().clock().deltaTime;
    timer_ += dt;
    if (timer_ <= delay) return;
    if (alpha_ < 1) {
        // The last step may go a little past 1.
        alpha_ += alphaChange * dt;
        setTextAlpha(alpha_);
    } else {
        fading = false;
    }
}

void FadeInTextMesh::setTextAlpha(float value)
{
    if (rt::TextLabel* label = text_.get()) label->setOpacity(value);
}

void FadeInTextMesh::registerType()
{
    rt::TypeBuilder<FadeInTextMesh>("FadeInTextMesh")
        .field("delay", &FadeInTextMesh::delay, rt::fields::kSeconds)
        .field("alphaChange", &FadeInTextMesh::alphaChange)
        .field("fading", &FadeInTextMesh::fading);
}
