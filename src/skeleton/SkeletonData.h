#pragma once

#include "skeleton/Animation.h"

#include <optional>
#include <string_view>

namespace duzeva::skeleton {

/// A bone comes after its parent.
struct BoneData {
    std::string name;
    std::optional<std::size_t> parent;
};

/// A place on a bone where one attachment at a time is drawn.
struct SlotData {
    std::string name;
    std::size_t bone = 0;
};

/// A skeleton as its file describes it. Any number of `Skeleton`s can share one.
class SkeletonData final : public virtual Object {
public:
    /// Reads the format of docs/skeletons.md. Throws `SkeletonError`, saying what is wrong.
    static Ref<SkeletonData> fromJson(std::string_view json, IAttachmentLoader& loader);

    /// Null when there is none.
    Ref<Animation> findAnimation(std::string_view name) const;

    std::vector<BoneData> bones;
    /// Back to front.
    std::vector<SlotData> slots;
    Pose setupPose;
    std::vector<Ref<Animation>> animations;
    /// The seconds over which one animation gives way to the next.
    double mixDuration = 0;
};

} // namespace duzeva::skeleton
