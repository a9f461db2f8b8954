#pragma once

#include "zentile2d/tween/GTweenSequence.h"
#include "zentile2d/tween/GTweenStep.h"
#include "zentile2d/tween/GTweenTimeScale.h"
#include "zentile2d/tween/GTweenTimeline.h"

namespace duzeva::zentile {

/// Animates described numeric properties of any object. All durations are seconds.
///
///     _fade = GTween::create(stamp)->delay(1)->propF("alpha", 0, 0.6, false)->onComplete(bound(this, &Hud::hide));
///
/// A step that is kept stays safe to use: `z2d_sequence` is null or leads to the tween that the step was made for.
class GTween {
public:
    /// The first step of a new sequence. Without `autoRun` it waits for `GTweenSequence::run`.
    static Ref<GTweenStep> create(Object* target, bool autoRun = true);

    /// The same, for a target that `GTweenSequence::retarget` supplies later.
    static Ref<GTweenStep> create(const std::string& targetId, bool autoRun = true);

    /// The last step of a new, waiting sequence; null when it has no steps.
    static Ref<GTweenStep> createFromSequencePrototype(GPrototype* prototype);

    /// Advances every tween. The engine calls it once a frame.
    static void update(double deltaMs);

    static inline double& timeScale = tweenTimeScale;
    /// The easing that new interpolators start with.
    static GEase defaultEase;
    /// Whether the memory of steps and sequences that nobody holds any more is kept for new ones.
    static bool enablePooling;
    /// Where new sequences go; made on first use.
    static Ref<GTweenTimeline> z2d_currentTimeline;
    static std::vector<Ref<GTweenTimeline>> z2d_timelines;
};

} // namespace duzeva::zentile
