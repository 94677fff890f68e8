// Named layers (0..31) and layer masks built from names. Content declares the
// names it uses; the built-in ones are always there.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rt {

using LayerMask = std::uint32_t;

namespace layers {
constexpr int kCount = 32;
// Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
void define(int layer, std::string name);
// Only the built-in names again: each runtime starts from them, so what one
// run's content named does not carry into the next.
void resetToBuiltIn();
// -1 when no layer has that name.
int byName(std::string_view name);
const std::string& name(int layer);
// Mask of the named layers; unknown names are logged and left out.
LayerMask mask(std::initializer_list<std::string_view> names);
LayerMask mask(std::string_view name);
constexpr LayerMask kAll = 0xFFFFFFFFu;
}  // namespace layers

}  // namespace rt
