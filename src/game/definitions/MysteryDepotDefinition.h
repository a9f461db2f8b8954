/*
 * Describes mystery depots and their possible rewards as two kinds of record. A reward names its
 * depot by id, while the depot holds no list of rewards, so its content is found by filtering the
 * rewards. Both are filled by `initBy` after construction and have no setters; until then their
 * own texts are empty and their numbers 0.
 */
#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>

namespace duzeva::game {

/// A box from the shop whose content the server draws.
class MysteryDepotDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::MYSTERY_DEPOT;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& thumbnailId() const { return _thumbnailId; }

private:
    // Comes from the column "pic_name".
    std::string _thumbnailId;
};

/// One reward that a mystery depot may hold.
class MysteryDepotContentDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::MYSTERY_DEPOT_CONTENT;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& mysteryDepotId() const { return _mysteryDepotId; }
    // Read together with `objectDefId`: the type tells which kind of definition that id belongs
    // to.
    const std::string& objectType() const { return _objectType; }
    const std::string& objectDefId() const { return _objectDefId; }
    int amount() const { return _amount; }
    // A whole number as given in the row; nothing here fixes its scale or the sum over a depot.
    int chance() const { return _chance; }
    // The id, icon and text key of a rarity come from separate columns of each row, so nothing
    // here makes rewards of one rarity agree on them.
    const std::string& rarityId() const { return _rarityId; }
    const std::string& rarityIconName() const { return _rarityIconName; }
    const std::string& rarityLocaKey() const { return _rarityLocaKey; }
    /// The preview lists the highest first.
    int orderId() const { return _orderId; }

private:
    std::string _mysteryDepotId;
    std::string _objectType;
    std::string _objectDefId;
    int _amount = 0;
    int _chance = 0;
    std::string _rarityId;
    std::string _rarityIconName;
    std::string _rarityLocaKey;
    int _orderId = 0;
};

} // namespace duzeva::game
