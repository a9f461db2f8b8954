#pragma once

#include "game/core/ICoreConfig.h"
#include "game/core/initial/DataRequests.h"

#include <deque>

namespace duzeva::game {

/// Loads the player's whole state before any model exists, step by step, and merges it into one map of sections. It
/// starts when it is made, signals only in later frames, and stays alive by itself until it is done.
class InitialDataService final : public virtual Object {
public:
    InitialDataService(const InitialDataSteps& steps, const std::string& clientVersion, const std::string& clientType,
                       const std::string& token);

    /// The sections by name; those of a later step replace those of an earlier one.
    const Value& data() const { return _data; }

    /// Stops the requests that are out, and starts no others. No signal follows.
    void cancel();

    core::Signal1<InitialDataService*> onComplete;
    /// The URL, the message and the error of a request that is being sent again.
    core::Signal3<std::string, initial::Message*, Value> onRetryRequest;
    /// The server refused. The error is null when it gave no reason.
    core::Signal1<initial::ResponseError*> onFailed;

private:
    void processNext();
    void onRequestComplete(initial::DataRequests* step);
    void onRequestRetry(initial::Responder* responder);
    void dropListeners();

    std::deque<Ref<initial::DataRequests>> _requests;
    Ref<initial::DataRequests> _current;
    Value _data = Value::map();
};

} // namespace duzeva::game
