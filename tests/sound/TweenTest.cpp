/*
 * Checks that tweens are pooled: an ended one that nobody holds is used again without allocating,
 * and a held one is left alone. The fixture animates a lever's angle and counts completions
 * through a shared callback, while stepped frames move time on.
 */
#include "sound/Tween.h"

#include "AllocationHook.h"
#include "support/core/Frames.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace duzeva::sound {
namespace {

// The tween names its target as the text "angle", so the property has to be registered here under
// that same name.
struct Lever final : virtual Object {
    static void describe(ClassBuilder<Lever>& c) { c.property("angle", &Lever::angle, &Lever::setAngle); }

    double angle() const { return _angle; }
    void setAngle(double degrees) { _angle = degrees; }

private:
    double _angle = 0;
};

class Tweens : public testing::Test {
protected:
    Tweens() { Tween::setupIntervalTimer(); }
    // The callback points at this fixture without owning it, so tweens are reset in the destructor
    // body, before the members go away.
    ~Tweens() override { Tween::reset(); }

    Ref<Tween> pull(double angle, int durationMs = 100) {
        return Tween::to(lever, durationMs, {.values = {{{"angle", angle}}}, .onComplete = onComplete});
    }

    core::Frames frames;
    Ref<Lever> lever = make<Lever>();
    int completions = 0;
    Callback<Tween*> onComplete = unowned([this](Tween*) { ++completions; });
};

TEST_F(Tweens, OneThatEndedAndThatNobodyHoldsIsMadeOverIntoTheNextWithoutAllocating) {
    pull(40);
    frames.advance(200);
    ASSERT_EQ(lever->angle(), 40);

    // The count spans the frames as well as the call, so stepping and completing the tween must
    // not allocate either.
    const std::size_t before = bench::allocationCount();
    pull(-20, 300);
    frames.advance(100);
    EXPECT_GT(lever->angle(), -20);
    EXPECT_LT(lever->angle(), 40);
    frames.advance(300);
    EXPECT_EQ(bench::allocationCount() - before, 0);
    EXPECT_EQ(lever->angle(), -20);
    EXPECT_EQ(completions, 2);
}

TEST_F(Tweens, OneThatIsStillHeldIsNotTakenAndKillingItLeavesTheNextAlone) {
    const Ref held = pull(40);
    frames.advance(200);
    const Ref next = pull(10);
    EXPECT_NE(next, held);
    // held has already ended, so killing it must neither stop the lever on its way to 10 nor add a
    // completion.
    held->kill();
    frames.advance(200);
    EXPECT_EQ(lever->angle(), 10);
    EXPECT_EQ(completions, 2);
}

// A game makes its spares as it starts: its first fades, as many at once as are kept, allocate nothing, and the spares
// count as pooled until they are taken.
TEST_F(Tweens, SparesMadeAheadServeTheFirstFadesWithoutAllocatingAndCountAsPooledUntilTaken) {
    Tween::reserveSpares();
    const int pooled = classOf<Tween>().pooledCount();
    std::vector<Ref<Lever>> levers;
    std::vector<Ref<Tween>> pulls;
    for (std::size_t i = 0; i < Tween::KEPT; ++i) {
        levers.push_back(make<Lever>());
    }
    // The levers and the room for the references are made before counting starts, so any
    // allocation found comes from the tweens.
    pulls.reserve(Tween::KEPT);

    const std::size_t before = bench::allocationCount();
    for (std::size_t i = 0; i < Tween::KEPT; ++i) {
        pulls.push_back(Tween::to(levers[i], 100, {.values = {{{"angle", 30}}}, .onComplete = onComplete}));
    }
    EXPECT_EQ(bench::allocationCount() - before, 0);
#ifndef NDEBUG
    EXPECT_EQ(classOf<Tween>().pooledCount(), pooled - static_cast<int>(Tween::KEPT));
#endif
    // pulls still refers to every tween as it ends, so the pooled count checked below must recover
    // without waiting for those references to go.
    frames.advance(200);
    EXPECT_EQ(completions, static_cast<int>(Tween::KEPT));
    EXPECT_TRUE(std::ranges::all_of(levers, [](const Ref<Lever>& each) { return each->angle() == 30; }));
    // Ended, they are kept again; dropped as a game ends, none counts any more.
#ifndef NDEBUG
    EXPECT_EQ(classOf<Tween>().pooledCount(), pooled);
    Tween::dropSpares();
    EXPECT_EQ(classOf<Tween>().pooledCount(), pooled - static_cast<int>(Tween::KEPT));
#endif
}

} // namespace
} // namespace duzeva::sound
