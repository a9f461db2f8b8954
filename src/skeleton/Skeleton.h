#pragma once

#include "skeleton/SkeletonData.h"

namespace duzeva::skeleton {

/// A posed bone. Its point (x, y) lies at (a x + b y + worldX, c x + d y + worldY) in the skeleton's space.
struct Bone : BonePose {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double worldX = 0;
    double worldY = 0;
};

/// A posed slot.
struct Slot : SlotPose {
    std::size_t bone = 0;
};

/// One figure in its current pose, which starts as the setup pose.
class Skeleton final : public virtual Object {
public:
    explicit Skeleton(SkeletonData* data);

    const Ref<SkeletonData>& data() const { return _data; }
    /// Back to front.
    const std::vector<Slot>& drawOrder() const { return _slots; }
    const Bone& boneOf(const Slot& slot) const { return _bones[slot.bone]; }

    /// Both give null for an unknown name.
    const Bone* findBone(std::string_view name) const;
    const Slot* findSlot(std::string_view name) const;

    void setPose(const Pose& pose);
    /// Derives each bone's world values from its pose and its parent's.
    void updateWorldTransform();

private:
    Ref<SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
};

} // namespace duzeva::skeleton
