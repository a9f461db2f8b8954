#include "zentile2d/context/GNativeHostContext.h"

#include "zentile2d/context/stats/GNativeStats.h"

#include <algorithm>
#include <cmath>

namespace duzeva::zentile {

namespace {

constexpr std::size_t QUAD_VERTICES = 4;
constexpr std::size_t QUAD_INDICES = 6;
constexpr std::size_t TRIANGLE_VERTICES = 3;

host::Color vertexColor(const GNativeHostContext::Paint& paint) {
    const auto [red, green, blue, alpha] = paint.color;
    return paint.premultiplied ? host::Color{red * alpha, green * alpha, blue * alpha, alpha} : paint.color;
}

/// Turns an offset by a placement's rotation and moves it to its position.
class Pose {
public:
    explicit Pose(const GNativeHostContext::Placement& placement) : _x(placement.x), _y(placement.y) {
        if (placement.rotation != 0) {
            _cos = std::cos(placement.rotation);
            _sin = std::sin(placement.rotation);
        }
    }

    host::Vector2 place(float x, float y) const { return {x * _cos - y * _sin + _x, x * _sin + y * _cos + _y}; }

private:
    float _x;
    float _y;
    float _cos = 1;
    float _sin = 0;
};

} // namespace

GNativeHostContext::GNativeHostContext(int maxBatchSize)
    : _vertices(QUAD_VERTICES * static_cast<std::size_t>(std::max(maxBatchSize, 1))) {
    for (std::uint32_t first = 0; first < _vertices.size(); first += QUAD_VERTICES) {
        _quadIndices.insert(_quadIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    for (std::uint32_t first = 0; first + TRIANGLE_VERTICES <= _vertices.size(); first += TRIANGLE_VERTICES) {
        _polyIndices.insert(_polyIndices.end(), {first, first + 2, first + 1});
    }
}

void GNativeHostContext::joinBatch(const Paint& paint, RenderType type) {
    const bool fits = _material && _material->texture.get() == paint.texture && _renderType == type &&
                      _material->sourceBlend == paint.srcBlendMode &&
                      _material->destinationBlend == paint.dstBlendMode && _lastFilter.get() == paint.filter;
    if (fits) {
        return;
    }
    FlushRenderer();
    _material = &_defaultMaterial;
    _lastFilter = paint.filter;
    if (paint.filter) {
        if (host::Material* own = paint.filter->getMaterial()) {
            _material = own;
        }
        paint.filter->bind();
    }
    _material->texture = paint.texture;
    _material->sourceBlend = paint.srcBlendMode;
    _material->destinationBlend = paint.dstBlendMode;
    _renderType = type;
}

template <class Place>
void GNativeHostContext::addQuad(const Paint& paint, const Quad& quad, Place place) {
    joinBatch(paint, RenderType::Quads);
    const host::Color color = vertexColor(paint);
    const auto addCorner = [&](float x, float y, float u, float v) {
        const host::Vector2 position = place(x - quad.pivotX, y - quad.pivotY);
        _vertices[_vertexCount++] = {position.x, position.y, u, 1 - v, color};
    };
    const float halfWidth = quad.width / 2;
    const float halfHeight = quad.height / 2;
    const Region& region = paint.region;
    addCorner(-halfWidth, -halfHeight, region.u, region.v);
    addCorner(-halfWidth, halfHeight, region.u, region.v + region.vScale);
    addCorner(halfWidth, halfHeight, region.u + region.uScale, region.v + region.vScale);
    addCorner(halfWidth, -halfHeight, region.u + region.uScale, region.v);
    if (_vertexCount == _vertices.size()) {
        FlushRenderer();
    }
}

void GNativeHostContext::Draw(const Paint& paint, const Quad& quad, const Placement& placement) {
    const Pose pose(placement);
    addQuad(paint, quad, [&](float x, float y) { return pose.place(x * placement.scaleX, y * placement.scaleY); });
}

void GNativeHostContext::DrawMatrix(const Paint& paint, const Quad& quad, const GMatrix& matrix) {
    addQuad(paint, quad, [&](float x, float y) {
        const GPoint position = matrix.transformPoint({x, y});
        return host::Vector2{static_cast<float>(position.x), static_cast<float>(position.y)};
    });
}

void GNativeHostContext::DrawPoly(const Paint& paint, std::span<const double> vertices, std::span<const double> uvs,
                                  const Placement& placement) {
    const std::size_t count = vertices.size() / 2 / TRIANGLE_VERTICES * TRIANGLE_VERTICES;
    if (uvs.size() < 2 * count) {
        throw RangeException("A polygon has fewer UVs than vertices");
    }
    if (_vertexCount + count > _vertices.size()) {
        FlushRenderer();
    }
    joinBatch(paint, RenderType::Triangles);

    const Pose pose(placement);
    const host::Color color = vertexColor(paint);
    const Region& region = paint.region;
    for (std::size_t k = 0; k < count; ++k) {
        if (_vertexCount == _polyIndices.size()) {
            FlushRenderer();
            joinBatch(paint, RenderType::Triangles);
        }
        const host::Vector2 position = pose.place(static_cast<float>(vertices[2 * k] * placement.scaleX),
                                                  static_cast<float>(vertices[2 * k + 1] * placement.scaleY));
        const float u = static_cast<float>(uvs[2 * k]) * region.uScale + region.u;
        const float v = 1 - region.v - static_cast<float>(uvs[2 * k + 1]) * region.vScale;
        _vertices[_vertexCount++] = {position.x, position.y, u, v, color};
    }
}

void GNativeHostContext::FlushRenderer() {
    host::Material* const material = std::exchange(_material, nullptr);
    const std::size_t count = std::exchange(_vertexCount, 0);
    _lastFilter = nullptr;
    if (count > 0) {
        ++GNativeStats::drawCalls;
        const auto indices = _renderType == RenderType::Quads
                                 ? std::span(_quadIndices).first(count / QUAD_VERTICES * QUAD_INDICES)
                                 : std::span(_polyIndices).first(count);
        host::graphics().draw(*material, std::span(_vertices).first(count), indices);
    }
    if (material) {
        material->texture = nullptr;
    }
}

} // namespace duzeva::zentile
