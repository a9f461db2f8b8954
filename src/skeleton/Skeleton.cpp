/*
 * Keeps one figure's bones and slots in step with the lists of its shared data, where an index
 * means the same in both. A pose is copied in first, and the world values are derived from it by a
 * separate call, so they stay as they were until `updateWorldTransform` runs.
 */
#include "skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace duzeva::skeleton {

Skeleton::Skeleton(SkeletonData* data) : _data(data), _bones(_data->bones.size()), _slots(_data->slots.size()) {
    // Set once here, because `setPose` leaves the bone of a slot alone.
    for (std::size_t index = 0; index < _slots.size(); ++index) {
        _slots[index].bone = data->slots[index].bone;
    }
    setPose(data->setupPose);
}

const Bone* Skeleton::findBone(std::string_view name) const {
    const auto found = std::ranges::find(_data->bones, name, &BoneData::name);
    return found == _data->bones.end() ? nullptr : _bones.data() + (found - _data->bones.begin());
}

const Slot* Skeleton::findSlot(std::string_view name) const {
    const auto found = std::ranges::find(_data->slots, name, &SlotData::name);
    return found == _data->slots.end() ? nullptr : _slots.data() + (found - _data->slots.begin());
}

void Skeleton::setPose(const Pose& pose) {
    for (std::size_t index = 0; index < _bones.size(); ++index) {
        // The cast limits the copy to the pose part, leaving the world values; `at` throws when
        // the pose has too few bones.
        static_cast<BonePose&>(_bones[index]) = pose.bones.at(index);
    }
    for (std::size_t index = 0; index < _slots.size(); ++index) {
        static_cast<SlotPose&>(_slots[index]) = pose.slots.at(index);
    }
}

void Skeleton::updateWorldTransform() {
    const Bone origin;
    for (std::size_t index = 0; index < _bones.size(); ++index) {
        Bone& bone = _bones[index];
        const auto parentIndex = _data->bones[index].parent;
        // Parents come earlier in the list, so this one is already up to date.
        const Bone& parent = parentIndex ? _bones[*parentIndex] : origin;
        const double radians = bone.rotation * std::numbers::pi / 180;
        // A turn of 90 at scale 1 gives a = 0, b = 1, c = -1, d = 0, which takes (1, 0) to (0,
        // -1): upwards.
        const double a = std::cos(radians) * bone.scaleX;
        const double b = std::sin(radians) * bone.scaleY;
        const double c = -std::sin(radians) * bone.scaleX;
        const double d = std::cos(radians) * bone.scaleY;
        bone.a = parent.a * a + parent.b * c;
        bone.b = parent.a * b + parent.b * d;
        bone.c = parent.c * a + parent.d * c;
        bone.d = parent.c * b + parent.d * d;
        bone.worldX = parent.a * bone.x + parent.b * bone.y + parent.worldX;
        bone.worldY = parent.c * bone.x + parent.d * bone.y + parent.worldY;
    }
}

} // namespace duzeva::skeleton
