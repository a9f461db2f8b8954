#pragma once

#include "host/GraphicsDevice.h"

namespace duzeva::host {

/// A graphics device that draws nothing and lists what it was asked to draw. Its textures keep their pixels.
class RecordingGraphics : public GraphicsDevice {
public:
    /// One draw call, with the state that it was made under.
    struct Draw {
        Material material;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        Matrix4 projection{};
        Rect viewport;
        Ref<Texture> target;
        /// The name that its corners and indices were given with (`GraphicsDevice::drawNamed`), or 0.
        std::uint64_t name = 0;
    };

    struct Clear {
        Color color;
        Ref<Texture> target;
    };

    void beginFrame() override { setRenderTarget(nullptr); }
    Ref<Texture> createTexture(const Image& image) override;
    /// With `keepsFilesUntilDrawn`, a texture that learns which of its texels are opaque only when it is first drawn
    /// or told to decode now.
    Ref<Texture> decodeTexture(ByteView file) override;
    Ref<Texture> createRenderTarget(int width, int height) override;
    void setRenderTarget(const Ref<Texture>& newTarget) override;
    void setViewport(const Rect& newViewport) override { viewport = newViewport; }
    void setProjection(const Matrix4& newProjection) override { projection = newProjection; }
    void clear(const Color& color) override { clears.push_back({color, target}); }
    void draw(const Material& material, std::span<const Vertex> vertices,
              std::span<const std::uint32_t> indices) override;
    void drawNamed(const Material& material, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                   std::uint64_t name) override;

    /// A black picture of the window's size.
    Image readScreen() override;

    /// Empties `draws` and `clears`.
    void forget();

    std::vector<Draw> draws;
    std::vector<Clear> clears;
    /// Whether the textures made from now on find which of their texels are opaque, as the real device's do.
    bool findsOpaqueTexels = false;
    /// Whether the textures decoded from files from now on wait, as a device that keeps a picture as its file until
    /// it is first drawn or read does: until then nothing is known of their texels.
    bool keepsFilesUntilDrawn = false;
    Matrix4 projection{};
    Rect viewport;
    Ref<Texture> target;
};

} // namespace duzeva::host
