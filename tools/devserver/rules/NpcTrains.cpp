#include "devserver/rules/ServerFeatures.h"

#include "devserver/rules/Rewards.h"
#include "devserver/rules/RuleKit.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"

#include <fmt/format.h>

namespace duzeva::devserver {

namespace {

using game::TrainState;
using game::TrainType;

/// The player's NPC trains, by id, as the initial data lists them.
constexpr const char* NPC_TRAINS = game::ModuleName::TRAIN_NPC;
constexpr std::size_t MOST_NPC_TRAINS = 3;

Value npcTrains(const Turn& turn) {
    return sectionOf(turn, NPC_TRAINS);
}

/// What an NPC train brings a player of `level` on each visit.
std::string visitLoad(int level) {
    return fmt::format("{},{},xp,{}", game::MaterialId::GOLD, 20 + 10 * level, 2 + level);
}

/// The visitors look like the player's own local trains, so that they run on the rails that the station has.
void makeNpcTrains(const Turn& turn) {
    const Value trains = npcTrains(turn);
    for (const auto& [id, train] : turn.sections["train"].entries()) {
        if (trains.size() >= MOST_NPC_TRAINS) {
            return;
        }
        if (train["train_type"] != Value(TrainType::LOCAL)) {
            continue;
        }
        const std::string npcId = nextServerId(turn);
        trains.set(npcId, Value::map({
                              {"train_id", npcId},
                              {"train_type", TrainType::NPC},
                              {"state", TrainState::NPC_IDLE},
                              {"locomotive_def_id", train["locomotive_def_id"]},
                              {"wagon_ids", train["wagon_ids"].deepCopy()},
                              {"total_load", visitLoad(playerLevel(turn))},
                              {"clickout_level", std::to_string(playerLevel(turn))},
                          }));
    }
}

Value requireNpcTrain(const Turn& turn, const std::string& state) {
    const std::string id = textParam(turn.params, "train_id");
    const Value train = npcTrains(turn)[id];
    if (!train.isMap()) {
        fail("There is no NPC train {}.", id);
    }
    if (train["state"] != Value(state)) {
        fail("NPC train {} is not {}.", id, state);
    }
    return train;
}

void getData(const Turn& turn) {
    if (npcTrains(turn).size() == 0) {
        makeNpcTrains(turn);
    }
    turn.addResult(game::ModuleName::TRAIN_NPC, Value::map({{NPC_TRAINS, npcTrains(turn).deepCopy()}}));
}

void sendToStation(const Turn& turn, const World& world) {
    const Value train = requireNpcTrain(turn, TrainState::NPC_IDLE);
    if (turn.params["is_whistle"] == true) {
        addWhistles(turn, world, -1);
    }
    train.set("state", TrainState::NPC_FULL);
    train.set("arrival", static_cast<double>(intParam(turn.params, "arrival")) / 1000);
}

/// The player gets what the train brought, less its whistles. The client then forgets the train, and asks for the NPC
/// trains again once it knows none: by then the train is loaded for its next visit.
void clickOut(const Turn& turn, const World& world) {
    const Value train = requireNpcTrain(turn, TrainState::NPC_FULL);
    const auto load = game::MaterialsAndXpLoad::parseRawLoadObject(train["total_load"].toText());
    for (const std::string& id : load->getMaterialIds()) {
        changeMaterial(turn, world, id, load->getMaterialAmount(id));
    }
    addXp(turn, world, load->xp());
    // The client reads an NPC train with an arrival as one that stands at the station.
    train.set("state", TrainState::NPC_IDLE);
    train.remove("arrival");
    train.set("total_load", visitLoad(playerLevel(turn)));
    train.set("clickout_level", std::to_string(playerLevel(turn)));
}

} // namespace

void addNpcTrainRules(Rules& rules, const std::shared_ptr<const World>& world) {
    addRule(rules, "train_npc/get_data", getData);
    addRule(rules, "train_npc/send_to_station", [world](const Turn& turn) { sendToStation(turn, *world); });
    addRule(rules, "train_npc/click_out_train", [world](const Turn& turn) { clickOut(turn, *world); });
}

} // namespace duzeva::devserver
