/*
 * Enters two dialog classes in the dialogs table, each under the id by which it is asked for.
 */
#include "game/view/dialogs/RegisterDialogs.h"

#include "game/model/gui/DialogId.h"
#include "game/view/dialogs/AlertController.h"
#include "game/view/dialogs/ProgressModalDialog.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"

namespace duzeva::game {

// The dialogs table must exist before this call, as it is used unchecked.
void registerDialogs(ControllerTables& tables) {
    tables.dialogs->mapClass<dialog::AlertController>(DialogId::ALERT);
    tables.dialogs->mapClass<ProgressModalDialog>(DialogId::PROGRESS_MODAL);
}

} // namespace duzeva::game
