/*
 * Fills the lower part of the contract detail from a snapshot and drives two child panels, one for
 * the reward and one for the objective rows. Data goes down through setData(); the children's
 * signals come up through the relay methods and leave as this controller's own signals. deinit()
 * and destroy() share one release step, and destroy() then drops the bindings as well.
 */
#include "game/view/contracts/detail/ObjectivesController.h"

#include "game/core/StaticContext.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/contractors/ContractObjectiveDTO.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/ContractsSharedRewardDTO.h"
#include "game/view/contracts/detail/ContractsDetailRendererDTO2.h"
#include "game/view/contracts/shared/objective/ContractsSharedObjectiveController.h"
#include "game/view/contracts/shared/reward/ContractsSharedRewardController.h"
#include "game/view/gui/IViewControllerDelegate.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/popups/RewardSkins.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/layout/UILayout.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void ObjectivesController::describe(ClassBuilder<ObjectivesController>& c) {
    using T = ObjectivesController;
    c.component(&T::imgPactio, "imgPactio")
        .component(&T::lblFirstText, "lblFirstText")
        .component(&T::lblSecondText, "lblSecondText")
        .component(&T::lblContractText, "lblContractText")
        .component(&T::lblRewardXpPoints, "lblRewardXpPoints")
        .component(&T::lblContractObjective, "lblContractObjective")
        .component(&T::lblFinishedText, "lblFinishedText")
        .component(&T::imgBoost, "imgBoost")
        .component(&T::imgBoostSmall, "imgBoostSmall")
        // The detail puts its own boost badge in when the panel's view has none.
        .extension(OptionalControls{{"imgPactio", "imgBoost"}});
}

ObjectivesController::ObjectivesController(ui::IView* view, IViewControllerDelegate* delegate) : _view(view) {
    using T = ObjectivesController;
    // Labels and images are null until this runs. The view is also kept as a plain pointer, so it
    // must outlive this controller.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    _rewardController = make<ContractsSharedRewardController>(view, delegate->uiFactory(), true);
    _rewardController->onCollect().add(bound(this, &T::collectReward));
    _rewardController->onConfirmPlayAgain().add(bound(this, &T::confirmPlayAgain));
    // The delegate injects into the reward panel only; the objective panel gets just the UI
    // factory.
    delegate->injectInto(_rewardController);
    const auto list = view->component<ui::NestedView>(OBJECTIVE_LIST);
    _objectiveController = make<ContractsSharedObjectiveController>(list.get(), delegate->uiFactory());
    _objectiveController->onObjectivesDetail().add(bound(this, &T::objectivesDetail));
}

ObjectivesController::~ObjectivesController() = default;

void ObjectivesController::setData(const ContractsDetailRendererDTO2& rendererDTO) {
    const auto& contractor = *rendererDTO.contractorVO();
    const auto& objectives = rendererDTO.objectiveDTO();
    _objectiveController->update(rendererDTO.isCollectState(), contractor.contractorId(), objectives);
    _rewardController->update(rendererDTO.rewardDTO());

    // A snapshot may lack objectives or a reward: these labels then turn empty and the experience
    // reads 0, so no values of the previous contractor remain.
    lblFinishedText->setText(objectives ? objectives->finishText() : std::string());
    lblContractObjective->setText(objectives ? objectives->objectiveText() : std::string());
    lblContractText->setText(rendererDTO.contractText());
    lblFirstText->setText(rendererDTO.contractFinalFirstText());
    lblSecondText->setText(rendererDTO.contractFinalSecondText());
    const auto& reward = rendererDTO.rewardDTO();
    _view->updateLocalizedProperty(lblRewardXpPoints, "text", {Value(reward ? reward->rewardXP() : "0")});

    if (const auto content = contentResources(); content && imgPactio) {
        content->loadSkinContractorPactio(imgPactio);
    }
    const bool boost = contractor.definition()->isBoost();
    // This may be the panel's own badge, the one put in by setBoostBadge(), or null. The small
    // badge is required and needs no check.
    if (imgBoost) {
        imgBoost->setVisible(boost);
    }
    imgBoostSmall->setVisible(boost);
    // Showing or hiding the small badge can change the room its surroundings need, so the layout
    // two levels up is measured again once the visibility is set. A badge without a parent or
    // grandparent, or a group without a layout, skips this.
    if (const auto group = imgBoostSmall->parent() ? imgBoostSmall->parent()->parent() : nullptr) {
        if (const auto layout = group->layout()) {
            layout->measure();
        }
    }
}

void ObjectivesController::collectReward(bool publish) {
    _onCollectReward.dispatch(publish);
}

void ObjectivesController::objectivesDetail(std::string contractorId,
                                            QuestDefinitionObjective* questDefinitionObjective) {
    _onObjectivesDetail.dispatch(std::move(contractorId), questDefinitionObjective);
}

void ObjectivesController::confirmPlayAgain() {
    _onConfirmPlayAgain.dispatch();
}

// Lasts until the next setData(), which sets both badges again from the contractor's definition.
void ObjectivesController::reset() {
    if (imgBoost) {
        imgBoost->setVisible(false);
    }
    imgBoostSmall->setVisible(false);
}

// Both deinit() and destroy() come here, so it can run twice on the same panels and each step has
// to stand being repeated.
void ObjectivesController::release() {
    if (const auto content = contentResources(); content && imgPactio) {
        content->releaseSkin(imgPactio);
    }
    _rewardController->onDeinit();
    _objectiveController->clearRows();
}

void ObjectivesController::deinit() {
    release();
}

void ObjectivesController::destroy() {
    release();
    // Unbinding follows the release and covers the child panels as well as this controller.
    _rewardController->unbindAll();
    _objectiveController->unbindAll();
    unbindAll();
}

} // namespace duzeva::game
