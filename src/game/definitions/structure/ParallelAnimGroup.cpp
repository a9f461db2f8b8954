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
    // Compared as asked, before the clamp: a frame past the end poses the last one again each time, which puts back a
    // node that another group shares, or that was changed since, in this group's last pose.
    if (frame == _currentFrame) {
        return;
    }
    _currentFrame = std::min(frame, _duration);
    for (const auto& node : _nodes) {
        _structure->data()->animations[node->animationKey].setFrame(*node, _currentFrame, _loop);
    }
    _structure->invalidate();
}

} // namespace duzeva::game
