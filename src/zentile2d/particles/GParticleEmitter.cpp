/*
 * Turns passing time into particles and looks after them until they die. Each update moves the
 * clock, runs the emitter hooks of the modules, adds what the rate and the bursts yield to a
 * balance of owed particles, and spawns the whole ones. The modules then update the live
 * particles, and those marked `die` go back to the pool last of all. Rendering only reads the
 * particles, and places them by the emitter's position unless they already live in world space.
 * Prototypes carry the modules as children in a group of their own.
 */
#include "zentile2d/particles/GParticleEmitter.h"

#include "host/Random.h"
#include "runtime/Number.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/geom/GCurve.h"
#include "zentile2d/particles/GParticle.h"
#include "zentile2d/particles/GParticlePool.h"
#include "zentile2d/particles/IGParticleSpace.h"
#include "zentile2d/particles/modules/GParticleEmitterModule.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTexture.h"

#include <algorithm>
#include <cmath>

namespace duzeva::zentile {
namespace {

constexpr const char* PROTOTYPE_NAME = "particle_emitter";
constexpr const char* MODULES_GROUP = "*";
constexpr double SECONDS_PER_MS = 0.001;

/// A list that was read from XML holds texts.
void setBursts(GParticleEmitter& emitter, const std::vector<Value>& numbers) {
    emitter.burstDistribution.clear();
    for (const Value& number : numbers) {
        emitter.burstDistribution.push_back(parseLeadingDouble(number.toText()).value_or(0));
    }
}

} // namespace

void GParticleEmitter::describe(ClassBuilder<GParticleEmitter>& c) {
    c.path("com.zentile2d.particles.GParticleEmitter")
        .extension(GPrototypeInfo{.name = PROTOTYPE_NAME, .defaultChildGroup = MODULES_GROUP})
        .constructor<GParticlePool*>()
        .property("duration", &GParticleEmitter::duration)
        .property("texture", &GParticleEmitter::texture)
        .flags(GPrototypeExtras::REFERENCE)
        .property("useWorldSpace", &GParticleEmitter::useWorldSpace)
        .property("enableSph", &GParticleEmitter::enableSph)
        .property("burstDistribution", &GParticleEmitter::burstDistribution, &setBursts)
        .typed("Array:Float")
        .property("emit", &GParticleEmitter::emit)
        .property("loop", &GParticleEmitter::loop)
        .property("durationVariance", &GParticleEmitter::durationVariance);
}

GParticleEmitter::GParticleEmitter(GParticlePool* pool)
    : z2d_particlePool(pool ? pool : GParticlePool::z2d_defaultPool()) {}

void GParticleEmitter::addModule(GParticleEmitterModule* module) {
    z2d_modules.emplace_back(module);
    module->addedToEmitter(this);
}

void GParticleEmitter::removeModule(GParticleEmitterModule* module) {
    if (const auto found = std::find(z2d_modules.begin(), z2d_modules.end(), module); found != z2d_modules.end()) {
        z2d_modules.erase(found);
    }
    module->removedFromEmitter(this);
}

/// By index, because a hook may add and remove modules.
template <class Hook>
void GParticleEmitter::callModules(bool GParticleEmitterModule::* flag, Hook hook) {
    for (std::size_t i = 0; i < z2d_modules.size(); ++i) {
        GParticleEmitterModule& module = *z2d_modules[i];
        if (module.*flag && module.enabled) {
            hook(module);
        }
    }
}

void GParticleEmitter::setRate(GCurve* curve) {
    z2d_rate = curve;
    z2d_constantRate = curve && curve->isConstant() ? std::optional(curve->start) : std::nullopt;
}

GPoint GParticleEmitter::systemScale() const {
    return z2d_particleSystem ? z2d_particleSystem->spaceScale() : GPoint{1, 1};
}

// With a system at (100, 50) and scale 2, an emitter at (10, 0) is at (120, 50). The system's
// rotation isn't taken into account.
GPoint GParticleEmitter::worldPosition() const {
    const IGParticleSpace* system = z2d_particleSystem;
    if (!system) {
        return {x, y};
    }
    const GPoint position = system->spacePosition();
    const GPoint scale = system->spaceScale();
    return {position.x + x * scale.x, position.y + y * scale.y};
}

void GParticleEmitter::update(double deltaTime) {
    const Span span = advanceClock(deltaTime * SECONDS_PER_MS);
    callModules(&GParticleEmitterModule::updateEmitterModule,
                [&](GParticleEmitterModule& module) { module.updateEmitter(this, deltaTime); });
    // Read after the emitter hooks, so a module that switches `emit` takes effect in the same
    // step.
    if (emit) {
        addEmission(span, deltaTime);
    }
    // The fraction is carried over. At 30 a second and steps of 16 ms, each step adds 0.48, so the
    // third reaches 1.44, spawns one particle and leaves 0.44.
    for (; z2d_accumulatedEmission >= 1; z2d_accumulatedEmission -= 1) {
        spawnParticle();
    }
    // By index, since a module may spawn more particles and the list may move in memory. Those
    // added on the way are updated in this step too. Dead ones stay in place until `sweep`, so no
    // index shifts meanwhile.
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        GParticle* particle = _particles[i];
        callModules(&GParticleEmitterModule::updateParticleModule,
                    [&](GParticleEmitterModule& module) { module.updateParticle(this, particle, deltaTime); });
    }
    sweep();
}

