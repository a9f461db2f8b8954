/*
 * Stands between the game and the ad bridge. A play passes the consent question, then the checks
 * of playInternal, and only then reaches the bridge; the responder's signals bring its course back
 * here to be counted and tracked. initialize must come first, as it sets the bridge, the model and
 * the _initialized flag on which the other steps depend. A ticker runs every second beside this to
 * notice counters that have been reset, and destroy undoes both subscriptions.
 */
#include "game/services/video/VideoRewardService.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "game/core/ModuleName.h"
#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/model/native/IANETrackingManager.h"
#include "game/model/native/IVideoRewardsInterface.h"
#include "game/model/player/ABTest.h"
#include "game/model/settings/IGameConfigurationService.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/model/video/IVideoRewardResponder.h"
#include "game/model/video/VideoRewardEvents.h"
#include "game/model/video/VideoRewardType.h"
#include "game/model/video/VideoRewardsModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

namespace {

constexpr const char* ENABLED = "enabled";
constexpr const char* ENABLED_VARIANT = "1";

} // namespace

// The constructor does all the work, so playInternal makes one and drops it. The service has not
// yet attached its handlers at that point, so such a play is neither counted nor tracked.
UnavailableResponse::UnavailableResponse(IVideoRewardResponder* responder) {
    responder->dispatchCompleted();
}

void VideoRewardService::describe(ClassBuilder<VideoRewardService>& c) {
    c.inject(&VideoRewardService::guiService)
        .inject(&VideoRewardService::timeService)
        .inject(&VideoRewardService::trackingService)
        .inject(&VideoRewardService::abTest)
        .inject(&VideoRewardService::gameConfigService)
        .inject(&VideoRewardService::context)
        .inject(&VideoRewardService::videoRewardsInterface)
        .preDestroy(&VideoRewardService::destroy);
}

VideoRewardService::VideoRewardService() : _logger(core::Logger::getLogger(classOf<VideoRewardService>())) {}

void VideoRewardService::initialize(VideoRewardsModel* model) {
    const bool enabled = gameConfigService->getPropertyBool(ModuleName::VIDEO_REWARD, ENABLED) &&
                         abTest->isVideoRewardOfType(ENABLED_VARIANT);
    if (!videoRewardsInterface) {
        // A game without the platform's configuration, as in tests, has the build's own bridge.
        videoRewardsInterface = ANEStaticContext::videoRewards();
    }
    // The model is kept even when videos are switched off, so the reset time, reward and play
    // count are still answered from it, while getAvailability returns an empty value.
    _videoRewardsModel = model;
    _initialized = enabled;
    if (enabled) {
        Timers::instance()->everySecond()->addTicker(this);
        videoRewardsInterface->onAvailabilityChanged.add(bound(this, &VideoRewardService::onBridgeAvailabilityChanged));
    }
}

void VideoRewardService::onBridgeAvailabilityChanged() {
    if (_initialized) {
        _availabilityChanged.dispatch();
    }
}

void VideoRewardService::updateModels(const Value& data) {
    if (_initialized) {
        _videoRewardsModel->updateModels(data);
    }
}

VideoRewardAvailability VideoRewardService::getAvailability(const std::string& placement) {
    if (!_initialized) {
        return {};
    }
    // The entry is created the first time a placement is asked for and updated in place
    // afterwards; the caller gets a copy. Two of the flags come from the bridge and two from the
    // model.
    VideoRewardAvailability& availability = _availabilityMap[placement];
    const bool supported = videoRewardsInterface->isSupported();
    const bool available = videoRewardsInterface->isAvailable();
    const bool playing = videoRewardsInterface->isPlaying();
    // A bridge may call itself available while a video runs, as DebugVideoRewards does, so the
    // service flag also needs playing to be false.
    availability.setIf(VideoRewardAvailability::SERVICE_SUPPORTED, supported)
        .setIf(VideoRewardAvailability::PLACEMENT_SUPPORTED, _videoRewardsModel->isSupportedFor(placement))
        .setIf(VideoRewardAvailability::SERVICE_AVAILABLE, available && !playing)
        .setIf(VideoRewardAvailability::PLACEMENT_AVAILABLE, _videoRewardsModel->isAvailableFor(placement));
    return availability;
}

double VideoRewardService::getNextResetTimeFor(const std::string& placement) const {
    return _videoRewardsModel ? _videoRewardsModel->getNextResetTimeFor(placement) : 0;
}

// Before initialize there is no model, and the caller gets an empty collection instead of null.
Ref<IMaterialsCollection> VideoRewardService::getMaterialRewardFor(const std::string& placement) const {
    return _videoRewardsModel ? _videoRewardsModel->getMaterialRewardFor(placement)
                              : Ref<IMaterialsCollection>(make<MaterialsCollection>());
}

VideoRewardPlayCount VideoRewardService::getPlayCountFor(const std::string& placement) const {
    return _videoRewardsModel ? _videoRewardsModel->getPlayCountFor(placement) : VideoRewardPlayCount{};
}

