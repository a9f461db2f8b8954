/*
 * Drives the controls of the station's edit mode: the buttons around a selected item, the build
 * line switcher, the show and hide toggles, and the counters for flags, passengers, contracts and
 * experience. Taps either go to the edit mode delegate, which holds the selected item and the
 * current line, or leave as events that name the station. Changes come back through context
 * events, the station's signal and calls such as `selectedPlaneIndex` and `updateBuildableUI`. Two
 * similar fields must be kept apart: `_stationModel` is the station on show, set by `initStation`,
 * while `stationModel` is the injected model.
 */
#include "game/view/edit/BuildableGUIController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/Config.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/definitions/ThemeDefinition.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/materials/MaterialEvents.h"
#include "game/model/player/GameComponents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/sound/FxType.h"
#include "game/model/sound/ISoundService.h"
#include "game/model/station/BuildableDTO.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/IEditModeDelegate.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/view/edit/BuildableInfoController.h"
#include "game/view/hud/MUIBaseMaterialController.h"
#include "game/view/hud/MUIControlsController.h"
#include "game/view/hud/MUIStationSwitchController.h"
#include "game/view/widgets/NotificationButton.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIControl.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/util/SensorHousingHelper.h"
#include "ui/util/UIUtils.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "zentile2d/geom/GRectangle.h"

#include <algorithm>

namespace duzeva::game {

namespace {

// Without a localization the key itself is shown, so callers always get some text.
std::string localized(const std::string& key) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key) : key;
}

// Does nothing for a control that is not a `UIControl`, or whose tooltip is missing or cannot hold
// text.
void setTooltipText(ui::IBaseControl* control, const std::string& text) {
    const auto owner = as<ui::UIControl>(control);
    if (!owner) {
        return;
    }
    if (const auto label = as<ui::IHaveText>(owner->tooltip())) {
        label->setText(text);
    }
}

} // namespace

void BuildableGUIController::describe(ClassBuilder<BuildableGUIController>& c) {
    using Self = BuildableGUIController;
    c.base<BaseViewController>()
        .inject(&Self::stationModel)
        .inject(&Self::soundService)
        .inject(&Self::contractorsModel)
        .inject(&Self::materialsModel)
        .inject(&Self::playerModel)
        .inject(&Self::gameSettings)
        .view(&Self::_view, "edit")
        .component(&Self::btnPassengers, "btnPassengers")
        .component(&Self::btnFlag, "btnFlag")
        .component(&Self::btnBuildings, "btnBuildings")
        .component(&Self::btnDecorations, "btnDecorations")
        .component(&Self::grpLeftControls, "grpLeftControls")
        .component(&Self::btnToStorage, "btnToStorage")
        .component(&Self::btnSell, "btnSell")
        .component(&Self::grpRightControls, "grpRightControls")
        .component(&Self::grpControls, "grpControls")
        .component(&Self::btnOk, "btnOk")
        .component(&Self::btnCancel, "btnCancel")
        .component(&Self::btnMove, "btnMove")
        .component(&Self::grpBuildlines, "grpBuildlines")
        .component(&Self::btnUp, "btnUp")
        .component(&Self::btnDown, "btnDown")
        .component(&Self::lblStreet, "lblStreet")
        .component(&Self::lblGrid, "lblGrid")
        .component(&Self::imgGrid, "imgGrid")
        .component(&Self::cfcInfo, "cfcInfo")
        .component(&Self::btnCancelEditStation, "btnCancelEditStation")
        .component(&Self::btnItems, "btnItems")
        .component(&Self::btnStorage, "btnStorage")
        .component(&Self::btnAchievements, "btnAchievements")
        .component(&Self::btnContracts, "btnContracts")
        .component(&Self::btnAlignLeft, "btnAlignLeft")
        .component(&Self::btnAlignRight, "btnAlignRight")
        .component(&Self::btnStreetToStorage, "btnStreetToStorage")
        .component(&Self::btnSettings, "btnSettings")
        .component(&Self::btnLevel, "btnLevel")
        .component(&Self::pbarLevelProgress, "pbarLevelProgress")
        .component(&Self::scExperience, "scExperience")
        .component(&Self::lblExperience, "lblExperience");
}

