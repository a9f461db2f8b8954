#include "game/definitions/structure/ParallelAnimGroup.h"

#include "game/definitions/structure/Structure.h"

#include <algorithm>
#include <limits>

namespace duzeva::game {

ParallelAnimGroup::ParallelAnimGroup(Structure* structure, bool loop)
    : _structure(structure), _loop(loop), _duration(loop ? std::numeric_limits<int>::max() : 0) {}

void ParallelAnimGroup::addNode(SNode* node) {
    _duration = std::max(_duration, _structure->data()->animations.at(node->animationKey).duration);
    _nodes.emplace_back(node);
}

void ParallelAnimGroup::setFrame(int frame) {
    // A frame past the end shows the last one, so a finished group asked again each frame poses nothing.
    const int shown = std::min(frame, _duration);
    if (shown == _currentFrame) {
        return;
    }
    _currentFrame = shown;
    for (const auto& node : _nodes) {
        _structure->data()->animations[node->animationKey].setFrame(*node, _currentFrame, _loop);
    }
    _structure->invalidate();
}

} // namespace duzeva::game
