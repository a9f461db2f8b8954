#include "game/definitions/structure/Animation.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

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
