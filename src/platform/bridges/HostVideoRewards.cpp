/*
 * Turns the events of the rewarded video SDK into calls on the responder of the current video.
 * play() disposes of the previous responder, stores the new one and shows the video. The reward
 * and the close together then complete it, while a failure to show ends it with an error. The
 * responder is let go before its final call, so it gets one ending and can start another video
 * from there.
 */
#include "platform/bridges/HostVideoRewards.h"

#include "game/core/Deployment.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/model/video/IVideoRewardResponder.h"

namespace duzeva::platform {

void HostVideoRewards::initialize(Callback<bool> callback, const std::string& userId, bool, bool) {
    const bool isAndroid = game::ANEStaticContext::isAndroid();
    const bool isIOS = game::ANEStaticContext::isIOS();
    // The listeners are added before the start, so that a report made during it is heard.
    _sdk->onOpened.add(bound(this, &HostVideoRewards::onRewardedVideoAdOpenedEvent));
    _sdk->onClosed.add(bound(this, &HostVideoRewards::onRewardedVideoAdClosedEvent));
    _sdk->onAvailabilityChanged.add(bound(this, &HostVideoRewards::onRewardedVideoAvailabilityChangedEvent));
    _sdk->onRewarded.add(bound(this, &HostVideoRewards::onRewardedVideoAdRewardedEvent));
    _sdk->onShowFailed.add(bound(this, &HostVideoRewards::onRewardedVideoAdShowFailedEvent));
    _sdk->trackNetworkState(true);
    _sdk->setUserId(userId);
    // The desktop's stand-in needs no key.
    _sdk->start(isAndroid ? game::Deployment::APP_KEY_ANDROID : isIOS ? game::Deployment::APP_KEY_IOS : "");
    _initialized = true;
    callback(true);
}

void HostVideoRewards::setActive(bool value) {
    // Before initialize() the change is dropped, not remembered.
    if (_initialized) {
        _sdk->setPaused(!value);
    }
}

void HostVideoRewards::play(game::IVideoRewardResponder* responder) {
    // The previous responder goes even when no new video is available.
    closeResponders();
    if (isAvailable()) {
        // Both fields are set before show(), so that an event raised inside it already finds them.
        _currentResponder = responder;
        _dispatchCompletedOnLastEvent = false;
        _sdk->show(responder->type());
    }
}

void HostVideoRewards::closeResponders() {
    if (const auto responder = std::exchange(_currentResponder, nullptr)) {
        responder->dispose();
    }
}

void HostVideoRewards::onRewardedVideoAvailabilityChangedEvent(bool available) {
    _available = available;
    onAvailabilityChanged.dispatch();
}

void HostVideoRewards::onRewardedVideoAdOpenedEvent() {
    _isPlaying = true;
    onAvailabilityChanged.dispatch();
    if (_currentResponder) {
        _currentResponder->dispatchOpened();
    }
}

void HostVideoRewards::onRewardedVideoAdClosedEvent() {
    _isPlaying = false;
    completeOnSecondEvent();
    // After the outcome, so that a feature that hears the end of a video without one knows that it was left early.
    onAvailabilityChanged.dispatch();
}

void HostVideoRewards::onRewardedVideoAdRewardedEvent() {
    // A reward without a responder is dropped, and does not count as one of the two events.
    if (_currentResponder) {
        _currentResponder->setSuccess(true);
        completeOnSecondEvent();
    }
}

void HostVideoRewards::onRewardedVideoAdShowFailedEvent(int code, const std::string& description) {
    // Once the responder is taken, a close that follows has nobody left to complete.
    if (const auto responder = std::exchange(_currentResponder, nullptr)) {
        responder->dispatchCompletedWithError(std::to_string(code), description);
    }
}

// With the reward first, its call sets the flag and the close then completes the responder; the
// other order runs the same way. After a close alone the responder stays uncompleted, until for
// example the next play() disposes of it.
void HostVideoRewards::completeOnSecondEvent() {
    if (!_dispatchCompletedOnLastEvent) {
        _dispatchCompletedOnLastEvent = true;
    } else if (const auto responder = std::exchange(_currentResponder, nullptr)) {
        responder->dispatchCompleted();
    }
}

} // namespace duzeva::platform
