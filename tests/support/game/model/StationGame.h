#pragma once

#include "game/model/station/StationRailsModel.h"
#include "game/model/station/StationVO.h"
#include "support/game/model/TrainsGame.h"

namespace duzeva::game {

/// A test game with things to build:
///
/// - the buildings "house" (3 cells, 10 passengers an hour) and "hut" (2 cells, 4 passengers);
/// - the special buildings "mast" (2 more flags) and "halt" (draws the NPC trains to its station);
/// - the decoration "bench" (30 wide) and the blocker "rock";
/// - the flag "pennant": an hour, 2 places, 10% on the income and 25% on the limit.
class StationGame : public TrainsGame {
public:
    StationGame();

    /// The server's object of a station: the main station as the game began with it, unless `fields` say otherwise.
    Value stationData(std::string_view fields) const;

    /// Parses a station, and hands it to the running game.
    Ref<StationVO> addStation(std::string_view fields);

    Ref<StationVO> mainStation() const { return stations()->getStation(MAIN_STATION); }
    Ref<StationRailsModel> mainRails() const { return mainStation()->railsModel(); }
};

} // namespace duzeva::game
