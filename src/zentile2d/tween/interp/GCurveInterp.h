#pragma once

#include "zentile2d/geom/GCurve.h"
#include "zentile2d/tween/interp/GPropertyInterp.h"

namespace duzeva::zentile {

/// Takes a property along a curve; a relative one adds the curve to the value that the property starts with.
class GCurveInterp final : public GPropertyInterp {
public:
    static void describe(ClassBuilder<GCurveInterp>& c);

    explicit GCurveInterp(GTweenStep* step = nullptr) : GPropertyInterp(step) {}

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    Ref<GCurve> to;

private:
    void begin(Object* target) override;
    double valueAt(double progress) const override;
};

} // namespace duzeva::zentile
