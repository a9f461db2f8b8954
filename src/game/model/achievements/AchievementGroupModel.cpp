/*
 * Tracks a player's level, claims and progress in one achievement group and answers which levels
 * are finished, claimed or next. Levels count from 1 while the definition's list counts from 0,
 * and levelAt is the one place that turns an index into a level, with null for whatever lies
 * outside. Server updates move the level and progress; claims move the confirmed count.
 */
#include "game/model/achievements/AchievementGroupModel.h"

#include "core/util/ReflectUtil.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/AchievementDefinition.h"
#include "game/definitions/AchievementGroupDefinition.h"
#include "game/model/achievements/IAchievementsModel.h"

#include <algorithm>

namespace duzeva::game {

Ref<AchievementGroupModel> AchievementGroupModel::parseFromJSON(const Value& data) {
    const auto group = make<AchievementGroupModel>(core::ReflectUtil::getTextField(data, "group_id"));
    group->_level = core::ReflectUtil::getIntField(data, "level");
    group->_confirmedLevel = core::ReflectUtil::getIntField(data, "confirmed");
    group->_isFinishedGroup = core::ReflectUtil::getBoolField(data, "finished_group");
    group->_progress = core::ReflectUtil::getFloatField(data, "progress");
    group->_def = as<AchievementGroupDefinition>(
        StaticContext::getDefinitions()->getDefinition(ObjectType::ACHIEVEMENT_GROUP, group->_groupId));
    return group;
}

Ref<AchievementGroupModel> AchievementGroupModel::create(AchievementGroupDefinition* groupDef) {
    const auto group = make<AchievementGroupModel>(groupDef->id());
    group->_def = groupDef;
    group->_level = 1;
    return group;
}

Ref<AchievementDefinition> AchievementGroupModel::levelAt(int index) const {
    // Checks for a missing definition here let the other methods pass any index, including -1 for
    // level 0.
    if (!_def || index < 0) {
        return nullptr;
    }
    const auto levels = _def->achievements();
    return index < std::ssize(levels) ? levels[static_cast<std::size_t>(index)] : nullptr;
}

Ref<AchievementDefinition> AchievementGroupModel::currentLevelDef() const {
    return levelAt(_level - 1);
}

void AchievementGroupModel::getFinishedLevels(std::vector<Ref<AchievementDefinition>>& result) const {
    // The claimed count is also the end of the index range: 2 claimed levels are indexes 0 and 1.
    for (int index = 0; index < _confirmedLevel; ++index) {
        if (const auto level = levelAt(index)) {
            result.push_back(level);
        }
    }
}

int AchievementGroupModel::getUnconfirmedCount() const {
    // At level 3 with 1 claimed, two levels are finished and one waits. If 3 is the last level and
    // its amount is reached, three are finished and two wait.
    const int finishedLevels = _level - 1 + (isCompleted() ? 1 : 0);
    return std::max(0, finishedLevels - _confirmedLevel);
}

int AchievementGroupModel::maxLevel() const {
    return _def ? static_cast<int>(_def->achievements().size()) : 0;
}

Ref<AchievementDefinition> AchievementGroupModel::getLevelToConfirm() const {
    // The number of claimed levels is the index of the next one: with 1 claimed, index 1 is level
    // 2.
    return _confirmedLevel < maxLevel() ? levelAt(_confirmedLevel) : nullptr;
}

bool AchievementGroupModel::confirmCurrentLevel() {
    if (_confirmedLevel + 1 > _level) {
        return false;
    }
    ++_confirmedLevel;
    return true;
}

void AchievementGroupModel::update(const AchievementUpdate& data) {
    // The confirmed level isn't part of an update and stays as it was.
    _level = data.level;
    _progress = data.progress;
    _isFinishedGroup = data.finishedGroup;
}

bool AchievementGroupModel::isCompleted() const {
    const auto current = currentLevelDef();
    return current && _level == maxLevel() && _progress >= current->finishAmount();
}

bool AchievementGroupModel::isSeasonal() const {
    const auto first = levelAt(0);
    return first && first->isSeasonal();
}

} // namespace duzeva::game
