// Draws the canvases (ui_draw_list.h) on a renderer, as an overlay after the
// world. The host adds it once to the renderer it made:
//   auto renderer = rt::Renderer::createHeadless(runtime);
//   rt::ui::addCanvasOverlay(*renderer);
// Filled pictures are cut to their fill once per change of the fill or of the
// drawn size, and kept per image.
#pragma once

#include "runtime/rendering/renderer.h"

namespace rt::ui {

// The overlay's id, for Renderer::removeOverlayDrawer.
OverlayId addCanvasOverlay(Renderer& renderer, int order = 0);

}  // namespace rt::ui
