/*
 * Tests how emitters spawn particles over time, how the pool takes them back, and how a system
 * moves, draws and copies them. The fixture joins one pooled emitter to a system on a node under
 * root. Tests advance it through system->update or, for whole frames, host.step, both in
 * milliseconds, while durations and burst times are in seconds. Particles stay until a module
 * marks them dead, so without one the number present is the number emitted.
 */
#include "AllocationHook.h"
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/components/renderable/particles/GParticleSystemComponent.h"
#include "zentile2d/geom/GCurve.h"
#include "zentile2d/particles/GParticle.h"
#include "zentile2d/particles/GParticleEmitter.h"
#include "zentile2d/particles/GParticleGroup.h"
#include "zentile2d/particles/GParticlePool.h"
#include "zentile2d/particles/GParticleSystem.h"
#include "zentile2d/particles/modules/GParticleEmitterModule.h"
#include "zentile2d/proto/GPrototypeFactory.h"

namespace duzeva::zentile {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Ends each particle after 100 ms.
class Ageing : public GParticleEmitterModule {
public:
    Ageing() { updateParticleModule = true; }

    void updateParticle(GParticleEmitter*, GParticle* particle, double deltaTime) override {
        particle->accumulatedTime += deltaTime;
        particle->die = particle->accumulatedTime >= 100;
    }
};

class Particles : public SceneTest {
protected:
    Particles() { system->addEmitter(emitter); }

    // Sets up a grid of 100 by 50 with cells of 32 and spawns one particle. The burst appends it,
    // so it is the last in the list, and it can be placed only after that.
    GParticle* spawnInFluid(double x, double y) {
        system->enableSph = true;
        system->setupGrid(100, 50, 32);
        emitter->enableSph = true;
        emitter->burst(1);
        GParticle* particle = emitter->particles().back();
        particle->x = x;
        particle->y = y;
        return particle;
    }

