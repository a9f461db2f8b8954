/*
 * Carries out the parts of a video request that take more than one step. An error goes out through
 * the same completed signal as a normal end, so a listener tells them apart by reading the
 * responder.
 */
#include "game/model/video/VideoRewardResponder.h"

#include "core/time/TimeUtils.h"

namespace duzeva::game {

void VideoRewardResponder::dispatchDebugCompleted() {
    dispatchOpened();
    core::TimeUtils::setTimeout(bound(this, &VideoRewardResponder::dispatchCompleted), DEBUG_COMPLETE_DELAY);
}

void VideoRewardResponder::dispatchCompletedWithError(const std::string& code, const std::string& message) {
    _errorCode = code;
    _errorMessage = message;
    // Undoes an earlier setSuccess(true). It comes before the dispatch, because a listener may
    // read success() at once.
    _success = false;
    dispatchCompleted();
}

void VideoRewardResponder::dispose() {
    _opened.destroy();
    _completed.destroy();
    _clicked.destroy();
}

std::string VideoRewardResponder::toString() const {
    const auto orNull = [](const std::string& text) { return text.empty() ? std::string("null") : text; };
    return "[VideoRewardResponder success:" + std::string(_success ? "true" : "false") +
           " errorCode:" + orNull(_errorCode) + " errorMessage:" + orNull(_errorMessage) + " type" + _type + "]";
}

} // namespace duzeva::game
