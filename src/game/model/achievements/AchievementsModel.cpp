/*
 * Holds the player's achievement groups and decides which of them to show, in what order, and how
 * many rewards wait. Server records fill the groups first; groups without a record get a model at
 * level 1, either at initialization or when a list or update first needs them. Lookups by id use a
 * map and iteration uses a list, both over the same models. Changes that affect the counter are
 * announced as events through the context, and overview counts are passed on to a separate model.
 */
#include "game/model/achievements/AchievementsModel.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/util/NumberFormatUtil.h"
#include "core/util/ReflectUtil.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/AchievementDefinition.h"
#include "game/definitions/AchievementGroupDefinition.h"
#include "game/model/achievements/AchievementGroupModel.h"
#include "game/model/achievements/AchievementOverviewModel.h"
#include "game/model/achievements/AchievementsModelEvent.h"
#include "game/model/leaderboard/ILeaderBoardModel.h"
#include "game/model/leaderboard/SeasonalConfig.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "runtime/Sort.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {
namespace {

Ref<core::ILogger> logger() {
    return core::Logger::getLogger(classOf<AchievementsModel>());
}

bool inWindow(double startTime, double endTime, double now) {
    // An end time of 0 means no limit, and then the start isn't looked at either. Otherwise both
    // bounds are exclusive.
    return endTime == 0 || (startTime < now && now < endTime);
}

bool contains(const std::vector<Ref<AchievementGroupModel>>& list, const AchievementGroupModel* model) {
    // Compares by identity, which works because modelOf hands out the registered model of a group
    // instead of a new one.
    return std::ranges::any_of(list, [model](const Ref<AchievementGroupModel>& item) { return item.get() == model; });
}

double progressRatio(const AchievementGroupModel& group) {
    const auto current = group.currentLevelDef();
    // Without a current level there is no ratio. NaN compares false both ways, so higherFirst
    // calls such a pair equal.
    return current ? group.progress() / current->finishAmount() : std::nan("");
}

/// -1 puts a first; unordered ratios count as equal.
int higherFirst(double a, double b) {
    if (a > b) {
        return -1;
    }
    return a < b ? 1 : 0;
}

std::vector<Ref<AchievementGroupDefinition>> allGroups() {
    return StaticContext::getDefinitions()->getAll<AchievementGroupDefinition>();
}

Ref<AchievementGroupDefinition> groupDefinition(const std::string& groupId) {
    return as<AchievementGroupDefinition>(
        StaticContext::getDefinitions()->getDefinition(ObjectType::ACHIEVEMENT_GROUP, groupId));
}

Ref<AchievementDefinition> firstLevel(const AchievementGroupDefinition& group) {
    const auto levels = group.achievements();
    return levels.empty() ? nullptr : levels.front();
}

} // namespace

void AchievementsModel::describe(ClassBuilder<AchievementsModel>& c) {
    // The methods use these four without null checks, so they have to be injected before the model
    // is used.
    c.path("duzeva.game.model.achievements.AchievementsModel")
        .inject(&AchievementsModel::_context)
        .inject(&AchievementsModel::_timeService)
        .inject(&AchievementsModel::_gameSettingsDefinitions)
        .inject(&AchievementsModel::_leaderBoardModel);
}

// Created here so that getStatisticsItems can return an empty list before any overview data has
// come.
AchievementsModel::AchievementsModel() : _achievementOverview(make<AchievementOverviewModel>()) {}

int AchievementsModel::unconfirmedAchievementsCount() const {
    int count = 0;
    for (const auto& group : _achievementGroupModels) {
        count += group->getUnconfirmedCount();
    }
    return count;
}

void AchievementsModel::initialize(const Value& data, int playerLevel) {
    _achievementGroups.clear();
    _achievementGroupModels.clear();
    for (const std::string& name : core::ReflectUtil::getFields(data)) {
        // The field name serves just to reach the record; the group's key is the "group_id" inside
        // it.
        add(AchievementGroupModel::parseFromJSON(core::ReflectUtil::getObjectField(data, name)));
    }
    // Has to follow the server's records, because it fills in the groups that they left out.
    createValidAchievements(playerLevel);
}

