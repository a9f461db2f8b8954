#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>

namespace duzeva::game {

/// A balloon that floats over the station with a reward.
class BalloonDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::BALLOON;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    /// The factor on the game setting "balloon_lifetime".
    double lifetimeCoefficient() const { return _lifetimeCoefficient; }
    /// The pictures of the balloon and of its basket, with a comma between them.
    const std::string& contentId() const { return _contentId; }

private:
    double _lifetimeCoefficient = 0;
    std::string _contentId;
};

} // namespace duzeva::game
