#pragma once

#include "game/core/definitions/Definition.h"
#include "runtime/Value.h"

#include <string>
#include <vector>

namespace duzeva::game {

class IDefinitionsDatabase;

/// Something that the storage screens list: an item, or an extension that the player owns.
class IStorageItemVO : public virtual Object {
public:
    virtual std::string objectType() const = 0;
    /// Those in storage and those in use.
    virtual int amountTotal() const = 0;
    virtual int amountInStorage() const = 0;
    /// Those bought with gems or an event material, which take no room.
    virtual int amountForGems() const = 0;
    virtual bool isHidden() const = 0;
    /// Its copies take no room in the storage.
    virtual bool excludeFromCapacity() const = 0;
};

using StorageItems = std::vector<Ref<IStorageItemVO>>;

/// How many of one kind of item an owner has.
class StorageItemVO final : public IStorageItemVO {
public:
    static constexpr const char* DEF_ID = "def_id";
    static constexpr const char* COUNT_IN_STORAGE = "count_in_storage";
    static constexpr const char* COUNT_TOTAL = "count_total";
    static constexpr const char* COUNT_FOR_GEMS = "count_for_gems";

    /// Both throw when the item has no definition.
    static Ref<Definition> requireDefinition(const std::string& objectTypeId, const std::string& definitionId,
                                             const IDefinitionsDatabase* definitionsDatabase);
    static Ref<StorageItemVO> parseFromJSON(const std::string& objectTypeId, const Value& data,
                                            const IDefinitionsDatabase* definitionsDatabase);
    static Ref<StorageItemVO> createItem(Definition* definition, int amountTotal = 0, int amountInStorage = 0,
                                         int amountForGems = 0);

    explicit StorageItemVO(Definition* definition) : _def(definition) {}

    const Ref<Definition>& definition() const { return _def; }
    const std::string& definitionId() const { return _def->id(); }
    std::string objectType() const override { return _def->objectTypeId(); }
    int amountTotal() const override { return _amountTotal; }
    int amountInStorage() const override { return _amountInStorage; }
    int amountForGems() const override { return _amountForGems; }
    bool isHidden() const override { return false; }
    bool excludeFromCapacity() const override { return _excludeFromCapacity; }

    /// Lowers the amount for gems along with it.
    void setAmountTotal(int value);
    void setAmountInStorage(int value) { _amountInStorage = value; }
    void setAmountForGems(int value) { _amountForGems = value; }
    void setExcludeFromCapacity(bool value) { _excludeFromCapacity = value; }

    std::string toString() const override;

private:
    bool _excludeFromCapacity = false;
    Ref<Definition> _def;
    int _amountTotal = 0;
    int _amountInStorage = 0;
    int _amountForGems = 0;
};

} // namespace duzeva::game
