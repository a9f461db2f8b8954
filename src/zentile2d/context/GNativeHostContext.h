#pragma once

#include "host/GraphicsDevice.h"
#include "zentile2d/context/filters/IGNativeHostFilter.h"
#include "zentile2d/geom/GMatrix.h"

#include <span>
#include <vector>

namespace duzeva::zentile {

/// The batcher: gathers quads, or triangles, that share a texture, blend factors and a filter into one draw call of
/// the host. Its buffers are made once, so drawing allocates nothing.
class GNativeHostContext final : public virtual Object {
public:
    /// A part of a texture as fractions of it, with v downwards.
    struct Region {
        float u = 0;
        float v = 0;
        float uScale = 1;
        float vScale = 1;
    };

    /// What a primitive looks like. The first four fields decide which batch it can join.
    struct Paint {
        host::Texture* texture = nullptr;
        host::BlendFactor srcBlendMode = host::BlendFactor::SrcAlpha;
        host::BlendFactor dstBlendMode = host::BlendFactor::OneMinusSrcAlpha;
        IGNativeHostFilter* filter = nullptr;
        bool premultiplied = false;
        host::Color color{1, 1, 1, 1};
        Region region;
    };

    /// A quad's size before scaling, and its pivot as an offset from its centre.
    struct Quad {
        float width = 0;
        float height = 0;
        float pivotX = 0;
        float pivotY = 0;
    };

    /// Scaled first, then turned by `rotation` radians, then moved.
    struct Placement {
        float x = 0;
        float y = 0;
        float scaleX = 1;
        float scaleY = 1;
        float rotation = 0;
    };

    /// A batch holds `maxBatchSize` quads, or as many polygon vertices as they have corners.
    explicit GNativeHostContext(int maxBatchSize);

    void Draw(const Paint& paint, const Quad& quad, const Placement& placement);
    void DrawMatrix(const Paint& paint, const Quad& quad, const GMatrix& matrix);

    /// Both lists hold x, y pairs, three to a triangle. An incomplete last triangle is left out, and a polygon too
    /// large for one batch takes several. Too few UVs throw `RangeException`.
    void DrawPoly(const Paint& paint, std::span<const double> vertices, std::span<const double> uvs,
                  const Placement& placement);

    /// Draws the open batch under the host's current projection, viewport and target, and closes it.
    void FlushRenderer();

private:
    enum class RenderType { Quads, Triangles };

    void joinBatch(const Paint& paint, RenderType type);

    /// `place` takes a corner's offset from the pivot to its position.
    template <class Place>
    void addQuad(const Paint& paint, const Quad& quad, Place place);

    std::vector<host::Vertex> _vertices;
    std::vector<std::uint32_t> _quadIndices;
    std::vector<std::uint32_t> _polyIndices;
    std::size_t _vertexCount = 0;

    host::Material _defaultMaterial;
    /// The open batch's material, which is the default one or lies in `_lastFilter`. Null while no batch is open.
    host::Material* _material = nullptr;
    Ref<IGNativeHostFilter> _lastFilter;
    RenderType _renderType = RenderType::Quads;
};

} // namespace duzeva::zentile