BuildableGUIController::BuildableGUIController(IEditModeDelegate* delegate) : _delegate(delegate) {}

void BuildableGUIController::created() {
    BaseViewController::created();
    grpBuildlines->setVisible(true);
    btnItems->setVisible(true);
    cfcInfo->setVisible(true);
    // The gap scales with the view: a height of 800 gives 40. `updatePositions` uses it to keep
    // the side groups and the move button away from the item.
    MIN_SPACING = view()->height() / 20;
    _buildableInfoController = make<BuildableInfoController>(cfcInfo, gameSettings);

    // Skips a control that the layout does not provide, so the optional buttons need no check at
    // each call below.
    const auto connect = [this](ui::IHaveInteraction* control, void (BuildableGUIController::*handler)()) {
        if (control) {
            control->onTriggered().add(bound(this, handler));
        }
    };
    connect(btnPassengers, &BuildableGUIController::onOpenStationSummary);
    connect(btnFlag, &BuildableGUIController::onBtnFlag);
    connect(btnBuildings, &BuildableGUIController::onBtnBuildings);
    connect(btnDecorations, &BuildableGUIController::onBtnDecorations);
    connect(btnUp, &BuildableGUIController::onUpBuildline);
    connect(btnDown, &BuildableGUIController::onDownBuildline);
    connect(btnOk, &BuildableGUIController::onBtnOk);
    connect(btnCancel, &BuildableGUIController::onBtnCancel);
    connect(btnSell, &BuildableGUIController::onBtnSell);
    connect(btnToStorage, &BuildableGUIController::onBtnToStorage);
    // Listens for the press and not the completed tap, so that dragging can begin while the
    // pointer is still down.
    btnMove->onMouseDown().add(bound(this, &BuildableGUIController::onBtnMoveMouseDown));
    connect(btnCancelEditStation, &BuildableGUIController::onBtnCancelEditStation);
    connect(btnItems, &BuildableGUIController::onBtnItems);
    connect(btnStorage, &BuildableGUIController::onBtnStorage);
    connect(btnAchievements, &BuildableGUIController::onOpenAchievements);
    if (btnContracts) {
        btnContracts->onTriggered().add(bound(this, &BuildableGUIController::onContractsClicked));
    }
    connect(btnStreetToStorage, &BuildableGUIController::onBtnStreetToStorage);
    connect(btnAlignLeft, &BuildableGUIController::onBtnAlignLeft);
    connect(btnAlignRight, &BuildableGUIController::onBtnAlignRight);
    // Read once here, before `updatePositions` starts resizing the button, so it stays the
    // layout's own width and serves as the lower limit for narrow items.
    _minMoveWidth = btnMove->width();

    addContextListener(ContractorsModelEvent::CONTRACTORS_CHANGED,
                       bound(this, [this](core::DispatcherEvent*) { onUpdateContractors(); }));
    addContextListener(StationModelEvent::FLAGS_COUNT_CHANGED,
                       bound(this, [this](core::DispatcherEvent*) { onFlagsCountChanged(); }));
    addContextListener(MaterialsModelEvent::MATERIALS_UPDATED,
                       bound(this, [this](core::DispatcherEvent*) { onMaterialsUpdated(); }));
    addContextListener(PlayerModelEvent::EXPERIENCE_CHANGED,
                       bound(this, [this](core::DispatcherEvent*) { onPlayerExperienceChanged(); }));
    // Fills the passenger count once at the start; later updates come through the listener above.
    onMaterialsUpdated();

    addSubController(make<MUIControlsController>(_view));
    _muiStationSwitchController = addSubController(make<MUIStationSwitchController>(_view));
    _muiStationSwitchController->onChange().add(bound(this, &BuildableGUIController::onStationChange));

    connect(btnSettings, &BuildableGUIController::onOpenSettings);
    // The experience panel starts hidden. In the browser it shows while the pointer is over the
    // level button; elsewhere each tap on the button toggles it.
    if (scExperience && btnLevel) {
        scExperience->setVisible(false);
        if (Config::IS_BROWSER()) {
            btnLevel->onMouseOver().add(bound(this, &BuildableGUIController::onBtnLevelMouseOver));
            btnLevel->onMouseOut().add(bound(this, &BuildableGUIController::onBtnLevelMouseOut));
        } else {
            btnLevel->onTriggered().add(bound(this, &BuildableGUIController::onBtnLevelTriggered));
        }
    }
    // This registration is with a static helper, outside the controller's own listeners, and has
    // to be undone in `destroy`.
    ui::SensorHousingHelper::addOnStateChange(bound(this, &BuildableGUIController::onSensorHousingChange));
    updateTooltips();
}

