#pragma once

#include "host/GraphicsDevice.h"

namespace duzeva::host {

/// A graphics device that passes every call on to another. A device that watches the calls derives from it and
/// overrides only those it looks at, calling this one's to pass them on.
class ForwardingGraphics : public GraphicsDevice {
public:
    /// The device must outlive this one.
    explicit ForwardingGraphics(GraphicsDevice& device) : _device(device) {}

    void beginFrame() override { _device.beginFrame(); }
    Ref<Texture> createTexture(const Image& image) override { return _device.createTexture(image); }
    Ref<Texture> decodeTexture(ByteView file) override { return _device.decodeTexture(file); }
    Ref<Texture> createRenderTarget(int width, int height) override {
        return _device.createRenderTarget(width, height);
    }
    void setRenderTarget(const Ref<Texture>& target) override { _device.setRenderTarget(target); }
    void setViewport(const Rect& viewport) override { _device.setViewport(viewport); }
    void setProjection(const Matrix4& projection) override { _device.setProjection(projection); }
    void clear(const Color& color) override { _device.clear(color); }
    void draw(const Material& material, std::span<const Vertex> vertices,
              std::span<const std::uint32_t> indices) override {
        _device.draw(material, vertices, indices);
    }
    bool endFrame() override { return _device.endFrame(); }
    Image readScreen() override { return _device.readScreen(); }

protected:
    /// The device that the calls go to.
    GraphicsDevice& device() { return _device; }

private:
    GraphicsDevice& _device;
};

} // namespace duzeva::host
