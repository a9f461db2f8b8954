/*
 * Checks the rain and snow layers by numbers, without drawing them. Initialising a layer with a
 * stage size decides how many particles it has and where they wrap. The particle modules are also
 * driven directly, with a particle, a time step and, for the rain, a queued random value, so each
 * result can be worked out by hand.
 */
#include "DrawablesTest.h"
#include "game/view/station/weather/RainWeather.h"
#include "game/view/station/weather/SnowWeather.h"
#include "game/view/station/weather/WeatherParticleModules.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/particles/GParticle.h"
#include "zentile2d/particles/GParticleEmitter.h"
#include "zentile2d/particles/GParticlePool.h"

namespace duzeva::game {
namespace {

using Weather = DrawablesTest;

// The count follows the stage area, with 200 for 1024 by 768. At 800 by 600 that gives 122.07, so
// 122; at 1366 by 650 it gives 225.8, so 226, which shows that it rounds to the nearest.
TEST_F(Weather, TheStageSizeGivesTheNumberOfParticles) {
    const struct {
        double width, height;
        int count;
    } stages[] = {{1024, 768, 200}, {800, 600, 122}, {1366, 650, 226}};
    for (const auto& [width, height, count] : stages) {
        const auto rain = make<RainWeather>(0x80000000);
        rain->initialize(width, height);
        EXPECT_EQ(rain->particleCount(), count);
        EXPECT_EQ(rain->emitter()->particles().size(), static_cast<std::size_t>(count));
        rain->dispose();
    }
}

TEST_F(Weather, RainWrapsOneDropBeyondTheStageAndCentresItsParticles) {
    const auto rain = make<RainWeather>(0x80FF00FF);
    rain->initialize(1024, 768);
    // The drop picture is 8 by 40: 1024 + 8 is 1032 and 768 + 40 is 808. The particle node sits at
    // minus half of each, which centres the particles on the container's origin.
    EXPECT_DOUBLE_EQ(rain->wrapX(), 1032);
    EXPECT_DOUBLE_EQ(rain->wrapY(), 808);
    EXPECT_DOUBLE_EQ(rain->particleNode()->x(), -516);
    EXPECT_DOUBLE_EQ(rain->particleNode()->y(), -404);
    // Only the top byte of the colour counts.
    EXPECT_DOUBLE_EQ(rain->overlay()->node()->alpha(), 128.0 / 255);
    EXPECT_DOUBLE_EQ(make<RainWeather>(0x00FFFFFF)->overlay()->node()->alpha(), 0);
    rain->dispose();
}

TEST_F(Weather, ADropBelowTheRectangleComesBackAtTheTop) {
    const auto module = make<RainDropParticleModule>(100, 200);
    const auto emitter = make<zentile::GParticleEmitter>();
    const auto drop = make<zentile::GParticle>(RainWeather::sharedPool());
    drop->velocityY = 1;
    drop->y = 190;
    module->updateParticle(emitter, drop, 10);
    // 190 + 1 * 10 lands exactly on the lower edge, which does not wrap yet.
    EXPECT_DOUBLE_EQ(drop->y, 200);
    host.random.queue({0.5});
    module->updateParticle(emitter, drop, 15);
    // 200 + 15 is 215, past the edge by 15, and the drop keeps those 15 instead of starting at 0.
    // Its new x is the queued 0.5 of the width 100.
    EXPECT_DOUBLE_EQ(drop->y, 15);
    EXPECT_DOUBLE_EQ(drop->x, 50);
}

TEST_F(Weather, InitialisingAgainKeepsOneModuleAndTheNewCount) {
    const auto snow = make<SnowWeather>();
    snow->initialize(1024, 768);
    snow->initialize(800, 600);
    // The second call replaces the first one's module and particles: 122 is the count for 800 by
    // 600, not 200 + 122.
    EXPECT_EQ(snow->emitter()->getModules().size(), 1U);
    EXPECT_EQ(snow->emitter()->particles().size(), 122U);
    EXPECT_FALSE(snow->emitter()->emit);
    snow->dispose();
    EXPECT_FALSE(snow->particleNode());
    EXPECT_EQ(snow->container()->childCount(), 0);
}

TEST_F(Weather, SnowShiftsWithTheCameraByTheSizeOfEachFlake) {
    const auto snow = make<SnowWeather>();
    snow->initialize(1024, 768);
    snow->cameraUpdated(100, 0, 0.5);
    const auto module = cast<FlakesParticleModule>(snow->emitterModule().get());
    // The camera's x of 100 times its scale of 0.5.
    EXPECT_DOUBLE_EQ(module->camX, 50);

    const auto flake = make<FlakeParticle>(SnowWeather::sharedPool());
    flake->scaleX = 0.25;
    flake->defX = 200;
    module->updateParticle(snow->emitter(), flake, 0);
    // With no time passed, only the camera moves the flake: 3.75 away from its own place at 200.
    EXPECT_DOUBLE_EQ(flake->x, 203.75);
    snow->dispose();
}

TEST_F(Weather, RainIgnoresTheCameraAndADisposalBeforeAnyInitialisationTakesOnlyTheOverlay) {
    const auto rain = make<RainWeather>(0x80000000);
    rain->cameraUpdated(100, 50, 2);
    // The one child is the overlay, which exists from construction; disposal has to cope with
    // particles that were never made.
    EXPECT_EQ(rain->container()->childCount(), 1);
    rain->dispose();
    EXPECT_EQ(rain->container()->childCount(), 0);
    EXPECT_FALSE(rain->overlay());
}

} // namespace
} // namespace duzeva::game
