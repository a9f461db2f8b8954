/*
 * Sorts each frame of a stretch into one of four kinds (arrival, timer, model change, quiet) and
 * counts it there. The order of the tests in `add` decides which kind wins when several facts
 * hold. Allocating frames are also noted by number, except quiet ones, which are only counted, and
 * `reportQuiet` writes the totals out at the end.
 */
#include "QuietFrames.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <ostream>

namespace duzeva::perf {

namespace {

// An empty list still gives its line a value, "none"; frames 3 and 7 give "3,7".
std::string listed(const std::vector<int>& frames) {
    return frames.empty() ? "none" : fmt::format("{}", fmt::join(frames, ","));
}

} // namespace

QuietFrames::QuietFrames(std::string name, const Rig::FrameFacts& before)
    : name(std::move(name)), changedBefore(before.modelChanged), arrivedBefore(before.contentArrived) {}

// The frames must come in the order they ran, as each call leaves its facts for the next one.
void QuietFrames::add(const Rig::FrameFacts& facts) {
    ++seen;
    // What a model's change or a file's arrival brings about in the views is often left to a call in the next frame.
    const bool changed = facts.modelChanged || changedBefore;
    const bool arrived = facts.contentArrived || arrivedBefore;
    // Takes the frame's own fact, not `changed`, so that a change carries over one frame only:
    // after a change in frame 4, an allocating timer frame 5 goes to `modelChanging`, but frame 6
    // to `timerAllocating`.
    changedBefore = facts.modelChanged;
    arrivedBefore = facts.contentArrived;
    // Comes before the timer's own branch, so that such a frame stays out of `timerFrames`. With a
    // changed model it counts there instead.
    if (facts.timerFired && arrived && !changed) {
        addArrival(facts, ", in which a timer fired and content arrived");
        return;
    }
    if (facts.timerFired) {
        ++timerFrames;
        if (facts.allocations > 0) {
            (changed ? modelChanging : timerAllocating).push_back(seen);
            keep(facts, changed ? ", in which a timer fired and a model changed" : ", in which a timer fired");
        }
        return;
    }
    // Nor is a frame quiet in which an answer of the server changed a model, though no timer ran in it.
    if (facts.modelChanged) {
        ++changeFrames;
        if (facts.allocations > 0) {
            modelChanging.push_back(seen);
            keep(facts, ", in which a model changed");
        }
        return;
    }
    // Without a timer, the frame's own facts decide; what the frame before left plays no part.
    if (facts.contentArrived) {
        addArrival(facts, ", in which content arrived");
        return;
    }
    ++frames;
    if (facts.allocations > 0) {
        ++allocating;
        most = std::max(most, facts.allocations);
        keep(facts, "");
    }
}

void QuietFrames::addArrival(const Rig::FrameFacts& facts, std::string_view kind) {
    ++arrivalFrames;
    if (facts.allocations > 0) {
        contentArriving.push_back(seen);
        keep(facts, kind);
    }
}

void QuietFrames::keep(const Rig::FrameFacts& facts, std::string_view kind) {
    // The counts don't depend on this: without stacks, an allocating frame is still counted, but
    // no entry is kept.
    if (!facts.stacks.empty()) {
        stacks.push_back({.what = fmt::format("{}, frame {}{}: {} allocations", name, seen, kind, facts.allocations),
                          .stacks = facts.stacks});
    }
}

void reportQuiet(const QuietFrames& quiet, std::ostream& output) {
    output << fmt::format("{0}_quiet_frames {1}\n{0}_allocating_frames {2}\n{0}_most_allocations {3}\n", quiet.name,
                          quiet.frames, quiet.allocating, quiet.most);
    output << fmt::format("{0}_timer_frames {1}\n{0}_timer_allocating {2}\n{0}_timer_allocating_list {3}\n"
                          "{0}_model_allocating {4}\n{0}_model_allocating_list {5}\n{0}_change_frames {6}\n",
                          quiet.name, quiet.timerFrames, quiet.timerAllocating.size(), listed(quiet.timerAllocating),
                          quiet.modelChanging.size(), listed(quiet.modelChanging), quiet.changeFrames);
    output << fmt::format("{0}_arrival_frames {1}\n{0}_arrival_allocating {2}\n{0}_arrival_allocating_list {3}\n",
                          quiet.name, quiet.arrivalFrames, quiet.contentArriving.size(), listed(quiet.contentArriving));
}

} // namespace duzeva::perf
