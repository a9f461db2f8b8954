#pragma once

#include "zentile2d/components/renderable/GSpineComponent.h"

namespace duzeva::game {

/// The skeletal animation of an animated building, which is hit anywhere on the building's footprint: a box of
/// `minWidth` by `minHeight` centred on its node.
class DuzevaSpineComponent final : public zentile::GSpineComponent {
public:
    static void describe(ClassBuilder<DuzevaSpineComponent>& c);

    /// Edges included. With a width or height of 0 nothing is hit.
    bool hitTest(double x, double y) override;

    Ref<zentile::GPrototype> getPrototype(zentile::GPrototype* prototype = nullptr) override;
    void bindPrototype(zentile::GPrototype* prototype) override;

    /// In node units.
    double minWidth = 0;
    double minHeight = 0;
};

} // namespace duzeva::game