void AchievementsModel::createValidAchievements(int playerLevel) {
    const double now = _timeService->currentServerTime();
    for (const auto& group : allGroups()) {
        const auto first = firstLevel(*group);
        // A known group keeps its progress, and a group without levels has nothing to show.
        if (_achievementGroups.contains(group->id()) || !first) {
            continue;
        }
        if (isGroupValid(*group, now) && playerLevel >= first->playerLevel()) {
            add(AchievementGroupModel::create(group));
        }
    }
}

void AchievementsModel::initializeOverview(const Value& data) {
    // Null data leaves the overview as it stands.
    if (data.isNull()) {
        return;
    }
    _achievementOverview->initialize();
    _achievementOverview->update(data);
}

void AchievementsModel::add(AchievementGroupModel* achievement) {
    // The callers that create models look the group up first: a second model would replace the map
    // entry, while the list would hold both and count its rewards twice.
    _achievementGroups[achievement->groupId()] = achievement;
    _achievementGroupModels.emplace_back(achievement);
}

// Finds or creates, so the lists that call it may register new groups as they go. That is why
// those getters aren't const.
Ref<AchievementGroupModel> AchievementsModel::modelOf(AchievementGroupDefinition* group) {
    if (const auto model = getAchievement(group->id())) {
        return model;
    }
    const auto model = AchievementGroupModel::create(group);
    add(model);
    return model;
}

void AchievementsModel::updateAchievementProgress(const AchievementUpdate& response) {
    Ref<AchievementGroupModel> model = getAchievement(response.groupId);
    if (!model) {
        const auto group = groupDefinition(response.groupId);
        if (!group) {
            logger()->error("AchievementsModel.updateAchievementProgress: AchievementGroup definition is missing: {0}",
                            {response.groupId});
            return;
        }
        model = modelOf(group);
    }
    // Taken before the update overwrites it. A model just created stands at level 1, so a first
    // report of level 2 raises the event and one of level 1 doesn't.
    const int level = model->level();
    model->update(response);
    if (model->level() != level) {
        dispatchCountChanged();
    }
}

void AchievementsModel::finishAchievement(const std::string& groupId, int /*level*/) {
    Ref<AchievementGroupModel> model = getAchievement(groupId);
    if (!model) {
        const auto group = groupDefinition(groupId);
        if (!group) {
            logger()->error("AchievementsModel.finishAchievement: AchievementGroup definition is missing: {0}",
                            {groupId});
            return;
        }
        model = modelOf(group);
    }
    // Seasonal groups don't count in the overview. The category comes from the model's current
    // level, so a level update that arrives earlier decides which line is raised.
    if (!model->isSeasonal()) {
        if (const auto current = model->currentLevelDef()) {
            _achievementOverview->incrementItem(current->categoryId());
        }
    }
    // The model's level and progress aren't changed here; that is the task of
    // updateAchievementProgress.
    dispatchCountChanged();
}

void AchievementsModel::addUnlockedAchievements(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        // The ids name single achievements, not groups, so each is traced to its group first. One
        // bad id is logged and the rest still go through.
        const auto achievement = StaticContext::getDefinitions()->get<AchievementDefinition>(id);
        if (!achievement || !achievement->achievementGroup()) {
            logger()->error("AchievementsModel.addUnlockedAchievements: Achievement definition is missing: {0}", {id});
            continue;
        }
        addNewAchievement(modelOf(achievement->achievementGroup()));
    }
    // One event for the whole batch, even if no id was usable.
    dispatchCountChanged();
}

void AchievementsModel::addNewAchievement(AchievementGroupModel* achievement) {
    // Two unlocked levels of one group give one entry.
    if (!contains(_newAchievements, achievement)) {
        _newAchievements.emplace_back(achievement);
    }
}

