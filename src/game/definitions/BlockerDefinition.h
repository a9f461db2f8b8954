#pragma once

#include "game/core/ObjectType.h"
#include "game/definitions/BuildableDefinition.h"

#include <string>

namespace duzeva::game {

/// An obstacle that keeps a stretch of a buildline from being built on. It sells for nothing.
class BlockerDefinition final : public BuildableDefinition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::BLOCKER;

    using BuildableDefinition::BuildableDefinition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    std::string toString() const override;
};

} // namespace duzeva::game
