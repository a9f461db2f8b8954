#pragma once

#include "zentile2d/tween/interp/GPropertyInterp.h"

namespace duzeva::zentile {

/// Moves a property from the value that it has when a pass starts to `to`, or by `to` when it is relative.
class GFloatInterp final : public GPropertyInterp {
public:
    static void describe(ClassBuilder<GFloatInterp>& c);

    explicit GFloatInterp(GTweenStep* step = nullptr) : GPropertyInterp(step) {}

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    double to = 0;

private:
    void begin(Object* target) override;
    double valueAt(double progress) const override;

    double difference = 0;
};

} // namespace duzeva::zentile
