#pragma once

#include "zentile2d/components/GComponent.h"
#include "zentile2d/components/renderable/IGRenderable.h"

namespace duzeva::zentile {

class GParticleSystem;

/// Keeps a particle system at its node's world position, and draws it in the node's turn. The particles go on moving
/// while the node is hidden; its scale, rotation and colour don't reach them.
class GParticleSystemComponent : public GComponent, public IGRenderable {
public:
    static void describe(ClassBuilder<GParticleSystemComponent>& c);

    void init() override;
    /// The engine calls this in every frame, with milliseconds.
    virtual void update(double deltaTime);

    void render(GCamera* camera, bool useMatrix) override;
    std::optional<GRectangle> getBounds() override { return std::nullopt; }
    bool hitTest(double, double) override { return false; }
    void captureMouseInput(GMouseInput*) override {}

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    /// Empty at first, for the owner to add emitters to.
    Ref<GParticleSystem> particleSystem;

protected:
    void onDispose() override;
};

} // namespace duzeva::zentile
