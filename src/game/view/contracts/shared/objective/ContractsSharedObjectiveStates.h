#pragma once

#include <string>

namespace duzeva::ui {
class IHaveText;
class IView;
} // namespace duzeva::ui

namespace duzeva::game {

class ContractObjectiveDTO;

/// The states of the objective panels, and what both panels write above their objectives.
class ContractsSharedObjectiveStates final {
public:
    ContractsSharedObjectiveStates() = delete;

    static constexpr const char* STATE_DEFAULT = "default";
    /// An either-or quest.
    static constexpr const char* STATE_OR = "OR";

    /// What the player does for objective `objectiveIndex`: build, deliver, clear or send. Empty past the last one.
    static std::string getLocalizedQuestText(const ContractObjectiveDTO* objectiveDTO, int objectiveIndex);
    /// The first objective's instruction, and the either-or line with the second's; then the panel's state.
    static void showInstructions(ui::IView& view, ui::IHaveText* lblObjectiveInfo, ui::IHaveText* lblObjectiveOr,
                                 const ContractObjectiveDTO& objectiveDTO);
};

} // namespace duzeva::game
