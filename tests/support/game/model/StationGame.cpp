/*
 * Adds things to build to the game's definitions and makes station objects out of the initial
 * data. The definitions go in with the constructor, ahead of `start()`, while `addStation` needs
 * the game to be running, as it uses its database and its stations model.
 */
#include "support/game/model/StationGame.h"

#include "runtime/Json.h"

namespace duzeva::game {
namespace {

// The outer keys are used as type ids by `addDefinitions`, and each object in a list becomes one
// row.
constexpr const char* BUILDABLES = R"({
    "building": [
        {"id": "house", "content_width": 3, "generating_people_per_hour": 10},
        {"id": "hut", "content_width": 2, "generating_people_per_hour": 4},
        {"id": "mast", "content_width": 1, "generating_people_per_hour": 0, "special_ability": "max_flags",
         "special_value": 2},
        {"id": "halt", "content_width": 1, "generating_people_per_hour": 0, "special_ability": "npc_redirect"}],
    "decoration": [{"id": "bench", "width": 30}],
    "blocker": [{"id": "rock", "content_width": 1}],
    "flag": [{"id": "pennant", "life_time": 3600, "flag_upkeep": 2, "income_increase": 10, "capacity_increase": 25}]})";

} // namespace

StationGame::StationGame() {
    addDefinitions(BUILDABLES);
}

Value StationGame::stationData(std::string_view fields) const {
    // The copy keeps the changes below out of `initialData`, which the next start reads again.
    const Value data = initialData["station"]["1"].deepCopy();
    const Value changes = parseJson(fields);
    for (const auto& [key, value] : changes.entries()) {
        // A field is replaced whole, not merged as in `addData`: a given "building" drops all the
        // buildings that were there.
        data.set(key, value);
    }
    return data;
}

Ref<StationVO> StationGame::addStation(std::string_view fields) {
    // Without an "id" among the fields, the parsed station has the main station's id, "1".
    const auto station = StationVO::parseFromJSON(stationData(fields), get<IDefinitionsDatabase>());
    stations()->processStations({station});
    return station;
}

} // namespace duzeva::game
