#pragma once

namespace duzeva::game {

class ContractorVO;
class IContractorsModel;

/// The states of a contract list row, and which one a contractor's row is in.
class ContractsListRendererStates final {
public:
    ContractsListRendererStates() = delete;

    static constexpr const char* STATE_DEFAULT = "default";
    static constexpr const char* STATE_LOCKED = "LOCKED";
    static constexpr const char* STATE_FINISHED = "FINISHED";
    static constexpr const char* STATE_NEXT_CONTRACT = "NEXT_CONTRACT";

    /// Below the contractor's level, finished (a seasonal one at its last quest too), waiting for its next quest to
    /// start, or running; the first that holds.
    static const char* getViewState(int playerlevel, const ContractorVO& contractorVO,
                                    const IContractorsModel& contractorsModel, double currentServerTime);
};

} // namespace duzeva::game
