/*
 * Builds the data behind the storage header from a storage and the definitions database. An
 * owner's name is worked out on the spot, so the result carries plain values and needs no later
 * lookup.
 */
#include "game/view/storage/StorageScreenDTO.h"

#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/model/storage/StorageVO.h"

namespace duzeva::game {

Ref<StorageScreenDTO> StorageScreenDTO::create(const StorageVO& storageData, const std::string& playerName,
                                               const IDefinitionsDatabase& definitions) {
    std::string name = playerName;
    if (!storageData.isPlayers()) {
        // A contractor's storage must not show the player's name, so it is cleared first and stays
        // empty when no contractor definition matches the owner.
        name.clear();
        if (definitions.hasDefinition(ObjectType::CONTRACTOR, storageData.ownerId())) {
            const auto contractor = definitions.get<ContractorDefinition>(storageData.ownerId());
            const auto localization = StaticContext::getLocalization();
            // Without a localization service the untranslated key serves as the name.
            name = localization ? localization->getString(contractor->locaName()) : contractor->locaName();
        }
    }
    return make<StorageScreenDTO>(std::move(name), storageData.isPlayers(), storageData.capacity(),
                                  storageData.capacityUsed());
}

} // namespace duzeva::game
