#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class ContractObjectiveDTO;
class ContractorVO;
class ContractsSharedRewardDTO;
class DuzevaPlayerVO;

/// What the lower half of a contract's detail shows: the story, the contractor's closing words, the objectives and the
/// reward. A snapshot, built for every update of the detail.
class ContractsDetailRendererDTO2 final : public virtual Object {
public:
    ContractsDetailRendererDTO2(Ref<ContractorVO> contractorVO, Ref<ContractsSharedRewardDTO> rewardDTO,
                                std::string contractText, std::string contractFinalText1,
                                std::string contractFinalText2, Ref<ContractObjectiveDTO> objectiveDTO,
                                Ref<DuzevaPlayerVO> duzevaPlayerVO);
    ~ContractsDetailRendererDTO2() override;

    const Ref<ContractObjectiveDTO>& objectiveDTO() const { return _objectiveDTO; }
    const Ref<ContractsSharedRewardDTO>& rewardDTO() const { return _rewardDTO; }
    const std::string& contractFinalFirstText() const { return _contractFinalFirstText; }
    const std::string& contractFinalSecondText() const { return _contractFinalSecondText; }
    const Ref<ContractorVO>& contractorVO() const { return _contractorVO; }
    /// The reward waits to be collected; read from the records as they are now, not when this was made.
    bool isCollectState() const;
    const Ref<DuzevaPlayerVO>& duzevaPlayerVO() const { return _duzevaPlayerVO; }
    const std::string& contractText() const { return _contractText; }

private:
    Ref<ContractorVO> _contractorVO;
    Ref<ContractsSharedRewardDTO> _rewardDTO;
    std::string _contractText;
    std::string _contractFinalFirstText;
    std::string _contractFinalSecondText;
    Ref<ContractObjectiveDTO> _objectiveDTO;
    Ref<DuzevaPlayerVO> _duzevaPlayerVO;
};

} // namespace duzeva::game
