// --picture-memory MIB: the raster and the texture budgets, each.
#pragma once

struct Options;

namespace rt {
class Renderer;
}

void applyPictureMemory(const Options& options, rt::Renderer& renderer);
