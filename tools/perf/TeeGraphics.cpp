/*
 * Stands between the game and a device, notes each call and then passes it on unchanged. State
 * changes and draw calls go into one list in the order they came, so `replay()` can make the frame
 * again on the wrapped device without counting it. `beginFrame()` empties the list and the counts,
 * so both describe the latest frame.
 */
#include "TeeGraphics.h"

namespace duzeva::perf {

namespace {

// The color matrix counts only under the shader that uses it: two other materials that differ in
// nothing but a leftover matrix are the same.
bool sameMaterial(const host::Material& one, const host::Material& other) {
    return one.shader == other.shader && one.texture == other.texture && one.sourceBlend == other.sourceBlend &&
           one.destinationBlend == other.destinationBlend && one.readsOnlyOpaque == other.readsOnlyOpaque &&
           (one.shader != host::Shader::ColorMatrix || one.colorMatrix == other.colorMatrix);
}

constexpr std::size_t INDICES_PER_QUAD = 6;

} // namespace

void TeeGraphics::beginFrame() {
    _calls.clear();
    _counts = {};
    // Set so that a frame's first draw call is never counted as one that could join the last of
    // the frame before.
    _stateChanged = true;
    ForwardingGraphics::beginFrame();
}

void TeeGraphics::keepStateChange(Call call) {
    if (_keeping) {
        _calls.push_back(std::move(call));
    }
    _stateChanged = true;
}

void TeeGraphics::setRenderTarget(const Ref<host::Texture>& target) {
    keepStateChange(target);
    ForwardingGraphics::setRenderTarget(target);
}

void TeeGraphics::setViewport(const host::Rect& viewport) {
    keepStateChange(viewport);
    ForwardingGraphics::setViewport(viewport);
}

void TeeGraphics::setProjection(const host::Matrix4& projection) {
    keepStateChange(projection);
    ForwardingGraphics::setProjection(projection);
}

void TeeGraphics::clear(const host::Color& color) {
    keepStateChange(color);
    ForwardingGraphics::clear(color);
}

void TeeGraphics::draw(const host::Material& material, std::span<const host::Vertex> vertices,
                       std::span<const std::uint32_t> indices) {
    if (_keeping) {
        // Copied, as the spans are only borrowed for the call and `replay()` reads them later.
        _calls.emplace_back(Draw{material, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }
    ++_counts.drawCalls;
    _counts.quads += static_cast<int>(indices.size() / INDICES_PER_QUAD);
    if (!_stateChanged && sameMaterial(material, _lastMaterial)) {
        ++_counts.couldShare;
    }
    _stateChanged = false;
    _lastMaterial = material;
    ForwardingGraphics::draw(material, vertices, indices);
}

void TeeGraphics::replay() {
    // Goes past this object's own methods, as its `beginFrame()` would empty the very list being
    // played.
    host::GraphicsDevice& alone = device();
    alone.beginFrame();
    for (const Call& call : _calls) {
        if (const auto* target = std::get_if<Ref<host::Texture>>(&call)) {
            alone.setRenderTarget(*target);
        } else if (const auto* viewport = std::get_if<host::Rect>(&call)) {
            alone.setViewport(*viewport);
        } else if (const auto* projection = std::get_if<host::Matrix4>(&call)) {
            alone.setProjection(*projection);
        } else if (const auto* color = std::get_if<host::Color>(&call)) {
            alone.clear(*color);
        } else {
            const Draw& draw = std::get<Draw>(call);
            alone.draw(draw.material, draw.vertices, draw.indices);
        }
    }
}

} // namespace duzeva::perf
