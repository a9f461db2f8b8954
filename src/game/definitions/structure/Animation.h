#pragma once

#include "game/definitions/structure/Timelines.h"

namespace duzeva::game {

/// Poses the children of one node of a structure.
struct Animation {
    /// The index of the key that equals `frame`, or else of the first greater one, or else the number of keys.
    static int binarySearch(const std::vector<int>& keys, double frame);

    void addTimeline(ITimeline* timeline) { timelines.emplace_back(timeline); }
    /// Without `loop`, the last frame holds. The caller invalidates the structure.
    void setFrame(SNode& container, double frame, bool loop) const;

    /// In frames.
    int duration = 0;
    std::vector<Ref<ITimeline>> timelines;
};

} // namespace duzeva::game
