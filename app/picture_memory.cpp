/*
 * Gives the raster and texture budgets the same size in bytes; 64 MiB becomes 67108864.
 */
#include "app/picture_memory.h"

#include <cstddef>

#include "app/options.h"
#include "runtime/rendering/picture.h"
#include "runtime/rendering/renderer.h"

void applyPictureMemory(const Options& options, rt::Renderer& renderer)
{
    // Zero leaves both budgets untouched.
    if (options.pictureMemoryMiB <= 0) return;
    // Widened before the shift, as an int would overflow from 2048 MiB on.
    const std::size_t bytes = std::size_t(options.pictureMemoryMiB) << 20;
    rt::pictures::setRasterBudget(bytes);
    renderer.setTextureBudget(bytes);
}
