/*
 * Connects contractor events to the commands that handle them, and the server's contractor data to
 * the models. Pin events take a short path: one command turns them into a pin or unpin task, which
 * is handed to the connection service. In the other direction, a result route passes each
 * contractor response to a command that updates the extensions and then the contractors.
 */
#include "game/controller/contractors/ContractorCommands.h"

#include "core/context/IApplicationContext.h"
#include "game/controller/contractors/CollectContractorRewardsCommand.h"
#include "game/controller/contractors/ContractorExpiryCommands.h"
#include "game/controller/contractors/ObjectiveDetailCommand.h"
#include "game/controller/contractors/VisitContractorCommand.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/IConnectionService.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

std::string PinContractorTask::module() const {
    return ModuleName::CONTRACTOR;
}

Value PinContractorTask::params() const {
    // The order id is sent only when pinning; the unpin task names just the contractor.
    return Value::map({{"contractor_id", _contractorId}, {"order_id", _pinOrderId}});
}

std::string UnpinContractorTask::module() const {
    return ModuleName::CONTRACTOR;
}

Value UnpinContractorTask::params() const {
    return Value::map({{"contractor_id", _contractorId}});
}

void PinContractorCommand::describe(ClassBuilder<PinContractorCommand>& c) {
    c.path("duzeva.game.controller.contractors.PinContractorCommand")
        .inject(&PinContractorCommand::event)
        .inject(&PinContractorCommand::connectionService);
}

void PinContractorCommand::execute() {
    // One command serves both events, so the event's type picks the task. Any other type adds
    // none.
    if (event->type == ContractorPinEvent::PIN_CONTRACTOR) {
        connectionService->addTask(make<PinContractorTask>(event->contractorId, event->pinOrderId));
    } else if (event->type == ContractorPinEvent::UNPIN_CONTRACTOR) {
        connectionService->addTask(make<UnpinContractorTask>(event->contractorId));
    }
}

namespace {

/// A contractor's station brings its extensions along with the contractor itself.
class ResponseContractorsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseContractorsCommand>& c) {
        c.path("duzeva.game.controller.response.contractors.ResponseContractorsCommand")
            .inject(&ResponseContractorsCommand::_response)
            .inject(&ResponseContractorsCommand::_contractorsModel)
            .inject(&ResponseContractorsCommand::_extensionsModel);
    }

    void execute() override {
        // Both models read the same response. The extensions go first, so they are already up to
        // date when the contractors change.
        _extensionsModel->update(_response->data());
        _contractorsModel->updateContractors(_response->data());
    }

private:
    Ref<ResponseData> _response;
    Ref<IContractorsModel> _contractorsModel;
    Ref<IExtensionsModel> _extensionsModel;
};

} // namespace

void registerContractors(core::IApplicationContext& context) {
    context.mapCommand<ContractorEvent, VisitContractorCommand>(ContractorEvent::VISIT);
    // Both collect events run the same command, which reads the event's type to decide on the wall
    // post.
    context.mapCommand<ContractorEvent, CollectContractorRewardsCommand>(ContractorEvent::COLLECT);
    context.mapCommand<ContractorEvent, CollectContractorRewardsCommand>(ContractorEvent::COLLECT_PUBLISH);
    context.mapCommand<ContractorEvent, ObjectiveDetailCommand>(ContractorEvent::OBJECTIVE_DETAIL);
    // These two work as a pair: the command for HAS_EXPIRED dispatches SHOW_EXPIRED when the
    // player is at the closing station, and the mapping below opens the dialog.
    context.mapCommand<ContractorEvent, ContractorExpiredCommand>(ContractorEvent::HAS_EXPIRED);
    context.mapCommand<ContractorEvent, ShowContractorExpiredCommand>(ContractorEvent::SHOW_EXPIRED);
    context.mapCommand<ContractorEvent, ConfirmPlayAgainContractor>(ContractorEvent::CONFIRM_PLAY_AGAIN);
    context.mapCommand<ContractorPinEvent, PinContractorCommand>(ContractorPinEvent::PIN_CONTRACTOR);
    context.mapCommand<ContractorPinEvent, PinContractorCommand>(ContractorPinEvent::UNPIN_CONTRACTOR);
}

void registerContractorResults(ResultRoutes& routes) {
    // The module and the object type together select the route for a response.
    routes.add<ResponseContractorsCommand>(ModuleName::CONTRACTOR, ObjectType::CONTRACTOR);
}

} // namespace duzeva::game
