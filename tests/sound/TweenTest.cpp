#include "sound/Tween.h"

#include "AllocationHook.h"
#include "support/core/Frames.h"

#include <gtest/gtest.h>

namespace duzeva::sound {
namespace {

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
    held->kill();
    frames.advance(200);
    EXPECT_EQ(lever->angle(), 10);
    EXPECT_EQ(completions, 2);
}

} // namespace
} // namespace duzeva::sound
