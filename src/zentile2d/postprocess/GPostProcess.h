#pragma once

#include "zentile2d/geom/GRectangle.h"
#include "zentile2d/proto/IGPrototypable.h"

#include <optional>
#include <vector>

namespace duzeva::zentile {

class GCamera;
class GFilter;
class GNode;
class GTexture;
class IGContext;

/// Renders a node off screen and takes it through a row of render textures, one filter to each, before it reaches
/// the scene.
class GPostProcess : public IGPrototypable {
public:
    static void describe(ClassBuilder<GPostProcess>& c);

    /// A pass whose filter is null or missing has none. Fewer than one pass is an error.
    explicit GPostProcess(int passes = 1, std::vector<Ref<GFilter>> filters = {});

    /// Processes the node, or `source` in its place, and draws the result where the node is, or into `target`.
    /// An area wider than 4096 pixels is skipped.
    virtual void renderNode(bool parentTransformUpdate, bool parentColorUpdate, GCamera* camera, GNode* node,
                            const std::optional<GRectangle>& area = {}, GTexture* source = nullptr,
                            GTexture* target = nullptr);

    /// Sizes the pass textures to the area and the margins.
    void updatePassTextures(const GRectangle& area);

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    /// When false, the result only stays in the last pass texture.
    bool renderOut = true;
    /// The area to process; without one, the node's bounds in each frame.
    std::optional<GRectangle> bounds;
    /// Pixels around the area.
    int z2d_leftMargin = 0;
    int z2d_rightMargin = 0;
    int z2d_topMargin = 0;
    int z2d_bottomMargin = 0;
    std::vector<Ref<GFilter>> z2d_passFilters;
    std::vector<Ref<GTexture>> z2d_passTextures;

private:
    void createPassTextures(int passes);
    void drawPass(IGContext* context, std::size_t pass, GTexture* source, double x, double y) const;

    static int z2d_count;
    std::string z2d_id;
};

} // namespace duzeva::zentile
