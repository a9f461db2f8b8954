#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

namespace duzeva::game {

/// Marks a buildable as animated. The id names it, as in "building_12".
class AnimatedObjectRegistryDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::ANIMATED_OBJECT_REGISTRY;

    using Definition::Definition;
};

/// Marks a buildable as drawn in high resolution. The id names it, as in "building_12".
class HighResolutionObjectRegistryDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::HIGH_RESOLUTION_OBJECT_REGISTRY;

    using Definition::Definition;
};

} // namespace duzeva::game
