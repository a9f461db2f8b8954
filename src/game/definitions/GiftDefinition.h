#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/IDefinitionReference.h"

#include <string>

namespace duzeva::game {

/// A gift that players can send to their friends on one day of the week.
class GiftDefinition final : public Definition, public IDefinitionReference {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::GIFT;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    std::string toString() const override;

    /// From 1 for Monday to 7 for Sunday.
    int day() const { return _day; }
    const std::string& objectDefinitionType() const { return _objectDefinitionType; }
    const std::string& objectDefinitionId() const { return _objectDefinitionId; }
    bool isEnabled() const { return _isEnabled; }
    int amount() const { return _amount; }

private:
    int _day = 0;
    std::string _objectDefinitionType;
    std::string _objectDefinitionId;
    bool _isEnabled = false;
    int _amount = 0;
};

} // namespace duzeva::game
