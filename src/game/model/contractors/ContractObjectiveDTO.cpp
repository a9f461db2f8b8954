/*
 * Keeps each material's id in an ordered list and its row in a map, so rows can be walked in order
 * or fetched by id.
 */
#include "game/model/contractors/ContractObjectiveDTO.h"

namespace duzeva::game {

Ref<MaterialProgressDTO> MaterialsProgressDTO::getDto(const std::string& materialId) const {
    return _data.get(materialId);
}

void MaterialsProgressDTO::add(const Ref<MaterialProgressDTO>& materialDTO) {
    _materialIds.push_back(materialDTO->materialId());
    _data.set(materialDTO->materialId(), materialDTO);
}

} // namespace duzeva::game
