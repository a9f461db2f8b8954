/*
 * Holds at most one responder and leaves its outcome to whoever handles the debug event that play
 * dispatches. _responder is the whole playing state, so it changes before each availability
 * signal, and listeners that ask isPlaying get the new answer.
 */
#include "game/services/video/DebugVideoRewards.h"

#include "core/context/IApplicationContext.h"
#include "game/model/video/IVideoRewardResponder.h"
#include "game/model/video/VideoRewardEvents.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

void DebugVideoRewards::describe(ClassBuilder<DebugVideoRewards>& c) {
    c.inject(&DebugVideoRewards::context);
}

void DebugVideoRewards::initialize(Callback<bool> callback, const std::string&, bool, bool) {
    _initialized = true;
    callback(true);
}

void DebugVideoRewards::play(IVideoRewardResponder* responder) {
    closeResponders();
    _responder = responder;
    responder->completed().addOnce(bound(this, &DebugVideoRewards::onCompleted));
    onAvailabilityChanged.dispatch();
    context->dispatch(make<VideoRewardDebugEvent>(VideoRewardDebugEvent::OPEN, Ref(responder)));
}

void DebugVideoRewards::closeResponders() {
    if (const auto responder = std::exchange(_responder, nullptr)) {
        // The handler goes before dispose, so a completion sent while disposing cannot reach
        // onCompleted.
        responder->completed().remove(bound(this, &DebugVideoRewards::onCompleted));
        responder->dispose();
        onAvailabilityChanged.dispatch();
    }
}

void DebugVideoRewards::onCompleted(IVideoRewardResponder* responder) {
    // Only the current responder may end the play; a late one changes nothing.
    if (_responder.get() == responder) {
        _responder = nullptr;
        onAvailabilityChanged.dispatch();
    }
}

} // namespace duzeva::game
