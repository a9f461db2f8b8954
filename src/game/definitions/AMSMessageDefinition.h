#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>

namespace duzeva::game {

/// A short in-game message for the players of a range of levels.
class AMSMessageDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::AMS_MESSAGE;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    std::string toString() const override;

    /// Both ends belong to the range.
    int levelFrom() const { return _levelFrom; }
    int levelTo() const { return _levelTo; }
    const std::string& messageLocaKey() const { return _messageLocaKey; }
    /// The highest is shown first.
    int priority() const { return _priority; }

private:
    std::string _strategy;
    int _levelFrom = 0;
    int _levelTo = 0;
    int _value = 0;
    std::string _messageLocaKey;
    int _priority = 0;
    int _sendDelay = 0;
};

} // namespace duzeva::game
