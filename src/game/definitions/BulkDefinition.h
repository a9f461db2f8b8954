#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>

namespace duzeva::game {

/// A pack of several pieces of one item, sold at one price.
class BulkDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::BULK;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& contentId() const { return _contentId; }

    /// True when the pack holds at least one piece of a known item.
    bool hasBulkIdem() const { return getBulkItem() && _amount > 0; }
    bool containsObjectType(const std::string& objectTypeId) const;

    Ref<Definition> getBulkItem() const { return _bulkDef.lock(); }
    int getAmount() const { return _amount; }

    /// A pack holds one item: a second replaces the first, with a warning. Null leaves it empty.
    void addBulkDefReference(Definition* item, int amount);

private:
    std::string _contentId;
    Weak<Definition> _bulkDef;
    int _amount = 0;
};

/// Says what a `BulkDefinition` holds.
class BulkItemDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::BULK_ITEM;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& bulkId() const { return _bulkId; }
    const std::string& objectType() const { return _objectType; }
    const std::string& objectDefId() const { return _objectDefId; }
    int amount() const { return _amount; }

private:
    std::string _bulkId;
    std::string _objectType;
    std::string _objectDefId;
    int _amount = 0;
};

} // namespace duzeva::game
