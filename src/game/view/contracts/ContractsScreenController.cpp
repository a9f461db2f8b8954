/*
 * Runs the contracts screen as two sub-controllers, a list and a detail, over one shared view.
 * Their common state is _selectedContractorId: init() and update() choose it, showDetail() sets it
 * and passes it on to the view state and the detail, and going back clears it. Model events lead
 * to update(), which redraws both halves around the current selection. The expiry of the selected
 * contractor instead opens a dialog whose answer closes the screen.
 */
#include "game/view/contracts/ContractsScreenController.h"

#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/ContractsConfig.h"
#include "game/model/contractors/ContractsHelper.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/view/contracts/ContractsScreenStates.h"
#include "game/view/contracts/detail/ContractsDetailController2.h"
#include "game/view/contracts/list/ContractsListController.h"
#include "game/view/gui/OptionalControls.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void ContractsScreenController::describe(ClassBuilder<ContractsScreenController>& c) {
    using T = ContractsScreenController;
    // btnBack is declared optional, so a view may lack it; the member is then null and created()
    // checks it before use.
    c.base<BaseViewController>()
        .inject(&T::_contractorsModel)
        .inject(&T::_timeService)
        .inject(&T::_playerModel)
        .inject(&T::_extensionsModel)
        .inject(&T::guiService)
        .view(&T::_view, "contractsView_xml")
        .component(&T::btnClose, "btnClose")
        .component(&T::btnBack, "btnBack")
        .extension(OptionalControls{{"btnBack"}});
}

ContractsScreenController::~ContractsScreenController() = default;

void ContractsScreenController::created() {
    using T = ContractsScreenController;
    BaseViewController::created();
    addContextListener(ContractorsModelEvent::CONTRACTORS_CHANGED, bound(this, &T::onContractorsUpdated));
    addContextListener(PlayerModelEvent::LEVEL_CHANGED, bound(this, &T::onPlayerLevelChanged));
    addContextListener(ContractorEvent::HAS_EXPIRED, bound(this, &T::onContractorExpired));
    addContextListener(ContractorEvent::PLAY_AGAIN_CONFIRMED, bound(this, &T::onPlayAgainConfirmed));
    // The list gets this screen as its delegate, through which it can call showDetail().
    _subControllerList = addSubController(make<ContractsListController>(this, _view));
    _subControllerDetail = addSubController(make<ContractsDetailController2>(_view));
    btnClose->onTriggered().add(bound(this, &T::onCloseTriggered));
    if (btnBack) {
        btnBack->onTriggered().add(bound(this, &T::onBackTriggered));
    }
}

void ContractsScreenController::init() {
    BaseViewController::init();
    const auto config = as<ContractsConfig>(data());
    // Without a ContractsConfig the screen is left as it stands: no state is set and update() does
    // not run.
    if (!config) {
        return;
    }
    _contractsConfig = config;
    // An empty id keeps whatever was selected before, and the check below then applies to that one
    // as well.
    if (!config->contractorId.empty()) {
        _selectedContractorId = config->contractorId;
    }
    if (_selectedContractorId) {
        const auto contractor = _contractorsModel->getContractor(*_selectedContractorId);
        // A contractor outside its time window is not shown, so it is not selected either.
        const auto shown = contractor ? ContractsHelper::sortScreenContractors(
                                            {contractor}, *_timeService, *_extensionsModel, _playerModel->getLevel())
                                      : std::vector<Ref<ContractorVO>>{};
        if (shown.empty()) {
            _selectedContractorId.reset();
        }
    }
    _subControllerDetail->reset();
    // Starts from the state without a contractor; update() moves on from it if a selection
    // remains.
    _view->setCurrentState(ContractsScreenStates::STATE_DEFAULT);
    update(true);
}

void ContractsScreenController::destroy() {
    // The dialog is not owned by this screen alone, so the handler is taken off it first and a
    // late answer does not reach a destroyed screen.
    if (_expiredModal) {
        _expiredModal->onAction().remove(bound(this, &ContractsScreenController::onConfirmExpired));
        _expiredModal = nullptr;
    }
    BaseViewController::destroy();
    _subControllerList = nullptr;
    _subControllerDetail = nullptr;
    _contractsConfig = nullptr;
    unbindAll();
}

