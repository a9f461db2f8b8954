/*
 * Ties screen names and dialog ids to the controller classes that serve them, in the tables the
 * caller passes in. SettingsScreenController opens the deletion screen and the location picker by
 * these same keys, so this has to run before they are shown.
 */
#include "game/view/settings/RegisterSettingsViews.h"

#include "game/model/gui/DialogId.h"
#include "game/model/gui/ScreenName.h"
#include "game/view/dialogs/connect/ConnectDialog.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/settings/DeleteAccountController.h"
#include "game/view/settings/LocationPickerController.h"
#include "game/view/settings/SettingsScreenController.h"

namespace duzeva::game {

void registerSettingsViews(ControllerTables& tables) {
    tables.screens->mapClass<SettingsScreenController>(ScreenName::SETTINGS_VIEW);
    tables.screens->mapClass<DeleteAccountController>(ScreenName::DELETE_ACCOUNT_VIEW);
    tables.dialogs->mapClass<LocationPickerController>(DialogId::LOCATION_PICKER);
    tables.dialogs->mapClass<ConnectDialog>(DialogId::CONNECT);
}

} // namespace duzeva::game
