/*
 * Reduces a contractor's quest, the player's level and the server time to one state name through a
 * chain of tests. Several can hold at once, so their order decides the result.
 */
#include "game/model/contractors/ContractsSharedRewardStates.h"

#include "game/definitions/QuestDefinition.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/ContractsHelper.h"
#include "game/model/contractors/IContractorsModel.h"

namespace duzeva::game {

// A start time equal to now counts as begun.
bool ContractsSharedRewardStates::isBeforeNextStart(const IContractorsModel& contractorsModel,
                                                    const ContractorVO& contractorVO, double currentServerTime) {
    const auto definition =
        contractorsModel.getQuestDefinition(contractorVO.contractorId(), contractorVO.currentQuestLevel());
    return definition && currentServerTime < definition->startTime();
}

const char* ContractsSharedRewardStates::getState(const IContractorsModel& contractorsModel,
                                                  const DuzevaPlayerVO& duzevaPlayerVO,
                                                  const ContractorVO& contractorVO, double currentServerTime) {
    const auto& quest = contractorVO.currentQuest();
    // Comes first, so a contractor at its last quest for now reads as unfinished even if that
    // quest is done.
    if ((quest && quest->isLastQuestForNow()) || contractorVO.isFleetScaleLastQuest()) {
        return STATE_UNFINISHED;
    }
    if (contractorVO.isFinished()) {
        return STATE_FINISHED;
    }
    // Ahead of the collect test: a finished quest whose definition starts later shows the wait,
    // not the reward.
    if (isBeforeNextStart(contractorsModel, contractorVO, currentServerTime)) {
        return STATE_NEXT_CONTRACT;
    }
    if (ContractsHelper::isCollectState(duzevaPlayerVO, contractorVO)) {
        return STATE_COLLECT;
    }
    if (contractorVO.showPlayAgain()) {
        return STATE_CONTRACTOR_PLAY_AGAIN;
    }
    return STATE_DEFAULT;
}

} // namespace duzeva::game
