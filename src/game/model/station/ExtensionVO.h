#pragma once

#include "game/core/ObjectType.h"
#include "game/model/storage/StorageItemVO.h"

namespace duzeva::game {

/// A theme, day part or weather that the player owns, as the storage screens list it. It takes no room there.
class ExtensionVO final : public IStorageItemVO {
public:
    ExtensionVO(std::string definitionId, bool showInStorage)
        : _definitionId(std::move(definitionId)), _hiddenInStorage(!showInStorage) {}

    /// The id of its `ExtensionDefinition2`, although the object type is the older one.
    const std::string& definitionId() const { return _definitionId; }
    std::string objectType() const override { return ObjectType::EXTENSION; }
    int amountTotal() const override { return 1; }
    int amountInStorage() const override { return 0; }
    int amountForGems() const override { return 0; }
    bool isHidden() const override { return _hiddenInStorage; }
    bool excludeFromCapacity() const override { return true; }

private:
    std::string _definitionId;
    bool _hiddenInStorage;
};

} // namespace duzeva::game
