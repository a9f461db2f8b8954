/*
 * Chooses the instruction texts and the either-or state for both objective panels. It keeps no
 * state: callers pass their view, labels and objectives in on each call.
 */
#include "game/view/contracts/shared/objective/ContractsSharedObjectiveStates.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/QuestDefinition.h"
#include "game/model/contractors/ContractObjectiveDTO.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"

namespace duzeva::game {

namespace {

constexpr const char* OR_TEXT = "QP11";

std::string text(const std::string& key) {
    return StaticContext::getLocalization()->getString(key);
}

} // namespace

std::string ContractsSharedObjectiveStates::getLocalizedQuestText(const ContractObjectiveDTO* objectiveDTO,
                                                                  int objectiveIndex) {
    // A null DTO, a negative index or one past the end gives an empty text: with two objectives, 0
    // and 1 are valid and 2 is not. Callers can thus ask for a second objective without counting
    // first.
    if (!objectiveDTO || objectiveIndex < 0 ||
        static_cast<std::size_t>(objectiveIndex) >= objectiveDTO->objectives().size()) {
        return {};
    }
    const auto& action = objectiveDTO->objectives()[objectiveIndex]->questDefinitionObjective()->action();
    if (action == QuestAction::ADD) {
        return text("QM26");
    }
    if (action == QuestAction::GET) {
        return text("QM24");
    }
    if (action == QuestAction::REMOVE) {
        return text("QM27");
    }
    // Shared by the remaining actions, among them the train ones.
    return text("QM25");
}

void ContractsSharedObjectiveStates::showInstructions(ui::IView& view, ui::IHaveText* lblObjectiveInfo,
                                                      ui::IHaveText* lblObjectiveOr,
                                                      const ContractObjectiveDTO& objectiveDTO) {
    if (lblObjectiveInfo) {
        lblObjectiveInfo->setText(getLocalizedQuestText(&objectiveDTO, 0));
        // The second label is written only when the first exists too. With a single objective it
        // gets the joining word and a space, as index 1 yields an empty text.
        if (lblObjectiveOr) {
            lblObjectiveOr->setText(text(OR_TEXT) + " " + getLocalizedQuestText(&objectiveDTO, 1));
        }
    }
    const auto& quest = objectiveDTO.questDefinition();
    // The state follows the quest's condition, not the number of objectives, and is set even when
    // both labels are missing. No quest means the default state.
    view.setCurrentState(quest && quest->isDualOrCondition() ? STATE_OR : STATE_DEFAULT);
}

} // namespace duzeva::game
