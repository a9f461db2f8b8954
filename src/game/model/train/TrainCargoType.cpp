/*
 * Scans the wagons from the front and lets the first cargo or passenger-and-mail wagon speak for
 * the whole train; the wagons behind it are not looked at.
 */
#include "game/model/train/TrainCargoType.h"

#include "game/definitions/ITrain.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/WagonType.h"

namespace duzeva::game::CargoType {

namespace {

std::string decidingWagonType(const ITrain* train) {
    for (int index = 0; index < train->numWagons(); ++index) {
        const std::string& type = train->getWagonDefinition(index)->wagonType();
        if (type == WagonType::CARGO || type == WagonType::PASSENGER_AND_MAIL) {
            return type;
        }
    }
    // Also the result for a train without wagons. getTrainCargoType then answers PEOPLE, as it
    // asks just whether the train is cargo.
    return {};
}

} // namespace

std::string getTrainCargoType(const ITrain* train) {
    return isCargoTrain(train) ? CARGO : PEOPLE;
}

bool isPeopleTrain(const ITrain* train) {
    return decidingWagonType(train) == WagonType::PASSENGER_AND_MAIL;
}

bool isCargoTrain(const ITrain* train) {
    return decidingWagonType(train) == WagonType::CARGO;
}

} // namespace duzeva::game::CargoType
