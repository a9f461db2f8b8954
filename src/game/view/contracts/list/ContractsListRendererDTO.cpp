/*
 * Bundles the parts that a contract list row shows and adds the contractor's definition, looked up
 * once at construction.
 */
#include "game/view/contracts/list/ContractsListRendererDTO.h"

#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/model/contractors/ContractObjectiveDTO.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/ContractsSharedRewardDTO.h"

namespace duzeva::game {

ContractsListRendererDTO::ContractsListRendererDTO(Ref<ContractsSharedRewardDTO> rewardDTO,
                                                   Ref<ContractorVO> contractorVO,
                                                   Ref<ContractObjectiveDTO> objectiveDTO, std::string contractorId)
    : _rewardDTO(std::move(rewardDTO)),
      _contractorVO(std::move(contractorVO)),
      _objectiveDTO(std::move(objectiveDTO)),
      _contractorId(std::move(contractorId)) {
    // Reads the member _contractorId, as the parameter of nearly the same name has been moved from
    // by now. A definition of another type also leaves the pointer null.
    if (const auto definitions = StaticContext::getDefinitions()) {
        _contractorDefinition =
            as<ContractorDefinition>(definitions->getDefinition(ObjectType::CONTRACTOR, _contractorId));
    }
}

// Defined here because the header only declares the types that the Ref members hold.
ContractsListRendererDTO::~ContractsListRendererDTO() = default;

} // namespace duzeva::game
