/*
 * Turns a train's movement and sub-state into puffs of smoke. `initialize` has to come first,
 * because it sets the train and the rate curve that the other methods use unchecked.
 * `updateEmitter` calls `trackTrain`, which measures how far the train has moved, and then sets
 * the rate or stops the emitter. `spawnPuff` and `updateParticle` use that same distance to place
 * puffs and to hold them still in the world. Steam and diesel differ in when they puff and in the
 * values they give a new puff.
 */
#include "game/view/station/weather/SmokeParticleModules.h"

#include "core/util/ReflectUtil.h"
#include "game/core/StaticContext.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/train/TrainModel.h"
#include "game/view/station/weather/TrainParticle.h"
#include "host/Random.h"
#include "zentile2d/geom/GCurve.h"
#include "zentile2d/particles/GParticleEmitter.h"
#include "zentile2d/proto/GPrototypeFactory.h"

#include <cmath>

namespace duzeva::game {

using namespace zentile;

namespace {

// Both prototype methods of a module pass its name, so the two calls have to keep using the same
// one.
constexpr const char* STEAM_MODULE = "SteamParticleModule";
constexpr const char* DIESEL_MODULE = "DieselParticleModule";

constexpr double START_SCALE = 0.2;
constexpr double START_ALPHA = 0.2;
/// Steam while it stands still, in puffs a second.
constexpr double STANDING_STEAM_RATE = 0.5;

// Anything but a list holds nothing, so a colour entry whose "def_id" is a single text matches no
// locomotive.
bool listHolds(const Value& list, const std::string& text) {
    if (!list.isList()) {
        return false;
    }
    for (const Value& item : list.items()) {
        if (item.toText() == text) {
            return true;
        }
    }
    return false;
}

} // namespace

void SmokeParticleModule::describe(ClassBuilder<SmokeParticleModule>& c) {
    c.base<GParticleEmitterModule>();
}

// The flags match the three hooks that steam and diesel have between them: `spawnParticle` and
// `updateEmitter` of their own, and the `updateParticle` they share.
SmokeParticleModule::SmokeParticleModule() {
    spawnParticleModule = true;
    updateParticleModule = true;
    updateEmitterModule = true;
}

void SmokeParticleModule::initialize(TrainModel* trainModel) {
    _train = trainModel;
    _distanceX = 0;
    _totalTime = 0;
    // The first `trackTrain` measures from here. Starting from 0, a train already at 500 would
    // seem to move 500 in one frame, and its puffs would jump by as much.
    _trainX = trainModel->renderData()->travelX;
    _rate = make<GCurve>(1);
}

bool SmokeParticleModule::trackTrain(double deltaTime) {
    _totalTime += deltaTime / 1000;
    bool changed = false;
    if (_train->subState() != _lastSubState) {
        _lastSubState = _train->subState();
        changed = true;
    }
    const double travelX = _train->renderData()->travelX;
    // This is the movement since the last call, not a speed, so `trackTrain` should run once a
    // frame: a second call in the same frame would give 0.
    _distanceX = travelX - _trainX;
    _trainX = travelX;
    return changed;
}

void SmokeParticleModule::setRate(GParticleEmitter* emitter, double perSecond) {
    // The one curve made by `initialize` is rewritten and handed over each time, so no curve is
    // allocated per frame.
    _rate->start = perSecond;
    emitter->setRate(_rate);
}

void SmokeParticleModule::spawnPuff(GParticleEmitter* emitter, TrainParticle& particle, double random) const {
    // `updateParticle` takes `_distanceX` off again, so a puff that is updated in the frame of its
    // birth still starts at the emitter.
    particle.x = _distanceX + emitter->x;
    particle.y = emitter->y;
    particle.accumulatedTime = 0;
    particle.scaleX = particle.scaleY = START_SCALE;
    particle.alpha = START_ALPHA;
    particle.totalTime = 1;
    particle.rotation = random * 360;
}

double SmokeParticleModule::riseSpeed(double base, double swing) const {
    // The sine's angle grows by 500 radians a second, so puffs born shortly after one another get
    // scattered speeds. With 40 and 20 they lie between 20 and 60.
    return std::sin(_totalTime * 500) * swing + base;
}

// The puff fades in fast, grows, drifts back and rises ever slower; from half its life on it fades out.
void SmokeParticleModule::updateParticle(GParticleEmitter*, GParticle* particle, double deltaTime) {
    auto& puff = static_cast<TrainParticle&>(*particle);
    const double dt = deltaTime / 1000;
    const double age = puff.accumulatedTime;
    // The fourth root rises steeply at first: an age of 0.0625 already gives 0.5, so alpha is 0.7
    // and, with a `defScale` of 2, the scale is 1.2.
    const double p = std::pow(age, 0.25);
    puff.alpha = p + START_ALPHA;
    puff.scaleX = puff.scaleY = p * puff.defScale + START_SCALE;
    puff.rotation -= dt * puff.rotSpeed;
    // `_distanceX` is already the movement of one frame, so only the puff's own drift, in units a
    // second, is multiplied by `dt`.
    puff.x -= _distanceX + puff.velocityX * dt;
    // At an age of 0.5 the factor is 0.5 to the fourth, so the puff rises at a sixteenth of its
    // first speed.
    puff.y -= std::pow(1 - age, 4) * puff.velocityY * dt;
    // Age runs from 0 to 1 whatever the lifetime: with a `deltaModifier` of 3.5, a frame of 35 ms
    // adds 0.01. The colour and the fade below use the new age, the movement above the old one.
    puff.accumulatedTime = age + dt / puff.deltaModifier;
    puff.updateColor();
    if (puff.accumulatedTime > 0.5) {
        // The factor is 1 at half the life, so the fade sets in without a jump; it is 0.5 at 0.75
        // and 0 at 1.
        puff.alpha *= 2 - 2 * puff.accumulatedTime;
    }
    if (puff.accumulatedTime > puff.totalTime) {
        puff.die = true;
    }
}

void SmokeParticleModule::removedFromEmitter(GParticleEmitter* emitter) {
    // Emission stops before the particles go. The train and the curve are released as well, so the
    // module needs `initialize` again before its next use.
    emitter->emit = false;
    emitter->disposeParticles();
    _rate = nullptr;
    _train = nullptr;
    _distanceX = _trainX = _totalTime = 0;
}

void SteamParticleModule::describe(ClassBuilder<SteamParticleModule>& c) {
    c.base<SmokeParticleModule>();
}

SteamParticleModule::SteamParticleModule() = default;

// The first entry that names the locomotive decides: if it has fewer than three codes the defaults
// are returned, and later entries are not tried. A missing setting or no match also gives the
// defaults.
SteamParticleModule::Colors SteamParticleModule::GetCustomColorsForLoco(const std::string& defId) {
    const auto settings = StaticContext::getGameSettingsDefinitions();
    const Value setting = settings ? settings->getSettingJSON(GameSettingId::LOCO_SMOKE_COLOR) : Value();
    if (!setting.isList()) {
        return DEFAULT_COLORS;
    }
    for (const Value& entry : setting.items()) {
        if (!listHolds(entry["def_id"], defId)) {
            continue;
        }
        const Value& codes = entry["hex_code"];
        if (!codes.isList() || codes.size() < 3) {
            return DEFAULT_COLORS;
        }
        // Decimal numbers, whatever the setting's name says.
        Colors colors{};
        // Codes after the third are ignored. The text "16711680" becomes 0xFF0000, which is red.
        for (std::size_t i = 0; i < colors.size(); ++i) {
            colors[i] = core::ReflectUtil::stringToInt(codes.at(i).toText());
        }
        return colors;
    }
    return DEFAULT_COLORS;
}

void SteamParticleModule::initialize(TrainModel* trainModel) {
    SmokeParticleModule::initialize(trainModel);
    const auto locomotive = trainModel->getLocoDefinition();
    // The colours are looked up once here, so a changed setting shows only after the next
    // `initialize`.
    _colors = locomotive ? GetCustomColorsForLoco(locomotive->id()) : DEFAULT_COLORS;
}

bool SteamParticleModule::isMoving() const {
    const std::string& subState = _train->subState();
    const std::string& state = _train->state();
    return subState == TrainSubState::ARRIVING || subState == TrainSubState::DEPARTING ||
           state == TrainState::LOCAL_TO_STATION || state == TrainState::LOCAL_TO_DESTINATION;
}

// A stop when rolling back lasts until the next change of sub-state.
void SteamParticleModule::updateEmitter(GParticleEmitter* emitter, double deltaTime) {
    if (trackTrain(deltaTime)) {
        emitter->emit = true;
    }
    if (_distanceX < 0) {
        emitter->emit = false;
        return;
    }
    // A movement of 2 in this frame gives 2 * 7 + 3 = 17 puffs a second. The added 3 keeps a train
    // in a moving state puffing even in a frame without movement.
    setRate(emitter, isMoving() ? _distanceX * 7 + 3 : STANDING_STEAM_RATE);
}

void SteamParticleModule::spawnParticle(GParticleEmitter* emitter, GParticle* particle) {
    auto& puff = static_cast<TrainParticle&>(*particle);
    // One random number sets the angle, the end colour, the spin and the growth, so they go
    // together: 0.95 gives 342 degrees, the rare colour, a spin of 0.485 and a growth of 2.45.
    const double r = host::random().next();
    spawnPuff(emitter, puff, r);
    // One puff in ten ends in the rare colour.
    puff.setFromToColor(_colors[0], r > 0.9 ? _colors[1] : _colors[2]);
    puff.rotSpeed = r * 0.3 + 0.2;
    puff.defScale = r + 1.5;
    // The choice is made at birth and kept: a puff born on the move lives 3.5 seconds at its own
    // speeds even if the train stops, one born at a stand 6 seconds.
    if (isMoving()) {
        puff.velocityX = 60;
        puff.velocityY = riseSpeed(40, 20);
        puff.deltaModifier = 3.5;
    } else {
        puff.velocityX = 8;
        puff.velocityY = riseSpeed(10, 5);
        puff.deltaModifier = 6;
    }
    // The age is 0 here, so this puts on the birth colour at once, without waiting for the first
    // update.
    puff.updateColor();
}

Ref<GPrototype> SteamParticleModule::getPrototype(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(GParticleEmitterModule::getPrototype(prototype), this, STEAM_MODULE);
}

void SteamParticleModule::bindPrototype(GPrototype* prototype) {
    GParticleEmitterModule::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, STEAM_MODULE);
}

