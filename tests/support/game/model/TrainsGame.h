#pragma once

#include "game/model/train/ITrainsModel.h"
#include "support/game/model/TestGame.h"

namespace duzeva::game {

/// A test game with a small stock of train parts and places:
///
/// - the locomotive "tank", which pulls two wagons and makes a set worth 25% with two "timber" wagons;
/// - the wagons "timber" (wood), "nails" (50% bonus), "coach" (20 passengers, 10 mail) and "parlour" (experience);
/// - the destinations "village" (cargo) and "town" (people), each 100 s away, and the international "abroad" (9000 s);
/// - the contractors "mill" and "mine", an hour and two hours there and back.
class TrainsGame : public TestGame {
public:
    TrainsGame();

    /// The server's object of a train: "tank" with one "timber" wagon and no load, unless `fields` say otherwise.
    static Value trainData(const std::string& type, std::string_view fields = "{}");

    Ref<ITrainsModel> trains() const { return get<ITrainsModel>(); }

    /// Parses a train, and hands it to the running game.
    Ref<TrainModel> addTrain(const std::string& type, std::string_view fields = "{}");

    /// A new train of the player's, behind "tank" unless another locomotive is named.
    Ref<TrainModel> assemble(const std::string& type, const std::vector<std::string>& wagonIds = {"timber"},
                             const std::string& locomotiveId = "tank");

    void send(const TrainModel* train, const std::string& destinationId = "village", double people = 0,
              double mail = 0);
};

} // namespace duzeva::game
