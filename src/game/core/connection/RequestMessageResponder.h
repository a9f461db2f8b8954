#pragma once

#include "core/net/IMessageResponder.h"
#include "game/core/connection/ResponseResults.h"

namespace duzeva::game {

/// Tells the sender of a data request of its answer: once, however many attempts that took.
class RequestMessageResponder final : public virtual Object {
public:
    /// With a null `responder`, as a closed connection gives, no answer ever comes.
    explicit RequestMessageResponder(Ref<core::IMessageResponder> responder);

    /// May come before or after the results have corrected the models.
    core::Signal1<RequestMessageResponder*>& onResponse() { return _onResponse; }

    /// Whether the answer has come, be it an acceptance or a refusal.
    bool success() const;
    /// Null until then.
    Ref<core::IResponseMessage> response() const;
    /// Null unless the server accepted the request.
    Ref<ResponseResults> results() const { return _results; }

private:
    void onMessageResponse();

    Ref<core::IMessageResponder> _responder;
    Ref<ResponseResults> _results;
    core::Signal1<RequestMessageResponder*> _onResponse;
};

} // namespace duzeva::game
