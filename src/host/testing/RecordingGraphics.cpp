#include "host/testing/RecordingGraphics.h"

#include "host/Window.h"

namespace duzeva::host {

namespace {

class MemoryTexture final : public Texture {
public:
    MemoryTexture(Image image, bool renderTarget, bool findsOpaqueTexels)
        : Texture(image.width(), image.height(), renderTarget),
          _image(std::move(image)),
          _findsOpaqueTexels(findsOpaqueTexels && !renderTarget) {
        findOpaqueTexels();
    }

private:
    void upload(const Image& image) override {
        _image = image;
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
};

Rect wholeOf(int width, int height) {
    return {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

} // namespace

Ref<Texture> RecordingGraphics::createTexture(const Image& image) {
    return make<MemoryTexture>(image, false, findsOpaqueTexels);
}

Ref<Texture> RecordingGraphics::createRenderTarget(int width, int height) {
    return make<MemoryTexture>(Image(width, height), true, false);
}

void RecordingGraphics::setRenderTarget(const Ref<Texture>& newTarget) {
    if (newTarget && newTarget->isRenderTarget() && !newTarget->isDisposed()) {
        target = newTarget;
        viewport = wholeOf(target->width(), target->height());
        return;
    }
    target = nullptr;
    if (const Window* screen = findService<Window>()) {
        viewport = wholeOf(screen->width(), screen->height());
    }
}

void RecordingGraphics::draw(const Material& material, std::span<const Vertex> vertices,
                             std::span<const std::uint32_t> indices) {
    draws.push_back({.material = material,
                     .vertices = {vertices.begin(), vertices.end()},
                     .indices = {indices.begin(), indices.end()},
                     .projection = projection,
                     .viewport = viewport,
                     .target = target});
}

Image RecordingGraphics::readScreen() {
    return Image(window().width(), window().height(), {0, 0, 0, 255});
}

void RecordingGraphics::forget() {
    draws.clear();
    clears.clear();
}

} // namespace duzeva::host
