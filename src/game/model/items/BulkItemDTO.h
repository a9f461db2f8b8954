#pragma once

#include "game/model/items/BaseItemDTO.h"

#include <vector>

namespace duzeva::game {

class IMaterialsCollection;

/// A pack: several of an item sold as one offer. It owns the view models of what it holds.
class BulkItemDTO final : public BaseItemDTO {
public:
    explicit BulkItemDTO(Definition* definition);

    /// Also gives the price to the first item, which shows it.
    void setPriceDefinition(PriceDefinition* price) override;

    void addBulkItem(BaseItemDTO* item, int amount);
    /// Whether one of the items is of that type and id.
    bool containsBaseItem(const std::string& objectTypeId, const std::string& definitionId) const;
    int bulkItemsCount() const { return static_cast<int>(_realItemsDTOs.size()); }
    /// Null outside the list.
    Ref<BaseItemDTO> getBulkItemAt(int index) const;
    int totalBulkAmount() const { return _totalBulkAmount; }

    /// What the pack saves against buying its items one by one; null until the factory sets it.
    const Ref<IMaterialsCollection>& bulkMaterialsSaved() const { return _bulkMaterialsSaved; }
    void setBulkMaterialsSaved(IMaterialsCollection* value);

private:
    int _totalBulkAmount = 0;
    Ref<IMaterialsCollection> _bulkMaterialsSaved;
    std::vector<Ref<BaseItemDTO>> _realItemsDTOs;
};

} // namespace duzeva::game
