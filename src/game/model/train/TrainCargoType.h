#pragma once

#include "game/core/CargoType.h"

namespace duzeva::game {
class ITrain;
}

/// A train's first wagon that is not an experience wagon decides what the train carries.
namespace duzeva::game::CargoType {

/// `PEOPLE` when no wagon decides.
std::string getTrainCargoType(const ITrain* train);

/// Both are false when no wagon decides.
bool isPeopleTrain(const ITrain* train);
bool isCargoTrain(const ITrain* train);

} // namespace duzeva::game::CargoType
