/*
 * Declares a record that is empty until initBy has read a row into it and has no setters, so
 * readers go through const accessors. The text accessors return references into the record and are
 * valid only while it lives.
 */
#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <optional>
#include <string>

namespace duzeva::game {

/// One level of an extension, in the older form by which prices and rewards still name it. See
/// `ExtensionDefinition2`.
class ExtensionDefinition final : public Definition {
public:
    // ExtensionDefinition2 reports this same type to filters, so both forms are matched by it.
    static constexpr const char* OBJECT_TYPE = ObjectType::EXTENSION;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    Value getFilterData(const std::string& name) const override;
    std::string toString() const override;

    const std::string& extensionName() const { return _extensionName; }
    int level() const { return _level; }
    const std::string& value() const { return _value; }
    const std::string& finalValue() const { return _finalValue; }
    int stationIndex() const { return _stationIndex; }
    const std::string& type() const { return _type; }
    const std::string& thumbnailId() const { return _thumbnailId; }
    const std::string& descriptionLokaKey() const { return _descriptionLokaKey; }

private:
    std::string _extensionName;
    int _level = 0;
    // Kept as text, not as a number: the matching field of ExtensionLevelDefinition can hold a
    // theme's id.
    std::string _value;
    std::string _finalValue;
    int _stationIndex = 0;
    std::string _type;
    std::string _thumbnailId;
    std::string _descriptionLokaKey;
    // Has no accessor; it is reached through getFilterData under the name "subcategory_in_filter".
    std::optional<std::string> _subcategoryInFilter;
};

} // namespace duzeva::game
