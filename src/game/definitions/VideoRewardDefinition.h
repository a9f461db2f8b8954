#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/TimedDefinition.h"

#include <string>

namespace duzeva::game {

/// How many videos of a kind the player may watch. Override rows have no time window, so none ever comes into
/// force.
class VideoRewardSettingDefinition final : public Definition, public ITimedDefinition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::VIDEO_REWARD_OVERRIDE;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    int maxCount() const { return _maxCount; }

    double closestTriggerTimeInTheFuture(double /*now*/) const override { return NEVER; }
    bool isValid(double /*now*/) const override { return false; }

private:
    int _maxCount = 0;
};

/// One kind of reward for watching a video. The id names the kind.
class VideoRewardDefinition final : public Definition, public IHasTimedDefinitionPart {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::VIDEO_REWARD;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& type() const { return _type; }
    const std::string& rewardType() const { return _rewardType; }
    double rewardConstant() const { return _rewardConstant; }
    /// "daily" or "always".
    const std::string& countResetType() const { return _countResetType; }
    /// In milliseconds.
    double countResetTime() const { return _countResetTime; }
    bool isSupportedAtCurrentProductPlatform() const { return _isSupportedAtCurrentProductPlatform; }

    void setTimedDefinitionPart(ITimedDefinition* part) override { _setting.setOverride(part); }

    int maxCount() const { return _setting.active()->maxCount(); }

private:
    std::string _type;
    std::string _rewardType;
    double _rewardConstant = 0;
    std::string _countResetType;
    double _countResetTime = 0;
    bool _isSupportedAtCurrentProductPlatform = false;
    TimedSetting<VideoRewardSettingDefinition> _setting;
};

} // namespace duzeva::game
