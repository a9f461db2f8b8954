#pragma once

#include "game/view/contracts/shared/objective/IContractsSharedObjectiveRendererDelegate.h"
#include "runtime/ClassBuilder.h"

#include <string>

namespace duzeva::ui {
class IHaveText;
class IView;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class ContractObjectiveDTO;

/// The objectives of a contract in a row of the phone's contract list: one row each in a small list, with the same
/// instructions and either-or state as the detail.
class ContractsSharedObjectivePreviewController final : public IContractsSharedObjectiveRendererDelegate {
public:
    static void describe(ClassBuilder<ContractsSharedObjectivePreviewController>& c);

    ContractsSharedObjectivePreviewController(ui::IView* view, ui::UIFactory* uiFactory);
    ~ContractsSharedObjectivePreviewController() override;

    /// Null changes nothing.
    void update(const std::string& contractorId, const Ref<ContractObjectiveDTO>& objectiveDTO);
    std::string getLocalizedQuestText(int objectiveIndex) const;
    void setVisible(bool visible);
    /// The list row goes: the objective rows let their pictures go.
    void onDeinit();

    ui::UIFactory* uiFactory() const override { return _uiFactory; }
    core::Signal0& onDeinitedSignal() override { return _onDeinitedSignal; }

private:
    Ref<ui::ListControl> listContractObjectives;
    Ref<ui::IHaveText> lblObjectiveInfo;
    Ref<ui::IHaveText> lblObjectiveOr;

    ui::IView* _view;
    core::Signal0 _onDeinitedSignal;
    std::string _contractorId;
    Ref<ContractObjectiveDTO> _objectiveDTO;
    Ref<ui::UIFactory> _uiFactory;
};

} // namespace duzeva::game
