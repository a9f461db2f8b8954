#pragma once

#include "zentile2d/proto/IGPrototypable.h"

#include <vector>

namespace duzeva::zentile {

/// One stretch of a `GCurve`. Subclasses give it a shape.
class Segment : public virtual Object {
public:
    Segment(double end, double strength) : end(end), strength(strength) {}

    /// The value at `progress`, 0 to 1, of the way from `start` to `end`. Without a shape it is NaN.
    virtual double calculate(double start, double progress) const;

    double end;
    /// Its share of the curve's parameter range.
    double strength;
};

/// Maps a parameter from 0 to 1 to a value along a chain of segments. Without segments it is the constant `start`.
class GCurve : public IGPrototypable {
public:
    static void describe(ClassBuilder<GCurve>& c);

    explicit GCurve(double start = 0) : start(start) {}

    bool isConstant() const { return z2d_segments.empty(); }

    /// Past the last of several segments the curve is back at `start`.
    double calculate(double t) const;

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    double start;
    std::vector<Ref<Segment>> z2d_segments;
};

} // namespace duzeva::zentile
