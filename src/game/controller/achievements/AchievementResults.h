#pragma once

#include "game/controller/results/ResponseData.h"
#include "game/model/achievements/IAchievementsModel.h"

#include <string>
#include <vector>

namespace duzeva::game {

class ResultRoutes;

/// The keys of a "player" result that carry achievement news.
struct AchievementResponseResult {
    static constexpr const char* ACHIEVEMENT_UPDATE = "achievement_update";
    static constexpr const char* ACHIEVEMENT_FINISH = "achievement_finish";
    static constexpr const char* ACHIEVEMENT_UNLOCKED = "achievement_unlocked";
};

/// The new level, progress and finished flag of one achievement group.
class AchievementUpdateResponseData final : public ResponseData {
public:
    AchievementUpdateResponseData(bool success, Value data, Value errorData);

    const std::string& groupId() const { return _update.groupId; }
    int level() const { return _update.level; }
    double progress() const { return _update.progress; }
    bool finishedGroup() const { return _update.finishedGroup; }
    const AchievementUpdate& update() const { return _update; }

private:
    AchievementUpdate _update;
};

/// A group reached a level.
class AchievementFinishResponseData final : public ResponseData {
public:
    AchievementFinishResponseData(bool success, Value data, Value errorData);

    const std::string& groupId() const { return _groupId; }
    int level() const { return _level; }

private:
    std::string _groupId;
    int _level = 0;
};

/// Achievements that became available.
class AchievementUnlockedResponseData final : public ResponseData {
public:
    AchievementUnlockedResponseData(bool success, Value data, Value errorData);

    const std::vector<std::string>& definitionIds() const { return _definitionIds; }

private:
    std::vector<std::string> _definitionIds;
};

/// Routes the three achievement keys of the "player" results, in the order update, finish, unlocked.
void registerAchievementResults(ResultRoutes& routes);

} // namespace duzeva::game
