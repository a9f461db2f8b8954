/*
 * Moves balloons from a waiting map to a map of those in the air, one for each run of a timer. A
 * batch fills the waiting map and starts the timer; each run first drops expired balloons, then
 * spawns the next one, waits again or asks for another batch. The two maps and the queue of spawn
 * times must change together, so removals from the air go through one method, except when
 * everything is cleared at the end.
 */
#include "game/model/station/BalloonsModel.h"

#include "core/context/IApplicationContext.h"
#include "core/time/IdTimer.h"
#include "core/util/RandomUtil.h"
#include "core/util/ReflectUtil.h"
#include "game/core/connection/ITimeService.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/SectionEntries.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationRailsModel.h"
#include "game/model/station/StationVO.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

void BalloonsModel::describe(ClassBuilder<BalloonsModel>& c) {
    c.inject(&BalloonsModel::timeService)
        .inject(&BalloonsModel::context)
        .inject(&BalloonsModel::stationModel)
        .inject(&BalloonsModel::gameSettings)
        .preDestroy(&BalloonsModel::destroy);
}

void BalloonsModel::init() {
    context->dispatch(make<BalloonModelEvent>(BalloonModelEvent::GET_BATCH));
}

void BalloonsModel::destroy() {
    stopTimer();
    _balloons.clear();
    _balloonsSpawned.clear();
    _timers.clear();
}

// A waiting balloon with the same id is replaced, while one in the air stays until its namesake
// spawns. An empty batch still starts the timer, so the next run can ask again.
void BalloonsModel::updateData(const Value& batch) {
    for (const Value& entry : entriesOf(batch)) {
        const std::string id = ReflectUtil::getTextField(entry, "balloon_id");
        const std::string defId = ReflectUtil::getTextField(entry, "def_id");
        const Value reward = ReflectUtil::getObjectField(entry, "reward");
        const std::string rewardDefId = ReflectUtil::getTextField(reward, "object_def_id");
        const std::string rewardDefType = ReflectUtil::getTextField(reward, "object_def_type");
        const double amount = ReflectUtil::getFloatField(reward, "amount");
        _balloons.set(id, make<BalloonVO>(id, defId, rewardDefType, rewardDefId, amount, timeService));
    }
    setNextSpawnTime();
}

void BalloonsModel::setNextSpawnTime() {
    double seconds = core::RandomUtil::getRandomInt(gameSettings->getSettingInt(GameSettingId::BALLOON_SPAWN_TIME_MIN),
                                                    gameSettings->getSettingInt(GameSettingId::BALLOON_SPAWN_TIME_MAX));
    // The delay is scaled while one of the player's trains stands idle on the station.
    const auto station = stationModel->getStation(stationModel->currentStationUid());
    if (station && station->railsModel()->isStationWithoutLocalAndITTrains()) {
        seconds *= gameSettings->getSettingFloat(GameSettingId::BALLOON_SPAWN_TIME_IDLE_COEFFICIENT);
    }
    // One timer serves all waits: restarting it replaces the wait in progress, so a batch that
    // arrives early doesn't leave two timers running.
    const Callback<> onSpawn = bound(this, &BalloonsModel::onSpawn);
    if (_spawnTimer) {
        // The settings are in seconds and the timer takes milliseconds. The coefficient can leave
        // a fraction, which is rounded up.
        _spawnTimer->restartAsTimeout(onSpawn, ceilToInt(seconds * 1000));
    } else {
        _spawnTimer = make<core::IdTimer>(onSpawn, ceilToInt(seconds * 1000), false);
    }
}

void BalloonsModel::stopTimer() {
    if (_spawnTimer) {
        _spawnTimer->kill();
    }
}

void BalloonsModel::onSpawn() {
    stopTimer();
    // Expired balloons must go before the maps are tested, or they would hold back the request for
    // a new batch.
    removeDeadSpawnedBalloons();
    if (!_balloons.empty()) {
        spawnBalloon();
        setNextSpawnTime();
    } else if (!_balloonsSpawned.empty()) {
        // Nothing is left to spawn, but the timer must go on so that balloons in the air are still
        // checked for expiry.
        setNextSpawnTime();
    } else {
        // No timer runs from here on; `updateData` starts it again when the batch comes.
        context->dispatch(make<BalloonModelEvent>(BalloonModelEvent::GET_BATCH));
    }
}

void BalloonsModel::spawnBalloon() {
    // This reference keeps the balloon alive while it is in neither map. The caller must make sure
    // that one is waiting.
    const Ref<BalloonVO> balloon = _balloons.begin()->second;
    _balloons.remove(balloon->id());
    // A namesake that is still in the air makes way, with its spawn time.
    removeSpawnedBalloon(balloon->id());
    _balloonsSpawned.set(balloon->id(), balloon);

    const double now = timeService->currentServerTime();
    _timers.push_back(now);
    // The spawn time is set before the event goes out, so listeners that look the balloon up find
    // its age already running.
    balloon->setSpawnTime(now);
    context->dispatch(make<BalloonModelEvent>(BalloonModelEvent::BALLOON_SPAWNED, balloon->id()));
}

void BalloonsModel::removeDeadSpawnedBalloons() {
    // By index, as a removal closes the gap; a copy of the balloons to walk would allocate at every check.
    for (std::size_t position = 0; position < _balloonsSpawned.size();) {
        const Ref<BalloonVO> balloon = _balloonsSpawned.entries()[position].second;
        if (balloon->isEndOfLifeTime()) {
            removeSpawnedBalloon(balloon->id());
        } else {
            ++position;
        }
    }
}

void BalloonsModel::removeSpawnedBalloon(const std::string& balloonId) {
    // The queue shrinks only if a balloon was really removed. A click on one that has already
    // expired therefore leaves the other spawn times alone.
    if (_balloonsSpawned.remove(balloonId)) {
        _timers.pop_front();
    }
}

} // namespace duzeva::game