void AchievementsModel::resetUnlockedAchievements() {
    _newAchievements.clear();
    dispatchCountChanged();
}

bool AchievementsModel::isNewAchievement(AchievementGroupModel* achievement) const {
    return contains(_newAchievements, achievement);
}

Ref<AchievementGroupModel> AchievementsModel::getAchievement(const std::string& groupId) const {
    const auto found = _achievementGroups.find(groupId);
    return found == _achievementGroups.end() ? nullptr : found->second;
}

std::vector<Ref<AchievementGroupModel>> AchievementsModel::getUnconfirmedAchievements() const {
    std::vector<Ref<AchievementGroupModel>> result;
    for (const auto& group : _achievementGroupModels) {
        if (group->hasUnconfirmedLevel()) {
            result.push_back(group);
        }
    }
    return result;
}

std::vector<Ref<AchievementGroupModel>>
AchievementsModel::listGroups(const std::vector<Ref<AchievementGroupDefinition>>& groups, int playerLevel,
                              SeasonFilter filter) {
    const double now = _timeService->currentServerTime();
    const Ref<SeasonalConfig> season = _leaderBoardModel->getSeasonalConfigData(SeasonalConfigEn::CURRENT);
    std::vector<Ref<AchievementGroupModel>> result;
    for (const auto& group : groups) {
        Ref<AchievementGroupModel> model = getAchievement(group->id());
        // The level that decides is the current one for a known group and the first for a group
        // without a model. A known group whose level lies outside its definition has no gate and
        // is left out.
        const Ref<AchievementDefinition> gate = model ? model->currentLevelDef() : firstLevel(*group);
        if (!gate || !isGroupValid(*group, now) || playerLevel < gate->playerLevel()) {
            continue;
        }
        // Done after the time and player level checks, so that closed groups get no model, but
        // before the season filter, so that a group of the other kind still gets one.
        model = modelOf(group);
        const bool seasonMatches =
            filter == SeasonFilter::ANY || gate->isSeasonal() == (filter == SeasonFilter::SEASONAL);
        // Read again from the model, which may have just been created; its current level is then
        // the first.
        const auto current = model->currentLevelDef();
        // A group can be open while its current level isn't, as levels have a time window and a
        // leaderboard condition of their own. Groups with everything claimed up to the current
        // level drop out.
        if (!model->isFinished() && seasonMatches && current && isAchievementValid(*current, now, season)) {
            result.push_back(model);
        }
    }
    return result;
}

std::vector<Ref<AchievementGroupModel>> AchievementsModel::getAchievements(const std::vector<std::string>& groupIds,
                                                                           int playerLevel) {
    std::vector<Ref<AchievementGroupDefinition>> groups;
    for (const std::string& id : groupIds) {
        // Ids without a group definition are dropped silently.
        if (const auto group = groupDefinition(id)) {
            groups.push_back(group);
        }
    }
    auto result = listGroups(groups, playerLevel, SeasonFilter::ANY);
    // Needs the instance, since the comparison asks whether a group is new; the seasonal lists get
    // by with the static one.
    stableSort(result, [this](const auto& a, const auto& b) { return sortByProgress(a, b); });
    return result;
}

std::vector<Ref<AchievementGroupModel>> AchievementsModel::getSeasonalAchievements(int playerLevel) {
    auto result = listGroups(allGroups(), playerLevel, SeasonFilter::SEASONAL);
    stableSort(result, &AchievementsModel::sortOnlyByProgress);
    return result;
}

std::vector<Ref<AchievementGroupModel>> AchievementsModel::getNonSeasonalAchievements(int playerLevel) {
    auto result = listGroups(allGroups(), playerLevel, SeasonFilter::NON_SEASONAL);
    stableSort(result, &AchievementsModel::sortOnlyByProgress);
    return result;
}

