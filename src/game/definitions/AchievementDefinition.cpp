/*
 * Turns a table row into one level of an achievement and answers whether that level is seasonal.
 * initBy() copies the columns into fields, and the category checks then compare two of them as
 * text, so their answers mean something only after it has run. The free function orders levels by
 * number and serves AchievementGroupDefinition when it sorts its links.
 */
#include "game/definitions/AchievementDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

namespace duzeva::game {
namespace {

constexpr const char* SEASONAL_CATEGORY = "1";
constexpr const char* EVENT_SUBCATEGORY = "1";
constexpr const char* LEADERBOARD_SUBCATEGORY = "2";

} // namespace

void AchievementDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _achievementGroupId = parser.getText(row, ValueNames::ACHIEVEMENT_GROUP_ID);
    _achievementLevel = parser.getValueInt(row, ValueNames::ACHIEVEMENT_LEVEL);
    _finishAmount = parser.getValueFloat(row, ValueNames::FINISH_AMOUNT);
    _finishedXp = parser.getValueInt(row, ValueNames::FINISHED_XP);
    _playerLevel = parser.getValueInt(row, ValueNames::PLAYER_LEVEL);
    _rewardAmount = parser.getValueInt(row, ValueNames::REWARD_AMOUNT);
    _rewardDefinitionObjectType = parser.getText(row, ValueNames::REWARD_DEF_TYPE);
    _rewardDefinitionObjectId = parser.getText(row, ValueNames::REWARD_DEF_ID);
    _descriptionLocaKey = parser.getText(row, "desc_loca_key");
    _categoryId = parser.getText(row, "category_id");
    _subCategoryId = parser.getText(row, "subcategory_id");
    _collectObjectTypeId = parser.getText(row, "collect_obj_type_id");
    _collectObjectDefId = parser.getText(row, "collect_def_id");
    _collectValue = parser.getValueFloat(row, "collect_value");
    _objectivesHint = parser.getValueBoolean(row, "objectives_hint");
    _objectives = parser.getJSONObject(row, "objectives");
    _actionName = parser.getText(row, "action_name");
    // The window goes through getTime(), while the group reads its own as plain numbers.
    // isTimeLimited() subtracts the two ends, so both must be in the same unit.
    _startTime = parser.getTime(row, ValueNames::START_TIME);
    _endTime = parser.getTime(row, ValueNames::END_TIME);
}

// Leaderboards count as seasonal too: within category "1", sub-categories "1" and "2" give true,
// while "3" gives false.
bool AchievementDefinition::isSeasonal() const {
    return isLeaderBoard() || (_categoryId == SEASONAL_CATEGORY && _subCategoryId == EVENT_SUBCATEGORY);
}

bool AchievementDefinition::isLeaderBoard() const {
    return _categoryId == SEASONAL_CATEGORY && _subCategoryId == LEADERBOARD_SUBCATEGORY;
}

// Equal levels must give 0, so that the group's stable sort keeps their existing order. Levels 2
// and 5 give -1.
int sortAchievementDefinitions(const Ref<AchievementDefinition>& a, const Ref<AchievementDefinition>& b) {
    if (a->achievementLevel() == b->achievementLevel()) {
        return 0;
    }
    return a->achievementLevel() > b->achievementLevel() ? 1 : -1;
}

} // namespace duzeva::game
