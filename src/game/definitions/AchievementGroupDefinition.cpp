/*
 * Builds an achievement from its row and keeps weak links to its levels. Links are appended in the
 * order in which they are added, so sortAchievements() has to run after the last one for
 * achievements() to come out lowest first.
 */
#include "game/definitions/AchievementGroupDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/AchievementDefinition.h"
#include "game/definitions/ValueNames.h"
#include "runtime/Sort.h"

namespace duzeva::game {

void AchievementGroupDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _achievementSetId = parser.getText(row, ValueNames::ACHIEVEMENT_SET_ID);
    _startTime = parser.getValueFloat(row, ValueNames::SEASONAL_START_TIMESTAMP);
    _endTime = parser.getValueFloat(row, ValueNames::SEASONAL_END_TIMESTAMP);
    _thumbResourceId = parser.getText(row, ValueNames::THUMB);
}

std::vector<Ref<AchievementDefinition>> AchievementGroupDefinition::achievements() const {
    return followLinks(_achievements);
}

void AchievementGroupDefinition::addAchievementDefReference(AchievementDefinition* level) {
    _achievements.emplace_back(level);
}

// The links become strong references for sorting and are then written back as weak ones: levels 3,
// 1, 2 become 1, 2, 3.
void AchievementGroupDefinition::sortAchievements() {
    std::vector<Ref<AchievementDefinition>> levels = achievements();
    stableSort(levels, sortAchievementDefinitions);
    _achievements.assign(levels.begin(), levels.end());
}

} // namespace duzeva::game
