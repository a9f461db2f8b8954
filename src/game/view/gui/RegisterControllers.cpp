#include "game/view/gui/ControllerTables.h"

namespace duzeva::game {

void registerControllers(ControllerTables& tables) {
    static_cast<void>(tables);
}

} // namespace duzeva::game
