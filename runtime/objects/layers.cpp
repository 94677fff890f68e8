/*
 * Keeps a table of layer names and turns names into layer numbers and bit masks. The free
 * functions in rt::layers fetch the current runtime's table at each call and hand the work to it;
 * without a runtime they log an error and give -1, an empty name or an empty mask.
 */
#include "runtime/objects/layers.h"

#include "runtime/log/log.h"
#include "runtime/runtime.h"

namespace rt {

LayerNames::LayerNames()
{
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

void LayerNames::define(int layer, std::string name)
{
    if (layer < 0 || layer >= layers::kCount) {
        log::error("Layer " + std::to_string(layer) + " (\"" + name + "\") is outside 0..31");
        return;
    }
    std::string& slot = names_[std::size_t(layer)];
    // The newest name wins; repeating the same one is silent.
    if (!slot.empty() && slot != name)
        log::warning("Layer " + std::to_string(layer) + " was \"" + slot + "\" and is now \"" + name + "\"");
    slot = std::move(name);
}

int LayerNames::byName(std::string_view name) const
{
    // Unnamed layers hold empty strings, so without this test an empty name would match layer 3 in
    // the built-in table.
    if (name.empty()) return -1;
    for (int i = 0; i < layers::kCount; ++i)
        if (names_[std::size_t(i)] == name) return i;
    return -1;
}

const std::string& LayerNames::name(int layer) const
{
    static const std::string none;
    return layer >= 0 && layer < layers::kCount ? names_[std::size_t(layer)] : none;
}

namespace layers {

namespace {
// The current runtime's names; none, with an error naming the call, without one.
LayerNames* currentNames(std::string_view call)
{
    if (Runtime::exists()) return &runtime().service<LayerNames>();
    log::error("layers::" + std::string(call) + ": no runtime exists");
    return nullptr;
}
}  // namespace

void define(int layer, std::string name)
{
    if (LayerNames* names = currentNames("define")) names->define(layer, std::move(name));
}

int byName(std::string_view name)
{
    const LayerNames* names = currentNames("byName");
    return names ? names->byName(name) : -1;
}

const std::string& name(int layer)
{
    static const std::string none;
    const LayerNames* names = currentNames("name");
    return names ? names->name(layer) : none;
}

LayerMask mask(std::initializer_list<std::string_view> list)
{
    // "Default" and "UI" are layers 0 and 5, so their mask is 1 | 32 = 33. If no name is known the
    // mask is 0.
    LayerMask m = 0;
    for (std::string_view n : list) {
        int layer = byName(n);
        if (layer < 0)
            log::warning("Unknown layer \"" + std::string(n) + "\" left out of a layer mask");
        else
            m |= LayerMask(1) << layer;
    }
    return m;
}

// The braces select the list overload; a plain `name` would call this function again without end.
LayerMask mask(std::string_view name) { return mask({name}); }

}  // namespace layers

}  // namespace rt
