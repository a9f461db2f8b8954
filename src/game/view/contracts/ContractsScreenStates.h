#pragma once

namespace duzeva::game {

class ContractorVO;
class DuzevaPlayerVO;
class IContractorsModel;

/// The states of the contracts screen, and which one a shown contractor puts it in. "default" shows no contractor.
class ContractsScreenStates final {
public:
    ContractsScreenStates() = delete;

    static constexpr const char* STATE_DEFAULT = "default";
    static constexpr const char* STATE_DETAIL = "DETAIL";
    static constexpr const char* STATE_FINISHED = "FINISHED";
    static constexpr const char* STATE_NEXT_CONTRACT = "NEXT_CONTRACT";
    static constexpr const char* STATE_PLAY_AGAIN = "PLAY_AGAIN";

    /// Never "default". Phones show the detail where tablets show the start screen of a contractor played again.
    static const char* getState(const IContractorsModel& contractorsModel, const DuzevaPlayerVO& duzevaPlayerVO,
                                const ContractorVO& contractorVO, double currentServerTime);
};

} // namespace duzeva::game
