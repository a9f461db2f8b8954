#include "game/definitions/structure/Animation.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

int Animation::binarySearch(const std::vector<int>& keys, double frame) {
    int low = 0;
    int high = static_cast<int>(keys.size()) - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (frame > keys[middle]) {
            low = middle + 1;
        } else if (frame < keys[middle]) {
            high = middle - 1;
        } else {
            return middle;
        }
    }
    return low;
}

void Animation::setFrame(SNode& container, double frame, bool loop) const {
    // An animation without a length is a still pose.
    const int length = std::max(duration, 1);
    double shown = loop ? std::fmod(frame, length) : std::min(frame, length - 1.0);
    if (loop && shown < 0) {
        shown += length;
    }
    for (const auto& timeline : timelines) {
        timeline->setFrame(container, shown, length);
    }
}

} // namespace duzeva::game
