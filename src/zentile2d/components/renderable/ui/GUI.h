#pragma once

#include "zentile2d/components/GComponent.h"
#include "zentile2d/components/renderable/IGRenderable.h"

namespace duzeva::zentile {

class GUIElement;

/// Carries a tree of UI elements into the scene graph: lays it out and draws it every frame, and hands it the pointer.
/// The node's colour does not apply, and disposing the component leaves the elements alone.
class GUI : public GComponent, public IGRenderable {
public:
    static void describe(ClassBuilder<GUI>& c);

    /// Makes the root element, as large as the stage.
    void init() override;
    void setBounds(const GRectangle& bounds);
    /// Lays the tree out now.
    void invalidate();

    void render(GCamera* camera, bool useMatrix) override;
    std::optional<GRectangle> getBounds() override { return z2d_bounds; }
    bool hitTest(double, double) override { return false; }
    void captureMouseInput(GMouseInput* input) override;

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    Ref<GUIElement> root;
    /// Moves the tree, but not the culling, by the node's world position.
    bool useNodePosition = false;
    /// Skips the skins of elements that lie wholly outside the bounds.
    bool enableBoundsCulling = false;
    /// In world coordinates. A change shows at the next `invalidate`.
    GRectangle z2d_bounds;
};

} // namespace duzeva::zentile
