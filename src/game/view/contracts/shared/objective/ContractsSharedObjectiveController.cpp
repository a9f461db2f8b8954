/*
 * Fills and scrolls the objectives of a contract's detail view. An update passes the objectives to
 * the nested row controller, then to the shared states helper for the texts and the view state.
 * Scroller and slider mirror each other through three handlers. A tap on a row comes back from the
 * row controller and leaves through onObjectivesDetail with the contractor id of the last update.
 */
#include "game/view/contracts/shared/objective/ContractsSharedObjectiveController.h"

#include "game/definitions/QuestDefinition.h"
#include "game/model/contractors/ContractObjectiveDTO.h"
#include "game/view/contracts/shared/objective/ContractsSharedObjectiveStates.h"
#include "game/view/contracts/shared/objective/controller/NewObjectivesController.h"
#include "game/view/gui/OptionalControls.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/Slider.h"
#include "ui/control/scroller/Scroller.h"
#include "ui/view/IView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void ContractsSharedObjectiveController::describe(ClassBuilder<ContractsSharedObjectiveController>& c) {
    using T = ContractsSharedObjectiveController;
    // grpContractObjectives isn't among the optional names, since the row controller is built on
    // it without a check.
    c.component(&T::grpContractObjectives, "grpContractObjectives")
        .component(&T::scrContractObjectives, "scrContractObjectives")
        .component(&T::lblObjectiveInfo, "lblObjectiveInfo")
        .component(&T::lblObjectiveOr, "lblObjectiveOr")
        .component(&T::sldContractObjectives, "sldContractObjectives")
        .extension(
            OptionalControls{{"scrContractObjectives", "lblObjectiveInfo", "lblObjectiveOr", "sldContractObjectives"}});
}

ContractsSharedObjectiveController::ContractsSharedObjectiveController(ui::IView* view, ui::UIFactory* uiFactory)
    : _view(view), _uiFactory(uiFactory) {
    using T = ContractsSharedObjectiveController;
    // Has to come first: the check and the row controller below read the component fields filled
    // here.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    // The three handlers use both controls without a null check, so they are connected only when
    // both exist.
    if (scrContractObjectives && sldContractObjectives) {
        scrContractObjectives->onMaxScrollPositionChanged().add(bound(this, &T::onListMaxPositionChanged));
        scrContractObjectives->onScrollPositionChanged().add(bound(this, &T::onListPositionChanged));
        sldContractObjectives->onValueChanged().add(bound(this, &T::onSliderScroll));
    }
    _objectivesController = make<NewObjectivesController>(uiFactory, grpContractObjectives);
    _objectivesController->onItemTrigger().add(bound(this, &T::objectivesDetailTrigger));
}

ContractsSharedObjectiveController::~ContractsSharedObjectiveController() = default;

void ContractsSharedObjectiveController::update(bool isFinished, const std::string& contractorId,
                                                const Ref<ContractObjectiveDTO>& objectiveDTO) {
    if (!objectiveDTO) {
        return;
    }
    // Stored before the rows are filled, because a tap on a row is reported with this id.
    _contractorId = contractorId;
    _objectiveDTO = objectiveDTO;
    const auto& quest = objectiveDTO->questDefinition();
    // Without a quest definition the rows are shown as if there were no either-or condition.
    _objectivesController->setData(isFinished, *objectiveDTO, quest && quest->isDualOrCondition());
    ContractsSharedObjectiveStates::showInstructions(*_view, lblObjectiveInfo, lblObjectiveOr, *objectiveDTO);
}

std::string ContractsSharedObjectiveController::getLocalizedQuestText(int objectiveIndex) const {
    return ContractsSharedObjectiveStates::getLocalizedQuestText(_objectiveDTO, objectiveIndex);
}

void ContractsSharedObjectiveController::objectivesDetailTrigger(QuestDefinitionObjective* questDefinitionObjective) {
    _onObjectivesDetail.dispatch(_contractorId, questDefinitionObjective);
}

void ContractsSharedObjectiveController::onListMaxPositionChanged() {
    const int max = scrContractObjectives->maxScrollPosition();
    // With a maximum of 240 and a position of 60 the slider runs from 0 to 240, stands at 60 and
    // is visible; a maximum of 0 hides it. The range goes in before the value, so the position is
    // written against the new limits.
    sldContractObjectives->setMin(0);
    sldContractObjectives->setMax(max);
    sldContractObjectives->setValue(scrContractObjectives->scrollPosition());
    sldContractObjectives->setVisible(max > 0);
}

void ContractsSharedObjectiveController::onListPositionChanged() {
    sldContractObjectives->setValue(scrContractObjectives->scrollPosition());
}

void ContractsSharedObjectiveController::onSliderScroll() {
    // Scroll positions are whole numbers, so a slider value of 12.4 becomes 12 and 12.5 becomes
    // 13.
    scrContractObjectives->setScrollPosition(static_cast<int>(roundHalfUp(sldContractObjectives->value())));
}

void ContractsSharedObjectiveController::clearRows() {
    // Only the rows go. The contractor id and the objectives stay, so getLocalizedQuestText still
    // answers from the last update.
    _objectivesController->clear();
}

} // namespace duzeva::game
