/*
 * Fills the level dialog with the player's progress and a row of station buttons. The dialog hands
 * itself to the list as the rows' context, so each row asks it which station is current and passes
 * its tap back to it. A tap only dispatches a request to change the station; the row is rebuilt
 * when STATION_CHANGED arrives. Rows count stations from 1, which leaves 0 free to mean that none
 * of them is current.
 */
#include "game/view/hud/LevelInfoDialog.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationVO.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/widgets/ListRows.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/ProgressBar.h"
#include "ui/control/button/Button.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/IView.h"
#include "ui/view/View.h"

#include <algorithm>

namespace duzeva::game {

// Only lblChange is listed as optional, so init() tests it for null while the other controls are
// used directly.
void LevelInfoDialog::describe(ClassBuilder<LevelInfoDialog>& c) {
    c.base<BaseViewController>()
        .view(&LevelInfoDialog::_view, "levelInfoViewXML")
        .inject(&LevelInfoDialog::playerModel)
        .inject(&LevelInfoDialog::stationModel)
        .component(&LevelInfoDialog::lblChange, "lblChange")
        .component(&LevelInfoDialog::btnClose, "btnClose")
        .component(&LevelInfoDialog::lblLevel, "lblLevel")
        .component(&LevelInfoDialog::listStations, "listStations")
        .component(&LevelInfoDialog::pbarLevelProgress, "pbarLevelProgress")
        .component(&LevelInfoDialog::lblExperience, "lblExperience")
        .extension(OptionalControls{{"lblChange"}});
}

void LevelInfoDialog::created() {
    BaseViewController::created();
    addContextListener(PlayerModelEvent::EXPERIENCE_CHANGED, bound(this, &LevelInfoDialog::onPlayerExperienceChanged));
    addContextListener(StationModelEvent::STATION_CHANGED, bound(this, &LevelInfoDialog::onStationChanged));
    // Read before initStationButtons() first centres the row; later the list's x may already be
    // the centred one.
    _rowLeft = listStations->x();
    listStations->setControlClass(&classOf<LevelInfoListControl>());
    // The rows receive the dialog as a plain Object and cast it to ILevelInfoListControlDelegate
    // in their setContext().
    listStations->setRendererContext(Value(static_cast<const Object*>(this)));
    btnClose->onTriggered().add(bound(this, &LevelInfoDialog::onBtnClose));
    onStationChanged(nullptr);
}

void LevelInfoDialog::init() {
    BaseViewController::init();
    // With a single station there is nothing to change to, so the label is hidden.
    if (lblChange) {
        lblChange->setVisible(stationModel->currentStationsCount() > 1);
    }
    // The handlers do not read their event, so null is enough to run them as a plain refresh.
    onStationChanged(nullptr);
    onPlayerExperienceChanged(nullptr);
}

void LevelInfoDialog::onStationChanged(core::DispatcherEvent* event) {
    initStationButtons();
}

void LevelInfoDialog::initStationButtons() {
    std::vector<Value> items;
    // The upper bound is included: three stations give the items 1, 2 and 3, and no stations give
    // an empty list.
    for (int index = 1; index <= stationModel->currentStationsCount(); ++index) {
        items.emplace_back(make<LevelInfoDTO>(index));
    }
    listStations->setDataProvider(ui::ListProvider::createFrom(std::move(items)));
    // Passes the saved left edge and not the list's present x, so each rebuild starts from the
    // same place.
    centreShortRow(listStations, _rowLeft);
}

// Both numbers are totals, not steps within the level. With 120 experience and 200 needed, the bar
// stands at 120 of 200 and the label says 80. With 250 the difference would be -50, which is
// raised to 0.
void LevelInfoDialog::onPlayerExperienceChanged(core::DispatcherEvent* event) {
    const double xp = playerModel->getExperience();
    const double next = playerModel->duzevaPlayer()->experienceToReachNextLevel();
    lblLevel->setText(StaticContext::getLocalization()->getString("MNT001", {std::to_string(playerModel->getLevel())}));
    // The maximum first, so that the value is drawn against it.
    pbarLevelProgress->setMax(next);
    pbarLevelProgress->setValue(xp);
    _view->updateLocalizedProperty(lblExperience, "text",
                                   {core::NumberFormatUtil::toInteger(std::max(next - xp, 0.0))});
}

void LevelInfoDialog::onBtnClose() {
    answer("close");
}

// The model's -1 becomes 0, which equals no row's index, so every station button stays enabled.
int LevelInfoDialog::getCurrentStationIndex() const {
    const int index = stationModel->currentStationIndex();
    return index == -1 ? 0 : index;
}

void LevelInfoDialog::changeCurrentStation(int currentStationIndex) {
    // A button with no station behind it asks for nothing.
    if (const auto station = stationModel->getPlayerStationByIndex(currentStationIndex)) {
        // The request carries the station's unique id, not its index in the row.
        dispatch(make<StationEvent>(StationEvent::CHANGE_CURRENT_STATION, station->uniqueId()));
    }
}

void LevelInfoListControl::describe(ClassBuilder<LevelInfoListControl>& c) {
    c.base<ui::BaseListController>();
}

// Context and item may come in either order; whichever comes second sets the button's state. A
// null context drops the delegate, and taps then do nothing.
void LevelInfoListControl::setContext(const Value& value) {
    BaseListController::setContext(value);
    _contextDelegate = value.isNull() ? nullptr : cast<ILevelInfoListControlDelegate>(value.asObject());
    // A row may be given its item before its context.
    if (_listData && btnStation && _contextDelegate) {
        // With station 2 current, button 2 is disabled while 1 and 3 can be tapped. This is worked
        // out only when a context or an item is set, so a change of station needs the list filled
        // again.
        btnStation->setEnabled(_listData->stationIndex != _contextDelegate->getCurrentStationIndex());
    }
}

// Has to run before setData(), which uses the button without a null test.
void LevelInfoListControl::setView(ui::IView* view) {
    BaseListController::setView(view);
    btnStation = view->component<ui::Button>("btnStation");
    btnStation->onTriggered().add(bound(this, &LevelInfoListControl::onButtonTriggered));
}

void LevelInfoListControl::setData(const Value& data) {
    BaseListController::setData(data);
    _listData = as<LevelInfoDTO>(data.asObject());
    // An item that is not a LevelInfoDTO counts as an empty slot. The button keeps its former
    // caption but is disabled, and onButtonTriggered() ignores it.
    if (!_listData) {
        btnStation->setEnabled(false);
        return;
    }
    btnStation->setText(std::to_string(_listData->stationIndex));
    if (_contextDelegate) {
        btnStation->setEnabled(_listData->stationIndex != _contextDelegate->getCurrentStationIndex());
    }
}

void LevelInfoListControl::onButtonTriggered() {
    if (_listData && _contextDelegate) {
        _contextDelegate->changeCurrentStation(_listData->stationIndex);
    }
}

} // namespace duzeva::game
