/*
 * Times whole engine frames of a layer of moving sprites and an emitter whose particles drift, age
 * and die. Sprites and particles share one texture, and the graphics device discards what is
 * drawn. `sceneFrame` builds the scene, runs it until deaths balance births, and only then counts
 * allocations and time over the same steps: move, burst, update, render.
 */
#include "Allocations.h"
#include "host/testing/TestHost.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/components/renderable/particles/GParticleSystemComponent.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/particles/GParticle.h"
#include "zentile2d/particles/GParticleEmitter.h"
#include "zentile2d/particles/GParticleSystem.h"
#include "zentile2d/particles/modules/GParticleEmitterModule.h"
#include "zentile2d/project/GProject.h"
#include "zentile2d/textures/GTextureManager.h"

namespace duzeva::bench {
namespace {

using namespace zentile;

constexpr int SPRITES_PER_PARTICLE = 5;
constexpr int PARTICLE_LIFE_FRAMES = 50;

/// Leaves the time that a real device would take out of the measurement.
class DiscardingGraphics : public host::RecordingGraphics {
public:
    void clear(const host::Color&) override {}
    void draw(const host::Material&, std::span<const host::Vertex>, std::span<const std::uint32_t>) override {}
};

class Smoke final : public GParticleEmitterModule {
public:
    Smoke() { updateParticleModule = true; }

    void updateParticle(GParticleEmitter*, GParticle* particle, double deltaTime) override {
        particle->y -= deltaTime / 10;
        // The age goes up before it is compared: a particle that starts at 0 lives through 50
        // updates and is marked to die in the 51st.
        particle->die = ++particle->currentFrame > PARTICLE_LIFE_FRAMES;
    }
};

/// A frame of moving sprites and of particles that keep dying and spawning. It allocates nothing, and ten times as
/// many may cost up to twelve times as much.
void sceneFrame(benchmark::State& state) {
    host::TestHost testHost;
    host::Installed<DiscardingGraphics> graphics;
    testHost.loop.add(make<GProject>());
    testHost.step();
    Zentile2D& engine = *Zentile2D::getInstance();
    const auto texture = GTextureManager::createTexture("sprite", graphics.createTexture(host::Image(8, 8)));

    const auto spriteCount = static_cast<int>(state.range(0));
    const auto layer = engine.root()->addChild(make<GNode>());
    layer->setPosition(10, 10);
    for (int i = 0; i < spriteCount; ++i) {
        const auto sprite = GNode::createWithGSpriteComponent();
        sprite->texture = texture;
        layer->addChild(sprite->node());
    }
    const auto emitter = make<GParticleEmitter>();
    emitter->texture = texture;
    emitter->addModule(make<Smoke>());
    engine.root()->addComponent<GParticleSystemComponent>()->particleSystem->addEmitter(emitter);

    const auto frame = [&] {
        for (int i = 0; i < spriteCount; ++i) {
            const auto node = layer->getChildAt(i);
            node->setX(node->x() + 1);
        }
        // With 1000 sprites this is 1000 / 5 / 50 = 4 new particles a frame, which over a life of
        // 50 frames keeps about 200 alive, one for five sprites. The divisions drop remainders, so
        // fewer than 250 sprites would spawn none.
        emitter->burst(spriteCount / SPRITES_PER_PARTICLE / PARTICLE_LIFE_FRAMES);
        engine.update(host::TestHost::FRAME_MS);
        engine.render();
    };
    // Runs 100 frames, twice a particle's life, so that the number alive has levelled off before
    // the counting starts.
    for (int i = 0; i < 2 * PARTICLE_LIFE_FRAMES; ++i) {
        frame();
    }
    {
        // Has a block of its own, so that the counter is gone before the clean-up below.
        const AllocationCounter allocations(state);
        for (auto _ : state) {
            frame();
        }
    }
    state.counters["particles"] = static_cast<double>(emitter->particles().size());
    engine.dispose();
    collectGarbage();
}
BENCHMARK(sceneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace duzeva::bench
