/*
 * Handles the end of a contract and the choice to take one up again. An expiry matters here only
 * when the player is at that contractor's station: the first command then dispatches the event
 * that opens the dialog and moves the player to the main station. The dialog's command stays
 * pending until the player answers. Playing again only sets a flag on the contractor and announces
 * it.
 */
#include "game/controller/contractors/ContractorExpiryCommands.h"

#include "core/context/IApplicationContext.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/station/IStationModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

void ContractorExpiredCommand::describe(ClassBuilder<ContractorExpiredCommand>& c) {
    c.path("duzeva.game.controller.contractors.ContractorExpiredCommand")
        .inject(&ContractorExpiredCommand::_context)
        .inject(&ContractorExpiredCommand::_event)
        .inject(&ContractorExpiredCommand::_stationModel);
}

void ContractorExpiredCommand::execute() {
    const std::string station = _stationModel->getContractorStationUid(_event->contractorId);
    // A player who is elsewhere sees no dialog and is not moved.
    if (_stationModel->currentStationUid() != station) {
        return;
    }
    // The dialog opens at once, and the player's own station comes up under it.
    _context->dispatch(make<ContractorEvent>(ContractorEvent::SHOW_EXPIRED, _event->contractorId));
    // Editing the station that closes ends as a cancel would end it.
    if (_stationModel->inEditMode()) {
        _stationModel->endEditMode();
    }
    _stationModel->changeCurrentStation(_stationModel->getPlayerMainStationUid());
}

void ShowContractorExpiredCommand::describe(ClassBuilder<ShowContractorExpiredCommand>& c) {
    c.base<core::AsyncCommand>()
        .path("duzeva.game.controller.contractors.ShowContractorExpiredCommand")
        .inject(&ShowContractorExpiredCommand::_guiService);
}

void ShowContractorExpiredCommand::execute() {
    _progressModal = _guiService->showNewDialog(DialogId::CONTRACTOR_EXPIRED, nullptr);
    // Without a dialog no answer can ever come, so the command completes at once instead of
    // staying pending.
    if (!_progressModal) {
        dispatchComplete(false);
        return;
    }
    _progressModal->onAction().add(bound(this, &ShowContractorExpiredCommand::onConfirm));
}

void ShowContractorExpiredCommand::onConfirm(ActionResponder* responder, const std::string& /*action*/) {
    // The first answer, whatever its action, ends the command, so the listener is taken off before
    // completion is reported.
    responder->onAction().remove(bound(this, &ShowContractorExpiredCommand::onConfirm));
    _progressModal = nullptr;
    _guiService->closeScreens();
    dispatchComplete(false);
}

void ConfirmPlayAgainContractor::describe(ClassBuilder<ConfirmPlayAgainContractor>& c) {
    c.path("duzeva.game.controller.contractors.ConfirmPlayAgainContractor")
        .inject(&ConfirmPlayAgainContractor::_event)
        .inject(&ConfirmPlayAgainContractor::_contractorsModel)
        .inject(&ConfirmPlayAgainContractor::_context);
}

void ConfirmPlayAgainContractor::execute() {
    const auto contractor = _contractorsModel->getContractor(_event->contractorId);
    // For an unknown contractor no flag is set and no event goes out.
    if (!contractor) {
        return;
    }
    // Set before the dispatch, so that a listener to the event already reads the contractor as
    // confirmed.
    contractor->setPlayAgainConfirmed(true);
    _context->dispatch(make<ContractorEvent>(ContractorEvent::PLAY_AGAIN_CONFIRMED, _event->contractorId));
}

} // namespace duzeva::game
