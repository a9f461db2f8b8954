/*
 * Picks a row's state by testing level, finished flags and next start in that order.
 */
#include "game/view/contracts/list/ContractsListRendererStates.h"

#include "game/definitions/ContractorDefinition.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/ContractsSharedRewardStates.h"

namespace duzeva::game {

// The level goes first: a player at level 5 sees a contractor from level 8 as locked even if it is
// finished, and at level 8 the lock is gone. The contractor must have a definition.
const char* ContractsListRendererStates::getViewState(int playerlevel, const ContractorVO& contractorVO,
                                                      const IContractorsModel& contractorsModel,
                                                      double currentServerTime) {
    if (playerlevel < contractorVO.definition()->fromLevel()) {
        return STATE_LOCKED;
    }
    if (contractorVO.isFinished() || contractorVO.isSeasonalFinished()) {
        return STATE_FINISHED;
    }
    if (ContractsSharedRewardStates::isBeforeNextStart(contractorsModel, contractorVO, currentServerTime)) {
        return STATE_NEXT_CONTRACT;
    }
    return STATE_DEFAULT;
}

} // namespace duzeva::game