std::vector<Ref<AchievementDefinition>>
AchievementsModel::getFinishedAchievementsLevels(const std::vector<std::string>& groupIds) const {
    const double now = _timeService->currentServerTime();
    std::vector<Ref<AchievementDefinition>> result;
    for (const std::string& id : groupIds) {
        const auto model = getAchievement(id);
        if (!model) {
            continue;
        }
        const auto& group = model->def();
        // Claimed levels of ordinary groups are listed at all times. Those of a seasonal group
        // appear while its window is open, and afterwards only if the server has marked the group
        // as finished.
        if (!model->isSeasonal() || model->isFullFinished() || (group && isGroupValid(*group, now))) {
            model->getFinishedLevels(result);
        }
    }
    return result;
}

std::vector<Ref<AchievementGroupModel>> AchievementsModel::getSuggestedAchievements(int playerLevel) {
    const int count = _gameSettingsDefinitions->getSettingInt(GameSettingId::SUGGESTED_ACHIEVEMENTS_COUNT);
    // Groups with waiting rewards and new groups are all taken, whatever the count. With a setting
    // of 3, two waiting and one new, the list can reach six.
    std::vector<Ref<AchievementGroupModel>> result = getUnconfirmedAchievements();
    for (const auto& group : _newAchievements) {
        if (!contains(result, group.get())) {
            result.push_back(group);
        }
    }
    int added = 0;
    const auto takeFrom = [&](const std::vector<Ref<AchievementGroupModel>>& groups) {
        for (const auto& group : groups) {
            if (added >= count) {
                return;
            }
            // A group already listed uses up none of the count.
            if (!contains(result, group.get())) {
                result.push_back(group);
                ++added;
            }
        }
    };
    // Seasonal groups come first and so get the free places before the others.
    takeFrom(getSeasonalAchievements(playerLevel));
    // Asked for even when the count is reached, so that the groups it makes visible get their models.
    takeFrom(getNonSeasonalAchievements(playerLevel));
    // The order of collecting decided who got in; this sort alone decides the order shown.
    stableSort(result, [this](const auto& a, const auto& b) { return sortByProgress(a, b); });
    return result;
}

const std::vector<Ref<AchievementOverviewItem>>& AchievementsModel::getStatisticsItems() const {
    return _achievementOverview->items();
}

void AchievementsModel::claimAchievementReward(AchievementGroupModel* achievement) {
    // Fetched before the claim, which moves the count on. With 1 claimed this is level 2; asked
    // afterwards, it would be level 3 or null.
    const Ref<AchievementDefinition> levelDef = achievement->getLevelToConfirm();
    if (achievement->confirmCurrentLevel()) {
        const auto event = make<AchievementsModelEvent>(AchievementsModelEvent::ACHIEVEMENT_LEVEL_REWARD_CLAIMED);
        event->achievementLevel = levelDef;
        _context->dispatch(event);
        // The error below is reached just when the claim was refused.
        return;
    }
    logger()->error(
        "Cannot claim level! groupId:{0} confirmedLevel:{1} currentLevel:{2} isFinished:{3}",
        {achievement->groupId(), achievement->confirmedLevel(), achievement->level(), achievement->isCompleted()});
}

bool AchievementsModel::isGroupValid(const AchievementGroupDefinition& group, double currentTime) {
    return inWindow(group.startTime(), group.endTime(), currentTime);
}

bool AchievementsModel::isAchievementValid(const AchievementDefinition& def, double currentTime,
                                           const SeasonalConfig* currentLeaderBoard) {
    if (!inWindow(def.startTime(), def.endTime(), currentTime)) {
        return false;
    }
    if (!def.isLeaderBoard()) {
        return true;
    }
    // A leaderboard achievement counts in its own season only: its "leaderboard_id" must equal the
    // id of the current one. Without a current season it is not valid.
    return currentLeaderBoard &&
           currentLeaderBoard->id == core::ReflectUtil::getTextField(def.objectives(), "leaderboard_id");
}

