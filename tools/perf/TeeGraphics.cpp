#include "TeeGraphics.h"

namespace duzeva::perf {

namespace {

bool sameMaterial(const host::Material& one, const host::Material& other) {
    return one.shader == other.shader && one.texture == other.texture && one.sourceBlend == other.sourceBlend &&
           one.destinationBlend == other.destinationBlend &&
           (one.shader != host::Shader::ColorMatrix || one.colorMatrix == other.colorMatrix);
}

constexpr std::size_t INDICES_PER_QUAD = 6;

} // namespace

void TeeGraphics::beginFrame() {
    _calls.clear();
    _counts = {};
    _stateChanged = true;
    _device.beginFrame();
}

Ref<host::Texture> TeeGraphics::createRenderTarget(int width, int height) {
    return _device.createRenderTarget(width, height);
}

void TeeGraphics::setRenderTarget(const Ref<host::Texture>& target) {
    if (_keeping) {
        _calls.emplace_back(target);
    }
    _stateChanged = true;
    _device.setRenderTarget(target);
}

void TeeGraphics::setViewport(const host::Rect& viewport) {
    if (_keeping) {
        _calls.emplace_back(viewport);
    }
    _stateChanged = true;
    _device.setViewport(viewport);
}

void TeeGraphics::setProjection(const host::Matrix4& projection) {
    if (_keeping) {
        _calls.emplace_back(projection);
    }
    _stateChanged = true;
    _device.setProjection(projection);
}

void TeeGraphics::clear(const host::Color& color) {
    if (_keeping) {
        _calls.emplace_back(color);
    }
    _stateChanged = true;
    _device.clear(color);
}

void TeeGraphics::draw(const host::Material& material, std::span<const host::Vertex> vertices,
                       std::span<const std::uint32_t> indices) {
    if (_keeping) {
        _calls.emplace_back(Draw{material, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }
    ++_counts.drawCalls;
    _counts.quads += static_cast<int>(indices.size() / INDICES_PER_QUAD);
    if (!_stateChanged && sameMaterial(material, _lastMaterial)) {
        ++_counts.couldShare;
    }
    _stateChanged = false;
    _lastMaterial = material;
    _device.draw(material, vertices, indices);
}

void TeeGraphics::replay() {
    _device.beginFrame();
    for (const Call& call : _calls) {
        if (const auto* target = std::get_if<Ref<host::Texture>>(&call)) {
            _device.setRenderTarget(*target);
        } else if (const auto* viewport = std::get_if<host::Rect>(&call)) {
            _device.setViewport(*viewport);
        } else if (const auto* projection = std::get_if<host::Matrix4>(&call)) {
            _device.setProjection(*projection);
        } else if (const auto* color = std::get_if<host::Color>(&call)) {
            _device.clear(*color);
        } else {
            const Draw& draw = std::get<Draw>(call);
            _device.draw(draw.material, draw.vertices, draw.indices);
        }
    }
}

} // namespace duzeva::perf