void ContractsScreenController::update(bool fromInit) {
    // The list has to be rebuilt before the choice below, which asks it for the waiting reward and
    // the first unlocked contractor.
    _subControllerList->update();
    _subControllerDetail->update();
    // Applies only on opening from the player's own station outside the mobile layout. A waiting
    // reward wins even over a contractor that is already selected; the first unlocked one is taken
    // only when there is no selection at all.
    if (fromInit && !ui::ViewFactory::isMobile() && _contractsConfig && _contractsConfig->isFromPlayerStation) {
        if (const auto waiting = _subControllerList->getWaitingRewardContractorId()) {
            _selectedContractorId = waiting;
        } else if (!_selectedContractorId) {
            _selectedContractorId = _subControllerList->getFirstUnlockedContractorId();
        }
    }
    // Reached with no selection after going back, or when the list had no contractor to offer.
    if (!_selectedContractorId) {
        _subControllerDetail->reset();
        return;
    }
    // A copy, because showDetail() assigns to _selectedContractorId, and a reference into that
    // same optional would alias the string being written. The scrolling below uses it too.
    const std::string selected = *_selectedContractorId;
    showDetail(selected);
    if (fromInit) {
        _subControllerList->scrollToContractor(selected);
    }
}

void ContractsScreenController::showDetail(const std::string& contractorId) {
    const auto definition = StaticContext::getDefinitions()->get<ContractorDefinition>(contractorId);
    // The limit itself is allowed: with fromLevel 10, level 9 returns here and level 10 goes on.
    // Returning early keeps the former selection and detail. An id without a definition is not
    // held back.
    if (definition && _playerModel->getLevel() < definition->fromLevel()) {
        return;
    }
    _selectedContractorId = contractorId;
    updateScreenViewState(contractorId);
    _subControllerDetail->setContractor(contractorId);
}

void ContractsScreenController::updateScreenViewState(const std::string& contractorID) {
    const auto contractor = _contractorsModel->getContractor(contractorID);
    // For an id that the model does not know, the view keeps its present state.
    if (!contractor) {
        return;
    }
    // The state depends on the server's time as well as on the models, so it is worked out anew on
    // each call.
    _view->setCurrentState(ContractsScreenStates::getState(*_contractorsModel, *_playerModel->duzevaPlayer(),
                                                           *contractor, _timeService->currentServerTime()));
}

void ContractsScreenController::onContractorsUpdated(core::DispatcherEvent*) {
    update();
}

void ContractsScreenController::onPlayerLevelChanged(core::DispatcherEvent*) {
    update();
}

void ContractsScreenController::onPlayAgainConfirmed(core::DispatcherEvent*) {
    update();
}

void ContractsScreenController::onContractorExpired(core::DispatcherEvent* event) {
    // Opened from anywhere but the player's own station, the screen does not react to expiries.
    if (!_contractsConfig || !_contractsConfig->isFromPlayerStation) {
        return;
    }
    const auto expired = as<ContractorEvent>(event);
    // Only the selected contractor's end brings up the dialog, and the screen is then not redrawn
    // until it is answered. The end of another one just updates the list and detail.
    if (expired && _selectedContractorId && expired->contractorId == *_selectedContractorId) {
        _expiredModal = guiService->showNewDialog(DialogId::CONTRACTOR_EXPIRED);
        if (_expiredModal) {
            _expiredModal->onAction().add(bound(this, &ContractsScreenController::onConfirmExpired));
        }
        return;
    }
    update();
}

// Whichever action arrives, the screen closes. The handler is removed beforehand, so closing
// cannot bring it back here through the same dialog.
void ContractsScreenController::onConfirmExpired(ActionResponder*, std::string) {
    if (_expiredModal) {
        _expiredModal->onAction().remove(bound(this, &ContractsScreenController::onConfirmExpired));
        _expiredModal = nullptr;
    }
    onCloseTriggered();
}

void ContractsScreenController::onCloseTriggered() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void ContractsScreenController::onBackTriggered() {
    // Cleared along with the view, or the next model event would run update() and open the same
    // contractor again.
    _selectedContractorId.reset();
    _subControllerDetail->reset();
    _view->setCurrentState(ContractsScreenStates::STATE_DEFAULT);
}

} // namespace duzeva::game
