#include "devserver/rules/ServerFeatures.h"

#include "devserver/rules/RuleKit.h"
#include "game/core/CargoType.h"
#include "game/core/MaterialId.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainProfitCalculator.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "runtime/Text.h"

namespace duzeva::devserver {

namespace {

using game::MaterialId;
using game::TrainState;

/// More passengers and mail than any train holds: a sped-up train comes home full.
constexpr double ALL_THAT_FITS = 1e9;
/// A train moves on by at most this many states at a time.
constexpr int STATES_OF_A_TRIP = 3;

/// The train as the client holds it at the turn's time.
Ref<game::TrainModel> trainAt(const Value& record, const World& world, std::int64_t timeMs) {
    const auto train = game::TrainModel::parseFromJSON(record, world.definitions.get());
    for (int step = 0; step < STATES_OF_A_TRIP; ++step) {
        train->updateModel(static_cast<double>(timeMs));
    }
    return train;
}

/// What a train earns on the way when it is brought home: a share of its load. A passenger train pays only its gold.
void payOnTheWay(const Turn& turn, const World& world, const game::TrainModel& train) {
    const double share = gameSetting(world, game::GameSettingId::PRC_LOAD_WAGON_EARN_MATERIAL) / 100;
    const auto earned = game::TrainProfitCalculator::scaleTrainProfit(train.calculateRealProfit(), share, share);
    if (train.cargoType() == game::CargoType::CARGO) {
        for (const std::string& id : earned->getMaterialIds()) {
            changeMaterial(turn, world, id, earned->getMaterialAmount(id));
        }
    } else {
        changeMaterial(turn, world, MaterialId::GOLD, earned->getMaterialAmount(MaterialId::GOLD));
    }
    addXp(turn, world, earned->xp());
}

/// The load of a trip to the train's destination, with every wagon full, and the whistle that it had won.
Value fullLoad(const World& world, const game::TrainModel& train) {
    const game::DestinationDefinition* destination = train.destinationDef().get();
    const Ref<game::MaterialsAndXpLoad> load =
        train.cargoType() == game::CargoType::CARGO
            ? game::TrainProfitCalculator::calculateCargoTrainProfitSummary(&train, destination)
            : game::TrainProfitCalculator::calculatePassengerTrainProfitSummary(
                  &train, ALL_THAT_FITS, ALL_THAT_FITS, destination,
                  {gameSetting(world, game::GameSettingId::PRC_CLICK_PASSENGERS),
                   gameSetting(world, game::GameSettingId::PRC_CLICK_MAIL)});
    const Value map = load->getLoadDynamicMap();
    if (train.calculateRealProfit()->whistles() > 0) {
        map.set("wstl", 1);
    }
    return map;
}

void speedUpLocalTrain(const Turn& turn, const World& world) {
    const std::string trainId = textParam(turn.params, "train_id");
    const std::int64_t gems = intParam(turn.params, "gems_cost");
    const Value record = findTrain(turn, trainId);
    const auto train = trainAt(record, world, turn.timeMs);
    const std::string& state = train->state();
    if (train->trainType() != game::TrainType::LOCAL || !train->destinationDef() ||
        (state != TrainState::LOCAL_TO_DESTINATION && state != TrainState::LOCAL_IN_DESTINATION &&
         state != TrainState::LOCAL_TO_STATION)) {
        fail("Train {} is not on its way, and cannot be sped up.", trainId);
    }
    // In its destination the client pays this only to a train that stands on a rail there. The task does not say,
    // and an honest client that sends it has paid.
    if (state != TrainState::LOCAL_TO_STATION) {
        payOnTheWay(turn, world, *train);
    }
    record.set("total_load", loadText(fullLoad(world, *train)));
    record.set("state", TrainState::LOCAL_AT_STATION);
    record.set("arrival", turn.timeMs / 1000);
    record.set("is_clicked_out_at_station", false);
    changeMaterial(turn, world, MaterialId::GEM, -static_cast<double>(gems));
}

/// The contractors of an international train get a share of what its copies at their stations bring them, and the
/// player a share of their experience. The copies go, and the train is home at once.
void speedUpItTrain(const Turn& turn, const World& world) {
    const std::string trainId = textParam(turn.params, "train_id");
    const std::int64_t gems = intParam(turn.params, "gem_cost");
    const Value record = findTrain(turn, trainId);
    // The client's sums for a train abroad need its own services, so the state is read here: home once it has arrived.
    const bool hasArrived =
        record["arrival"].isNumber() && record["arrival"].asDouble() * 1000 < static_cast<double>(turn.timeMs);
    const bool isHome = record["state"] == Value(TrainState::IT_IDLE) || hasArrived;
    if (record["train_type"] != Value(game::TrainType::IT) || isHome) {
        fail("Train {} is not abroad, and cannot be sped up.", trainId);
    }
    const double materialShare = gameSetting(world, game::GameSettingId::PRC_IT_CONTRACTOR_MATERIAL_EARN) / 100;
    const double xpShare = gameSetting(world, game::GameSettingId::PRC_IT_CONTRACTOR_XP_EARN) / 100;
    // Each contractor's copy that still waits to be collected is collected now.
    const Value copies = turn.sections["train_it_contractors"];
    std::vector<std::string> collected;
    for (const auto& [key, copy] : copies.entries()) {
        if (copy["train_id"].toText() != trainId) {
            continue;
        }
        collected.emplace_back(key);
        const auto brought = game::MaterialsAndXpLoad::parseRawLoadObject(copy["total_load"].toText());
        if (brought->isEmpty()) {
            continue;
        }
        const auto earned =
            game::TrainProfitCalculator::scaleTrainProfit(make<game::TrainLoad>(brought), materialShare, xpShare);
        for (const std::string& id : earned->getMaterialIds()) {
            changeMaterial(turn, world, id, earned->getMaterialAmount(id), copy["contractor_def_id"].toText());
        }
        addXp(turn, world, earned->xp());
    }
    for (const std::string& key : collected) {
        copies.remove(key);
    }
    record.set("state", TrainState::IT_IDLE);
    record.set("departure", 0);
    record.set("arrival", 0);
    record.set("total_load", "");
    for (const char* trip : {"destination_def_id", "friend_ids", "contractor_ids", "receiver_load"}) {
        record.remove(trip);
    }
    changeMaterial(turn, world, MaterialId::GEM, -static_cast<double>(gems));
}

} // namespace

void addSpeedUpRules(Rules& rules, const std::shared_ptr<const World>& world) {
    addRule(rules, "train/speed_up_local_train", [world](const Turn& turn) { speedUpLocalTrain(turn, *world); });
    addRule(rules, "train/speedup_it_train", [world](const Turn& turn) { speedUpItTrain(turn, *world); });
}

} // namespace duzeva::devserver
