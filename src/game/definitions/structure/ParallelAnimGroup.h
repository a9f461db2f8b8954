#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::game {

class SNode;
class Structure;

/// Animated nodes of a structure that always show the same frame.
class ParallelAnimGroup final : public virtual Object {
public:
    ParallelAnimGroup(Structure* structure, bool loop);

    /// The node must have an animation.
    void addNode(SNode* node);
    /// Does nothing for the current frame. That is 0 at first, so the nodes keep their stored pose until another. A
    /// frame past the end shows the last one, and is applied each time it is asked.
    void setFrame(int frame);

    bool loop() const { return _loop; }
    /// In frames: that of its longest animation, or the largest integer when it loops.
    int duration() const { return _duration; }
    int currentFrame() const { return _currentFrame; }

private:
    Ref<Structure> _structure;
    std::vector<Ref<SNode>> _nodes;
    bool _loop;
    int _currentFrame = 0;
    int _duration;
};

} // namespace duzeva::game
