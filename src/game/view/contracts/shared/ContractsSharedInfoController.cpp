/*
 * Fills the head block of a contractor, which several contract views share although few controls
 * are common to them. update() writes what depends on the contractor: name, progress, badges and
 * the seasonal countdown. updateTrainTime() is separate so that a ticker can call it alone, and it
 * also decides whether the name is visible. Apart from the name label, the controls may be missing
 * from a view, so their use is guarded.
 */
#include "game/view/contracts/shared/ContractsSharedInfoController.h"

#include "game/core/Config.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/train/TrainModel.h"
#include "game/view/gui/OptionalControls.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace duzeva::game {

// A control that some views lack has to be named in OptionalControls too, and be checked for null
// where it is used. The name label is left out of that list because it is used unchecked.
void ContractsSharedInfoController::describe(ClassBuilder<ContractsSharedInfoController>& c) {
    c.component(&ContractsSharedInfoController::lblContractorName, "lblContractorName")
        .component(&ContractsSharedInfoController::lblContractProgress, "lblContractProgress")
        .component(&ContractsSharedInfoController::grpEasy, "grpEasy")
        .component(&ContractsSharedInfoController::grpMedium, "grpMedium")
        .component(&ContractsSharedInfoController::grpHard, "grpHard")
        .component(&ContractsSharedInfoController::grpSeasonal, "grpSeasonal")
        .component(&ContractsSharedInfoController::grpInfinite, "grpInfinite")
        .component(&ContractsSharedInfoController::lblLevelMsg, "lblLevelMsg")
        .component(&ContractsSharedInfoController::pbProgress, "pbProgress")
        .component(&ContractsSharedInfoController::lblTrainTime, "lblTrainTime")
        .component(&ContractsSharedInfoController::grpTrainTime, "grpTrainTime")
        .component(&ContractsSharedInfoController::imgNew, "imgNew")
        .component(&ContractsSharedInfoController::grpNotification, "grpNotification")
        .component(&ContractsSharedInfoController::scCountdown, "scCountdown")
        .component(&ContractsSharedInfoController::lblCountdown, "lblCountdown")
        .extension(OptionalControls{{"lblContractProgress", "grpEasy", "grpMedium", "grpHard", "grpSeasonal",
                                     "grpInfinite", "lblLevelMsg", "pbProgress", "lblTrainTime", "grpTrainTime",
                                     "imgNew", "grpNotification", "scCountdown", "lblCountdown"}});
}

ContractsSharedInfoController::ContractsSharedInfoController(ui::IView* view) : _view(view) {
    ui::ViewFactory::mapComponents(this, view->componentsMap());
}

ContractsSharedInfoController::~ContractsSharedInfoController() = default;

void ContractsSharedInfoController::update(const ContractorVO& contractorVO, double now) {
    const auto& definition = *contractorVO.definition();
    const int level = contractorVO.currentQuestLevel();
    const auto localization = StaticContext::getLocalization();
    lblContractorName->setText(localization->getString(definition.locaName()));
    if (lblLevelMsg) {
        _view->updateLocalizedProperty(lblLevelMsg, "text", {Value(std::to_string(definition.fromLevel()))});
    }
    if (imgNew) {
        imgNew->setVisible(contractorVO.showPlayAgain());
    }
    if (grpNotification) {
        const auto& quest = contractorVO.currentQuest();
        // Lit while a finished quest waits within an unfinished contract; once the whole contract
        // is finished it goes out.
        grpNotification->setVisible(quest && quest->isFinished() && !contractorVO.isFinished());
    }
    // The level can run past the last quest: level 5 of 4 quests reads as 4 of 4. Endless
    // contractors show the unclamped level instead.
    const int progress = std::min(level, definition.questCount());
    if (lblContractProgress) {
        if (definition.isEndless()) {
            lblContractProgress->setText(localization->getString("QP23") + " " + std::to_string(level));
        } else {
            _view->updateLocalizedProperty(
                lblContractProgress, "text",
                {Value(std::to_string(progress)), Value(std::to_string(definition.questCount()))});
        }
    }
    if (pbProgress) {
        // A bar hidden for an endless contractor comes back for the next one that has an end.
        pbProgress->setVisible(!definition.isEndless());
        if (!definition.isEndless()) {
            // From the first contract to the last, so that "Contract 1 of 4" is an empty bar. A contractor of one
            // contract has no such range, which a bar of the framework draws full; ours draws an empty range empty
            // until its value passes it, so that bar runs from none to one instead, and shows full as well.
            pbProgress->setMin(definition.questCount() > 1 ? 1 : 0);
            pbProgress->setMax(definition.questCount());
            // At level 3 of 4 quests the bar runs from 1 to 4 and stands at 3, two of its three
            // steps.
            pbProgress->setValue(progress);
        }
    }
    const bool seasonal = contractorVO.isSeasonal();
    if (scCountdown) {
        scCountdown->setVisible(seasonal);
    }
    if (seasonal && lblCountdown) {
        // Milliseconds, held at zero so that a contractor whose time is over shows no negative
        // rest; 90500 becomes 90 seconds.
        const double remaining = std::max(0.0, contractorVO.getRemainingTime(now));
        lblCountdown->setText(localization->getString(
            "SW21", {Value(TimeFormatUtil::formattedEndsInTime(static_cast<int>(std::trunc(remaining / 1000))))}));
    }
    showContractorDifficultyGfx(definition);
}

// grpEasy stands for all five badges: a view that has it must have the other four, as they are
// used unchecked.
void ContractsSharedInfoController::showContractorDifficultyGfx(const ContractorDefinition& definition) {
    if (!grpEasy) {
        return;
    }
    // The order is the meaning: difficulty 1 is easy, 2 medium, 3 hard and 4 seasonal, while an
    // endless contractor takes place 0 whatever its difficulty. All are hidden first, so a reused
    // view does not keep the last contractor's badge.
    const std::array<ui::IBaseControl*, 5> badges{grpInfinite, grpEasy, grpMedium, grpHard, grpSeasonal};
    for (auto* badge : badges) {
        badge->setVisible(false);
    }
    const int index = definition.isEndless() ? 0 : definition.difficulty();
    // A difficulty outside the five badges shows none.
    if (index >= 0 && index < static_cast<int>(badges.size())) {
        badges[index]->setVisible(true);
    }
}

// The time may be left out only along with the train; with a train, a missing time would count as
// zero.
void ContractsSharedInfoController::updateTrainTime(const TrainModel* train, std::optional<double> currentServerTime) {
    const double t = currentServerTime.value_or(0);
    // Shown again on every call, since the end of this method may have hidden it for a train that
    // is now gone.
    lblContractorName->setVisible(true);
    if (!grpTrainTime || !lblTrainTime) {
        return;
    }
    grpTrainTime->setVisible(false);
    if (!train) {
        return;
    }
    // An arrival at 75000 seen at 12500 leaves 62.5 seconds, shown as 62. Once the arrival has
    // passed, even by a fraction of a second, a fixed text replaces the time.
    const double d = train->arrival() - t;
    lblTrainTime->setText(d < 0 ? StaticContext::getLocalization()->getString("QM07")
                                : TimeFormatUtil::formatTime(static_cast<int>(std::trunc(d / 1000))));
    grpTrainTime->setVisible(true);
    // Off mobile the train time takes the place of the name; on mobile both are visible.
    if (!Config::IS_MOBILE) {
        lblContractorName->setVisible(false);
    }
}

} // namespace duzeva::game