int AchievementsModel::sortOnlyByProgress(const Ref<AchievementGroupModel>& a, const Ref<AchievementGroupModel>& b) {
    // Ratios make groups of different size comparable: 3 of 10 is 0.3 and 1 of 2 is 0.5, so the
    // second comes first.
    return higherFirst(progressRatio(*a), progressRatio(*b));
}

int AchievementsModel::sortByProgress(const Ref<AchievementGroupModel>& a, const Ref<AchievementGroupModel>& b) const {
    // Each step returns only when it isn't 0, so a later criterion matters just for ties: waiting
    // rewards, then new, then seasonal, then progress. The flags compare as 1 and 0, which puts
    // true first.
    if (const int byUnclaimed = higherFirst(a->getUnconfirmedCount(), b->getUnconfirmedCount())) {
        return byUnclaimed;
    }
    if (const int byNew = higherFirst(isNewAchievement(a), isNewAchievement(b))) {
        return byNew;
    }
    if (const int bySeason = higherFirst(a->isSeasonal(), b->isSeasonal())) {
        return bySeason;
    }
    return sortOnlyByProgress(a, b);
}

void AchievementsModel::dispatchCountChanged() {
    _context->dispatch(make<AchievementsModelEvent>(AchievementsModelEvent::NEW_ACHIEVEMENTS_COUNT_CHANGED));
}

std::string AchievementsHelper::getAchievementDescription(const AchievementDefinition& achievementDef) {
    const Ref<ILocalization> localization = StaticContext::getLocalization();
    // The order matters, since the values go to the text as a positional list: the amount first,
    // if it is above 0, then the item names.
    std::vector<Value> values;
    if (achievementDef.collectValue() > 0) {
        values.emplace_back(core::NumberFormatUtil::toInteger(achievementDef.collectValue()));
    }
    if (achievementDef.actionName() == AchievementActionName::BUY_ITEM) {
        const Value& objectives = achievementDef.objectives();
        if (objectives.isNull()) {
            // A missing objective is logged, and the description is still built, without item
            // names.
            core::Logger::getLogger("AchievementsHelper")
                ->warn("Missing objectives in definition:{0}", {achievementDef.toString()});
        } else {
            const Value itemIds = core::ReflectUtil::getArrayField(objectives, "item_def_id", false);
            if (!itemIds.isNull()) {
                const std::string itemType = core::ReflectUtil::getTextField(objectives, "item_type");
                for (const Value& itemId : itemIds.items()) {
                    const auto item = StaticContext::getDefinitions()->getDefinition(itemType, itemId.toText());
                    // An unknown item adds an empty text, so the names after it keep their
                    // positions.
                    values.emplace_back(item ? localization->getString(item->nameLocaKey()) : std::string());
                }
            }
        }
    }
    const std::string text = localization->getString(achievementDef.descriptionLocaKey(), values);
    // The extra sentence is appended when objectivesHint() is false.
    return achievementDef.objectivesHint() ? text : text + " " + localization->getString("ACH04");
}

namespace {

Ref<Definition> findItem(const std::string& type, const std::string& id) {
    const auto definitions = StaticContext::getDefinitions();
    // Asks hasDefinition first, so that an achievement without an item, or with an unknown one,
    // gives null and doesn't reach getDefinition.
    if (!definitions || type.empty() || !definitions->hasDefinition(type, id)) {
        return nullptr;
    }
    return definitions->getDefinition(type, id);
}

} // namespace

// Null when the reward isn't an item with a definition, so callers have to check. collectItem
// works the same way for the thing to collect.
Ref<Definition> AchievementsHelper::rewardItem(const AchievementDefinition& achievementDef) {
    return findItem(achievementDef.rewardDefinitionObjectType(), achievementDef.rewardDefinitionObjectId());
}

Ref<Definition> AchievementsHelper::collectItem(const AchievementDefinition& achievementDef) {
    return findItem(achievementDef.collectObjectTypeId(), achievementDef.collectObjectDefId());
}

} // namespace duzeva::game
