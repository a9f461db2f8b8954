/*
 * Carries the finished values of a reward panel, taking over its arguments by move and computing
 * nothing.
 */
#include "game/model/contractors/ContractsSharedRewardDTO.h"

#include "game/model/contractors/ContractorVO.h"
#include "game/model/items/BaseItemDTO.h"

namespace duzeva::game {

ContractsSharedRewardDTO::ContractsSharedRewardDTO(bool canCollect, std::string rewardXP,
                                                   Ref<ContractorVO> contractorVO, int amount, std::string materialId,
                                                   Ref<BaseItemDTO> objectItemDTO)
    : _canCollect(canCollect),
      _rewardXP(std::move(rewardXP)),
      _contractorVO(std::move(contractorVO)),
      _amount(amount),
      _materialId(std::move(materialId)),
      _objectItemDTO(std::move(objectItemDTO)) {}

// Defaulted here rather than in the header, which only forward-declares the two types that the Ref
// members hold.
ContractsSharedRewardDTO::~ContractsSharedRewardDTO() = default;

} // namespace duzeva::game
