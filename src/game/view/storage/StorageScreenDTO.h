#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class IDefinitionsDatabase;
class StorageVO;

/// What the storage's header shows: whose it is, and how full.
class StorageScreenDTO final : public virtual Object {
public:
    StorageScreenDTO(std::string storageOwnerName, bool isPlayer, int capacity, int capacityUsed)
        : storageOwnerName(std::move(storageOwnerName)),
          capacity(capacity),
          capacityUsed(capacityUsed),
          isPlayer(isPlayer) {}

    /// The player's storage is named by `playerName`, even an empty one; a contractor's by its definition, or not at
    /// all when the owner names no contractor.
    static Ref<StorageScreenDTO> create(const StorageVO& storageData, const std::string& playerName,
                                        const IDefinitionsDatabase& definitions);

    std::string storageOwnerName;
    int capacity;
    int capacityUsed;
    bool isPlayer;
};

} // namespace duzeva::game
