#include "game/view/dialogs/RegisterDialogs.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/messages/NewsSystemViewController.h"

namespace duzeva::game {

void registerControllers(ControllerTables& tables) {
    registerDialogs(tables);
    registerMessageViews(tables);
}

} // namespace duzeva::game
