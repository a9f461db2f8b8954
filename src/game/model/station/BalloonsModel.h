#pragma once

#include "game/model/station/BalloonVO.h"
#include "runtime/OrderedMap.h"
#include "runtime/Value.h"

#include <deque>

namespace duzeva::core {
class IApplicationContext;
class IdTimer;
} // namespace duzeva::core

namespace duzeva::game {

class IGameSettingsDefinitions;
class IStationModel;

/// Lets the server's batch of balloons rise one by one, at random intervals, and asks for the next batch when the last
/// of them has gone. Both are announced with a `BalloonModelEvent`.
class BalloonsModel final : public virtual Object {
public:
    static void describe(ClassBuilder<BalloonsModel>& c);

    /// Asks for the first batch.
    void init();
    void destroy();

    /// Adds a batch, and starts the wait for the next balloon afresh.
    void updateData(const Value& batch);

    /// Null unless the balloon is in the air.
    Ref<BalloonVO> getSpawnedBalloon(const std::string& balloonId) const { return _balloonsSpawned.get(balloonId); }
    void clickOutBalloon(const std::string& balloonId) { removeSpawnedBalloon(balloonId); }

    /// What a click reports to the server, in milliseconds of its time. 0 when no balloon is in the air.
    double getOldestSpawnTime() const { return _timers.empty() ? 0 : _timers.front(); }

    Ref<ITimeService> timeService;
    Ref<core::IApplicationContext> context;
    Ref<IStationModel> stationModel;
    Ref<IGameSettingsDefinitions> gameSettings;

private:
    void setNextSpawnTime();
    void stopTimer();
    void onSpawn();
    void spawnBalloon();
    void removeDeadSpawnedBalloons();
    void removeSpawnedBalloon(const std::string& balloonId);

    /// Those that wait for their turn, and those in the air.
    OrderedMap<std::string, Ref<BalloonVO>> _balloons;
    OrderedMap<std::string, Ref<BalloonVO>> _balloonsSpawned;

    /// One spawn time for each balloon in the air. The oldest goes first, whichever balloon does.
    std::deque<double> _timers;
    /// Kept, and started again for each wait, so that a check that finds no balloon to let rise allocates nothing.
    Ref<core::IdTimer> _spawnTimer;
};

} // namespace duzeva::game
