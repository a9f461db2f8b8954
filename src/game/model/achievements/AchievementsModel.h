#pragma once

#include "game/model/achievements/IAchievementsModel.h"
#include "runtime/ClassBuilder.h"

#include <map>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class AchievementGroupDefinition;
class Definition;
class AchievementOverviewModel;
class IGameSettingsDefinitions;
class ILeaderBoardModel;
class ITimeService;
class SeasonalConfig;

/// The player's achievement groups, as the server reports them and as the player claims their rewards.
class AchievementsModel final : public IAchievementsModel {
public:
    static void describe(ClassBuilder<AchievementsModel>& c);

    AchievementsModel();

    int newAchievementsCount() const override { return static_cast<int>(_newAchievements.size()); }
    int unconfirmedAchievementsCount() const override;
    void initialize(const Value& data, int playerLevel) override;
    void initializeOverview(const Value& data) override;
    void updateAchievementProgress(const AchievementUpdate& response) override;
    void finishAchievement(const std::string& groupId, int level) override;
    void addUnlockedAchievements(const std::vector<std::string>& ids) override;
    void addNewAchievement(AchievementGroupModel* achievement) override;
    void resetUnlockedAchievements() override;
    bool isNewAchievement(AchievementGroupModel* achievement) const override;
    std::vector<Ref<AchievementGroupModel>> getAchievements(const std::vector<std::string>& groupIds,
                                                            int playerLevel) override;
    std::vector<Ref<AchievementDefinition>>
    getFinishedAchievementsLevels(const std::vector<std::string>& groupIds) const override;
    std::vector<Ref<AchievementGroupModel>> getSuggestedAchievements(int playerLevel) override;
    const std::vector<Ref<AchievementOverviewItem>>& getStatisticsItems() const override;
    void claimAchievementReward(AchievementGroupModel* achievement) override;

    /// Null when the group has no model.
    Ref<AchievementGroupModel> getAchievement(const std::string& groupId) const;
    std::vector<Ref<AchievementGroupModel>> getUnconfirmedAchievements() const;
    std::vector<Ref<AchievementGroupModel>> getSeasonalAchievements(int playerLevel);
    std::vector<Ref<AchievementGroupModel>> getNonSeasonalAchievements(int playerLevel);

    /// No window, or strictly within it.
    static bool isGroupValid(const AchievementGroupDefinition& group, double currentTime);
    /// Within its window, and bound to no leaderboard but the current season's.
    static bool isAchievementValid(const AchievementDefinition& def, double currentTime,
                                   const SeasonalConfig* currentLeaderBoard);
    /// The higher progress first.
    static int sortOnlyByProgress(const Ref<AchievementGroupModel>& a, const Ref<AchievementGroupModel>& b);
    /// Rewards to claim, then new, then seasonal, then progress.
    int sortByProgress(const Ref<AchievementGroupModel>& a, const Ref<AchievementGroupModel>& b) const;

private:
    enum class SeasonFilter { ANY, SEASONAL, NON_SEASONAL };

    void createValidAchievements(int playerLevel);
    void add(AchievementGroupModel* achievement);
    /// The group's model, made fresh where it had none.
    Ref<AchievementGroupModel> modelOf(AchievementGroupDefinition* group);
    std::vector<Ref<AchievementGroupModel>> listGroups(const std::vector<Ref<AchievementGroupDefinition>>& groups,
                                                       int playerLevel, SeasonFilter filter);
    void dispatchCountChanged();

    Ref<core::IApplicationContext> _context;
    Ref<ITimeService> _timeService;
    Ref<IGameSettingsDefinitions> _gameSettingsDefinitions;
    Ref<ILeaderBoardModel> _leaderBoardModel;

    std::map<std::string, Ref<AchievementGroupModel>> _achievementGroups;
    std::vector<Ref<AchievementGroupModel>> _achievementGroupModels;
    Ref<AchievementOverviewModel> _achievementOverview;
    std::vector<Ref<AchievementGroupModel>> _newAchievements;
};

/// The texts of achievement levels.
class AchievementsHelper final {
public:
    AchievementsHelper() = delete;

    /// The level's description, with its amount and the names of the items to buy.
    static std::string getAchievementDescription(const AchievementDefinition& achievementDef);
    /// The item that the level rewards; null for a reward that the definitions lack (a gift, say).
    static Ref<Definition> rewardItem(const AchievementDefinition& achievementDef);
    /// The item that the level asks to collect; null when it names none, or one that the definitions lack.
    static Ref<Definition> collectItem(const AchievementDefinition& achievementDef);
};

} // namespace duzeva::game
