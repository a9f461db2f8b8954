#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>

namespace duzeva::game {

/// The cycle of a destination that opens when the player starts it, and then stays closed for a while.
class CountdownDestinationDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::DESTINATION_COUNTDOWN;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    std::string toString() const override;

    bool isActive() const { return _isActive; }
    /// For how many seconds it stays open.
    int activeTime() const { return _activeTime; }
    /// For how many seconds it then stays closed.
    int coolDown() const { return _coolDown; }

private:
    bool _isActive = false;
    int _activeTime = 0;
    int _coolDown = 0;
};

} // namespace duzeva::game
