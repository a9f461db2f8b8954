#pragma once

#include "runtime/Object.h"
#include "runtime/Value.h"

#include <string>
#include <vector>

namespace duzeva::game {

class AchievementDefinition;
class AchievementGroupDefinition;
struct AchievementUpdate;

/// The player's place on one ladder of achievements: the level worked on, the rewards claimed and the progress.
///
/// The levels below the current one are finished; the current one only once the group is completed, at its last level.
class AchievementGroupModel final : public virtual Object {
public:
    /// From the server's record {"group_id", "level", "confirmed", "finished_group", "progress"}.
    static Ref<AchievementGroupModel> parseFromJSON(const Value& data);
    /// A group that the server has not reported yet: level 1, nothing claimed.
    static Ref<AchievementGroupModel> create(AchievementGroupDefinition* groupDef);

    explicit AchievementGroupModel(std::string groupId) : _groupId(std::move(groupId)) {}

    /// Null when the level lies outside the group, or the group has no definition.
    Ref<AchievementDefinition> currentLevelDef() const;
    /// Appends the levels whose reward was claimed, lowest first.
    void getFinishedLevels(std::vector<Ref<AchievementDefinition>>& result) const;
    bool hasUnconfirmedLevel() const { return getUnconfirmedCount() > 0; }
    /// The finished levels whose reward waits.
    int getUnconfirmedCount() const;
    const std::string& groupId() const { return _groupId; }
    int confirmedLevel() const { return _confirmedLevel; }
    int maxLevel() const;
    /// The next level to claim; null when all are.
    Ref<AchievementDefinition> getLevelToConfirm() const;
    /// Claims one more level, never beyond the current one.
    bool confirmCurrentLevel();
    int level() const { return _level; }
    double progress() const { return _progress; }
    void update(const AchievementUpdate& data);
    /// At the last level, with its amount reached.
    bool isCompleted() const;
    /// Every level up to the current one is claimed.
    bool isFinished() const { return _level == _confirmedLevel; }
    /// The server's own flag.
    bool isFullFinished() const { return _isFinishedGroup; }
    const Ref<AchievementGroupDefinition>& def() const { return _def; }
    /// As its first level says.
    bool isSeasonal() const;

private:
    Ref<AchievementDefinition> levelAt(int index) const;

    Ref<AchievementGroupDefinition> _def;
    std::string _groupId;
    int _level = 0;
    int _confirmedLevel = 0;
    bool _isFinishedGroup = false;
    double _progress = 0;
};

} // namespace duzeva::game