// Returns where the step began and how many times the cycle started over. With a cycle of 2, a
// step of 5 from 1.5 ends at 6.5: the clock then shows 0.5, and the wraps are (6.5 - 0.5) / 2 = 3.
// Rounding removes the small error of the division.
GParticleEmitter::Span GParticleEmitter::advanceClock(double seconds) {
    if (!z2d_currentDuration) {
        z2d_currentDuration = duration + host::random().next() * durationVariance;
    }
    const double cycle = *z2d_currentDuration;
    const double start = z2d_accumulatedTime;
    const double end = start + seconds;
    // Without a loop the clock runs on past the cycle, by which `addEmission` knows the end. A
    // loop that lands exactly on the end wraps only at the next step.
    if (!loop || end <= cycle) {
        z2d_accumulatedTime = end;
        return {start, 0};
    }
    // A loop of no length stays at its start, and so emits at its starting rate for ever.
    z2d_accumulatedTime = cycle > 0 ? std::fmod(end, cycle) : 0;
    return {start, cycle > 0 ? std::round((end - z2d_accumulatedTime) / cycle) : 0};
}

void GParticleEmitter::addEmission(const Span& span, double deltaTime) {
    const double cycle = *z2d_currentDuration;
    // The step that passes the end adds nothing for the rate, but the bursts below are still
    // counted, so one that falls in its last stretch isn't lost.
    if (z2d_accumulatedTime > cycle) {
        emit = false;
    } else if (z2d_rate) {
        const double progress = cycle > 0 ? z2d_accumulatedTime / cycle : 0;
        // The curve is read once, at the progress reached by the end of the step, and that value
        // stands for the whole step.
        const double perSecond = z2d_constantRate ? *z2d_constantRate : z2d_rate->calculate(progress);
        z2d_accumulatedEmission += perSecond * deltaTime * SECONDS_PER_MS;
    }
    // A last entry without a partner is ignored.
    for (std::size_t i = 0; i + 1 < burstDistribution.size(); i += 2) {
        z2d_accumulatedEmission += timesPassed(burstDistribution[i], span) * burstDistribution[i + 1];
    }
}

/// How often a step passed this time of the cycle. A step includes its start and excludes its end.
double GParticleEmitter::timesPassed(double time, const Span& span) const {
    const double cycle = *z2d_currentDuration;
    if (cycle <= 0 || time < 0 || time > cycle) {
        return 0;
    }
    const int sinceStart = time >= span.start ? 1 : 0;
    const int beforeEnd = time < z2d_accumulatedTime ? 1 : 0;
    // After a wrap, the time counts once if it lay ahead of the start, once for each full cycle
    // between, and once if the clock has passed it again. For the step from 1.5 to 6.5 with a
    // cycle of 2, a burst at 1.7 counts 1 + 2 + 0 = 3 times, and one at 1.0 counts 0 + 2 + 0 = 2
    // times.
    return span.wraps == 0 ? sinceStart * beforeEnd : sinceStart + (span.wraps - 1) + beforeEnd;
}

void GParticleEmitter::burst(int count) {
    for (int i = 0; i < count; ++i) {
        spawnParticle();
    }
}

void GParticleEmitter::spawnParticle() {
    // The list owns the particle, so this pointer stays good even if a hook spawns more and the
    // list moves in memory.
    GParticle* particle = _particles.emplace_back(z2d_particlePool->z2d_get());
    // A particle in world space starts where the emitter is; otherwise its place is relative to the emitter's.
    particle->z2d_spawn(texture, useWorldSpace ? worldPosition() : GPoint());
    // Comes after `z2d_spawn`, which would otherwise wipe out what the modules set.
    callModules(&GParticleEmitterModule::spawnParticleModule,
                [&](GParticleEmitterModule& module) { module.spawnParticle(this, particle); });
}

void GParticleEmitter::sweep() {
    for (auto& particle : _particles) {
        if (particle->die) {
            // The slot is emptied before the particle goes back, and the moved reference keeps it
            // alive during the call. The empty slots are erased together afterwards, which keeps
            // the rest in order of age.
            std::exchange(particle, nullptr)->z2d_dispose();
        }
    }
    std::erase(_particles, nullptr);
}

// Returns all particles, dead or not. The clock and the owed emission stay as they are, so the
// next update goes on from there.
void GParticleEmitter::disposeParticles() {
    for (const auto& particle : _particles) {
        particle->z2d_dispose();
    }
    _particles.clear();
}

void GParticleEmitter::render(IGContext* context) {
    // Particles in world space already hold final coordinates, so they get no offset and a scale
    // of 1. Otherwise, with the emitter at (120, 50) and a system scale of 2, a particle at (5, 0)
    // is drawn at (130, 50).
    const GPoint offset = useWorldSpace ? GPoint() : worldPosition();
    const GPoint scale = useWorldSpace ? GPoint{1, 1} : systemScale();
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        GParticle& particle = *_particles[i];
        if (particle.implementRender) {
            // Such a particle gets no offset or scale passed in, and has to work out its place
            // from the emitter.
            particle.z2d_render(context, this);
        } else if (particle.texture) {
            context->draw(particle.texture, particle.blendMode, offset.x + scale.x * particle.x,
                          offset.y + scale.y * particle.y, scale.x * particle.scaleX, scale.y * particle.scaleY,
                          particle.rotation, particle.red, particle.green, particle.blue, particle.alpha);
        }
    }
}

Ref<GPrototype> GParticleEmitter::getPrototype(GPrototype* prototype) {
    const auto result = GPrototypeFactory::z2d_getPrototype(prototype, this, PROTOTYPE_NAME);
    for (const auto& module : z2d_modules) {
        result->addChild(module->getPrototype(), MODULES_GROUP);
    }
    return result;
}

void GParticleEmitter::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, PROTOTYPE_NAME);
    for (const auto& entry : prototype->getGroup(MODULES_GROUP)) {
        // The modules join those already present; none are removed first.
        addModule(GPrototypeFactory::createInstance<GParticleEmitterModule>(entry));
    }
}

} // namespace duzeva::zentile
