#pragma once

#include "runtime/Object.h"

#include <optional>
#include <string>

namespace duzeva::game {

class BalloonDefinition;
class ITimeService;

/// One balloon, and the reward that it carries.
class BalloonVO final : public Object {
public:
    /// In seconds.
    static constexpr double TIME_TO_FADE = 2;

    BalloonVO(std::string id, const std::string& defId, std::string rewardDefType, std::string rewardDefId,
              double rewardAmount, ITimeService* timeService);

    const std::string& id() const { return _id; }
    /// Null when the server named an unknown one. Such a balloon lives for the plain life time.
    const Ref<BalloonDefinition>& def() const { return _def; }

    /// In seconds.
    double lifeTime() const { return _lifeTime; }
    double fadeOutDelay() const { return _lifeTime - TIME_TO_FADE; }
    double fadeOutTime() const { return TIME_TO_FADE; }

    const std::string& rewardDefType() const { return _rewardDefType; }
    const std::string& rewardDefId() const { return _rewardDefId; }
    double rewardAmount() const { return _rewardAmount; }

    /// In milliseconds of server time. A balloon does not age before it is shown.
    void setSpawnTime(double time) { _spawntime = time; }
    bool isEndOfLifeTime() const;
    /// Seconds of server time since it was shown; 0 before.
    double age() const;

private:
    std::string _id;
    Ref<BalloonDefinition> _def;
    std::string _rewardDefType;
    std::string _rewardDefId;
    double _rewardAmount;
    Ref<ITimeService> _timeService;
    double _lifeTime;
    std::optional<double> _spawntime;
};

} // namespace duzeva::game
