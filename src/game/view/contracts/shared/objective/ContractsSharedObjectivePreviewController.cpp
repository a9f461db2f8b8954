/*
 * Shows a contract's objectives as a small list, drawn by ContractsSharedObjectiveRenderer rows.
 * The constructor hands this controller to the list as the rows' context; the rows take the UI
 * factory from it and listen to its deinit signal. An update wraps the objectives into row data,
 * then has the shared states helper write the instructions and the view state.
 */
#include "game/view/contracts/shared/objective/ContractsSharedObjectivePreviewController.h"

#include "game/model/contractors/ContractObjectiveDTO.h"
#include "game/view/contracts/shared/objective/ContractsSharedObjectiveRenderer.h"
#include "game/view/contracts/shared/objective/ContractsSharedObjectiveStates.h"
#include "game/view/gui/OptionalControls.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/IView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void ContractsSharedObjectivePreviewController::describe(ClassBuilder<ContractsSharedObjectivePreviewController>& c) {
    using T = ContractsSharedObjectivePreviewController;
    // The list isn't optional: the constructor and update use it without a check, while the two
    // labels may be missing.
    c.component(&T::listContractObjectives, "listContractObjectives")
        .component(&T::lblObjectiveInfo, "lblObjectiveInfo")
        .component(&T::lblObjectiveOr, "lblObjectiveOr")
        .extension(OptionalControls{{"lblObjectiveInfo", "lblObjectiveOr"}});
}

ContractsSharedObjectivePreviewController::ContractsSharedObjectivePreviewController(ui::IView* view,
                                                                                     ui::UIFactory* uiFactory)
    : _view(view), _uiFactory(uiFactory) {
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    // Row class and context are set here, ahead of any data. A row casts the context to the
    // delegate interface and throws if that fails, so the object passed must keep implementing it.
    listContractObjectives->setControlClass(&classOf<ContractsSharedObjectiveRenderer>());
    listContractObjectives->setRendererContext(Value(static_cast<const Object*>(this)));
}

ContractsSharedObjectivePreviewController::~ContractsSharedObjectivePreviewController() = default;

void ContractsSharedObjectivePreviewController::update(const std::string& contractorId,
                                                       const Ref<ContractObjectiveDTO>& objectiveDTO) {
    if (!objectiveDTO) {
        return;
    }
    _contractorId = contractorId;
    _objectiveDTO = objectiveDTO;
    // Rows are built anew on each update, one per objective in the order of the DTO. Nothing is
    // filtered out, and a contract without objectives gets an empty list.
    std::vector<Ref<ContractsSharedObjectiveRendererDTO>> rows;
    for (const auto& objective : objectiveDTO->objectives()) {
        rows.push_back(make<ContractsSharedObjectiveRendererDTO>(objective, contractorId));
    }
    listContractObjectives->setDataProvider(ui::ListProvider::createFrom(std::move(rows)));
    ContractsSharedObjectiveStates::showInstructions(*_view, lblObjectiveInfo, lblObjectiveOr, *objectiveDTO);
}

std::string ContractsSharedObjectivePreviewController::getLocalizedQuestText(int objectiveIndex) const {
    // Until the first update there are no objectives, and the helper answers with an empty text.
    return ContractsSharedObjectiveStates::getLocalizedQuestText(_objectiveDTO, objectiveIndex);
}

void ContractsSharedObjectivePreviewController::setVisible(bool visible) {
    _view->root()->setVisible(visible);
}

void ContractsSharedObjectivePreviewController::onDeinit() {
    // The rows subscribed in their setContext. They release their pictures but keep their
    // objective, and the list's data stays as it is.
    _onDeinitedSignal.dispatch();
}

} // namespace duzeva::game
