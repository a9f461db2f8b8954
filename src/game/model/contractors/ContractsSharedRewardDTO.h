#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class BaseItemDTO;
class ContractorVO;

/// What a contractor's current quest pays the player, as the reward panels show it: one material or one object.
class ContractsSharedRewardDTO final : public virtual Object {
public:
    ContractsSharedRewardDTO(bool canCollect, std::string rewardXP, Ref<ContractorVO> contractorVO, int amount,
                             std::string materialId, Ref<BaseItemDTO> objectItemDTO);
    ~ContractsSharedRewardDTO() override;

    /// The current quest is finished.
    bool canCollect() const { return _canCollect; }
    /// The quest's experience, as a whole number grouped by thousands.
    const std::string& rewardXP() const { return _rewardXP; }
    /// Shared with the contractors model.
    const Ref<ContractorVO>& contractorVO() const { return _contractorVO; }
    /// 0 when the quest pays the player nothing.
    int amount() const { return _amount; }
    /// For a material or whistles; empty for an object and when there is no reward.
    const std::string& materialId() const { return _materialId; }
    /// For an object; null otherwise.
    const Ref<BaseItemDTO>& objectItemDTO() const { return _objectItemDTO; }

private:
    bool _canCollect;
    std::string _rewardXP;
    Ref<ContractorVO> _contractorVO;
    int _amount;
    std::string _materialId;
    Ref<BaseItemDTO> _objectItemDTO;
};

} // namespace duzeva::game
