/*
 * Checks the moving parts of the sky by direct calls with chosen times and queued random numbers:
 * a falling star's phases, a bird's frame and speed limits, and a flock's path.
 */
#include "game/view/station/planes/BackgroundPlane.h"
#include "game/view/station/planes/CloudPlane.h"
#include "support/zentile2d/SceneTest.h"

namespace duzeva::game {
namespace {

using Sky = zentile::SceneTest;

TEST_F(Sky, AFallingStarFadesInFliesAndFadesOut) {
    BackgroundPlaneStar star;
    // Speed 0.7, 20 degrees, no turn, 800 ms of life.
    host.random.queue({0.0, 0.0, 0.0, 0.0});
    star.setup(0, 0, 4, 4, 100, -900, false);
    ASSERT_EQ(star.lifeTime(), 800);
    // Fading in takes 700 ms, so 350 gives half alpha. That time counts towards the life of 800:
    // at 800 the star still flies, and at 810 it starts to fade. Fading out takes 300 ms, counted
    // from the update after that one.
    EXPECT_EQ(star.update(350), BackgroundPlaneStar::FADE_IN);
    EXPECT_DOUBLE_EQ(star.alpha(), 0.5);
    EXPECT_EQ(star.update(350), BackgroundPlaneStar::FLIGHT);
    EXPECT_EQ(star.update(100), BackgroundPlaneStar::FLIGHT);
    EXPECT_EQ(star.update(10), BackgroundPlaneStar::FADE_OUT);
    EXPECT_EQ(star.update(150), BackgroundPlaneStar::FADE_OUT);
    EXPECT_DOUBLE_EQ(star.alpha(), 0.5);
    EXPECT_EQ(star.update(150), BackgroundPlaneStar::FINISHED);
    // It fell to the right and down.
    EXPECT_GT(star.getGlobalX(), 100);
    EXPECT_GT(star.getGlobalY(), -900);
}

TEST_F(Sky, ABirdShowsItsRoundedFrameAndKeepsToItsTopSpeeds) {
    const auto bird = make<CloudPlaneFlockBird>(addNode(root));
    bird->init(0, 0, 6);
    bird->setFramePosition(7.5);
    // Position 7.5 wraps past 6 and rounds up to 2, where cutting would give 1.
    EXPECT_EQ(bird->frame(), 2);

    bird->setSpeed(50, -30);
    host.random.queue({0.5, 0.5});
    bird->update(0.01, 0, 0);
    EXPECT_EQ(bird->speedX(), CloudPlaneFlockBird::MAX_SPEED);
    // The vertical limit is 0.6 of the horizontal one, and the sign is kept.
    EXPECT_DOUBLE_EQ(bird->speedY(), -CloudPlaneFlockBird::MAX_SPEED * 0.6);
}

TEST_F(Sky, AFlockCrossesByLinearStepsCutTowardsZero) {
    // The third argument is the change, not the end: 4500 * 19.99 / 20 = 4497.75, cut to 4497, and
    // -100 - 399 / 3 = -233.
    EXPECT_EQ(CloudPlaneFlock::linearTween(19.99, 0, 4500, 20), 4497);
    EXPECT_EQ(CloudPlaneFlock::linearTween(1, -100, -399, 3), -233);
    for (int draw = 0; draw < 50; ++draw) {
        const int height = CloudPlaneFlock::getNewEndY();
        EXPECT_GE(height, -499);
        EXPECT_LE(height, -100);
    }
}

} // namespace
} // namespace duzeva::game
