#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>

namespace duzeva::game {

class AchievementGroupDefinition;

/// The kinds of goal that the client treats apart.
struct AchievementActionName {
    static constexpr const char* BUY_ITEM = "buy_item";
};

/// One level of an achievement: what to reach, what it pays and when it is on offer.
class AchievementDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::ACHIEVEMENT;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& achievementGroupId() const { return _achievementGroupId; }
    int achievementLevel() const { return _achievementLevel; }
    /// The progress that completes the level.
    double finishAmount() const { return _finishAmount; }
    int finishedXp() const { return _finishedXp; }
    /// The player level from which it is offered.
    int playerLevel() const { return _playerLevel; }
    int rewardAmount() const { return _rewardAmount; }
    const std::string& rewardDefinitionObjectType() const { return _rewardDefinitionObjectType; }
    const std::string& rewardDefinitionObjectId() const { return _rewardDefinitionObjectId; }
    const std::string& descriptionLocaKey() const { return _descriptionLocaKey; }
    const std::string& categoryId() const { return _categoryId; }
    const std::string& subCategoryId() const { return _subCategoryId; }
    const std::string& collectObjectTypeId() const { return _collectObjectTypeId; }
    const std::string& collectObjectDefId() const { return _collectObjectDefId; }
    double collectValue() const { return _collectValue; }
    /// The row pictures the thing to collect.
    bool objectivesHint() const { return _objectivesHint; }
    /// Further parameters of the goal, or null.
    const Value& objectives() const { return _objectives; }
    const std::string& actionName() const { return _actionName; }
    /// In milliseconds of server time.
    double startTime() const { return _startTime; }
    /// 0 for no time limit.
    double endTime() const { return _endTime; }

    bool isSeasonal() const;
    bool isLeaderBoard() const;
    bool isTimeLimited() const { return _endTime - _startTime > 0; }

    /// The achievement that the level belongs to. It does not keep the group alive; never null once the definitions
    /// are linked.
    const Weak<AchievementGroupDefinition>& achievementGroup() const { return _achievementGroup; }
    void setAchievementGroupDefReference(Weak<AchievementGroupDefinition> group) {
        _achievementGroup = std::move(group);
    }

private:
    std::string _achievementGroupId;
    int _achievementLevel = 0;
    double _finishAmount = 0;
    int _finishedXp = 0;
    int _playerLevel = 0;
    int _rewardAmount = 0;
    std::string _rewardDefinitionObjectType;
    std::string _rewardDefinitionObjectId;
    std::string _descriptionLocaKey;
    std::string _categoryId;
    std::string _subCategoryId;
    std::string _collectObjectTypeId;
    std::string _collectObjectDefId;
    double _collectValue = 0;
    bool _objectivesHint = false;
    Value _objectives;
    std::string _actionName;
    double _startTime = 0;
    double _endTime = 0;
    Weak<AchievementGroupDefinition> _achievementGroup;
};

/// Orders the levels of an achievement, lowest first: -1, 0 or 1.
int sortAchievementDefinitions(const Ref<AchievementDefinition>& a, const Ref<AchievementDefinition>& b);

} // namespace duzeva::game
