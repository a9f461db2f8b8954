/*
 * Feeds time to a linked list of steps and notices when it runs out. The current step takes the
 * seconds, moves the sequence on when it ends and returns the rest for the next step. Once no step
 * is current, the sequence marks itself complete and its timeline dirty, and the timeline disposes
 * it after the pass. Steps and sequence hold each other until dispose cuts the links.
 */
#include "zentile2d/tween/GTweenSequence.h"

#include "zentile2d/debug/GDebug.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/tween/GTweenPool.h"

namespace duzeva::zentile {

namespace {

constexpr const char* PROTOTYPE_NAME = "tweenSequence";
constexpr const char* STEP_GROUP = "tweenSteps";

} // namespace

void GTweenSequence::describe(ClassBuilder<GTweenSequence>& c) {
    c.path("com.zentile2d.tween.GTweenSequence").extension(GPrototypeInfo{.name = PROTOTYPE_NAME});
}

// The size can be ignored: the class is final, so it is the sizeof that the pool allots.
void* GTweenSequence::operator new(std::size_t) {
    return GTweenPool<GTweenSequence>::take();
}

void GTweenSequence::operator delete(void* storage, std::size_t) {
    GTweenPool<GTweenSequence>::give(storage);
}

void GTweenSequence::abort() {
    if (z2d_timeline) {
        z2d_timeline->removeSequence(this);
    }
}

void GTweenSequence::retarget(Object* target) {
    for (GTweenStep* step = z2d_firstStep; step; step = step->z2d_next) {
        step->z2d_target = target;
    }
}

double GTweenSequence::update(double delta) {
    if (!z2d_running) {
        return delta;
    }
    // With steps of 0.25 and 0.5 seconds, a delta of 0.375 ends the first, and the 0.125 left over
    // goes into the second in the same pass.
    while (delta > 0 && z2d_currentStep) {
        delta = z2d_currentStep->update(delta);
    }
    // An abort from a callback also leaves no current step, but must not count as running out.
    if (!z2d_currentStep && !_disposed) {
        z2d_complete = true;
        if (z2d_timeline) {
            z2d_timeline->z2d_dirty = true;
        }
    }
    return delta;
}

void GTweenSequence::addStep(GTweenStep* step) {
    step->z2d_sequence = this;
    // Tests the current step, not the first: once the list has run out, a new step must become
    // current or it would not run.
    if (z2d_currentStep) {
        z2d_lastStep->z2d_next = step;
    } else {
        z2d_firstStep = step;
        z2d_currentStep = step;
    }
    z2d_lastStep = step;
    ++z2d_stepCount;
}

Ref<GTweenStep> GTweenSequence::getStepById(std::string_view id) const {
    for (GTweenStep* step = z2d_firstStep; step; step = step->z2d_next) {
        if (id.empty() || step->z2d_stepId == id) {
            return step;
        }
    }
    return nullptr;
}

void GTweenSequence::gotoStep(GTweenStep* step) {
    if (!step) {
        GDebug::warning("Cannot go to null step.");
    }
    z2d_currentStep = step;
}

void GTweenSequence::dispose() {
    bool hasEnded = true;
    for (Ref<GTweenStep> step = z2d_firstStep; step;) {
        // Steps before the current one in the list count as ended; with none current, all do.
        hasEnded = hasEnded && step != z2d_currentStep;
        // Fetched first, because disposing the step drops its link to the next one.
        const Ref<GTweenStep> next = step->z2d_next;
        step->dispose();
        if (hasEnded) {
            // Whoever kept the step may still abort through it.
            step->z2d_sequence = this;
        }
        step = next;
    }
    z2d_firstStep = nullptr;
    z2d_currentStep = nullptr;
    z2d_lastStep = nullptr;
    z2d_stepCount = 0;
    z2d_running = false;
    z2d_complete = false;
    // Without a timeline, a later abort does nothing.
    z2d_timeline = nullptr;
    _disposed = true;
}

Ref<GPrototype> GTweenSequence::getPrototype(GPrototype* prototype) {
    const auto filled = GPrototypeFactory::z2d_getPrototype(prototype, this, PROTOTYPE_NAME);
    for (GTweenStep* step = z2d_firstStep; step; step = step->z2d_next) {
        filled->addChild(step->getPrototype(), STEP_GROUP);
    }
    return filled;
}

void GTweenSequence::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, PROTOTYPE_NAME);
    // Steps and their sequence hold each other, so none is added until all are known to be sound.
    std::vector<Ref<GTweenStep>> steps;
    for (const auto& child : prototype->getGroup(STEP_GROUP)) {
        steps.push_back(GPrototypeFactory::createInstance<GTweenStep>(child));
    }
    for (const auto& step : steps) {
        addStep(step);
    }
}

} // namespace duzeva::zentile
