#pragma once

#include "skeleton/Pose.h"

#include <vector>

namespace duzeva::skeleton {

/// How a value travels from one key to the next.
enum class Ease { LINEAR, STEP, IN, OUT, IN_OUT };

/// A value at a time, in seconds.
struct Key {
    double time = 0;
    double value = 0;
    Ease ease = Ease::LINEAR;
};

/// The keys of one number of a bone or slot, in order of time. There is at least one.
template <class Target>
struct Timeline {
    std::size_t target = 0;
    double Target::* property = nullptr;
    std::vector<Key> keys;
};

/// From this time on, the slot shows that attachment, or none.
struct AttachmentKey {
    double time = 0;
    std::size_t slot = 0;
    Ref<Attachment> attachment;
};

/// A named moment of an animation.
struct Event {
    double time = 0;
    std::string name;
    /// Whatever the animator put with it.
    Value value;
};

/// A named movement of a skeleton.
class Animation final : public virtual Object {
public:
    /// Writes what the animation keys into the pose, and leaves the rest.
    void apply(double time, Pose& pose) const;

    std::string name;
    /// In seconds.
    double duration = 0;
    std::vector<Timeline<BonePose>> boneTimelines;
    std::vector<Timeline<SlotPose>> slotTimelines;
    std::vector<AttachmentKey> attachmentKeys;
    std::vector<Event> events;
};

} // namespace duzeva::skeleton
