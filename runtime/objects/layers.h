// Named layers (0..31) and layer masks built from names. Content declares the
// names it uses; the built-in ones are always there. The names belong to the
// runtime (its LayerNames service): each runtime starts from the built-in ones,
// so what one run's content named does not carry into the next. The functions
// in rt::layers work on the current runtime's.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rt {

using LayerMask = std::uint32_t;

namespace layers {
constexpr int kCount = 32;
}  // namespace layers

class LayerNames {
public:
    // Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
    LayerNames();
    void define(int layer, std::string name);
    // -1 when no layer has that name.
    int byName(std::string_view name) const;
    const std::string& name(int layer) const;

private:
    std::array<std::string, layers::kCount> names_;
};

namespace layers {
void define(int layer, std::string name);
// -1 when no layer has that name, or no runtime exists.
int byName(std::string_view name);
const std::string& name(int layer);
// Mask of the named layers; unknown names are logged and left out.
LayerMask mask(std::initializer_list<std::string_view> names);
LayerMask mask(std::string_view name);
constexpr LayerMask kAll = 0xFFFFFFFFu;
}  // namespace layers

}  // namespace rt
