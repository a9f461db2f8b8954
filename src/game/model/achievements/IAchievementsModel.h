#pragma once

#include "runtime/Object.h"
#include "runtime/Value.h"

#include <string>
#include <vector>

namespace duzeva::game {

class AchievementDefinition;
class AchievementGroupModel;
class AchievementOverviewItem;

/// What the server reports of one achievement group's progress.
struct AchievementUpdate {
    std::string groupId;
    /// The level being worked on, from 1.
    int level = 0;
    /// Toward that level's finish amount.
    double progress = 0;
    /// The whole group is done.
    bool finishedGroup = false;
};

/// The player's achievement groups: which are shown and in which order, which are new, and the rewards to claim.
class IAchievementsModel : public virtual Object {
public:
    /// The groups that are new since the achievements screen was last closed.
    virtual int newAchievementsCount() const = 0;
    /// The levels whose reward has not been claimed, in all groups.
    virtual int unconfirmedAchievementsCount() const = 0;
    /// Once, with the "achievement" section and the player's level.
    virtual void initialize(const Value& data, int playerLevel) = 0;
    /// With the server's counts by category, or null for no overview.
    virtual void initializeOverview(const Value& data) = 0;
    virtual void updateAchievementProgress(const AchievementUpdate& response) = 0;
    /// Counts a finished level in the overview; the level itself comes with the update.
    virtual void finishAchievement(const std::string& groupId, int level) = 0;
    /// Marks the groups of these achievement definitions new.
    virtual void addUnlockedAchievements(const std::vector<std::string>& ids) = 0;
    virtual void addNewAchievement(AchievementGroupModel* achievement) = 0;
    virtual void resetUnlockedAchievements() = 0;
    virtual bool isNewAchievement(AchievementGroupModel* achievement) const = 0;
    /// The open groups among those, that the player may see now, in the order of the list.
    virtual std::vector<Ref<AchievementGroupModel>> getAchievements(const std::vector<std::string>& groupIds,
                                                                    int playerLevel) = 0;
    /// The levels whose reward was claimed, of the groups still worth showing.
    virtual std::vector<Ref<AchievementDefinition>>
    getFinishedAchievementsLevels(const std::vector<std::string>& groupIds) const = 0;
    /// The groups to suggest: all with rewards to claim, all new ones, and a few more.
    virtual std::vector<Ref<AchievementGroupModel>> getSuggestedAchievements(int playerLevel) = 0;
    /// The overview's own lines; copy before changing.
    virtual const std::vector<Ref<AchievementOverviewItem>>& getStatisticsItems() const = 0;
    /// Confirms the next level of the group and asks for its reward.
    virtual void claimAchievementReward(AchievementGroupModel* achievement) = 0;
};

} // namespace duzeva::game
