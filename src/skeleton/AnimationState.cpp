/*
 * Plays animations on numbered tracks, blends them into one pose and tells listeners what has
 * passed. `setAnimationByName` links a new entry to the one it replaces, `update` moves the clocks
 * and cuts links whose mix is over, and `apply` poses the skeleton and then reports. Events and
 * completions thus wait for `apply`, while `onStart` is sent at once.
 */
#include "skeleton/AnimationState.h"

#include "runtime/Number.h"
#include "skeleton/SkeletonError.h"

#include <cmath>

namespace duzeva::skeleton {

namespace {

/// After a very long frame, the loops before these go unreported.
constexpr std::int64_t MAX_LOOPS_REPORTED = 16;

// Loop numbers and the time within a loop are found by dividing by the duration, so it must not be
// zero.
bool repeats(const TrackEntry& entry) {
    return entry.loop && entry.animation->duration > 0;
}

} // namespace

// `mixDuration` is declared before `_data` and so initialised first; it has to read from the
// parameter.
AnimationState::AnimationState(SkeletonData* data) : mixDuration(Ref(data)->mixDuration), _data(data) {}

Ref<TrackEntry> AnimationState::setAnimationByName(int trackIndex, std::string_view name, bool loop) {
    const auto entry = make<TrackEntry>();
    entry->trackIndex = trackIndex;
    entry->loop = loop;
    entry->animation = _data->findAnimation(name);
    if (!entry->animation) {
        throw SkeletonError("Animation not found: " + std::string(name));
    }
    const Ref<TrackEntry> replaced = std::exchange(_tracks[trackIndex], entry);
    if (replaced) {
        if (mixDuration > 0) {
            entry->_mixingFrom = replaced;
            entry->_mixDuration = mixDuration;
        }
        end(*replaced);
    }
    onStart.dispatch(entry);
    return entry;
}

void AnimationState::update(double seconds) {
    for (const auto& [index, current] : _tracks) {
        // Replaced entries keep their own clocks running while they fade. Cutting a link lets go
        // of the whole chain behind it and ends this walk.
        for (TrackEntry* entry = current; entry; entry = entry->_mixingFrom) {
            entry->time += seconds;
            if (entry->time >= entry->_mixDuration) {
                entry->_mixingFrom = nullptr;
            }
        }
    }
}

void AnimationState::apply(Skeleton& skeleton) {
    // Starting afresh returns whatever is no longer keyed to its setup value.
    _pose = _data->setupPose;
    for (const auto& [index, entry] : _tracks) {
        applyEntry(*entry, _pose);
    }
    skeleton.setPose(_pose);

    // Listeners may set animations, which adds tracks but never takes one away.
    for (const auto& [index, entry] : _tracks) {
        report(*entry);
    }
}

void AnimationState::removeAllListeners() {
    onStart.removeAll();
    onComplete.removeAll();
    onEnd.removeAll();
    onEvent.removeAll();
}

void AnimationState::applyEntry(const TrackEntry& entry, Pose& pose) {
    const Animation& animation = *entry.animation;
    const double time = repeats(entry) ? std::fmod(entry.time, animation.duration) : entry.time;
    if (!entry._mixingFrom) {
        animation.apply(time, pose);
        return;
    }
    // Both sides of the mix start from what the lower tracks have left. The old entry may itself
    // still be mixing, hence the recursion. At 0.1 s of a 0.4 s mix the share is 0.25.
    Pose target = pose;
    animation.apply(time, target);
    applyEntry(*entry._mixingFrom, pose);
    pose.blendTowards(target, entry.time / entry._mixDuration);
}

void AnimationState::report(TrackEntry& entry) {
    const Animation& animation = *entry.animation;
    // Moved on before any listener runs, so that a nested call does not report the same span
    // again. The initial -1 lets an event at time 0 count as new.
    const double since = std::exchange(entry._reportedTime, entry.time);
    // The span leaves out its start and includes its end, so a moment on the border of two calls
    // is reported once. From 2.5 s to 4.2 s of a loop of 1 s, the completions at 3 s and 4 s are
    // due.
    const auto isDue = [&](double time) { return !entry._hasEnded && time > since && time <= entry.time; };
    const auto loopAt = [&](double time) { return repeats(entry) ? toInt(time / animation.duration) : 0; };

    // One loop more on either side, so that rounding at a loop's edge loses nothing.
    const std::int64_t lastLoop = loopAt(entry.time) + std::int64_t{repeats(entry)};
    const auto firstLoop = std::max<std::int64_t>({0, loopAt(since) - std::int64_t{1}, lastLoop - MAX_LOOPS_REPORTED});
    for (std::int64_t loop = firstLoop; loop <= lastLoop; ++loop) {
        const double start = static_cast<double>(loop) * animation.duration;
        for (const Event& event : animation.events) {
            if (isDue(start + event.time)) {
                onEvent.dispatch(&entry, event);
            }
        }
        if (isDue(start + animation.duration)) {
            onComplete.dispatch(&entry);
        }
    }
    // Comes after the loop because nothing is due once the entry has ended, its completion
    // included.
    if (!entry.loop && entry.time >= animation.duration) {
        end(entry);
    }
}

// The flag is set before the dispatch, so an entry that played out is not reported again when it
// is replaced.
void AnimationState::end(TrackEntry& entry) {
    if (!std::exchange(entry._hasEnded, true)) {
        onEnd.dispatch(&entry);
    }
}

} // namespace duzeva::skeleton
