#include "game/app/context/ConfigureCommands.h"

#include "game/controller/materials/MaterialCommands.h"

namespace duzeva::game {

void ConfigureCommands::configure() {
    registerMaterials(*context);
}

} // namespace duzeva::game
