#pragma once

#include "zentile2d/components/GComponent.h"
#include "zentile2d/components/renderable/IGRenderable.h"

namespace duzeva::zentile {

class GSpine;
class GTexture;

/// Shows a skeletal animation at its node's position and scale. The node's rotation and colour don't apply.
class GSpineComponent : public GComponent, public IGRenderable {
public:
    static void describe(ClassBuilder<GSpineComponent>& c);

    void init() override;
    /// Starts over with a `GSpine` that has no skeletons yet.
    void setup(std::string_view atlas, GTexture* texture, std::string_view defaultAnimation = "stand");
    const Ref<GSpine>& getSpine() const { return _spine; }
    /// In milliseconds.
    void update(double deltaTime);

    void render(GCamera* camera, bool useMatrix) override;
    /// The bounds and the hit box are fixed, whatever the skeleton.
    std::optional<GRectangle> getBounds() override;
    bool hitTest(double x, double y) override;
    void captureMouseInput(GMouseInput* input) override;

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    /// Off, the picture stands still, but follows the node.
    bool autoUpdate = true;
    double alpha = 1;

protected:
    void onDispose() override;

private:
    Ref<GSpine> _spine;
};

} // namespace duzeva::zentile
