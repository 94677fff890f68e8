// Textured quads as triangles, cut to a clip box first, so a device never
// sees geometry that reaches past the screen: SDL's software renderer would
// otherwise make a scaled copy of the whole destination before clipping.
#pragma once

#include <vector>

#include "runtime/rendering/detail/draw_types.h"

namespace rt::detail {

struct GeometryVertex {
    float x = 0, y = 0;  // frame pixels, y down
    float u = 0, v = 0;  // texture coordinates, 0 to 1 across the texture
};

// Appends the part of `quad` inside `clip` as a fan of triangles: the four
// corners when it lies inside, up to eight when it is cut, nothing when it
// lies outside or has a coordinate that is not finite. `textureWidth` and
// `textureHeight` turn the quad's texels into texture coordinates.
void appendClippedQuad(const TexturedQuad& quad, float textureWidth, float textureHeight, const PixelBox& clip,
                       std::vector<GeometryVertex>& vertices, std::vector<int>& indices);

}  // namespace rt::detail
