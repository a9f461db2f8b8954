#include "perf/QuietFrames.h"

#include <gmock/gmock.h>

#include <sstream>

namespace duzeva::perf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Frame {
    bool timer = false;
    bool model = false;
    bool content = false;
    std::size_t allocations = 0;
};

Rig::FrameFacts factsOf(const Frame& frame) {
    return {.allocations = frame.allocations,
            .timerFired = frame.timer,
            .modelChanged = frame.model,
            .contentArrived = frame.content};
}

// A frame in which content arrived, and the one after it, build what arrived: with a timer or without, they are
// counted and listed apart, and neither a miss among the timer frames nor a quiet frame. A model's change still comes
// first, and content that arrived in the frame before the stretch counts for its first frame.
TEST(QuietFrames, FramesInWhichContentArrivedAreListedApartFromTheTimersAndTheQuiet) {
    QuietFrames stretch("idle", factsOf({.content = true}));
    for (const Frame& frame : {
             Frame{.timer = true, .allocations = 2},                  // 1: the arrival before the stretch
             Frame{.timer = true, .allocations = 1},                  // 2: a miss
             Frame{.timer = true, .content = true, .allocations = 3}, // 3
             Frame{.timer = true, .allocations = 1},                  // 4: the frame after it
             Frame{.timer = true},                                    // 5: counted, allocates nothing
             Frame{.content = true, .allocations = 1},                // 6: without a timer
             Frame{},                                                 // 7: quiet
             Frame{.timer = true, .model = true, .content = true, .allocations = 4}, // 8
             Frame{.allocations = 1},                                                // 9: quiet, and a miss
         }) {
        stretch.add(factsOf(frame));
    }
    EXPECT_THAT(stretch.contentArriving, ElementsAre(1, 3, 4, 6));
    EXPECT_EQ(stretch.arrivalFrames, 4);
    EXPECT_THAT(stretch.timerAllocating, ElementsAre(2));
    EXPECT_THAT(stretch.modelChanging, ElementsAre(8));
    EXPECT_EQ(stretch.timerFrames, 3);
    EXPECT_EQ(stretch.frames, 2);
    EXPECT_EQ(stretch.allocating, 1);

    std::ostringstream report;
    reportQuiet(stretch, report);
    EXPECT_THAT(report.str(), HasSubstr("idle_timer_allocating 1\nidle_timer_allocating_list 2\n"));
    EXPECT_THAT(report.str(), HasSubstr("idle_arrival_frames 4\nidle_arrival_allocating 4\n"
                                        "idle_arrival_allocating_list 1,3,4,6\n"));
}

} // namespace
} // namespace duzeva::perf
