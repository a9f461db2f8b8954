#pragma once

#include "skeleton/Listeners.h"
#include "skeleton/Skeleton.h"

#include <map>

namespace duzeva::skeleton {

/// One playing of an animation on a track. Times are seconds.
class TrackEntry final : public virtual Object {
public:
    int trackIndex = 0;
    Ref<Animation> animation;
    bool loop = false;
    /// Since it was set, through all its loops.
    double time = 0;

private:
    friend class AnimationState;

    /// What it replaced, for as long as that still shows.
    Ref<TrackEntry> _mixingFrom;
    double _mixDuration = 0;
    /// Listeners have heard of everything up to here.
    double _reportedTime = -1;
    bool _hasEnded = false;
};

/// Plays animations on numbered tracks, of which a higher one overrides what it keys. An animation that does not loop
/// holds its last pose until it is replaced.
class AnimationState final : public virtual Object {
public:
    explicit AnimationState(SkeletonData* data);

    /// Replaces what the track plays, over `mixDuration`. Throws `SkeletonError` for an unknown name.
    Ref<TrackEntry> setAnimationByName(int trackIndex, std::string_view name, bool loop);

    void update(double seconds);
    /// Poses the skeleton, and then tells the listeners what has happened since the last call.
    void apply(Skeleton& skeleton);

    void removeAllListeners();

    /// In seconds; at first the skeleton's own.
    double mixDuration;

    Listeners<TrackEntry*> onStart;
    /// Each time that an animation has played through.
    Listeners<TrackEntry*> onComplete;
    /// Once for each entry: after its completion if it does not loop, or else when it is replaced.
    Listeners<TrackEntry*> onEnd;
    Listeners<TrackEntry*, const Event&> onEvent;

private:
    static void applyEntry(const TrackEntry& entry, Pose& pose);
    void report(TrackEntry& entry);
    void end(TrackEntry& entry);

    Ref<SkeletonData> _data;
    std::map<int, Ref<TrackEntry>> _tracks;
    /// Kept between frames for its storage.
    Pose _pose;
};

} // namespace duzeva::skeleton
