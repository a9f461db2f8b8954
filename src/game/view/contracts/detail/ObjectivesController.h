#pragma once

#include "core/signals/Signal.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Object.h"

#include <string>

namespace duzeva::ui {
class IBaseControl;
class IHaveSkin;
class IHaveText;
class IView;
} // namespace duzeva::ui

namespace duzeva::game {

class ContractsDetailRendererDTO2;
class ContractsSharedObjectiveController;
class ContractsSharedRewardController;
class IViewControllerDelegate;
class QuestDefinitionObjective;

/// The lower half of a contract's detail: the story, the objective line, why the contract waits, the contractor's
/// closing words, the experience it pays, the contract's picture and the boost badges; with the reward panel on the
/// same view and the objectives panel in the view nested in it. It passes their buttons on as its own signals.
class ObjectivesController final : public virtual Object {
public:
    static void describe(ClassBuilder<ObjectivesController>& c);

    /// The nested view that holds the objectives panel.
    static constexpr const char* OBJECTIVE_LIST = "nestedObjectiveList";

    ObjectivesController(ui::IView* view, IViewControllerDelegate* delegate);
    ~ObjectivesController() override;

    void setData(const ContractsDetailRendererDTO2& rendererDTO);
    void collectReward(bool publish);
    void objectivesDetail(std::string contractorId, QuestDefinitionObjective* questDefinitionObjective);
    void confirmPlayAgain();
    /// Hides both boost badges.
    void reset();
    /// Lets the picture, the reward's pictures and the objective rows go, and leaves the every-second ticker.
    void deinit();
    void destroy();
    /// The owner's badge, shown and hidden in place of the view's own.
    void setBoostBadge(const Ref<ui::IBaseControl>& badge) { imgBoost = badge; }

    /// With whether the publish box is ticked.
    core::Signal1<bool>& onCollectReward() { return _onCollectReward; }
    core::Signal2<std::string, QuestDefinitionObjective*>& onObjectivesDetail() { return _onObjectivesDetail; }
    core::Signal0& onConfirmPlayAgain() { return _onConfirmPlayAgain; }

    const Ref<ContractsSharedRewardController>& rewardController() const { return _rewardController; }
    const Ref<ContractsSharedObjectiveController>& objectiveController() const { return _objectiveController; }

private:
    void release();

    Ref<ui::IHaveSkin> imgPactio;
    Ref<ui::IHaveText> lblFirstText;
    Ref<ui::IHaveText> lblSecondText;
    Ref<ui::IHaveText> lblContractText;
    Ref<ui::IHaveText> lblRewardXpPoints;
    Ref<ui::IHaveText> lblContractObjective;
    Ref<ui::IHaveText> lblFinishedText;
    Ref<ui::IBaseControl> imgBoost;
    Ref<ui::IBaseControl> imgBoostSmall;

    ui::IView* _view;
    Ref<ContractsSharedRewardController> _rewardController;
    Ref<ContractsSharedObjectiveController> _objectiveController;
    core::Signal1<bool> _onCollectReward;
    core::Signal2<std::string, QuestDefinitionObjective*> _onObjectivesDetail;
    core::Signal0 _onConfirmPlayAgain;
};

} // namespace duzeva::game