void BuildableGUIController::init() {
    BaseViewController::init();
    // Contracts and experience are read again on each `init`, as the context events only tell of
    // later changes.
    onUpdateContractors();
    onPlayerExperienceChanged();
}

void BuildableGUIController::deinit() {
    // Pairs with the `add` in `initStation`.
    if (_stationModel) {
        _stationModel->onSignal.remove(bound(this, &BuildableGUIController::onStationChangedSignal));
    }
    BaseViewController::deinit();
}

void BuildableGUIController::destroy() {
    ui::SensorHousingHelper::removeOnStateChange(bound(this, &BuildableGUIController::onSensorHousingChange));
    BaseViewController::destroy();
}

void BuildableGUIController::onSensorHousingChange(std::optional<std::string> notchState,
                                                   std::optional<std::string> homeIndicatorState) {
    // A value that was not reported becomes an empty string, which `onStateChange` skips, so the
    // matching view state stays as it was.
    onStateChange(notchState.value_or(""), homeIndicatorState.value_or(""));
}

void BuildableGUIController::updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) {
    BaseViewController::updateSize(stageWidth, stageHeight, maxWidth, stretchHeight);
    // Chosen afresh on each resize; a stage exactly at the limit counts as full.
    _view->setCurrentState(stageWidth < NARROW_STAGE_WIDTH ? "NARROW" : "FULL");
}

void BuildableGUIController::onStateChange(const std::string& notchState, const std::string& homeIndicatorState) {
    // The notch state is applied first and the home indicator second, each only when it has a
    // name.
    for (const auto& state : {notchState, homeIndicatorState}) {
        if (!state.empty()) {
            _view->setCurrentState(state);
        }
    }
}

// Moves the signal listener from the old station to the new one. Removing comes first, while the
// old pointer is still known, and it also keeps a repeated call with the same station from
// listening twice. A null station is allowed: the flag, achievements and contracts buttons are
// then hidden.
void BuildableGUIController::initStation(StationVO* station) {
    if (_stationModel) {
        _stationModel->onSignal.remove(bound(this, &BuildableGUIController::onStationChangedSignal));
    }
    _stationModel = station;
    if (_stationModel) {
        _stationModel->onSignal.add(bound(this, &BuildableGUIController::onStationChangedSignal));
    }
    // Has to come after `_stationModel` is replaced, because the flag count is shown or hidden by
    // the type of the station stored there.
    onFlagsCountChanged();
    const std::string type = station ? station->stationType() : std::string();
    if (btnAchievements) {
        btnAchievements->setVisible(type == StationType::PLAYER);
    }
    if (btnContracts) {
        btnContracts->setVisible(type == StationType::CONTRACTOR);
    }
}

void BuildableGUIController::onStationChangedSignal(const StationVOSignalData& data) {
    if (data.type == StationVOSignalData::GRIDS_USED_CHANGED) {
        updateGridsLabel();
    }
}

