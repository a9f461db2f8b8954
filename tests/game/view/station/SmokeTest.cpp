/*
 * Drives the smoke emitter that fits a locomotive's era and checks when it puffs, how fast, and
 * how a puff ages. A test takes a train model, gets an emitter bound to it, and then alternates
 * changes to the model with calls to update. The emitter reacts to the model's sub-state and
 * travel only inside update, so a change shows in its emit flag and rate one update later.
 */
#include "DrawablesTest.h"
#include "game/core/StaticContext.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/GameSettingsDefinitions.h"
#include "game/model/train/TrainState.h"
#include "game/view/station/weather/ParticlePoolFactory.h"
#include "game/view/station/weather/SmokeParticleModules.h"
#include "game/view/station/weather/TrainParticle.h"
#include "zentile2d/geom/GCurve.h"
#include "zentile2d/particles/GParticleEmitter.h"

namespace duzeva::game {
namespace {

using testing::ElementsAre;

class Smoke : public DrawablesTest {
protected:
    // The result of the factory lookup is used unchecked, so this is only for trains whose era has
    // a factory.
    Ref<zentile::GParticleEmitter> emitterOf(TrainModel* model) {
        const auto factory = ParticlePoolFactory::getFactory(model->getLocoDefinition()->eraId());
        return factory->createEmitter(true, model);
    }

    /// Frames of 100 ms, in each of which the train moves on by `distance`.
    static void drive(TrainModel* model, zentile::GParticleEmitter* emitter, int frames, double distance) {
        for (int frame = 0; frame < frames; ++frame) {
            // The move comes before the update, so that the emitter sees it within the same frame.
            // A negative distance rolls the train back.
            model->renderData()->travelX += distance;
            emitter->update(100);
        }
    }

