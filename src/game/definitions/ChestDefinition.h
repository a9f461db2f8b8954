#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>

namespace duzeva::game {

/// A chest that turns up at a station with a reward.
class ChestDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::CHEST;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& contentId() const { return _contentId; }

private:
    std::string _contentId;
};

} // namespace duzeva::game
