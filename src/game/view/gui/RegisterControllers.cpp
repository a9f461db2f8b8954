#include "game/view/dialogs/RegisterDialogs.h"
#include "game/view/gui/ControllerTables.h"

namespace duzeva::game {

void registerControllers(ControllerTables& tables) {
    registerDialogs(tables);
}

} // namespace duzeva::game
