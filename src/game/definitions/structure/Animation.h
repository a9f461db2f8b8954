#pragma once

#include "game/definitions/structure/Timelines.h"

namespace duzeva::game {

/// Poses the children of one node of a structure.
struct Animation {
    void addTimeline(ITimeline* timeline) { timelines.emplace_back(timeline); }
    /// Without `loop`, the last frame holds. The caller invalidates the structure.
    void setFrame(SNode& container, double frame, bool loop) const;

    /// In frames.
    int duration = 0;
    std::vector<Ref<ITimeline>> timelines;
};

} // namespace duzeva::game
