/*
 * Fills the stage with a number of particles fixed by its area, released in one burst.
 * `initialize` creates the emitter and its node once, and on later calls replaces the module with
 * one made for the new size. `dispose` takes both apart, after which `particleNode` is null.
 */
#include "game/view/station/weather/ParticleWeather.h"

#include "runtime/Number.h"
#include "zentile2d/components/renderable/particles/GParticleSystemComponent.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/particles/GParticleEmitter.h"
#include "zentile2d/particles/GParticleSystem.h"
#include "zentile2d/particles/modules/GParticleEmitterModule.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::game {

using namespace zentile;

ParticleWeather::ParticleWeather() : _container(make<GNode>()) {}

Ref<GNode> ParticleWeather::particleNode() const {
    return _particles ? _particles->node() : nullptr;
}

void ParticleWeather::initialize(double stageWidth, double stageHeight) {
    const Ref<GTexture> texture = particleTexture();
    layOut(stageWidth, stageHeight);
    // The rectangle is larger than the stage by one particle, so that none pops in or out at an edge.
    _wrapX = stageWidth + (texture ? texture->width() : 0);
    _wrapY = stageHeight + (texture ? texture->height() : 0);
    // The count follows the stage's area without the margin: doubling both sides gives four times
    // the particles.
    _particleCount = roundToInt(stageWidth * stageHeight * PARTICLES_PER_AREA);
    // The old module was made for the previous wrap size and must leave the emitter, which is
    // kept, before another joins it.
    reset();

    if (!_emitter) {
        _emitter = make<GParticleEmitter>(pool());
        _emitter->emit = false;
        _emitter->texture = texture;
        _emitter->duration = EMITTER_DURATION;
        _emitter->loop = true;
        _emitter->useWorldSpace = false;
    }
    if (!_particles) {
        _particles = GNode::createWithComponent<GParticleSystemComponent>();
        _particles->particleSystem->addEmitter(_emitter);
        _particles->node()->setUseWorldSpace(true);
        _container->addChild(_particles->node());
    }
    // Half the wrap size, so a stage 800 wide with a texture 20 wide puts the node at x = -410.
    _particles->node()->setPosition(-_wrapX / 2, -_wrapY / 2);

    _emitterModule = createModule(_wrapX, _wrapY);
    _emitter->addModule(_emitterModule);
    _emitter->burst(_particleCount);
}

void ParticleWeather::reset() {
    if (_emitter && _emitterModule) {
        _emitter->removeModule(std::exchange(_emitterModule, nullptr));
    }
}

void ParticleWeather::dispose() {
    reset();
    if (!_particles) {
        return;
    }
    _particles->particleSystem->removeEmitter(std::exchange(_emitter, nullptr));
    // The local `Ref` holds the node after `_particles` is cleared and the container lets go, so
    // it can still be disposed. With `_particles` null, a second `dispose` returns early.
    const Ref<GNode> node = std::exchange(_particles, nullptr)->node();
    _container->removeChild(node);
    node->dispose();
}

} // namespace duzeva::game
