#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// The achievements that one sub-category of the achievements screen lists.
class AchievementDefinition2 final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::ACHIEVEMENT_STRUCTURE_2;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    /// The ids of achievement groups.
    const std::vector<std::string>& achievements() const { return _achievements; }

private:
    std::vector<std::string> _achievements;
};

} // namespace duzeva::game
