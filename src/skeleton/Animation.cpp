/*
 * Evaluates keyed timelines at a given time and writes the results into a pose. `apply` gets each
 * number from `valueAt`, which shapes the way between two keys with `eased`.
 */
#include "skeleton/Animation.h"

#include <algorithm>
#include <cmath>

namespace duzeva::skeleton {

namespace {

double eased(Ease ease, double share) {
    switch (ease) {
    case Ease::STEP:
        return 0;
    case Ease::IN:
        return share * share;
    case Ease::OUT:
        return share * (2 - share);
    case Ease::IN_OUT:
        return share * share * (3 - 2 * share);
    case Ease::LINEAR:
        break;
    }
    return share;
}

// Holds the first value before the first key and the last value after the last. `next` is strictly
// later than `time`, so the divisor is never zero, even for two keys at one time. From 0 at 1 s to
// 10 at 3 s, 1.5 s is a share of 0.25: LINEAR gives 2.5 and IN 0.625.
double valueAt(const std::vector<Key>& keys, double time) {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) {
        return next->value;
    }
    const Key& last = *std::prev(next);
    if (next == keys.end()) {
        return last.value;
    }
    return std::lerp(last.value, next->value, eased(last.ease, (time - last.time) / (next->time - last.time)));
}

} // namespace

void Animation::apply(double time, Pose& pose) const {
    for (const auto& timeline : boneTimelines) {
        pose.bones[timeline.target].*timeline.property = valueAt(timeline.keys, time);
    }
    for (const auto& timeline : slotTimelines) {
        pose.slots[timeline.target].*timeline.property = valueAt(timeline.keys, time);
    }
    // Later entries overwrite earlier ones, so the list must be in order of time.
    for (const AttachmentKey& key : attachmentKeys) {
        if (key.time <= time) {
            pose.slots[key.slot].attachment = key.attachment;
        }
    }
}

} // namespace duzeva::skeleton
