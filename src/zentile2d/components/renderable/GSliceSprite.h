#pragma once

#include "zentile2d/components/GComponent.h"
#include "zentile2d/components/renderable/IGRenderable.h"

namespace duzeva::zentile {

class GTexture;

/// Covers a rectangle with one texture: stretched, tiled, or cut in nine so that the corners keep their size. The
/// rectangle's top left corner is at the node, whose scale does not apply.
class GSliceSprite : public GComponent, public IGRenderable {
public:
    static void describe(ClassBuilder<GSliceSprite>& c);

    void render(GCamera* camera, bool useMatrix) override;
    std::optional<GRectangle> getBounds() override;
    bool hitTest(double x, double y) override;
    void captureMouseInput(GMouseInput* input) override;

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    Ref<GTexture> texture;
    /// In world units.
    double width = 110;
    double height = 110;
    /// The edges of the middle piece, in pixels from the texture's top left corner. A negative right or bottom edge
    /// counts from the far side.
    int sliceLeft = 0;
    int sliceTop = 0;
    int sliceRight = 0;
    int sliceBottom = 0;
    /// Without slices, repeats the texture instead of stretching it.
    bool tiled = false;
    /// Only pixels whose alpha, 0 to 255, is above `mousePixelTreshold` can be hit.
    bool mousePixelEnabled = false;
    int mousePixelTreshold = 0;

private:
    struct Slices;

    /// None when the texture is cut in neither direction.
    std::optional<Slices> slices() const;
    void drawStretched() const;
    void drawTiled() const;
    void drawSliced(const Slices& cut) const;
    bool isOpaqueUnder(double x, double y) const;
};

} // namespace duzeva::zentile
