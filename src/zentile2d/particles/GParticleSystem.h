#pragma once

#include "zentile2d/particles/GFluid.h"
#include "zentile2d/particles/IGParticleSpace.h"
#include "zentile2d/proto/IGPrototypable.h"

#include <vector>

namespace duzeva::zentile {

class GParticleEmitter;
class IGContext;

/// Places, advances and draws a set of emitters. A `GParticleSystemComponent` drives it, or its owner does so by hand.
class GParticleSystem : public IGPrototypable, public IGParticleSpace {
public:
    static void describe(ClassBuilder<GParticleSystem>& c);

    /// In the order in which they are updated and drawn.
    const std::vector<Ref<GParticleEmitter>>& getEmitters() const { return z2d_emitters; }
    void addEmitter(GParticleEmitter* emitter);
    /// The emitter keeps its particles.
    void removeEmitter(GParticleEmitter* emitter);

    /// Gives the fluid pass its area, from (0, 0) in the particles' own coordinates.
    void setupGrid(double width, double height, int cellSize, int precacheNeighbors = 0);

    /// One step of so many milliseconds.
    virtual void update(double deltaTime);
    virtual void render(IGContext* context);

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    GPoint spacePosition() const override { return {x, y}; }
    GPoint spaceScale() const override { return {scaleX, scaleY}; }

    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double timeDilation = 1;
    /// A disabled system stands still, and is still drawn.
    bool enabled = true;
    /// Runs the fluid pass before each step, once there is a grid.
    bool enableSph = false;

private:
    void bindGrid(const std::string& description);

    std::vector<Ref<GParticleEmitter>> z2d_emitters;
    GFluid _fluid;
};

} // namespace duzeva::zentile
