// Drawing through the window's accelerated SDL renderer. Each batch of quads becomes one SDL_RenderGeometry call,
// cut to the clip box first.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "runtime/rendering/detail/draw_device.h"
#include "runtime/rendering/detail/quad_geometry.h"
#include "runtime/rendering/detail/texture_cache.h"

namespace rt::detail {

class SdlDevice final : public DrawDevice {
public:
    // Over a renderer the caller keeps.
    explicit SdlDevice(SDL_Renderer* device);
    ~SdlDevice() override;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void beginFrame(Rgba8 clear) override;
    void endFrame() override;
    void setClip(std::optional<PixelBox> clip) override;
    void fillRect(PixelBox box, Rgba8 color) override;
    void fillTriangles(std::span<const ShadedVertex> vertices, std::span<const int> indices) override;
    bool drawQuads(const TextureSource& source, std::span<const TexturedQuad> quads) override;
    void readyBands(const Picture& picture, std::vector<PictureBand>& out) const override;
    std::size_t textureBytes() const override { return textures_->bytes(); }
    void setTextureBudget(std::size_t bytes) override { textures_->setBudget(bytes); }
    std::size_t uploadedBytes() const override { return uploaded_; }
    const Image& frame() const override;

private:
    SDL_Renderer* device_;
    std::unique_ptr<TextureCache> textures_;
    std::size_t uploaded_ = 0;  // by the frame last drawn
    int width_ = 0, height_ = 0;
    PixelBox clip_;
    std::uint64_t frame_ = 0;
    std::vector<GeometryVertex> corners_;  // reused from batch to batch
    std::vector<int> indices_;
    std::vector<SDL_Vertex> vertices_;
    mutable Image readBack_;  // the frame, read back from the device when asked for
};

}  // namespace rt::detail
