#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::ui {

/// How a scroller feels under the finger. Velocities are in UI units a millisecond.
class DragValues final : public virtual Object {
public:
    /// What is left of a fling's velocity after one millisecond, and the natural logarithm of that.
    static constexpr double DECELERATION_RATE_NORMAL = 0.998;
    static constexpr double DECELERATION_RATE_FAST = 0.99;
    static constexpr double LOG_DECELERATION_RATE_NORMAL = -0.0020020026706730775;
    static constexpr double LOG_DECELERATION_RATE_FAST = -0.010050335853501442;

    static void describe(ClassBuilder<DragValues>& c);

    /// The values that new scrollers share.
    static Ref<DragValues> getDefault();
    static void setDefault(DragValues* values);

    double decelerationRate() const { return decelerationFast ? DECELERATION_RATE_FAST : DECELERATION_RATE_NORMAL; }
    double logDeceleration() const {
        return decelerationFast ? LOG_DECELERATION_RATE_FAST : LOG_DECELERATION_RATE_NORMAL;
    }
    Ref<DragValues> clone() const;

    /// For the saved velocities, oldest first. One without a weight does not count.
    std::vector<double> velocityWeights{1, 1.33, 1.66, 2};
    int maximumSavedVelocityCount = 4;
    double speedMultiplier = 1;
    /// A fling ends when it has slowed down to this.
    double minimumVelocity = 0.02;
    /// The share of the pointer's travel that shows beyond the start. Beyond the end, half of it does.
    double elasticCoefficient = 0.33;
    bool decelerationFast = false;
};

} // namespace duzeva::ui
