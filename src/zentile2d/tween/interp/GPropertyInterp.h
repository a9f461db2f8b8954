#pragma once

#include "runtime/Number.h"
#include "zentile2d/proto/IGPrototypable.h"
#include "zentile2d/tween/interp/IGInterp.h"

#include <string>

namespace duzeva::zentile {

class GTweenStep;

/// What the interpolators share: a clock, and one numeric property of their step's target, which is written only when
/// its value changes. While the step has no target, time passes and nothing is written.
class GPropertyInterp : public IGInterp, public IGPrototypable {
public:
    void update(double delta) final;
    void reset() final;

    std::string property;
    /// The change is added to the value that the property has when a pass starts.
    bool relative = false;
    /// It has run past its duration.
    bool complete = false;
    /// In seconds.
    double z2d_time = 0;

protected:
    explicit GPropertyInterp(GTweenStep* step);

    /// Called in the first update of each pass.
    virtual void begin(Object* target) = 0;

    /// The property's value at an eased progress.
    virtual double valueAt(double progress) const = 0;

    double readFrom(Object* target) const;

    double from = 0;
    /// The value last written.
    double current = NOT_A_NUMBER;

private:
    Weak<GTweenStep> z2d_tween;
    bool hasInitialized = false;
};

} // namespace duzeva::zentile
