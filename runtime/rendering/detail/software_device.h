// Drawing on the CPU with the software canvas: headless into a frame in
// memory, or in a window whose SDL renderer is itself software, where the
// finished frame is handed over as one texture (SDL's own software drawing
// is slower and makes copies as large as what it stretches).
#pragma once

#include <SDL.h>

#include <memory>

#include "runtime/rendering/detail/draw_device.h"
#include "runtime/rendering/detail/software_canvas.h"

namespace rt::detail {

class SoftwareDevice final : public DrawDevice {
public:
    // Headless, `width` x `height` pixels.
    SoftwareDevice(int width, int height);
    // Shown through `presenter` (kept by the caller), at its output size.
    explicit SoftwareDevice(SDL_Renderer* presenter);
    ~SoftwareDevice() override;

    int width() const override { return canvas_.frame().width(); }
    int height() const override { return canvas_.frame().height(); }
    void beginFrame(Rgba8 clear) override;
    void endFrame() override;
    void setClip(std::optional<PixelBox> clip) override { canvas_.setClip(clip); }
    void fillRect(PixelBox box, Rgba8 color) override { canvas_.fillRect(box, color); }
    void fillTriangles(std::span<const ShadedVertex> vertices, std::span<const int> indices) override
    {
        canvas_.fillTriangles(vertices, indices);
    }
    bool drawQuads(const TextureSource& source, std::span<const TexturedQuad> quads) override;
    void readyBands(const Picture& picture, std::vector<PictureBand>& out) const override;
    std::size_t textureBytes() const override;
    void setTextureBudget(std::size_t) override {}  // draws from the rasters themselves
    const Image& frame() const override { return canvas_.frame(); }

private:
    SoftwareCanvas canvas_;
    SDL_Renderer* presenter_ = nullptr;
    SDL_Texture* shown_ = nullptr;  // the frame, on the presenter
};

}  // namespace rt::detail