// Tells whether the whole-line actions are allowed. The player's own station always qualifies, a
// contractor's only once that contractor is known and finished, and any other type, or no station,
// does not.
bool BuildableGUIController::isEditableLine() const {
    if (!_stationModel) {
        return false;
    }
    const auto& type = _stationModel->stationType();
    if (type == StationType::PLAYER) {
        return true;
    }
    if (type == StationType::CONTRACTOR && contractorsModel) {
        const auto contractor = contractorsModel->getContractor(_stationModel->contractorId());
        return contractor && contractor->isFinished();
    }
    return false;
}

// Plane 0 is the street without a number and without a grid count; higher planes append theirs to
// the caption. With three build lines the index runs from 0 to 3: at 0 only up is enabled, at 3
// only down, and between them both.
void BuildableGUIController::selectedPlaneIndex(int planeIndex) {
    _planeIndex = planeIndex;
    std::string street = localized("HUD25");
    if (planeIndex != 0) {
        street += " " + std::to_string(planeIndex);
    }
    lblStreet->setText(street);
    imgGrid->setVisible(planeIndex != 0);
    updateGridsLabel();
    const int lines = _stationModel ? _stationModel->buildlineCount() : 0;
    btnUp->setEnabled(planeIndex < lines);
    btnDown->setEnabled(planeIndex > 0);
    const bool editable = isEditableLine();
    // Aligning needs a numbered line, so both buttons are off on plane 0 even in an editable
    // station. Storing the street's items has no such limit.
    btnAlignLeft->setEnabled(editable && planeIndex != 0);
    btnAlignRight->setEnabled(editable && planeIndex != 0);
    btnStreetToStorage->setEnabled(editable);
}

// Shows used cells against the station's width, such as "12/40" for 12 used cells in a station 40
// wide. Plane 0, or no station, gets a fixed text instead. It runs on a change of line and also
// when the station signals that its used grids changed.
void BuildableGUIController::updateGridsLabel() {
    if (_planeIndex == 0 || !_stationModel) {
        lblGrid->setText(localized("HUD57"));
        return;
    }
    lblGrid->setText(std::to_string(_stationModel->getBuildlineGridUsed(_planeIndex)) + "/" +
                     std::to_string(_stationModel->width()));
}

// Flags are counted only for the player's own station. Elsewhere the button is hidden, and the -1
// is never shown because the text is only written for a visible button.
void BuildableGUIController::onFlagsCountChanged() {
    if (_stationModel && _stationModel->stationType() == StationType::PLAYER && stationModel) {
        updateBuildlineFlagsCount(true, stationModel->flagsCount());
    } else {
        updateBuildlineFlagsCount(false, -1);
    }
}

void BuildableGUIController::updateBuildlineFlagsCount(bool visible, int flagsCount) {
    if (visible) {
        // Without the bonuses object the limit reads as 0, so 7 flags would show as "7/0" until a
        // later update finds it.
        const int maxFlags = PlayerBonuses::instance ? PlayerBonuses::instance->maxFlags() : 0;
        _view->updateLocalizedProperty(btnFlag, "text",
                                       {Value(std::to_string(flagsCount) + "/" + std::to_string(maxFlags))});
    }
    btnFlag->setVisible(visible);
    if (GameComponents::instance) {
        GameComponents::instance->updateButtonZentile(GameComponents::FLAGS, btnFlag);
    }
}

// The controls in this list are enabled again whatever `visible` says, so a button disabled during
// an earlier session does not stay so when the interface returns.
void BuildableGUIController::showAll(bool visible) {
    for (const auto& control : {btnCancelEditStation, btnCancel, btnStreetToStorage, btnItems, btnStorage, btnFlag}) {
        if (control) {
            control->setEnabled(true);
        }
    }
    btnAlignLeft->setVisible(true);
    btnAlignRight->setVisible(true);
    view()->setVisible(visible);
    // A selected toggle means hidden: with buildings on show the button is unselected.
    // `onBtnBuildings` and `onBtnDecorations` apply the same inversion the other way round.
    btnBuildings->setSelected(!_delegate->showBuildings());
    btnDecorations->setSelected(!_delegate->showDecorationsAndFlags());
}