void DieselParticleModule::describe(ClassBuilder<DieselParticleModule>& c) {
    c.base<SmokeParticleModule>();
}

DieselParticleModule::DieselParticleModule() = default;

void DieselParticleModule::updateEmitter(GParticleEmitter* emitter, double deltaTime) {
    if (trackTrain(deltaTime)) {
        emitter->emit = true;
    }
    // `emit` is turned on only in the frame where the sub-state changes. One step backwards while
    // departing therefore ends the smoke until the next change. A movement of 2 gives 25 puffs a
    // second.
    if (_distanceX >= 0 && _train->subState() == TrainSubState::DEPARTING) {
        setRate(emitter, _distanceX * 10 + 5);
    } else {
        emitter->emit = false;
    }
}

void DieselParticleModule::spawnParticle(GParticleEmitter* emitter, GParticle* particle) {
    auto& puff = static_cast<TrainParticle&>(*particle);
    const double r = host::random().next();
    spawnPuff(emitter, puff, r);
    // Both ends are white, so the shared colour step in `updateParticle` changes nothing for
    // diesel.
    puff.setFromToColor(0xFFFFFF, 0xFFFFFF);
    puff.rotSpeed = r * 0.8 + 0.1;
    puff.defScale = r + 1;
    // A puff lasts 1.2 seconds, about a third of the life of steam from a moving train.
    puff.deltaModifier = 1.2;
    puff.velocityX = 60;
    puff.velocityY = riseSpeed(40, 20);
    puff.updateColor();
}

Ref<GPrototype> DieselParticleModule::getPrototype(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(GParticleEmitterModule::getPrototype(prototype), this, DIESEL_MODULE);
}

void DieselParticleModule::bindPrototype(GPrototype* prototype) {
    GParticleEmitterModule::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, DIESEL_MODULE);
}

} // namespace duzeva::game
