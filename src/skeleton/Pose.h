#pragma once

#include "skeleton/Attachment.h"

#include <vector>

namespace duzeva::skeleton {

/// A bone's place in its parent. Y points down, and rotations are degrees anticlockwise.
struct BonePose {
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
};

/// What a slot shows, and in which colour.
struct SlotPose {
    double red = 1;
    double green = 1;
    double blue = 1;
    double alpha = 1;
    Ref<Attachment> attachment;
};

/// All that animations can change, in the order of the skeleton's bones and slots.
struct Pose {
    /// Moves a share of the way, from 0 to 1, to another pose of the same skeleton. Bones turn the shorter way round,
    /// and attachments change at once.
    void blendTowards(const Pose& target, double share);

    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
};

} // namespace duzeva::skeleton
