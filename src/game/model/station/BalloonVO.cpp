/*
 * Turns a balloon's definition and the game settings into a life span in seconds, and measures it
 * against server time in milliseconds once a spawn time is set.
 */
#include "game/model/station/BalloonVO.h"

#include "game/core/StaticContext.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/BalloonDefinition.h"
#include "game/model/settings/IGameSettingsDefinitions.h"

namespace duzeva::game {

// `_lifeTime` reads `_def`, so `_def` must stay declared before it.
BalloonVO::BalloonVO(std::string id, const std::string& defId, std::string rewardDefType, std::string rewardDefId,
                     double rewardAmount, ITimeService* timeService)
    : _id(std::move(id)),
      _def(StaticContext::getDefinitions()->get<BalloonDefinition>(defId)),
      _rewardDefType(std::move(rewardDefType)),
      _rewardDefId(std::move(rewardDefId)),
      _rewardAmount(rewardAmount),
      _timeService(timeService),
      _lifeTime((_def ? _def->lifetimeCoefficient() : 1) *
                StaticContext::getGameSettingsDefinitions()->getSettingFloat(GameSettingId::BALLOON_LIFETIME)) {}

// False until a spawn time is set. With a life time of 30 and a spawn at 100000, it turns true at
// 130000.
bool BalloonVO::isEndOfLifeTime() const {
    return _spawntime && _timeService->currentServerTime() >= *_spawntime + _lifeTime * 1000;
}

double BalloonVO::age() const {
    return _spawntime ? (_timeService->currentServerTime() - *_spawntime) / 1000 : 0;
}

} // namespace duzeva::game
