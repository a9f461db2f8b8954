/*
 * Waits for the wrapped responder's signal, turns an accepted answer into `ResponseResults` and
 * then tells its own listeners.
 */
#include "game/core/connection/RequestMessageResponder.h"

namespace duzeva::game {

RequestMessageResponder::RequestMessageResponder(Ref<core::IMessageResponder> responder)
    : _responder(std::move(responder)) {
    if (_responder) {
        _responder->onResponse().add(bound(this, &RequestMessageResponder::onMessageResponse));
    }
}

bool RequestMessageResponder::success() const {
    return _responder && _responder->success();
}

Ref<core::IResponseMessage> RequestMessageResponder::response() const {
    return _responder ? _responder->response() : nullptr;
}

void RequestMessageResponder::onMessageResponse() {
    if (!success()) {
        return;
    }
    if (response()->isOk()) {
        _results = make<ResponseResults>(*response());
    }
    // Listeners run after `_results` is set, and also for a refusal, where it stays null. Dropping
    // them afterwards keeps a later signal from calling them again.
    _onResponse.dispatch(this);
    _onResponse.removeAll();
}

} // namespace duzeva::game
