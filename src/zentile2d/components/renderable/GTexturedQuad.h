#pragma once

#include "zentile2d/components/GComponent.h"
#include "zentile2d/components/renderable/IGRenderable.h"
#include "zentile2d/context/GBlendMode.h"

namespace duzeva::zentile {

class GFilter;
class GTexture;

/// Draws one texture, with its pivot at the node. Without a texture it draws nothing and is never hit.
class GTexturedQuad : public GComponent, public IGRenderable {
public:
    static void describe(ClassBuilder<GTexturedQuad>& c);

    void init() override { blendMode = GBlendMode::NORMAL; }
    void render(GCamera* camera, bool useMatrix) override;
    bool keepsItsDraws() const override { return true; }
    std::optional<GRectangle> getBounds() override;
    /// The edges count as inside.
    bool hitTest(double x, double y) override;
    void captureMouseInput(GMouseInput* input) override;

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    Ref<GTexture> texture;
    Ref<GFilter> filter;
    GBlendMode blendMode = GBlendMode::NORMAL;
    /// Only pixels whose alpha, 0 to 255, is above `mousePixelTreshold` can be hit.
    bool mousePixelEnabled = false;
    int mousePixelTreshold = 0;
    /// Draws from the node's world position, scale and rotation even in matrix mode.
    bool ignoreMatrix = false;
};

} // namespace duzeva::zentile
