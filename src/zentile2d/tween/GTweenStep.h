#pragma once

#include "runtime/Callback.h"
#include "zentile2d/proto/IGPrototypable.h"
#include "zentile2d/tween/interp/IGInterp.h"

#include <string>
#include <vector>

namespace duzeva::zentile {

class GTweenSequence;

/// One stretch of a tween, in which its interpolators run side by side. The calls that build it can be chained.
class GTweenStep final : public IGPrototypable {
public:
    static void describe(ClassBuilder<GTweenStep>& c);
    static void* operator new(std::size_t size);
    static void operator delete(void* storage, std::size_t size);

    /// Moves a property to `to`, or by `to` when it is relative.
    Ref<GTweenStep> propF(const std::string& property, double to, double duration, bool relative);

    /// The step lasts as long as its longest interpolator.
    Ref<GTweenStep> addInterp(IGInterp* interp);

    /// Sets the easing of the interpolators added so far.
    Ref<GTweenStep> ease(GEase easing);

    /// Adds a wait, and returns the new step that follows it.
    Ref<GTweenStep> delay(double duration);

    /// Returns a new last step with the same target. Once the tween has ended, that step never runs.
    Ref<GTweenStep> extend();

    Ref<GTweenStep> id(std::string stepId);

    /// When this step ends, the sequence goes back to the step of that id, `repeatCount` times in all.
    Ref<GTweenStep> gotoStep(std::string stepId, int repeatCount);

    /// Called when the step ends without a jump.
    Ref<GTweenStep> onComplete(const Callback<>& callback);

    /// Advances by `delta` seconds, and returns what is left of them.
    double update(double delta);

    /// Rewinds, so that the next pass reads its start values again.
    void reset();

    /// Back to how it was made, and out of its sequence.
    void dispose();

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    /// Null once the tween was aborted before this step had ended.
    Ref<GTweenSequence> z2d_sequence;
    Ref<GTweenStep> z2d_next;
    std::vector<Ref<IGInterp>> z2d_interps;
    Ref<IGInterp> z2d_lastInterp;
    Ref<Object> z2d_target;
    /// Names the target for whoever retargets the sequence.
    std::string targetId;
    std::string z2d_stepId;
    double z2d_time = 0;
    double z2d_duration = 0;
    Callback<> z2d_onComplete;
    /// Called in every update of the step, the last included.
    Callback<> z2d_onUpdate;

private:
    void finish(GTweenSequence* sequence);

    std::string z2d_gotoStepId;
    int z2d_gotoRepeatCount = 0;
    int z2d_currentGotoRepeatCount = 0;
    /// It has neither an interpolator nor a delay yet.
    bool z2d_empty = true;
};

} // namespace duzeva::zentile