// Here `visible` means that the item is at rest. When it is false the info panel is emptied, but
// the item is still passed on, since the next method tells a moving item from no item by it.
void BuildableGUIController::updateBuildableUI(bool visible, BuildableDTO* dto) {
    if (visible) {
        const bool isContractor = _stationModel && _stationModel->stationType() == StationType::CONTRACTOR;
        _buildableInfoController->update(dto, isContractor);
    } else {
        _buildableInfoController->update(nullptr, false);
    }
    btnMove->setVisible(visible);
    updateMovingBuildableUI(visible, dto);
}

// Covers three cases. An item at rest shows its buttons; an item being moved hides the button
// groups and the info panel; with no item the groups are hidden too, but the info panel's
// visibility is left alone.
void BuildableGUIController::updateMovingBuildableUI(bool atRest, BuildableDTO* dto) {
    const auto moveToggle = as<ui::ToggleButton>(btnMove);
    if (atRest && dto) {
        // A new item is not yet part of the station, so storing and selling are offered only for
        // one that was placed before.
        if (dto->getIsNew()) {
            btnToStorage->setVisible(false);
            btnSell->setVisible(false);
        } else {
            if (grpLeftControls) {
                grpLeftControls->setVisible(true);
            }
            // Flags can be sold but not put into storage.
            btnToStorage->setVisible(dto->getObjTypeId() != ObjectType::FLAG);
            btnSell->setVisible(true);
        }
        for (const auto& group : {grpRightControls, grpControls}) {
            if (group) {
                group->setVisible(true);
            }
        }
        if (moveToggle) {
            moveToggle->setSelected(false);
        }
        if (btnOk) {
            // The confirm button appears only where the item may be dropped; `onBuildlineChanged`
            // repeats this check when the line changes under a resting item.
            btnOk->setVisible(dto->placementValid);
        }
        cfcInfo->setVisible(true);
    } else {
        for (const auto& group : {grpLeftControls, grpRightControls, grpControls}) {
            if (group) {
                group->setVisible(false);
            }
        }
        if (moveToggle) {
            moveToggle->setSelected(true);
        }
        if (dto) {
            cfcInfo->setVisible(false);
        }
    }
    if (Config::IS_BROWSER()) {
        // The browser layout enters its cancel state only while an item is being moved; an item at
        // rest and no item at all both use the default.
        _view->setCurrentState(!dto || atRest ? "default" : "CANCEL");
    }
    // Asked for last, so that the delegate positions the controls with their new visibility and
    // state already applied.
    _delegate->updateBuildableGUIPosition();
}

