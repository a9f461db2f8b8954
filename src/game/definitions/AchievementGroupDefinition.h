#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>
#include <vector>

namespace duzeva::game {

class AchievementDefinition;

/// An achievement with all its levels.
class AchievementGroupDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::ACHIEVEMENT_GROUP;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& achievementSetId() const { return _achievementSetId; }
    /// In milliseconds of server time, which here the table gives too.
    double startTime() const { return _startTime; }
    /// 0 for no time limit.
    double endTime() const { return _endTime; }
    const std::string& thumbResourceId() const { return _thumbResourceId; }

    /// The levels, lowest first once the definitions are linked.
    std::vector<Ref<AchievementDefinition>> achievements() const;

    void addAchievementDefReference(AchievementDefinition* level);
    void sortAchievements();

private:
    std::string _achievementSetId;
    double _startTime = 0;
    double _endTime = 0;
    std::string _thumbResourceId;
    std::vector<Weak<AchievementDefinition>> _achievements;
};

} // namespace duzeva::game