    Ref<GParticleSystemComponent> component = addNode(root)->addComponent<GParticleSystemComponent>();
    // These members build on one another in the order they are declared: the system comes from the
    // component, and the emitter takes the pool.
    Ref<GParticleSystem> system = component->particleSystem;
    Ref<GParticlePool> pool = make<GParticlePool>();
    Ref<GParticleEmitter> emitter = make<GParticleEmitter>(pool);
};

TEST_F(Particles, TenASecondInStepsOf16MsGiveTheFirstInStepSeven) {
    emitter->loop = true;
    emitter->duration = 10;
    emitter->setRate(make<GCurve>(10));
    for (int step = 1; step <= 7; ++step) {
        // Ten a second is one every 100 ms. The check comes before each step, so it still sees
        // none after six steps, at 96 ms; the seventh reaches 112 ms.
        EXPECT_THAT(emitter->particles(), IsEmpty()) << step;
        host.step(16);
    }
    EXPECT_THAT(emitter->particles(), SizeIs(1));
}

TEST_F(Particles, EmissionEndsWithACycleWhoseLengthIsDrawnOnce) {
    // The draw of 0.5 makes the cycle 1 + 0.5 * 1 = 1.5 s long. At two a second that gives 3
    // particles, and the remaining 1.5 s of updates add none.
    host.random.queue({0.5});
    emitter->duration = 1;
    emitter->durationVariance = 1;
    emitter->setRate(make<GCurve>(2));
    for (int step = 0; step < 6; ++step) {
        system->update(500);
    }
    EXPECT_THAT(emitter->particles(), SizeIs(3));
    EXPECT_FALSE(emitter->emit);
}

TEST_F(Particles, EachBurstFiresOnceACycle) {
    const struct {
        const char* name;
        double time;
        bool loop;
        double stepMs;
        // Particles present after each step. A step includes its start but not its end: with steps
        // of 250 ms, a burst at 0.5 fires in the third step, not in the second. A step of 2500 ms
        // passes 0.25, 1.25 and 2.25 and so fires three times, and the next one passes 3.25 and
        // 4.25.
        std::vector<std::size_t> totals;
    } cases[] = {
        {"at the start", 0, true, 500, {1, 1, 2, 2, 3}},
        {"on a step's edge", 0.5, true, 250, {0, 0, 1, 1, 1, 1, 2}},
        {"jumped over by the wrap", 0.9, true, 375, {0, 0, 1, 1, 1, 2}},
        {"several cycles in one step", 0.25, true, 2500, {3, 5}},
        {"in the step that ends the emitter", 0.9, false, 750, {0, 1, 1}},
        {"beyond the cycle", 1.25, true, 750, {0, 0, 0}},
    };
    for (const auto& example : cases) {
        const auto bursting = make<GParticleEmitter>();
        bursting->duration = 1;
        bursting->loop = example.loop;
        // A time followed by a count. The last 0.5 has no count after it and must fire nothing.
        bursting->burstDistribution = {example.time, 1, 0.5};
        for (const std::size_t total : example.totals) {
            bursting->update(example.stepMs);
            EXPECT_THAT(bursting->particles(), SizeIs(total)) << example.name;
        }
    }
}

TEST_F(Particles, TheDeadGoBackToThePoolAndComeOutFresh) {
    emitter->addModule(make<Ageing>());
    // Each update of 120 ms now ages particles by 60, so the first two die in the second update,
    // at 120, while the third is only at 60.
    system->timeDilation = 0.5;
    emitter->burst(2);
    GParticle* second = emitter->particles()[1];
    system->update(120);
    emitter->burst(1);
    GParticle* third = emitter->particles()[2];
    system->update(120);
    emitter->burst(1);
    // The particle given back last is handed out first, so second returns, now behind third.
    EXPECT_THAT(emitter->particles(), ElementsAre(third, second));
    EXPECT_EQ(second->accumulatedTime, 0);
    EXPECT_FALSE(second->die);

    emitter->disposeParticles();
    emitter->burst(3);
    // Three were ever made, and all three are free again after disposeParticles, so this burst
    // needs no fourth.
    EXPECT_EQ(pool->count(), 3);
}

// The free list has room for every particle that the pool made, so that however many die in one frame, none of the
// frames in which they go back allocates.
TEST_F(Particles, AsManyDyingAtOnceAsThePoolEverMadeGoBackWithoutAllocating) {
    emitter->addModule(make<Ageing>());
    for (const int burst : {3, 40, 5, 100}) {
        emitter->burst(burst);
        // Taken after the burst, which may have to make new particles; only the update in which
        // they die is measured.
        const std::size_t before = bench::allocationCount();
        system->update(120);
        EXPECT_EQ(bench::allocationCount() - before, 0) << burst;
        EXPECT_THAT(emitter->particles(), IsEmpty());
    }
    EXPECT_EQ(pool->count(), 100);
}

TEST_F(Particles, OnlyLocalOnesFollowTheNode) {
    component->node()->setPosition(100, 50);
    system->scaleX = system->scaleY = 2;
    const auto local = make<GParticleEmitter>();
    local->useWorldSpace = false;
    system->addEmitter(local);
    host.step();
    for (const auto& each : system->getEmitters()) {
        each->x = 10;
        each->texture = addTexture(2, 2);
        each->burst(1);
    }
    component->node()->setX(200);
    // Both start at 100 + 10 * 2 = 120. The first stays there at its texture's size of 2, while
    // the local one moves with the node to 220 and is drawn at twice the size.
    EXPECT_THAT(drawFrame(), ElementsAre(GRectangle{119, 49, 2, 2}, GRectangle{218, 48, 4, 4}));

    component->node()->dispose();
    EXPECT_THAT(drawFrame(), IsEmpty());
}

TEST_F(Particles, FluidNeighboursActOnEachOtherAcrossCells) {
    // At 28 and 36 the two lie 8 apart but on either side of the cell edge at 32, so they meet
    // only if neighbouring cells are searched.
    GParticle* left = spawnInFluid(28, 10);
    GParticle* right = spawnInFluid(36, 10);
    GParticle* outside = spawnInFluid(-5, 70);
    system->update(16);
    EXPECT_EQ(left->density, 0.25);
    EXPECT_EQ(left->densityNear, 0.125);
    const double pressure = 0.5 * (0.5 - 4 + 0.5 * 0.25);
    // The pressure is negative here, so right is drawn towards left, and left gets the same speed
    // the other way.
    EXPECT_DOUBLE_EQ(right->velocityX, pressure / (0.25 * 0.9 + 0.1));
    EXPECT_DOUBLE_EQ(left->velocityX, -right->velocityX);
    // 70 lies below the grid, which has rows 0 and 1, so the particle is kept in the last row.
    EXPECT_EQ(outside->gridY, 1);
    EXPECT_EQ(outside->velocityX, 0);
}

TEST_F(Particles, CoincidingFluidParticlesStayFinite) {
    GParticle* particle = spawnInFluid(5, 5);
    spawnInFluid(5, 5);
    system->update(16);
    // With no distance between the two there is no direction to push in, and dividing by that
    // distance would give NaN.
    EXPECT_TRUE(std::isfinite(particle->velocityX));
}

TEST_F(Particles, ARigidGroupTurnsAboutItsCentre) {
    GParticle* first = spawnInFluid(0, 0);
    GParticle* second = spawnInFluid(10, 0);
    first->group = second->group = make<GParticleGroup>();
    first->group->rigid = true;
    // Makes a quarter turn in each update about the centre (5, 0). The first particle goes from
    // (0, 0) to (5, -5) and then to (10, 0), so the turn doesn't speed up from one update to the
    // next.
    first->group->torque = -1000 * std::acos(0.0);
    system->update(16);
    EXPECT_NEAR(first->y, -5, 1e-9);
    system->update(16);
    EXPECT_NEAR(first->x, 10, 1e-9);
    EXPECT_NEAR(second->x, 0, 1e-9);
}

TEST_F(Particles, ASystemSurvivesBeingReadFromXmlAndCopied) {
    system->bindPrototype(prototypeOf(R"(
        <particle_system sphGrid="800,600,32" timeDilation="2">
            <particle_emitter duration="3" burstDistribution="[0.5,20]">
                <GParticleEmitterModule enabled="false"/>
            </particle_emitter>
        </particle_system>)"));
    const auto copy = as<GParticleSystemComponent>(addNode(root)->addComponentPrototype(component->getPrototype()));

    EXPECT_EQ(copy->particleSystem->timeDilation, 2);
    EXPECT_EQ(copy->particleSystem->getPrototype()->getProperty("sphGrid")->value, "800,600,32");
    // Index 0 is the fixture's own emitter, as the prototype's emitters are added to those
    // present.
    const auto read = copy->particleSystem->getEmitters().at(1);
    EXPECT_THAT(read->burstDistribution, ElementsAre(0.5, 20));
    EXPECT_FALSE(read->getModules().at(0)->enabled);

    // A grid that lacks some of its three numbers is refused with an error that names the
    // property.
    EXPECT_THAT([&] { system->bindPrototype(prototypeOf(R"(<particle_system sphGrid="800"/>)")); }, raises("sphGrid"));
}

} // namespace
} // namespace duzeva::zentile
