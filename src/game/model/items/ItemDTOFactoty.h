#pragma once

#include "game/model/storage/StorageItemVO.h"

#include <string>
#include <vector>

namespace duzeva::game {

class BaseItemDTO;
class Definition;
class ILocalization;
class PriceDefinition;

/// Makes the item view models: picks the class by the definition's object type, fills what the definition and the
/// texts give, then applies the caller's owner, storage records and price.
struct ItemDTOFactoty {
    /// Null records leave the counts at 0 and the item unusable; an empty list does the same.
    static Ref<BaseItemDTO> createDTO(Definition* definition, const std::string& ownerId,
                                      const StorageItems* storageItems, PriceDefinition* price);
    /// Only the values of the item's own kind are filled.
    static Ref<BaseItemDTO> createItemRendererDTO(Definition* definition, ILocalization* localization);

    /// For a pack priced as a pack, also works out what it saves.
    static void updatePrice(BaseItemDTO* dto, PriceDefinition* price);
    /// Sums the records' counts into the view model. Null changes nothing.
    static void updateStorageInfo(BaseItemDTO* dto, const StorageItems* storageItems);
};

} // namespace duzeva::game
