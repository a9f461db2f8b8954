/*
 * Maps the train commands on one application context by calling the group mappers in turn; it
 * keeps no state and makes no mapping itself.
 */
#include "game/controller/train/TrainCommands.h"

#include "core/context/IApplicationContext.h"
#include "game/controller/train/TrainCommandGroups.h"

namespace duzeva::game {

void registerTrains(core::IApplicationContext& context) {
    mapTrainChangeCommands(context);
    mapTrainClickCommands(context);
    mapLocalTrainCommands(context);
    mapTrainSlotCommands(context);
    mapInternationalTrainCommands(context);
    mapPromoTrainCommands(context);
}

} // namespace duzeva::game