    // Reads only the first value of the rate's curve, which speaks for the whole rate as long as
    // the curve is flat.
    static double constantRate(zentile::GParticleEmitter* emitter) { return emitter->rate()->start; }
};

TEST_F(Smoke, EachSmokingEraHasOneFactoryAndTheOthersNone) {
    EXPECT_EQ(ParticlePoolFactory::getFactory("81"), ParticlePoolFactory::getFactory("81"));
    EXPECT_TRUE(dynamic_cast<DieselParticlePoolFactory*>(ParticlePoolFactory::getFactory("82")));
    for (const char* era : {"80", "83", ""}) {
        EXPECT_FALSE(ParticlePoolFactory::getFactory(era)) << era;
    }
}

TEST_F(Smoke, SteamPuffsSlowlyWhileItStandsAndFastWhileItMoves) {
    const auto model = train({"7"});
    const auto emitter = emitterOf(model);
    drive(model, emitter, 1, 0);
    EXPECT_TRUE(emitter->emit);
    EXPECT_DOUBLE_EQ(constantRate(emitter), 0.5);

    model->setSubState(TrainSubState::DEPARTING);
    drive(model, emitter, 1, 2);
    EXPECT_DOUBLE_EQ(constantRate(emitter), 17);
    // Three more seconds at a rate of 17 leave puffs to look at. The assertion below guards the
    // call of back(), which is undefined on an empty list.
    drive(model, emitter, 30, 2);
    ASSERT_FALSE(emitter->particles().empty());
    EXPECT_DOUBLE_EQ(static_cast<TrainParticle&>(*emitter->particles().back()).deltaModifier, 3.5);
}

TEST_F(Smoke, SteamThatRollsBackStopsUntilItsNextChangeOfSubState) {
    const auto model = train({"7"});
    const auto emitter = emitterOf(model);
    drive(model, emitter, 1, 0);
    drive(model, emitter, 1, -1);
    EXPECT_FALSE(emitter->emit);
    // The train is back where it stood before it rolled, yet emission stays off. Regained distance
    // does not count, only the new sub-state set below.
    drive(model, emitter, 1, 1);
    EXPECT_FALSE(emitter->emit);
    model->setSubState(TrainSubState::ARRIVING);
    drive(model, emitter, 1, 1);
    EXPECT_TRUE(emitter->emit);
}

TEST_F(Smoke, DieselPuffsOnlyWhileItPullsAway) {
    const auto model = train({"7"}, "2");
    const auto emitter = emitterOf(model);
    drive(model, emitter, 1, 0);
    EXPECT_FALSE(emitter->emit);
    model->setSubState(TrainSubState::DEPARTING);
    drive(model, emitter, 1, 2);
    EXPECT_TRUE(emitter->emit);
    EXPECT_DOUBLE_EQ(constantRate(emitter), 25);
}

TEST_F(Smoke, APuffFadesInGrowsAndIsGoneAfterItsLife) {
    const auto model = train({"7"});
    const auto emitter = emitterOf(model);
    // Once the module has seen the sub-state, nothing switches the emitter on again.
    emitter->update(0);
    emitter->emit = false;
    // The random value must be queued before burst makes the puff, whose drawn properties depend
    // on it.
    host.random.queue({0.5});
    // With emission off, this single puff stays the only particle, so front() means the same one
    // until it dies.
    emitter->burst(1);
    auto& puff = static_cast<TrainParticle&>(*emitter->particles().front());
    EXPECT_DOUBLE_EQ(puff.alpha, 0.2);
    EXPECT_DOUBLE_EQ(puff.deltaModifier, 6);
    // Black to white, reached at a quarter of the life.
    EXPECT_DOUBLE_EQ(puff.red, 0);
    std::vector<double> alphas;
    std::vector<double> reds;
    // One sample a second. A dead puff is written down as -1, which neither an alpha nor a colour
    // takes, so the last sample proves the end.
    for (int second = 0; second < 6; ++second) {
        for (int frame = 0; frame < 10; ++frame) {
            emitter->update(100);
        }
        const bool alive = !emitter->particles().empty();
        alphas.push_back(alive ? emitter->particles().front()->alpha : -1);
        reds.push_back(alive ? emitter->particles().front()->red : -1);
    }
    EXPECT_GT(alphas[0], 0.2);
    // The life is six seconds and its quarter 1.5, so after one second red has come 1 / 1.5 = 4/6
    // of the way. After two seconds it is past the quarter and stays at 1.
    EXPECT_NEAR(reds[0], 4.0 / 6, 1e-9);
    EXPECT_DOUBLE_EQ(reds[1], 1);
    EXPECT_LT(alphas[4], alphas[3]);
    EXPECT_EQ(alphas[5], -1);
}

TEST_F(Smoke, ALocomotiveCanHaveColoursOfItsOwn) {
    // One entry has no colours, one has three of which the last is not a decimal number, and one
    // has only two.
    definitions.setting(
        GameSettingId::LOCO_SMOKE_COLOR,
        Value::list(
            {Value::map({{"def_id", Value::list({"5"})}}),
             Value::map({{"def_id", Value::list({"1", "2"})}, {"hex_code", Value::list({"255", "65280", "FF00FF"})}}),
             Value::map({{"def_id", Value::list({"3"})}, {"hex_code", Value::list({"1", "2"})}})}));
    // The database has to be mapped before the settings are injected, and they must be initialised
    // before the colour lookup reads them through StaticContext.
    context->mapBorrowed<IDefinitionsDatabase>(definitions.build());
    const auto settings = make<GameSettingsDefinitions>();
    context->injectInto(settings);
    settings->initialize();
    StaticContext::setGameSettingsDefinitions(settings);
    using Colors = SteamParticleModule::Colors;
    // "FF00FF" does not parse as a decimal number and becomes -1, while its two neighbours keep
    // their values.
    EXPECT_EQ(SteamParticleModule::GetCustomColorsForLoco("2"), (Colors{255, 65280, -1}));
    // Two colours instead of three reject the whole entry. Locomotive "9" below is in no entry and
    // gets the same defaults.
    EXPECT_EQ(SteamParticleModule::GetCustomColorsForLoco("3"), SteamParticleModule::DEFAULT_COLORS);
    EXPECT_EQ(SteamParticleModule::GetCustomColorsForLoco("9"), SteamParticleModule::DEFAULT_COLORS);
    // The pointer is static and would otherwise carry these settings into later tests.
    StaticContext::setGameSettingsDefinitions(nullptr);
}

} // namespace
} // namespace duzeva::game
