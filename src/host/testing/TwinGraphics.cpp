#include "host/testing/TwinGraphics.h"

namespace duzeva::host {

namespace {

/// A texture on both devices, with the first one's pixels.
class TwinTexture final : public Texture {
public:
    TwinTexture(Ref<Texture> first, Ref<Texture> second)
        : Texture(first->width(), first->height(), first->isRenderTarget()),
          _first(std::move(first)),
          _second(std::move(second)) {
        takeOpaqueTexels();
    }

    /// The texture on one of the devices, wrapped and filtered as this one.
    const Ref<Texture>& on(bool first) {
        const Ref<Texture>& texture = first ? _first : _second;
        texture->setWrap(wrap());
        texture->setFilter(filter());
        return texture;
    }

    /// A device may learn which texels of a picture are opaque only when it first draws it, as it then decodes it;
    /// whoever asks this texture is told what the first device knows.
    void takeOpaqueTexels() {
        if (_first->opaqueTexels().id() != opaqueTexels().id()) {
            setOpaqueTexels(_first->opaqueTexels());
        }
    }

protected:
    void upload(const Image& image) override {
        _first->setPixels(image);
        _second->setPixels(image);
        takeOpaqueTexels();
    }

    Image download() const override { return _first->readPixels(); }

    void releaseStorage() override {
        _first->dispose();
        _second->dispose();
    }

    void allowResting() override {
        _first->mayRestWhileUndrawn();
        _second->mayRestWhileUndrawn();
    }

    void restSoon() override {
        _first->restAtNextFrame();
        _second->restAtNextFrame();
    }

private:
    Ref<Texture> _first;
    Ref<Texture> _second;
};

/// The material with the twin's texture on one of the devices.
Material materialOn(const Material& material, bool first) {
    Material on = material;
    if (const auto twin = as<TwinTexture>(material.texture)) {
        on.texture = twin->on(first);
    }
    return on;
}

} // namespace

void TwinGraphics::beginFrame() {
    _target = nullptr;
    _first.beginFrame();
    _second.beginFrame();
}

bool TwinGraphics::endFrame() {
    const bool firstChanged = _first.endFrame();
    const bool secondChanged = _second.endFrame();
    return firstChanged || secondChanged;
}

Ref<Texture> TwinGraphics::createTexture(const Image& image) {
    return make<TwinTexture>(_first.createTexture(image), _second.createTexture(image));
}

Ref<Texture> TwinGraphics::decodeTexture(ByteView file) {
    return make<TwinTexture>(_first.decodeTexture(file), _second.decodeTexture(file));
}

Ref<Texture> TwinGraphics::createRenderTarget(int width, int height) {
    return make<TwinTexture>(_first.createRenderTarget(width, height), _second.createRenderTarget(width, height));
}

void TwinGraphics::setRenderTarget(const Ref<Texture>& target) {
    const auto twin = as<TwinTexture>(target);
    _target = twin && twin->isRenderTarget() ? target : nullptr;
    _first.setRenderTarget(twin ? twin->on(true) : nullptr);
    _second.setRenderTarget(twin ? twin->on(false) : nullptr);
}

void TwinGraphics::setViewport(const Rect& viewport) {
    _first.setViewport(viewport);
    _second.setViewport(viewport);
}

void TwinGraphics::setProjection(const Matrix4& projection) {
    _first.setProjection(projection);
    _second.setProjection(projection);
}

void TwinGraphics::clear(const Color& color) {
    _first.clear(color);
    _second.clear(color);
    if (_target) {
        _target->noteDrawnInto();
    }
}

void TwinGraphics::draw(const Material& material, std::span<const Vertex> vertices,
                        std::span<const std::uint32_t> indices) {
    const auto twin = as<TwinTexture>(material.texture);
    _first.draw(materialOn(material, true), vertices, indices);
    _second.draw(materialOn(material, false), vertices, indices);
    if (twin) {
        twin->takeOpaqueTexels();
    }
    if (_target) {
        _target->noteDrawnInto();
    }
}

} // namespace duzeva::host
