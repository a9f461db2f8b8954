/*
 * Fills a list with the locations from the opener's LocationPickerDTO and returns the tapped one
 * through that same object. Rows reach this controller through the renderer context set in
 * created, and report taps to onLocationChange. The opener learns of the choice from the
 * responder's OK action.
 */
#include "game/view/settings/LocationPickerController.h"

#include "game/definitions/LocationDefinition.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/settings/SettingsViewData.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/settings/LocationRendererController.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"

namespace duzeva::game {

void LocationPickerController::describe(ClassBuilder<LocationPickerController>& c) {
    c.base<BaseViewController>()
        .view(&LocationPickerController::_view, "settingsLocations")
        .component(&LocationPickerController::listLocations, "listLocations")
        .component(&LocationPickerController::btnClose, "btnClose")
        .extension(OptionalControls{{"btnClose"}});
}

void LocationPickerController::created() {
    BaseViewController::created();
    listLocations->setControlClass(&classOf<LocationRendererController>());
    listLocations->setRendererContext(Value(static_cast<const Object*>(this)));
    // The button is declared optional in describe, so a view without it leaves the field null.
    if (btnClose) {
        btnClose->onTriggered().add(bound(this, &LocationPickerController::onCloseTriggered));
    }
}

void LocationPickerController::init() {
    BaseViewController::init();
    // Null when the data is absent or of another type; the list is then given no rows.
    _dto = as<LocationPickerDTO>(data());
    // The list gets a copy: the opener's list stays its own.
    std::vector<Value> rows;
    if (_dto) {
        for (const Ref<LocationDefinition>& location : _dto->locations()) {
            rows.emplace_back(static_cast<const Object*>(location.get()));
        }
    }
    listLocations->setDataProvider(ui::ListProvider::createFrom(std::move(rows)));
}

void LocationPickerController::onCloseTriggered() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void LocationPickerController::onLocationChange(LocationDefinition* location) {
    const auto responder = actionResponder();
    if (!responder) {
        return;
    }
    // The result is stored before the action is dispatched, because listeners may read it from the
    // DTO as soon as they are called. A null location is stored as it comes.
    if (_dto) {
        _dto->setResultLocationDef(location);
    }
    responder->onAction().dispatch(responder, ActionResponder::ACTION_OK);
}

} // namespace duzeva::game
