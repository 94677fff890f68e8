/*
 * Copies an object tree in two steps. copyState walks the original, builds each object and
 * component, and notes which copy belongs to which original; copyTemplate then uses those pairs to
 * redirect references. Redirecting waits until the walk is done because a component may refer to
 * an object copied after it.
 */
#include "runtime/scenefiles/detail/template_copy.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_info.h"

namespace rt::scenefiles::detail {

namespace {

struct Copies {
    // Objects and components share this list as Entity, so a reference to either kind can be
    // looked up.
    std::vector<std::pair<const Entity*, Entity*>> byOriginal;
    std::vector<Component*> components;
};

void copyState(const Object& original, Object& copy, Copies& copies)
{
    copies.byOriginal.emplace_back(&original, &copy);
    copy.setCopiedFrom(original.copiedFrom());
    copy.setTag(original.tag());
    copy.setLayer(original.layer());
    copy.setActive(original.activeSelf());
    copy.setLocalPosition(original.localPosition());
    copy.setLocalRotation(original.localRotation());
    copy.setLocalScale(original.localScale());
    for (int i = 0; i < original.componentCount(); ++i) {
        const Component& c = original.component(i);
        if (!c.type().clone) {
            log::error("Instance: component " + c.type().name + " of \"" + original.name() + "\" cannot be copied");
            continue;
        }
        Component& made = copy.attach(c.type().clone(c), c.type());
        copies.byOriginal.emplace_back(&c, &made);
        copies.components.push_back(&made);
    }
    for (int i = 0; i < original.childCount(); ++i) {
        const Object& child = *original.child(i);
        copyState(child, copy.createChild(child.name()), copies);
    }
}

}  // namespace

void copyTemplate(const Object& original, Object& copy)
{
    Copies copies;
    copyState(original, copy, copies);
    // Replaces the value copyState gave the root, so the root names the template; descendants keep
    // what their originals held.
    copy.setCopiedFrom(original.handleId());
    // Sorted by original, so each reference finds its copy without a hash table per instance.
    auto& pairs = copies.byOriginal;
    // std::less orders unrelated pointers, which plain < does not promise. The search must use the
    // same order as the sort.
    auto byFirst = [](const auto& pair, const Entity* e) { return std::less<const Entity*>()(pair.first, e); };
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& a, const auto& b) { return std::less<const Entity*>()(a.first, b.first); });
    EntityRemap remap = [&pairs, &byFirst](Entity* e) -> Entity* {
        auto it = std::lower_bound(pairs.begin(), pairs.end(), e, byFirst);
        // A pointer without a pair, null included, stays as it is.
        return it != pairs.end() && it->first == e ? it->second : e;
    };
    for (Component* component : copies.components)
        component->type().forEachField([&](const FieldInfo& f) {
            if (f.remap) f.remap(*component, remap);
        });
}

}  // namespace rt::scenefiles::detail
