/*
 * Runs one stretch of a tween and decides where the sequence goes after it. The building calls
 * gather interpolators and raise the duration to that of the longest. The sequence then passes
 * seconds to update until the duration is reached, when the step rewinds and finish either jumps
 * to a named step or reports completion and moves on. Time beyond the end is returned for the next
 * step to use.
 */
#include "zentile2d/tween/GTweenStep.h"

#include "host/FrameLoop.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/tween/GTweenPool.h"
#include "zentile2d/tween/GTweenSequence.h"
#include "zentile2d/tween/GTweenTimeScale.h"
#include "zentile2d/tween/interp/GFloatInterpFactory.h"

#include <algorithm>

namespace duzeva::zentile {

namespace {

constexpr const char* PROTOTYPE_NAME = "tweenStep";
constexpr const char* INTERP_GROUP = "tweenProps";

} // namespace

void GTweenStep::describe(ClassBuilder<GTweenStep>& c) {
    c.path("com.zentile2d.tween.GTweenStep")
        .extension(GPrototypeInfo{.name = PROTOTYPE_NAME})
        .property("targetId", &GTweenStep::targetId);
}

void* GTweenStep::operator new(std::size_t) {
    return GTweenPool<GTweenStep>::take();
}

void GTweenStep::operator delete(void* storage, std::size_t) {
    GTweenPool<GTweenStep>::give(storage);
}

Ref<GTweenStep> GTweenStep::propF(const std::string& property, double to, double duration, bool relative) {
    return addInterp(makeFloatInterp(this, property, to, duration, relative));
}

Ref<GTweenStep> GTweenStep::addInterp(IGInterp* interp) {
    z2d_lastInterp = interp;
    z2d_duration = std::max(z2d_duration, z2d_lastInterp->duration);
    z2d_interps.emplace_back(interp);
    z2d_empty = false;
    return this;
}

Ref<GTweenStep> GTweenStep::ease(GEase easing) {
    for (const auto& interp : z2d_interps) {
        interp->ease = easing;
    }
    return this;
}

// A step that is still empty becomes the wait itself; otherwise the wait gets a new step, so
// interpolators already here keep their timing. A new step with delay(1) and then propF thus makes
// two steps: a wait of one second, and one that moves the property.
Ref<GTweenStep> GTweenStep::delay(double duration) {
    const Ref<GTweenStep> wait = z2d_empty ? Ref(this) : extend();
    wait->z2d_duration = duration;
    // A second delay on this same step now makes a new step instead of overwriting the first wait.
    z2d_empty = false;
    return extend();
}

Ref<GTweenStep> GTweenStep::extend() {
    const auto step = make<GTweenStep>();
    step->z2d_target = z2d_target;
    step->targetId = targetId;
    // After disposal the caller still gets a step to chain on, but it joins no sequence.
    if (z2d_sequence && !z2d_sequence->isDisposed()) {
        z2d_sequence->addStep(step);
    }
    return step;
}

Ref<GTweenStep> GTweenStep::id(std::string stepId) {
    z2d_stepId = std::move(stepId);
    return this;
}

Ref<GTweenStep> GTweenStep::gotoStep(std::string stepId, int repeatCount) {
    z2d_gotoStepId = std::move(stepId);
    z2d_gotoRepeatCount = repeatCount;
    return this;
}

Ref<GTweenStep> GTweenStep::onComplete(const Callback<>& callback) {
    z2d_onComplete = callback;
    return this;
}

double GTweenStep::update(double delta) {
    GTweenSequence* const sequence = z2d_sequence;
    const auto wasAborted = [sequence] { return sequence && sequence->isDisposed(); };

    // A property's setter may abort the tween, which empties the list.
    for (std::size_t i = 0; i < z2d_interps.size(); ++i) {
        z2d_interps[i]->update(delta);
    }
    z2d_time += delta;
    // At 0.375 of 0.5 seconds, a delta of 0.25 gives 0.625: 0.125 is left over, and the time is
    // then cut back to 0.5.
    const double leftover = z2d_time >= z2d_duration ? z2d_time - z2d_duration : 0;
    z2d_time = std::min(z2d_time, z2d_duration);

    if (z2d_onUpdate) {
        z2d_onUpdate();
    }
    // An abort sets time and duration to 0, which the test below would take for a step that has
    // ended.
    if (wasAborted()) {
        return leftover;
    }
    if (z2d_time < z2d_duration) {
        // A wait changes nothing on the screen while it runs, so the desktop may slow its frames meanwhile.
        if (z2d_interps.empty() && tweenTimeScale > 0) {
            constexpr double MS_PER_S = 1000;
            // The remaining time is tween time, so it is divided by the scale: 1.5 seconds left at
            // scale 2 ask for a frame within 750 ms. A scale of 0 is ruled out above, as the wait
            // would not advance.
            host::askFrameWithin((z2d_duration - z2d_time) * MS_PER_S / tweenTimeScale);
        }
        return leftover;
    }
    // Comes before finish, since a jump may make this same step current again and the leftover may
    // reach it in this very pass.
    reset();
    if (sequence) {
        finish(sequence);
    }
    return leftover;
}

void GTweenStep::finish(GTweenSequence* sequence) {
    // With a repeat count of 2, the first two ends jump and the third goes on, so the stretch runs
    // three times. An id that no step has yields null, which ends the sequence.
    if (z2d_currentGotoRepeatCount < z2d_gotoRepeatCount) {
        ++z2d_currentGotoRepeatCount;
        sequence->gotoStep(sequence->getStepById(z2d_gotoStepId));
        return;
    }
    // This step is still current here, so a step that the callback appends is reached and the
    // tween continues.
    if (z2d_onComplete) {
        z2d_onComplete();
    }
    // Lets an outer jump that leads through here again have the full number of repeats.
    z2d_currentGotoRepeatCount = 0;
    // The callback may have aborted the sequence, or moved it to another step.
    if (sequence->z2d_currentStep) {
        sequence->z2d_currentStep = sequence->z2d_currentStep->z2d_next;
    }
}

void GTweenStep::reset() {
    z2d_time = 0;
    for (const auto& interp : z2d_interps) {
        interp->reset();
    }
}

void GTweenStep::dispose() {
    z2d_sequence = nullptr;
    z2d_next = nullptr;
    z2d_interps.clear();
    z2d_lastInterp = nullptr;
    z2d_target = nullptr;
    targetId.clear();
    z2d_stepId.clear();
    z2d_time = 0;
    z2d_duration = 0;
    z2d_onComplete = nullptr;
    z2d_onUpdate = nullptr;
    z2d_gotoStepId.clear();
    z2d_gotoRepeatCount = 0;
    z2d_currentGotoRepeatCount = 0;
    z2d_empty = true;
}

Ref<GPrototype> GTweenStep::getPrototype(GPrototype* prototype) {
    const auto filled = GPrototypeFactory::z2d_getPrototype(prototype, this, PROTOTYPE_NAME);
    for (const auto& interp : z2d_interps) {
        // Interpolators that cannot be prototyped are left out.
        if (const auto prototypable = as<IGPrototypable>(interp)) {
            filled->addChild(prototypable->getPrototype(), INTERP_GROUP);
        }
    }
    return filled;
}

void GTweenStep::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, PROTOTYPE_NAME);
    for (const auto& child : prototype->getGroup(INTERP_GROUP)) {
        addInterp(GPrototypeFactory::createInstance<IGInterp>(child, std::vector<Value>{this}));
    }
}

} // namespace duzeva::zentile
