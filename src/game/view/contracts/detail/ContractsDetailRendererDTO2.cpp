/*
 * Carries the texts, objective, reward and records for one refresh of the contract detail, and
 * answers the collect question from the live records.
 */
#include "game/view/contracts/detail/ContractsDetailRendererDTO2.h"

#include "game/model/contractors/ContractObjectiveDTO.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/ContractsHelper.h"
#include "game/model/contractors/ContractsSharedRewardDTO.h"
#include "game/model/player/DuzevaPlayerVO.h"

namespace duzeva::game {

// objectiveDTO and rewardDTO may be null and are stored as they come;
// ContractsDetailController2::update() checks both before it passes the snapshot on.
ContractsDetailRendererDTO2::ContractsDetailRendererDTO2(Ref<ContractorVO> contractorVO,
                                                         Ref<ContractsSharedRewardDTO> rewardDTO,
                                                         std::string contractText, std::string contractFinalText1,
                                                         std::string contractFinalText2,
                                                         Ref<ContractObjectiveDTO> objectiveDTO,
                                                         Ref<DuzevaPlayerVO> duzevaPlayerVO)
    : _contractorVO(std::move(contractorVO)),
      _rewardDTO(std::move(rewardDTO)),
      _contractText(std::move(contractText)),
      _contractFinalFirstText(std::move(contractFinalText1)),
      _contractFinalSecondText(std::move(contractFinalText2)),
      _objectiveDTO(std::move(objectiveDTO)),
      _duzevaPlayerVO(std::move(duzevaPlayerVO)) {}

ContractsDetailRendererDTO2::~ContractsDetailRendererDTO2() = default;

bool ContractsDetailRendererDTO2::isCollectState() const {
    // Both records are dereferenced here, so a snapshot made without a player or a contractor must
    // not be asked for its collect state.
    return ContractsHelper::isCollectState(*_duzevaPlayerVO, *_contractorVO);
}

} // namespace duzeva::game
