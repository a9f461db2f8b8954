/*
 * Holds the mini-game data last received and decides when its reward is due and when a video may
 * reset the wait. A repeating timer checks whether the player has been quiet long enough and
 * latches the main interface's offer. The offer methods combine that latch with the play count of
 * the reset placement, so the first reset belongs to one screen and the second to the other.
 * Server time is in milliseconds, while the data's runtime is in seconds.
 */
#include "game/model/minigame/MiniGameModel.h"

#include "core/context/IApplicationContext.h"
#include "core/time/TimeUtils.h"
#include "game/core/ModuleName.h"
#include "game/core/connection/ITimeService.h"
#include "game/model/settings/IGameConfigurationService.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/model/video/VideoRewardAvailability.h"
#include "game/model/video/VideoRewardType.h"

namespace duzeva::game {

void MiniGameModel::describe(ClassBuilder<MiniGameModel>& c) {
    c.path("duzeva.game.model.minigame.MiniGameModel")
        .inject(&MiniGameModel::_context)
        .inject(&MiniGameModel::_timeService)
        .inject(&MiniGameModel::_gameConfigurationService)
        .inject(&MiniGameModel::_trainsModel)
        .inject(&MiniGameModel::_videoRewardService)
        .preDestroy(&MiniGameModel::destroy);
}

void MiniGameModel::initialize() {
    // Stops a running timer first, so that a second call does not leave two of them ticking.
    destroy();
    _updateTimerId = core::TimeUtils::setInterval(bound(this, &MiniGameModel::updateCanResetFromMainUIByVideoAd),
                                                  UPDATE_MUI_VIDEO_AD_RESET_INTERVAL);
}

std::optional<int> MiniGameModel::usedResetPlays() const {
    const VideoRewardPlayCount plays = _videoRewardService->getPlayCountFor(VideoRewardType::MINIGAME_RESET);
    const VideoRewardAvailability availability = _videoRewardService->getAvailability(VideoRewardType::MINIGAME_RESET);
    // A placement whose plays are used up gives no value, just as one that is unsupported or
    // unavailable. With a maximum of 1 and one play used, no screen offers a reset.
    if (!availability.isSupported() || !availability.isAvailable() || plays.current >= plays.max) {
        return std::nullopt;
    }
    return plays.current;
}

bool MiniGameModel::canPlayVideoAdFromGemsScreen() const {
    // An empty optional never equals a number, so a placement that cannot be used gives false here
    // as well.
    return usedResetPlays() == 0;
}

bool MiniGameModel::canPlayVideoAdFromMainUI() const {
    // The latch alone is not enough: the placement is asked again, as its plays or availability
    // may have changed since the timer set it.
    return _canResetFromMainUIByVideoAd && usedResetPlays() == 1;
}

void MiniGameModel::markCanceledOrPlayedFromMainUI() {
    // Without this flag the next timer tick could latch the offer again. Nothing in this class
    // clears it.
    _canceledResetFromMainUIByVideoAd = true;
    _canResetFromMainUIByVideoAd = false;
}

bool MiniGameModel::canPlay() const {
    // The comparison is strict: with a runtime of 1000, a server time of 1,000,000 ms is still too
    // early and 1,001,000 ms is late enough.
    return _miniGameData && _timeService->currentServerTime() / 1000 > _miniGameData->runtime();
}

int MiniGameModel::getTimeLeftSc() const {
    if (!_miniGameData) {
        // A 0 also stands for missing data, so canPlay() has to decide whether there is a reward
        // to claim.
        return 0;
    }
    return static_cast<int>(_miniGameData->runtime() - _timeService->currentServerTime() / 1000);
}

void MiniGameModel::updateData(MiniGameData* data) {
    // Stored before the event goes out, so that listeners read the new data.
    _miniGameData = data;
    _context->dispatch(make<MiniGameModelEvent>(MiniGameModelEvent::CHANGE));
}

void MiniGameModel::updateCanResetFromMainUIByVideoAd() {
    if (_canceledResetFromMainUIByVideoAd || _canResetFromMainUIByVideoAd) {
        return;
    }
    const VideoRewardPlayCount plays = _videoRewardService->getPlayCountFor(VideoRewardType::MINIGAME_RESET);
    // Both parts are in milliseconds: a last dispatch at 1,000,000 and a delay of 60 seconds give
    // 1,060,000, and the offer can be latched only after that.
    const double quietSince = _trainsModel->getLastLocalTrainDispatched() + getLastDispatchRestriction();
    _canResetFromMainUIByVideoAd =
        _timeService->currentServerTime() > quietSince && plays.current < plays.max && plays.current == 1;
}

double MiniGameModel::getLastDispatchRestriction() const {
    // The setting is in seconds; server time is in milliseconds.
    return _gameConfigurationService->getPropertyNumber(ModuleName::MINIGAME, "last_dispatch_delay_sec") * 1000;
}

void MiniGameModel::destroy() {
    if (_updateTimerId != -1) {
        core::TimeUtils::clearInterval(_updateTimerId);
        _updateTimerId = -1;
    }
}

} // namespace duzeva::game