bool VideoRewardService::isPlaying() const {
    return videoRewardsInterface && videoRewardsInterface->isPlaying();
}

void VideoRewardService::play(IVideoRewardResponder* responder) {
    const Ref<IANETrackingManager> consent = ANEStaticContext::trackingManager();
    if (!_didRequestedTransparencyThisSession && consent && consent->canRequest()) {
        // Set before the request goes out, so a second play that comes while the question is open
        // does not ask again. When no request is possible the flag stays false, and a later play
        // can still ask.
        _didRequestedTransparencyThisSession = true;
        // The answer itself does not matter: the video comes after it, either way.
        const Ref<IVideoRewardResponder> waiting = responder;
        // The lambda holds the responder through a Ref, because the raw pointer alone would not
        // keep it alive until the answer comes.
        consent->request(bound(this, [this, waiting](bool) { playInternal(waiting); }));
        return;
    }
    playInternal(responder);
}

// The order of the checks matters: without initialize there may be no bridge to ask, so
// _initialized comes first. A play refused for being switched off or unavailable completes its
// responder, while one that meets a running video has its responder disposed.
void VideoRewardService::playInternal(IVideoRewardResponder* responder) {
    if (!_initialized) {
        _logger->error("Video reward service not initialized (play pressed).");
        make<UnavailableResponse>(responder);
        return;
    }
    // A running video must not be disturbed by a second play; DebugVideoRewards, for one, begins
    // each play by closing the responder it still holds.
    if (videoRewardsInterface->isPlaying()) {
        _logger->error("Video reward service playing (play pressed). Disposing.");
        responder->dispose();
        return;
    }
    if (!videoRewardsInterface->isAvailable()) {
        _logger->error("Video reward service initialized but not available (play pressed).");
        make<UnavailableResponse>(responder);
        return;
    }
    // The handlers must be in place before the bridge starts, or a signal sent from within its
    // play would be lost.
    responder->opened().addOnce(bound(this, &VideoRewardService::onOpened));
    responder->completed().addOnce(bound(this, &VideoRewardService::onCompleted));
    responder->clicked().addOnce(bound(this, &VideoRewardService::onClicked));
    videoRewardsInterface->play(responder);
}

void VideoRewardService::onOpened(IVideoRewardResponder* responder) {
    trackAction(responder->type(), VideoRewardTracking::ACTION_START);
}

void VideoRewardService::onClicked(IVideoRewardResponder* responder) {
    trackAction(responder->type(), VideoRewardTracking::ACTION_CLICK);
}

// There are three endings: a success is counted and tracked as finished, an error code is logged
// and shown in an alert, and a video that ends with neither counts as closed without a message.
// The failed one is tracked as closed too.
void VideoRewardService::onCompleted(IVideoRewardResponder* responder) {
    const char* action = VideoRewardTracking::ACTION_CLOSE;
    if (responder->success()) {
        _videoRewardsModel->setVideoRewardPlayed(responder->type(), timeService->currentServerTime());
        action = VideoRewardTracking::ACTION_FINISH;
    } else if (!responder->errorCode().empty()) {
        _logger->error("Playing video reward failed. code: {0}, message: {1}, initialized: {2}",
                       {responder->errorCode(), responder->errorMessage(), _initialized});
        const Ref<ILocalization> texts = StaticContext::getLocalization();
        guiService->showNewDialog(DialogId::ALERT,
                                  AlertData::createInfo(texts->getString("VID035"), texts->getString("VID036")));
    }
    trackAction(responder->type(), action);
    // addOnce removes the handler only after a click, so a video that nobody clicked still has it
    // here.
    responder->clicked().remove(bound(this, &VideoRewardService::onClicked));
}

void VideoRewardService::trackAction(const std::string& type, const std::string& action) {
    trackingService->trackEvent(VideoRewardTracking::EVENT_TYPE, Value::map({{"action", action}, {"placement", type}}));
}

// The status event goes out only in a second in which updateResetTimes returns true, not on every
// tick. The _initialized test stands first so that the model is not touched while the service is
// off.
void VideoRewardService::tick(double) {
    if (!_initialized || !_videoRewardsModel->updateResetTimes(timeService->currentServerTime())) {
        return;
    }
    context->dispatch(make<GetVideoRewardStatusEvent>(GetVideoRewardStatusEvent::STATUS));
}

void VideoRewardService::destroy() {
    Timers::instance()->everySecond()->removeTicker(this);
    if (videoRewardsInterface) {
        // This listener goes before closeResponders, which may itself signal a change of
        // availability; otherwise the game would be told of it in the middle of the teardown.
        videoRewardsInterface->onAvailabilityChanged.remove(
            bound(this, &VideoRewardService::onBridgeAvailabilityChanged));
        videoRewardsInterface->closeResponders();
    }
    _initialized = false;
}

} // namespace duzeva::game