// Places the controls around the item's bounds, which the caller sees changed if they were too
// narrow. Outside the browser the groups stand left and right of the item; in the browser the info
// panel goes above it and the buttons below.
void BuildableGUIController::updatePositions(zentile::GRectangle& bounds) {
    if (bounds.width < _minMoveWidth) {
        // Widens around the centre: with a minimum of 100, bounds at x 200 and 60 wide become x
        // 180 and 100 wide, so the middle stays at 230.
        bounds.x -= (_minMoveWidth - bounds.width) / 2;
        bounds.width = _minMoveWidth;
    }
    if (!Config::IS_BROWSER()) {
        // The groups flank the item. For an item at the edge of the view, the group that would leave it is held at
        // that edge, over the item, so that its buttons can still be tapped.
        const double uiWidth = ui::UIUtils::getUIWidth(uiFactory()->framework());
        const auto placeBeside = [&](const Ref<ui::IBaseControl>& group, double x) {
            // In an interface 1000 wide, a group 120 wide asked to stand at 950 is held at 880,
            // and one asked to stand at -30 at 0. The outer `max` wins if the group is wider than
            // the interface, which keeps its left edge in view.
            group->setX(std::max(0.0, std::min(x, uiWidth - group->width())));
            group->setY(bounds.y + bounds.height - group->height());
        };
        if (grpLeftControls) {
            placeBeside(grpLeftControls, bounds.x - grpLeftControls->width() - MIN_SPACING);
        }
        if (grpRightControls) {
            placeBeside(grpRightControls, bounds.x + bounds.width + MIN_SPACING);
        }
        btnMove->setWidth(bounds.width);
        btnMove->setX(bounds.x + (bounds.width - btnMove->width()) / 2);
        const auto dto = _delegate->selectedBuildable();
        const double offsetY = dto && dto->definition ? _delegate->getPlaneScale() * dto->definition->offsetY() : 0;
        // Puts the button's vertical middle just below the bounds. The definition's offset is
        // scaled by the plane first, as the bounds are in screen size; an item without a
        // definition has no offset.
        btnMove->setY(bounds.y + bounds.height + 5 + MIN_SPACING - btnMove->height() / 2 - offsetY);
        return;
    }
    cfcInfo->setX(bounds.x + (bounds.width - cfcInfo->width()) / 2);
    // Sits directly on top of the item, but never closer to the upper edge than the spacing, so
    // for a tall item it overlaps the item instead of leaving the view.
    cfcInfo->setY(std::max(bounds.y - cfcInfo->height(), MIN_CONTROLS_SPACING));
    if (grpControls) {
        grpControls->setX(bounds.x + (bounds.width - grpControls->width()) / 2);
        const double uiHeight = ui::UIUtils::getUIHeight(uiFactory()->framework());
        // Buttons that would not fit below go above the info panel, which is why the panel is
        // placed first. With an interface 800 high, a group of 60 and a spacing of 10, the limit
        // is 730: an item ending at 725 keeps them below at 730, one ending at 730 sends them up.
        if (bounds.y + bounds.height + 5 > uiHeight - (MIN_CONTROLS_SPACING + grpControls->height())) {
            grpControls->setY(cfcInfo->y() - grpControls->height() - 5);
        } else {
            grpControls->setY(bounds.y + bounds.height + 5);
        }
    }
}

// Returns true once an event was sent, and false if the delegate refuses to confirm or no item is
// selected. The event tells apart three cases: an item already in the station is moved, a new one
// without a price id is placed, and a new one with a price id is bought.
bool BuildableGUIController::placeBuilding() {
    if (!_delegate->confirmBuildingLoop()) {
        return false;
    }
    // Held here: the command that handles the event ends the loop, and with it the dragged item, while this reads on.
    const Ref<BuildableDTO> dto = _delegate->selectedBuildable();
    if (!dto) {
        return false;
    }
    std::string type = StationBuildableEvent::BUILDABLE_MOVE;
    if (dto->getIsNew()) {
        std::string sound;
        // A theme without a sound of its own builds to the hammer.
        if (_stationModel && _stationModel->themeDefinition() && _stationModel->themeDefinition()->soundConfig()) {
            sound = _stationModel->themeDefinition()->constructSound();
        }
        // Only new items make a sound; moving an existing one is silent.
        if (soundService) {
            soundService->playFx(sound.empty() ? FxType::HAMMERING : sound);
        }
        type = dto->priceId.empty() ? StationBuildableEvent::BUILDABLE_PLACE : StationBuildableEvent::BUILDABLE_BUY;
    }
    dispatchBuildableEvent(type, dto);
    return true;
}

// Takes its own reference to the record, because it gets a bare pointer and the handlers may drop
// the selection while the event is running.
void BuildableGUIController::dispatchBuildableEvent(const std::string& type, BuildableDTO* dto) {
    const Ref<BuildableDTO> record(dto);
    dispatch(make<StationBuildableEvent>(type, _stationModel ? _stationModel->uniqueId() : std::string(),
                                         record->getObjTypeId(), record->id, record));
}

