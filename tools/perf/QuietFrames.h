#pragma once

#include "Rig.h"
#include "Stacks.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace duzeva::perf {

/// Counts the frames of a stretch in which no timer fired, and the allocations in them, and tells apart the timer
/// frames that allocate: those in which a model changed may, the others (a timer that only animates or counts down)
/// may not. A frame in which content arrived and no model changed is counted apart from both, as what arrived is
/// built in it and the next: it may allocate, and is listed. Keeps the stacks of those allocations when the rig keeps
/// them.
struct QuietFrames {
    /// `before` is the frame that the rig ran last before the stretch, whose model's change or content, if any, its
    /// first frame may still show.
    QuietFrames(std::string name, const Rig::FrameFacts& before);

    void add(const Rig::FrameFacts& facts);

    std::string name;
    int seen = 0;
    int frames = 0;
    int allocating = 0;
    std::size_t most = 0;
    /// Those in which a timer fired, but not those in which content arrived.
    int timerFrames = 0;
    /// Those without a timer in which a model changed.
    int changeFrames = 0;
    /// Those in which content arrived and no model changed, with a timer or without.
    int arrivalFrames = 0;
    bool changedBefore = false;
    bool arrivedBefore = false;
    /// The frames, counted from 1, in which a timer fired and allocated, without and with a model's change.
    std::vector<int> timerAllocating;
    std::vector<int> modelChanging;
    /// Those of `arrivalFrames` that allocated.
    std::vector<int> contentArriving;
    std::vector<AllocatingFrame> stacks;

private:
    void addArrival(const Rig::FrameFacts& facts, std::string_view kind);
    void keep(const Rig::FrameFacts& facts, std::string_view kind);
};

/// Writes the stretch's counts as "name value" lines.
void reportQuiet(const QuietFrames& quiet, std::ostream& output);

} // namespace duzeva::perf
