#pragma once

#include "core/util/Pool.h"
#include "game/view/trains/assembly/IStorageItemDTO.h"

namespace duzeva::game {

class Definition;

/// One tile of the yard's storage list: a locomotive or wagon of the player's storage and its counts, or the buy tile
/// at the end of the list. Entries come from the screen's pool and go back to it when the list is rebuilt.
class SmallStorageItemDTO final : public core::IPoolable, public IStorageItemDTO {
public:
    static void describe(ClassBuilder<SmallStorageItemDTO>& c);

    /// The other fields keep their values; the filter panel fills them right after.
    void setup(Definition* definition, bool isFake = false);
    void reset() override;
    const Class& reflection() const override;
    /// The same kind of entry for the same item: only its counts may differ.
    bool equals(const SmallStorageItemDTO* value) const;

    std::string locaKey() const;
    std::string objectTypeId() const override;
    std::string defId() const override;
    const Ref<Definition>& definition() const { return _definition; }
    /// Of a locomotive only.
    int power() const;
    std::string chargeMaterialId() const;
    int tax() const override;
    std::string railType() const;
    /// Of a wagon only.
    int bonus() const override;
    std::string wagonType() const override;
    int totalBonus() const override;
    LocomotiveDefinition* locoDef() const override;
    TrainPartDefinition* trainPartDef() const override;

    /// The buy tile, not a storage item.
    bool isFake = false;
    int amountInStorage = 0;
    int amountForGems = 0;
    bool excludeFromCapacity = false;
    /// The train has a locomotive, which a locomotive tile would replace.
    bool swapMode = false;

private:
    Ref<Definition> _definition;
};

} // namespace duzeva::game
