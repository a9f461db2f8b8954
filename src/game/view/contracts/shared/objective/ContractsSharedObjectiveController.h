#pragma once

#include "core/signals/Signal.h"
#include "game/view/contracts/shared/objective/IContractsSharedObjectiveRendererDelegate.h"
#include "runtime/ClassBuilder.h"

#include <string>

namespace duzeva::ui {
class ICanHaveChildren;
class IHaveText;
class IView;
class Scroller;
class Slider;
} // namespace duzeva::ui

namespace duzeva::game {

class ContractObjectiveDTO;
class NewObjectivesController;
class QuestDefinitionObjective;

/// The objectives of a contract's detail: one row each in a scrolling group with a slider beside it, the
/// instructions of the first two, and the either-or state. A tap on a row asks for help with that objective.
class ContractsSharedObjectiveController final : public IContractsSharedObjectiveRendererDelegate {
public:
    static void describe(ClassBuilder<ContractsSharedObjectiveController>& c);

    ContractsSharedObjectiveController(ui::IView* view, ui::UIFactory* uiFactory);
    ~ContractsSharedObjectiveController() override;

    /// A finished quest lists no rows; the texts and the state are written all the same. Null changes nothing.
    void update(bool isFinished, const std::string& contractorId, const Ref<ContractObjectiveDTO>& objectiveDTO);
    std::string getLocalizedQuestText(int objectiveIndex) const;
    void objectivesDetailTrigger(QuestDefinitionObjective* questDefinitionObjective);
    void onListMaxPositionChanged();
    void onListPositionChanged();
    void onSliderScroll();
    /// Gives back the rows and their pictures.
    void clearRows();

    ui::UIFactory* uiFactory() const override { return _uiFactory; }
    core::Signal0& onDeinitedSignal() override { return _onDeinitedSignal; }
    /// With the contractor's id and the objective.
    core::Signal2<std::string, QuestDefinitionObjective*>& onObjectivesDetail() { return _onObjectivesDetail; }
    const Ref<NewObjectivesController>& objectivesController() const { return _objectivesController; }

private:
    Ref<ui::ICanHaveChildren> grpContractObjectives;
    Ref<ui::Scroller> scrContractObjectives;
    Ref<ui::IHaveText> lblObjectiveInfo;
    Ref<ui::IHaveText> lblObjectiveOr;
    Ref<ui::Slider> sldContractObjectives;

    ui::IView* _view;
    std::string _contractorId;
    Ref<ContractObjectiveDTO> _objectiveDTO;
    Ref<ui::UIFactory> _uiFactory;
    Ref<NewObjectivesController> _objectivesController;
    core::Signal0 _onDeinitedSignal;
    core::Signal2<std::string, QuestDefinitionObjective*> _onObjectivesDetail;
};

} // namespace duzeva::game
