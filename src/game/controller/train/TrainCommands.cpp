#include "game/controller/train/TrainCommands.h"

#include "core/context/IApplicationContext.h"

namespace duzeva::game {

void registerTrains(core::IApplicationContext& context) {
    (void)context;
}

} // namespace duzeva::game
