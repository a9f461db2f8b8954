#pragma once

namespace duzeva::game {

class ContractorVO;
class DuzevaPlayerVO;
class IContractorsModel;

/// The states of a contract's reward panel, and which one a contractor is in.
class ContractsSharedRewardStates final {
public:
    ContractsSharedRewardStates() = delete;

    static constexpr const char* STATE_DEFAULT = "default";
    static constexpr const char* STATE_COLLECT = "COLLECT";
    static constexpr const char* STATE_FINISHED = "FINISHED";
    /// Never given: a seasonal contractor at its last quest is "UNFINISHED".
    static constexpr const char* STATE_FINISHED_SEASONAL = "FINISHED_SEASONAL";
    static constexpr const char* STATE_UNFINISHED = "UNFINISHED";
    static constexpr const char* STATE_NEXT_CONTRACT = "NEXT_CONTRACT";
    static constexpr const char* STATE_CONTRACTOR_PLAY_AGAIN = "PLAY_AGAIN";

    /// No further quest for now, finished, waiting for the next quest to start, reward ready, an offer to play again,
    /// or running; the first that holds.
    static const char* getState(const IContractorsModel& contractorsModel, const DuzevaPlayerVO& duzevaPlayerVO,
                                const ContractorVO& contractorVO, double currentServerTime);
    /// The next quest has a start time still to come. Without a definition for the current quest it has not.
    static bool isBeforeNextStart(const IContractorsModel& contractorsModel, const ContractorVO& contractorVO,
                                  double currentServerTime);
};

} // namespace duzeva::game
