#include "runtime/objects/layers.h"

#include <array>

#include "runtime/log/log.h"

namespace rt::layers {

namespace {
std::array<std::string, kCount> builtIn()
{
    std::array<std::string, kCount> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
}

std::array<std::string, kCount>& names()
{
    static std::array<std::string, kCount> n = builtIn();
    return n;
}
}  // namespace

void resetToBuiltIn() { names() = builtIn(); }

void define(int layer, std::string name)
{
    if (layer < 0 || layer >= kCount) {
        log::error("Layer " + std::to_string(layer) + " (\"" + name + "\") is outside 0..31");
        return;
    }
    std::string& slot = names()[std::size_t(layer)];
    if (!slot.empty() && slot != name)
        log::warning("Layer " + std::to_string(layer) + " was \"" + slot + "\" and is now \"" + name + "\"");
    slot = std::move(name);
}

int byName(std::string_view name)
{
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names()[std::size_t(i)] == name) return i;
    return -1;
}

const std::string& name(int layer)
{
    static const std::string none;
    return layer >= 0 && layer < kCount ? names()[std::size_t(layer)] : none;
}

LayerMask mask(std::initializer_list<std::string_view> list)
{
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

LayerMask mask(std::string_view name) { return mask({name}); }

}  // namespace rt::layers
