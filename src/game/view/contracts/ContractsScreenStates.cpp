/*
 * Decides which state the contracts screen takes for a contractor by running an ordered chain of
 * checks in which the first match wins.
 */
#include "game/view/contracts/ContractsScreenStates.h"

#include "game/core/Config.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/ContractsSharedRewardStates.h"

#include <string_view>

namespace duzeva::game {

const char* ContractsScreenStates::getState(const IContractorsModel& contractorsModel,
                                            const DuzevaPlayerVO& duzevaPlayerVO, const ContractorVO& contractorVO,
                                            double currentServerTime) {
    // Tested before isFinished(), so a contractor that meets both conditions shows the detail and
    // not the finished state.
    if (contractorVO.isFleetScaleLastQuest()) {
        return STATE_DETAIL;
    }
    if (contractorVO.isFinished()) {
        return STATE_FINISHED;
    }
    // A quest level without a definition has no start time to wait for.
    if (ContractsSharedRewardStates::isBeforeNextStart(contractorsModel, contractorVO, currentServerTime)) {
        return STATE_NEXT_CONTRACT;
    }
    if (Config::IS_MOBILE) {
        return STATE_DETAIL;
    }
    // Held as a string_view so that == compares the characters; two const char* would compare
    // addresses.
    const std::string_view reward =
        ContractsSharedRewardStates::getState(contractorsModel, duzevaPlayerVO, contractorVO, currentServerTime);
    return reward == ContractsSharedRewardStates::STATE_CONTRACTOR_PLAY_AGAIN ? STATE_PLAY_AGAIN : STATE_DETAIL;
}

} // namespace duzeva::game
