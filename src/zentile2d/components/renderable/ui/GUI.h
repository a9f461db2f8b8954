#pragma once

#include "zentile2d/components/GComponent.h"
#include "zentile2d/components/renderable/IGRenderable.h"
#include "zentile2d/ui/element/IGUIHost.h"

namespace duzeva::zentile {

class GUIElement;

/// Carries a tree of UI elements into the scene graph: lays out what was marked and draws the tree every frame, and
/// hands it the pointer. The node's colour does not apply, and disposing the component leaves the elements alone.
class GUI : public GComponent, public IGRenderable, public IGUIHost {
public:
    static void describe(ClassBuilder<GUI>& c);

    /// Makes the root element, as large as the stage.
    void init() override;
    void setBounds(const GRectangle& bounds);
    /// Lays out now what was marked, and what a change of the bounds, of the node's place or of a texture's size moved.
    void invalidate();

    void render(GCamera* camera, bool useMatrix) override;
    std::optional<GRectangle> getBounds() override { return z2d_bounds; }
    bool hitTest(double, double) override { return false; }
    std::optional<GRectangle> cullingBounds() const override {
        return enableBoundsCulling ? std::optional(z2d_bounds) : std::nullopt;
    }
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

    /// When set, each layout is followed by one of the whole tree, and an element that the two place or size apart
    /// raises an error: a change that marked nothing. For tests and scripted play.
    static inline bool checkLayout = false;

private:
    /// Whether a change reached elements that cannot be told apart, so that the whole tree must be laid out.
    bool changedEverywhere();
    /// Lays out what was marked, or with `whole` every element.
    void layOut(bool whole);
    void compareWithWholeLayout();

    unsigned _textureResizes = 0;
    unsigned _layoutChanges = 0;
    double _fontScale = 0;
};

} // namespace duzeva::zentile
