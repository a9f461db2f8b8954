/*
 * Mixes one pose into another in place, pairing bones and slots by index, so the target needs at
 * least as many of each.
 */
#include "skeleton/Pose.h"

#include <cmath>

namespace duzeva::skeleton {

void Pose::blendTowards(const Pose& target, double share) {
    const auto blend = [share](double& value, double goal) { value += (goal - value) * share; };
    for (std::size_t index = 0; index < bones.size(); ++index) {
        BonePose& bone = bones[index];
        const BonePose& goal = target.bones[index];
        blend(bone.x, goal.x);
        blend(bone.y, goal.y);
        blend(bone.scaleX, goal.scaleX);
        blend(bone.scaleY, goal.scaleY);
        // From 350 to 10 the difference of -340 becomes 20, so half a share gives 360; the sum is
        // not wrapped.
        bone.rotation += std::remainder(goal.rotation - bone.rotation, 360.0) * share;
    }
    for (std::size_t index = 0; index < slots.size(); ++index) {
        SlotPose& slot = slots[index];
        const SlotPose& goal = target.slots[index];
        blend(slot.red, goal.red);
        blend(slot.green, goal.green);
        blend(slot.blue, goal.blue);
        blend(slot.alpha, goal.alpha);
        slot.attachment = goal.attachment;
    }
}

} // namespace duzeva::skeleton