void BuildableGUIController::dispatchStationEvent(const std::string& type) {
    const auto event = make<StationEvent>(type, _stationModel ? _stationModel->uniqueId() : std::string());
    // Set before dispatch, so that the storing and aligning handlers can tell which line was on
    // show when the button was tapped.
    event->selectedBuildline = _planeIndex;
    dispatch(event);
}

void BuildableGUIController::dispatchMainUI(const std::string& type) {
    dispatch(make<MainUIMediatorEvent>(type));
}

// Does nothing without a selected item, so handlers that open another window or change the station
// can call it unconditionally to end a pending placement first.
void BuildableGUIController::onBtnCancel() {
    if (const auto dto = _delegate->selectedBuildable()) {
        dispatchBuildableEvent(StationBuildableEvent::BUILDABLE_CANCEL, dto);
    }
}

void BuildableGUIController::onBtnSell() {
    if (const auto dto = _delegate->selectedBuildable()) {
        dispatchBuildableEvent(StationBuildableEvent::BUILDABLE_SELL, dto);
    }
}

void BuildableGUIController::onBtnToStorage() {
    if (const auto dto = _delegate->selectedBuildable()) {
        dispatchBuildableEvent(StationBuildableEvent::BUILDABLE_STORE, dto);
    }
}

void BuildableGUIController::onBtnOk() {
    placeBuilding();
}

void BuildableGUIController::onBtnMoveMouseDown() {
    // The item is no longer at rest from here on, so its buttons go before the delegate starts to
    // move it.
    updateMovingBuildableUI(false, _delegate->selectedBuildable());
    _delegate->setMovingDummy(true);
}

void BuildableGUIController::onBuildlineChanged() {
    // The item now rests on another line, whose cells decide afresh whether it may be dropped.
    if (const auto dto = _delegate->selectedBuildable(); dto && btnOk && !_delegate->isMovingDummy()) {
        btnOk->setVisible(dto->placementValid);
    }
}

void BuildableGUIController::onUpBuildline() {
    _delegate->nextBuildline();
    onBuildlineChanged();
}

void BuildableGUIController::onDownBuildline() {
    _delegate->prevBuildline();
    onBuildlineChanged();
}

void BuildableGUIController::onBtnBuildings() {
    // The tooltip is refreshed afterwards, since its text depends on whether the toggle is now
    // selected.
    _delegate->setShowBuildings(!btnBuildings->selected());
    updateTooltips();
}

void BuildableGUIController::onBtnDecorations() {
    _delegate->setShowDecorationsAndFlags(!btnDecorations->selected());
    updateTooltips();
}

void BuildableGUIController::onBtnCancelEditStation() {
    stationModel->endEditMode();
}

void BuildableGUIController::onBtnItems() {
    // The pending placement is cancelled before the shop is requested, so no half-placed item is
    // left behind the window.
    onBtnCancel();
    dispatchMainUI(MainUIMediatorEvent::REQUESTED_OPEN_SHOP);
}

void BuildableGUIController::onBtnStorage() {
    onBtnCancel();
    dispatchMainUI(MainUIMediatorEvent::REQUESTED_OPEN_STORAGE);
}

void BuildableGUIController::onOpenAchievements() {
    dispatchMainUI(MainUIMediatorEvent::REQUESTED_OPEN_ACHIEVEMENTS);
}

void BuildableGUIController::onOpenSettings() {
    onBtnCancel();
    dispatchMainUI(MainUIMediatorEvent::REQUESTED_OPEN_SETTINGS);
}

void BuildableGUIController::onOpenStationSummary() {
    dispatchMainUI(MainUIMediatorEvent::REQUESTED_OPEN_STATION_SUMMARY);
}

void BuildableGUIController::onBtnFlag() {
    dispatchMainUI(MainUIMediatorEvent::REQUESTED_OPEN_SHOP_FLAGS);
}

