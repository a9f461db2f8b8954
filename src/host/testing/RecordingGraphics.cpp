/*
 * Records draw calls along with the state they were made under, and keeps textures as pictures in
 * memory. The setters change the current projection, viewport and target, and each draw copies
 * these into its entry, so later changes leave earlier entries alone. Opaque texels are found when
 * a texture is made, or at its first decoding if it was told to wait.
 */
#include "host/testing/RecordingGraphics.h"

#include "host/Window.h"

#include <utility>

namespace duzeva::host {

namespace {

class MemoryTexture final : public Texture {
public:
    MemoryTexture(Image image, bool renderTarget, bool findsOpaqueTexels, bool waits = false)
        : Texture(image.width(), image.height(), renderTarget),
          _image(std::move(image)),
          _findsOpaqueTexels(findsOpaqueTexels && !renderTarget),
          _waits(waits) {
        if (!_waits) {
            findOpaqueTexels();
        }
    }

private:
    void decodeWaiting() override {
        // Clears the flag as it reads it, so the search runs once however often decoding is asked
        // for.
        if (std::exchange(_waits, false)) {
            findOpaqueTexels();
        }
    }
    void upload(const Image& image) override {
        _image = image;
        // The new pixels replace the waiting picture, so a later decoding has nothing left to do.
        _waits = false;
        findOpaqueTexels();
    }
    void findOpaqueTexels() {
        if (_findsOpaqueTexels) {
            setOpaqueTexels(OpaqueTexels(_image));
        }
    }
    Image download() const override { return _image; }
    void releaseStorage() override { _image = {}; }

    Image _image;
    bool _findsOpaqueTexels;
    bool _waits;
};

Rect wholeOf(int width, int height) {
    return {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

} // namespace

Ref<Texture> RecordingGraphics::createTexture(const Image& image) {
    return make<MemoryTexture>(image, false, findsOpaqueTexels);
}

Ref<Texture> RecordingGraphics::decodeTexture(ByteView file) {
    return make<MemoryTexture>(Image::decode(file), false, findsOpaqueTexels, keepsFilesUntilDrawn);
}

Ref<Texture> RecordingGraphics::createRenderTarget(int width, int height) {
    return make<MemoryTexture>(Image(width, height), true, false);
}

void RecordingGraphics::setRenderTarget(const Ref<Texture>& newTarget) {
    // Null, a disposed texture and one that is no render target all select the screen instead.
    // Either way the viewport is reset to the whole target, so a caller's own viewport must be set
    // afterwards.
    if (newTarget && newTarget->isRenderTarget() && !newTarget->isDisposed()) {
        target = newTarget;
        viewport = wholeOf(target->width(), target->height());
        return;
    }
    target = nullptr;
    // With no window installed, the previous viewport stays.
    if (const Window* screen = findService<Window>()) {
        viewport = wholeOf(screen->width(), screen->height());
    }
}

void RecordingGraphics::draw(const Material& material, std::span<const Vertex> vertices,
                             std::span<const std::uint32_t> indices) {
    if (material.texture) {
        // A waiting texture learns its opaque texels here, before the call is recorded.
        material.texture->decodeNow();
    }
    draws.push_back({.material = material,
                     .vertices = {vertices.begin(), vertices.end()},
                     .indices = {indices.begin(), indices.end()},
                     .projection = projection,
                     .viewport = viewport,
                     .target = target});
}

void RecordingGraphics::drawNamed(const Material& material, std::span<const Vertex> vertices,
                                  std::span<const std::uint32_t> indices, std::uint64_t name) {
    draw(material, vertices, indices);
    // The call just recorded is the last entry; plain draws keep the name 0.
    draws.back().name = name;
}

Image RecordingGraphics::readScreen() {
    return Image(window().width(), window().height(), {0, 0, 0, 255});
}

void RecordingGraphics::forget() {
    // The current target, viewport, projection and both texture switches stay as they are.
    draws.clear();
    clears.clear();
}

} // namespace duzeva::host
