/*
 * Resolves a clip's curves to write targets once, then writes sampled values through them on each
 * apply(). A blend needs captureBlendStart() before the first apply() with a weight below 1, since
 * that fills the values the blend starts from. Stepped values are remembered by key index, which
 * rewriteSteps() forgets.
 */
#include "runtime/animation/detail/clip_binding.h"

#include <cmath>

#include "runtime/animation/detail/object_path.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"

namespace rt::animation::detail {

namespace {
std::string curvePlace(const AnimationClip& clip, const ClipCurve& curve)
{
    std::string place = clip.fileName + ":" + std::to_string(curve.line) + ": <curve";
    if (!curve.path.empty()) place += " path=\"" + curve.path + "\"";
    if (!curve.component.empty()) place += " component=\"" + curve.component + "\"";
    return place + " property=\"" + curve.property->name + "\">: ";
}

// Degrees: the short way round, so a blend from 350 to 10 turns 20 degrees.
float angleBetween(float from, float to, float weight)
{
    // From 350 to 10 the difference is -340, which becomes 20; at weight 0.5 the result is 360.
    // The result is not wrapped back below 360, since only the direction matters to a rotation.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta * weight;
}
}  // namespace

// The flags are sized from clip_, which is declared first and so already set; the clip must not be
// null.
ClipBinding::ClipBinding(std::shared_ptr<const AnimationClip> clip, Object& owner)
    : clip_(std::move(clip)), missReported_(clip_->events.size(), false)
{
    // Targets keep pointers into clip_->curves, which hold because the binding shares ownership of
    // the clip.
    for (const ClipCurve& curve : clip_->curves) {
        Object* object = curve.path.empty() ? &owner : owner.findChild(curve.path);
        if (!object) {
            log::error(curvePlace(*clip_, curve) + "no object \"" + curve.path + "\" below \"" + objectPath(owner) +
                       "\"; the curve does not play there");
            continue;
        }
        if (curve.component.empty()) {
            // Without a component the property belongs to the object itself, so the object is both
            // the owner watched and the target written.
            targets_.push_back({&curve, Ref<Entity>(object), object});
            continue;
        }
        Component* component = findTargetComponent(*object, curve.component, *curve.property);
        if (!component) {
            log::error(curvePlace(*clip_, curve) + "object \"" + objectPath(*object) + "\" has no " + curve.component +
                       "; the curve does not play there");
            continue;
        }
        targets_.push_back({&curve, Ref<Entity>(component), curve.property->target(*component)});
    }
}

void ClipBinding::apply(float time, float weight, Epoch epoch)
{
    for (Target& t : targets_) {
        if (!t.owner) continue;
        const AnimatableProperty& property = *t.curve->property;
        const AnimationCurve& curve = t.curve->curve;
        if (property.type == ValueType::Switch || property.type == ValueType::Text) {
            const int key = curve.keyIndexAt(time);
            if (key == t.lastKey) continue;
            // Stored before the setter runs, so that a rewriteSteps() called from inside it is not
            // overwritten.
            t.lastKey = key;
            const Channels& value = curve.keys()[std::size_t(key)].value;
            // A text key's first channel is an index into the curve's texts, put there by the clip
            // reader.
            if (property.type == ValueType::Text)
                property.setText(t.target, t.curve->texts[std::size_t(value[0])]);
            else
                property.setChannels(t.target, value);
            if (epoch.changed()) return;
            continue;
        }
        Channels value = curve.sample(time);
        // With a start of 2, a clip value of 10 and weight 0.25, the result is 2 + 8 * 0.25 = 4.
        if (weight < 1) {
            for (int c = 0; c < curve.channels(); ++c)
                value[c] = property.type == ValueType::Angles ? angleBetween(t.from[c], value[c], weight)
                                                              : t.from[c] + (value[c] - t.from[c]) * weight;
        }
        property.setChannels(t.target, value);
    }
}

void ClipBinding::captureBlendStart()
{
    // A property without a channel getter is passed over and keeps the `from` it had.
    for (Target& t : targets_)
        if (t.owner && t.curve->property->getChannels) t.from = t.curve->property->getChannels(t.target);
}

void ClipBinding::rewriteSteps()
{
    // No key has index -1, so the next apply() sees a change.
    for (Target& t : targets_) t.lastKey = -1;
}

bool ClipBinding::firstMiss(std::size_t eventIndex)
{
    if (missReported_[eventIndex]) return false;
    missReported_[eventIndex] = true;
    return true;
}

}  // namespace rt::animation::detail