void BuildableGUIController::onContractsClicked() {
    onBtnCancel();
    // Only a contractor's station names its contractor in the request; from any other the id stays
    // empty.
    std::string contractorId;
    if (_stationModel && _stationModel->stationType() == StationType::CONTRACTOR) {
        contractorId = _stationModel->contractorId();
    }
    dispatch(make<OpenContractsEvent>(OpenContractsEvent::REQUESTED_OPEN_CONTRACTS, contractorId));
}

void BuildableGUIController::onBtnStreetToStorage() {
    dispatchStationEvent(StationEvent::STREET_TO_STORAGE);
}

void BuildableGUIController::onBtnAlignLeft() {
    dispatchStationEvent(StationEvent::ALIGN_LEFT);
}

void BuildableGUIController::onBtnAlignRight() {
    dispatchStationEvent(StationEvent::ALIGN_RIGHT);
}

// The new station's id is not needed: it is enough that an item chosen for the old station is not
// carried over.
void BuildableGUIController::onStationChange(const std::string&) {
    onBtnCancel();
}

void BuildableGUIController::onBtnLevelTriggered() {
    scExperience->setVisible(!scExperience->visible());
}

void BuildableGUIController::onBtnLevelMouseOver() {
    scExperience->setVisible(true);
}

void BuildableGUIController::onBtnLevelMouseOut() {
    scExperience->setVisible(false);
}

// The bar runs from zero to the experience needed for the next level, and the label shows what is
// left. With 500 needed and 320 gathered it shows 180; with 520 gathered the difference is
// negative and is shown as 0. Without a player the needed amount is 0, so both the limit and the
// remainder are 0.
void BuildableGUIController::onPlayerExperienceChanged() {
    if (!playerModel) {
        return;
    }
    const auto player = playerModel->duzevaPlayer();
    const double needed = player ? player->experienceToReachNextLevel() : 0;
    const double gathered = playerModel->getExperience();
    if (pbarLevelProgress) {
        pbarLevelProgress->setMax(needed);
        pbarLevelProgress->setValue(gathered);
    }
    if (lblExperience) {
        const double left = needed - gathered;
        _view->updateLocalizedProperty(lblExperience, "text",
                                       {Value(core::NumberFormatUtil::toInteger(left > 0 ? left : 0))});
    }
}

// The count of new contracts depends on the player's level, so it needs both models as well as the
// button.
void BuildableGUIController::onUpdateContractors() {
    if (btnContracts && contractorsModel && playerModel) {
        btnContracts->setNotificationMessageInt(contractorsModel->getNewContractsCount(playerModel->getLevel()));
    }
}

void BuildableGUIController::onMaterialsUpdated() {
    // A hidden passenger button is not updated, so its text is only as fresh as the last update
    // that found it visible.
    if (!btnPassengers || !btnPassengers->visible() || !materialsModel) {
        return;
    }
    if (const auto label = as<ui::IHaveText>(btnPassengers)) {
        label->setText(
            core::NumberFormatUtil::toInteger(materialsModel->getMaterialAmount("player", MaterialId::PEOPLE)));
    }
    // The tooltip is optional and handled apart from the count, so a button without one still
    // shows its number.
    if (const auto tooltip = as<ui::IHaveText>(btnPassengers->tooltip()); tooltip && stationModel) {
        tooltip->setText(MUIBaseMaterialController::passengerSummary(stationModel, contractorsModel));
    }
}

// Each toggle has two texts, chosen by its selected state. They are set once in `created` and
// again after each tap on either toggle.
void BuildableGUIController::updateTooltips() {
    setTooltipText(btnBuildings, localized(btnBuildings->selected() ? "HUD76" : "HUD75"));
    setTooltipText(btnDecorations, localized(btnDecorations->selected() ? "HUD79" : "HUD78"));
}

} // namespace duzeva::game
