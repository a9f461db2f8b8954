#include "zentile2d/tween/GTween.h"

#include "host/FrameLoop.h"
#include "zentile2d/proto/GPrototypeFactory.h"

namespace duzeva::zentile {

namespace {

void schedule(GTweenSequence* sequence) {
    if (!GTween::z2d_currentTimeline) {
        GTween::z2d_currentTimeline = make<GTweenTimeline>();
        GTween::z2d_timelines.push_back(GTween::z2d_currentTimeline);
    }
    GTween::z2d_currentTimeline->addSequence(sequence);
    // Its first step, were it only a wait, asks for the frame that ends it once it has run a frame.
    host::askFrameWithin(0);
}

} // namespace

GEase GTween::defaultEase = GLinear::none;
bool GTween::enablePooling = true;
Ref<GTweenTimeline> GTween::z2d_currentTimeline;
std::vector<Ref<GTweenTimeline>> GTween::z2d_timelines;

Ref<GTweenStep> GTween::create(Object* target, bool autoRun) {
    const auto sequence = make<GTweenSequence>();
    schedule(sequence);
    const auto step = make<GTweenStep>();
    step->z2d_target = target;
    sequence->addStep(step);
    if (autoRun) {
        sequence->run();
    }
    return step;
}

Ref<GTweenStep> GTween::create(const std::string& targetId, bool autoRun) {
    const auto step = create(static_cast<Object*>(nullptr), autoRun);
    step->targetId = targetId;
    return step;
}

Ref<GTweenStep> GTween::createFromSequencePrototype(GPrototype* prototype) {
    const auto sequence = GPrototypeFactory::createInstance<GTweenSequence>(prototype);
    const auto lastStep = sequence->getLastStep();
    // Without a step the caller has no way to run or abort the sequence, which would wait for ever.
    if (lastStep) {
        schedule(sequence);
    }
    return lastStep;
}

void GTween::update(double deltaMs) {
    const double delta = timeScale / 1000 * deltaMs;
    for (std::size_t i = 0; i < z2d_timelines.size(); ++i) {
        z2d_timelines[i]->update(delta);
    }
}

} // namespace duzeva::zentile
