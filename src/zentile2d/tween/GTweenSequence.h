#pragma once

#include "zentile2d/proto/IGPrototypable.h"

#include <string_view>

namespace duzeva::zentile {

class GTweenStep;
class GTweenTimeline;

/// A tween: steps that run one after another, the time left over from one flowing into the next.
class GTweenSequence final : public IGPrototypable {
public:
    static void describe(ClassBuilder<GTweenSequence>& c);
    static void* operator new(std::size_t size);
    static void operator delete(void* storage, std::size_t size);

    void run() { z2d_running = true; }

    /// Stops for good and without callbacks. Does nothing once the sequence has ended.
    void abort();

    /// Points every step at another object.
    void retarget(Object* target);

    /// Advances by `delta` seconds, and returns what is left of them.
    double update(double delta);

    /// Appends a step. A sequence that has run out starts anew with it.
    void addStep(GTweenStep* step);

    Ref<GTweenStep> getLastStep() const { return z2d_lastStep; }

    /// The empty id names the first step. Null when no step has the id.
    Ref<GTweenStep> getStepById(std::string_view id) const;

    /// Makes the step the current one. Null ends the sequence, with a warning.
    void gotoStep(GTweenStep* step);

    /// Disposes all steps. Those that had ended still lead to this sequence.
    void dispose();
    bool isDisposed() const { return _disposed; }

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    Ref<GTweenStep> z2d_firstStep;
    /// Null once the sequence has run out.
    Ref<GTweenStep> z2d_currentStep;
    Ref<GTweenStep> z2d_lastStep;
    int z2d_stepCount = 0;
    bool z2d_running = false;
    /// It ran out, and waits for its timeline to remove it.
    bool z2d_complete = false;
    Weak<GTweenTimeline> z2d_timeline;

private:
    bool _disposed = false;
};

} // namespace duzeva::zentile
