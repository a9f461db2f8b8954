/*
 * Gives a test game a small stock of definitions and short ways to get trains into it. The
 * constructor adds the stock, so it is in place before `start` builds the game. After that, trains
 * arrive either as server data through `addTrain` or as the player's own through `assemble`, and
 * `send` puts one on its way. These three use the running game's services, so they must come after
 * `start`.
 */
#include "support/game/model/TrainsGame.h"

#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/train/TrainDescriptor.h"
#include "runtime/Json.h"

namespace duzeva::game {
namespace {

constexpr const char* STOCK = R"({
    "locomotive": [
        {"id": "tank", "power": 2, "dispatch_tax": 5, "dispatch_xp": 2, "speed": 3, "brake_time": 2,
         "acceleration_time": 4, "width2": 600}],
    "wagon": [
        {"id": "timber", "material_id": "5", "click_xp": 1, "width2": 4000},
        {"id": "nails", "material_id": "6", "bonus_pct": 50, "click_xp": 1, "width2": 200},
        {"id": "coach", "wagon_type": "passenger_and_mail", "capacity_people": 20, "capacity_post": 10, "click_xp": 1,
         "width2": 200},
        {"id": "parlour", "wagon_type": "xp", "bonus_pct": 150, "click_xp": 1, "width2": 200}],
    "train_set": [{"id": "logger", "locomotive_def_id": "tank", "bonus": 25, "wagon_def_ids": "timber,timber"}],
    "destination": [
        {"id": "village", "time": 100, "profit_multiplier": 10, "click_xp": 3},
        {"id": "town", "train_wagons_type": "people", "time": 100, "profit_multiplier": 20, "click_xp": 3}],
    "destination_it": [{"id": "abroad", "full_trip_time": 9000}],
    "contractor": [
        {"id": "mill", "it_total_duration": 3600, "it_trip_duration": 1000, "it_wait_duration": 500, "end_time": 0},
        {"id": "mine", "it_total_duration": 7200, "it_trip_duration": 2000, "it_wait_duration": 500, "end_time": 0}]})";

// The least a test need not spell out. `client_valid_until` is 100,000,000 above `START_SECONDS`,
// so it lies ahead of the default start time.
constexpr const char* PLAIN_TRAIN = R"({
    "train_id": "1", "locomotive_def_id": "tank", "wagon_ids": ["timber"], "total_load": "",
    "xp_gained": 0, "gold_gained": 0, "mat_gained": 0, "sender_id": "7", "friend_id": "7",
    "client_valid_until": 1800000000, "is_clicked_out": false, "is_clicked_out_at_station": false,
    "is_clicked_out_at_destination": false})";

} // namespace

TrainsGame::TrainsGame() {
    addDefinitions(STOCK);
}

Value TrainsGame::trainData(const std::string& type, std::string_view fields) {
    // Parsed anew on each call, so the changes made to one train's data don't reach the next.
    const Value data = parseJson(PLAIN_TRAIN);
    data.set("train_type", type);
    const Value changes = parseJson(fields);
    for (const auto& [key, value] : changes.entries()) {
        // Each field replaces the whole value: `{"wagon_ids": ["nails"]}` gives one "nails" wagon
        // and no "timber". As these come last, a `train_type` among them wins over `type`.
        data.set(key, value);
    }
    return data;
}

Ref<TrainModel> TrainsGame::addTrain(const std::string& type, std::string_view fields) {
    const auto train = TrainModel::parseFromJSON(trainData(type, fields), get<IDefinitionsDatabase>());
    // The model takes a list, so the single train is wrapped in one. The caller gets the object
    // that was parsed, not one looked up afterwards.
    trains()->processTrains({train});
    return train;
}

Ref<TrainModel> TrainsGame::assemble(const std::string& type, const std::vector<std::string>& wagonIds,
                                     const std::string& locomotiveId) {
    std::vector<Ref<WagonDefinition>> wagons;
    // Order and repeats are kept, so {"timber", "timber"} makes two wagons of the same definition.
    for (const std::string& id : wagonIds) {
        wagons.push_back(definition<WagonDefinition>(id));
    }
    const auto descriptor =
        TrainDescriptor::initByLocoAndWagons(definition<LocomotiveDefinition>(locomotiveId), wagons);
    // Assembling yields a key rather than the train, which is then fetched from the model with it.
    return trains()->getTrain(trains()->assembleNewTrain(type, descriptor));
}

void TrainsGame::send(const TrainModel* train, const std::string& destinationId, double people, double mail) {
    // The train is named by its uid, and the load is passed on without a check against the wagons'
    // capacity.
    trains()->sendLocalTrainToDestination(train->uid(), definition<DestinationDefinition>(destinationId), people, mail);
}

} // namespace duzeva::game
