/*
 * Offers two actions for the station set by setDestinationStation: visiting it, or collecting the
 * trains that stand there. Both buttons show only while a station is set and the visibility switch
 * is on. Unloading consumes the station, clicks its trains one by one through events and sums up
 * their profit for a tooltip under the button. The tooltip and its timer are kept together, so
 * that a new unload or destroy can cancel the one and close the other.
 */
#include "game/view/hud/MUIVisitDestinationController.h"

#include "core/time/TimeUtils.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/destinations/DestinationEvents.h"
#include "game/model/materials/MaterialUtils.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/station/IProfitTooltipService.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainProfitCalculator.h"
#include "game/view/tooltip/ProfitTooltipController.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void MUIVisitDestinationController::describe(ClassBuilder<MUIVisitDestinationController>& c) {
    c.base<BaseViewController>()
        .inject(&MUIVisitDestinationController::trainsModel)
        .inject(&MUIVisitDestinationController::profitTooltipService)
        .inject(&MUIVisitDestinationController::gameSettings)
        .component(&MUIVisitDestinationController::btnVisitDestination, "btnVisitDestination")
        .component(&MUIVisitDestinationController::btnUnload, "btnUnload");
}

MUIVisitDestinationController::MUIVisitDestinationController(ui::View* hostView) : _hostView(hostView) {}

void MUIVisitDestinationController::created() {
    BaseViewController::created();
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    btnVisitDestination->onTriggered().add(bound(this, &MUIVisitDestinationController::onVisitDestination));
    btnUnload->onTriggered().add(bound(this, &MUIVisitDestinationController::onUnloadDestination));
}

void MUIVisitDestinationController::destroy() {
    // A pending timeout would otherwise still call back into this controller after it was
    // destroyed.
    destroyUnloadTooltip();
    BaseViewController::destroy();
}

void MUIVisitDestinationController::setDestinationStation(StationVO* station) {
    // The same station again changes nothing and skips the redraw. A null station is accepted and
    // hides both buttons.
    if (station == _destinationStation.get()) {
        return;
    }
    _destinationStation = station;
    updateBtnVisitDestination();
}

void MUIVisitDestinationController::setVisibility(bool value) {
    _visibility = value;
    updateBtnVisitDestination();
}

void MUIVisitDestinationController::updateBtnVisitDestination() {
    const bool shown = _visibility && _destinationStation;
    if (shown) {
        // The two types find their caption differently: a destination has one fixed text key, a
        // contractor the key from its own definition.
        const std::string& type = _destinationStation->stationType();
        if (type == StationType::DESTINATION) {
            btnVisitDestination->setText(StaticContext::getLocalization()->getString("PPB33"));
        } else if (type == StationType::CONTRACTOR) {
            if (const auto contractor =
                    StaticContext::getDefinitions()->get<ContractorDefinition>(_destinationStation->contractorId())) {
                btnVisitDestination->setText(StaticContext::getLocalization()->getString(contractor->locaName()));
            }
        }
    }
    btnVisitDestination->setVisible(shown);
    btnUnload->setVisible(shown);
}

void MUIVisitDestinationController::onVisitDestination() {
    if (!_destinationStation) {
        return;
    }
    const std::string& type = _destinationStation->stationType();
    // The event takes its id from the definition, so a destination without one dispatches nothing.
    if (type == StationType::DESTINATION && _destinationStation->destinationDef()) {
        dispatch(
            make<DestinationEvent>(DestinationEvent::VISIT_DESTINATION, _destinationStation->destinationDef()->id()));
    } else if (type == StationType::CONTRACTOR) {
        dispatch(make<ContractorEvent>(ContractorEvent::VISIT, _destinationStation->contractorId()));
    }
}

void MUIVisitDestinationController::onUnloadDestination() {
    // A tooltip from an earlier unload goes first, so that its timer cannot clear the reference to
    // the new one.
    destroyUnloadTooltip();
    // Taking the station out before the events below hides the buttons at once, and a second call
    // finds no station and collects nothing. The local reference keeps the station alive until the
    // end of the method.
    const Ref<StationVO> station = std::exchange(_destinationStation, nullptr);
    updateBtnVisitDestination();
    if (!station) {
        return;
    }
    // These stay empty and zero for a station of another type, so the loop below does nothing.
    TrainList trains;
    double materialFactor = 0;
    double xpFactor = 0;
    if (station->stationType() == StationType::DESTINATION) {
        trains = trainsModel->getTrainsInDestination(station->destinationId());
        // At a destination the experience is shared out by the materials' percentage too.
        materialFactor = gameSettings->getSettingInt(GameSettingId::PRC_LOAD_WAGON_EARN_MATERIAL) / 100.0;
        xpFactor = materialFactor;
    } else if (station->stationType() == StationType::CONTRACTOR) {
        trains = trainsModel->getTrainsOnContractorStation(station->contractorId());
        // Percentages become factors, and dividing by 100.0 keeps the fraction: a setting of 25
        // gives 0.25. A contractor has separate settings for materials and experience.
        materialFactor = gameSettings->getSettingInt(GameSettingId::PRC_IT_CONTRACTOR_MATERIAL_EARN) / 100.0;
        xpFactor = gameSettings->getSettingInt(GameSettingId::PRC_IT_CONTRACTOR_XP_EARN) / 100.0;
    }
    std::vector<Ref<MaterialsAndXpLoad>> profits;
    for (const auto& train : trains) {
        // Taken before the tap, which collects the train at once.
        profits.emplace_back(
            TrainProfitCalculator::scaleTrainProfit(train->calculateRealProfit(), materialFactor, xpFactor));
        dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, train->uid(), false, false));
    }
    const auto sum = MaterialUtils::sumMaterialAndXpLoad(profits);
    // With no trains, or with nothing earned, there is no profit to show; the trains have been
    // clicked by then all the same.
    if (!sum || sum->isEmpty()) {
        return;
    }
    _unloadTooltip = profitTooltipService->getFromPoolOrCreate();
    _unloadTooltip->setProfit(sum).setBottomIcon(false).setProfitType(1).setHidePost(true);
    _unloadTooltip->alignToTop(true);
    _unloadTooltip->render();
    // Centred below the unload button, which is hidden by now but still gives the position: x 100
    // and width 80 put the tooltip at 140.
    _unloadTooltip->animate(
        {btnUnload->x() + btnUnload->width() * 0.5, btnUnload->y() + btnUnload->height() + TOOLTIP_OFFSET_Y},
        TOOLTIP_MOVE);
    // The timer's id is kept so that destroyUnloadTooltip can cancel it.
    _unloadTooltipTimer = core::TimeUtils::setTimeout(
        bound(this, &MUIVisitDestinationController::onUnloadTooltipClosed), TOOLTIP_HOLD_MS);
}

void MUIVisitDestinationController::onUnloadTooltipClosed() {
    // Only forgets the timer and the tooltip and does not close it, so a later
    // destroyUnloadTooltip leaves that tooltip alone.
    _unloadTooltipTimer = 0;
    _unloadTooltip = nullptr;
}

void MUIVisitDestinationController::destroyUnloadTooltip() {
    // Both fields are emptied before the calls that use their old values, so running this twice,
    // or with no tooltip open, closes nothing a second time.
    core::TimeUtils::clearTimeout(std::exchange(_unloadTooltipTimer, 0));
    if (const auto tooltip = std::exchange(_unloadTooltip, nullptr)) {
        tooltip->close();
    }
}

} // namespace duzeva::game
