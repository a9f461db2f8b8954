#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class ContractObjectiveDTO;
class ContractorDefinition;
class ContractorVO;
class ContractsSharedRewardDTO;

/// What a contract list row shows of one contractor.
class ContractsListRendererDTO final : public virtual Object {
public:
    /// Looks the contractor's definition up; it stays null when the definitions lack it.
    ContractsListRendererDTO(Ref<ContractsSharedRewardDTO> rewardDTO, Ref<ContractorVO> contractorVO,
                             Ref<ContractObjectiveDTO> objectiveDTO, std::string contractorId);
    ~ContractsListRendererDTO() override;

    const Ref<ContractorVO>& contractorVO() const { return _contractorVO; }
    /// Null when the current quest has no definition.
    const Ref<ContractsSharedRewardDTO>& rewardDTO() const { return _rewardDTO; }
    /// May be null.
    const Ref<ContractObjectiveDTO>& objectiveDTO() const { return _objectiveDTO; }
    const std::string& contractorId() const { return _contractorId; }
    /// May be null.
    const Ref<ContractorDefinition>& contractorDefinition() const { return _contractorDefinition; }

private:
    Ref<ContractsSharedRewardDTO> _rewardDTO;
    Ref<ContractorVO> _contractorVO;
    Ref<ContractObjectiveDTO> _objectiveDTO;
    std::string _contractorId;
    Ref<ContractorDefinition> _contractorDefinition;
};

} // namespace duzeva::game
