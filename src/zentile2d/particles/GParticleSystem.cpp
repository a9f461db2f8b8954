/*
 * Advances and draws a list of emitters, and turns the whole system into a prototype and back. A
 * step first runs the fluid pass over the emitters, if that is switched on, and then updates them
 * in list order with the dilated time. Adding an emitter links it to the system, and removing it
 * clears the link. The emitters and the fluid grid aren't described properties, so the prototype
 * methods carry them separately.
 */
#include "zentile2d/particles/GParticleSystem.h"

#include "runtime/Number.h"
#include "runtime/Text.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/particles/GParticleEmitter.h"
#include "zentile2d/proto/GPrototypeFactory.h"

#include <algorithm>

namespace duzeva::zentile {
namespace {

constexpr const char* PROTOTYPE_NAME = "particle_system";
constexpr const char* EMITTERS_GROUP = "particle_emitter";
/// "width,height,cell size".
constexpr const char* GRID_PROPERTY = "sphGrid";

} // namespace

void GParticleSystem::describe(ClassBuilder<GParticleSystem>& c) {
    c.path("com.zentile2d.particles.GParticleSystem")
        .extension(GPrototypeInfo{.name = PROTOTYPE_NAME, .defaultChildGroup = EMITTERS_GROUP})
        .property("x", &GParticleSystem::x)
        .property("y", &GParticleSystem::y)
        .property("enableSph", &GParticleSystem::enableSph)
        .property("scaleX", &GParticleSystem::scaleX)
        .property("scaleY", &GParticleSystem::scaleY)
        .property("timeDilation", &GParticleSystem::timeDilation)
        .property("enabled", &GParticleSystem::enabled);
}

// An emitter that is added twice is also listed, updated and drawn twice.
void GParticleSystem::addEmitter(GParticleEmitter* emitter) {
    emitter->z2d_particleSystem = this;
    z2d_emitters.emplace_back(emitter);
}

// An emitter that isn't in the list is left alone, so its link to another system survives.
void GParticleSystem::removeEmitter(GParticleEmitter* emitter) {
    if (const auto found = std::find(z2d_emitters.begin(), z2d_emitters.end(), emitter); found != z2d_emitters.end()) {
        z2d_emitters.erase(found);
        emitter->z2d_particleSystem = nullptr;
    }
}

void GParticleSystem::setupGrid(double width, double height, int cellSize, int precacheNeighbors) {
    _fluid.setupGrid(width, height, cellSize, precacheNeighbors);
}

void GParticleSystem::update(double deltaTime) {
    if (!enabled) {
        return;
    }
    // The fluid pass is given no time, so neither `deltaTime` nor `timeDilation` scales it.
    if (enableSph) {
        _fluid.update(z2d_emitters);
    }
    // The size is read again in each round, so an emitter appended during an update still gets
    // this step. With a `timeDilation` of 0.5, a step of 16 ms reaches the emitters as 8 ms.
    for (std::size_t i = 0; i < z2d_emitters.size(); ++i) {
        z2d_emitters[i]->update(deltaTime * timeDilation);
    }
}

void GParticleSystem::render(IGContext* context) {
    for (std::size_t i = 0; i < z2d_emitters.size(); ++i) {
        z2d_emitters[i]->render(context);
    }
}

Ref<GPrototype> GParticleSystem::getPrototype(GPrototype* prototype) {
    const auto result = GPrototypeFactory::z2d_getPrototype(prototype, this, PROTOTYPE_NAME);
    for (const auto& emitter : z2d_emitters) {
        result->addChild(emitter->getPrototype(), EMITTERS_GROUP);
    }
    // A width of 0 counts as no grid, and the property is then left out. The neighbour precache
    // isn't written, so a restored grid gets the default of 0.
    if (_fluid.width() != 0) {
        const std::string grid = text::join(
            {numberToText(_fluid.width()), numberToText(_fluid.height()), numberToText(_fluid.cellSize())}, ",");
        result->createPrototypeProperty(GRID_PROPERTY, "String", GPrototypeExtras::IGNORE_AUTO_BIND, grid);
    }
    return result;
}

void GParticleSystem::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, PROTOTYPE_NAME);
    if (const auto grid = prototype->getProperty(GRID_PROPERTY)) {
        bindGrid(grid->value.toText());
    }
    // The children are appended to whatever emitters the system already has.
    for (const auto& entry : prototype->getGroup(EMITTERS_GROUP)) {
        addEmitter(GPrototypeFactory::createInstance<GParticleEmitter>(entry));
    }
}

void GParticleSystem::bindGrid(const std::string& description) {
    std::vector<std::string> parts = text::split(description, ",");
    // Makes the three indexes below valid: missing parts become empty strings, and parts after the
    // third are dropped.
    parts.resize(3);
    const auto width = parseLeadingDouble(parts[0]);
    const auto height = parseLeadingDouble(parts[1]);
    const auto cellSize = parseLeadingDouble(parts[2]);
    if (!width || !height || !cellSize) {
        GDebug::error({"Invalid prototype property", GRID_PROPERTY, description});
    }
    setupGrid(*width, *height, toInt(*cellSize));
}

} // namespace duzeva::zentile
