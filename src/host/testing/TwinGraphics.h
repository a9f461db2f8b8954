#pragma once

#include "host/GraphicsDevice.h"

namespace duzeva::host {

/// Makes every call on two devices at once, so that a test can compare what each shows of the very same frames. The
/// first is the one that counts: `readScreen` and the textures' pixels are its own; the second draws beside it, and
/// `readSecondScreen` reads what it shows.
class TwinGraphics : public GraphicsDevice {
public:
    /// Both devices must outlive this one, and every texture that it made must be drawn through it.
    TwinGraphics(GraphicsDevice& first, GraphicsDevice& second) : _first(first), _second(second) {}

    void beginFrame() override;
    bool endFrame() override;
    Ref<Texture> createTexture(const Image& image) override;
    Ref<Texture> decodeTexture(ByteView file) override;
    Ref<Texture> createRenderTarget(int width, int height) override;
    void setRenderTarget(const Ref<Texture>& target) override;
    void setViewport(const Rect& viewport) override;
    void setProjection(const Matrix4& projection) override;
    void clear(const Color& color) override;
    void draw(const Material& material, std::span<const Vertex> vertices,
              std::span<const std::uint32_t> indices) override;
    Image readScreen() override { return _first.readScreen(); }

    Image readSecondScreen() { return _second.readScreen(); }

private:
    GraphicsDevice& _first;
    GraphicsDevice& _second;
    Ref<Texture> _target;
};

} // namespace duzeva::host
