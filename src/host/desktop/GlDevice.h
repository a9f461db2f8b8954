#pragma once

#include "host/GraphicsDevice.h"

#include <memory>

namespace duzeva::host {

class GlTexture;
class Window;

/// Draws with OpenGL ES 2, in the current context, which must outlive it. Its textures may outlive both.
class GlDevice : public GraphicsDevice {
public:
    explicit GlDevice(const Window& window);
    ~GlDevice() override;

    void beginFrame() override;
    Ref<Texture> createTexture(const Image& image) override;
    Ref<Texture> createRenderTarget(int width, int height) override;
    void setRenderTarget(const Ref<Texture>& target) override;
    void setViewport(const Rect& viewport) override;
    void setProjection(const Matrix4& projection) override { _projection = projection; }
    void clear(const Color& color) override;
    void draw(const Material& material, std::span<const Vertex> vertices,
              std::span<const std::uint32_t> indices) override;
    Image readScreen() override;

private:
    class Program;

    const Window& _window;
    /// Textures watch this to learn that their context is gone.
    std::shared_ptr<void> _lifetime;
    std::unique_ptr<Program> _unlit;
    std::unique_ptr<Program> _colorMatrix;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    Ref<GlTexture> _white;
    Ref<GlTexture> _target;
    Matrix4 _projection = topLeftProjection(1, 1);
};

} // namespace duzeva::host
