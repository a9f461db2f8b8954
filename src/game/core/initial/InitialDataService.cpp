/*
 * Runs the steps strictly one after another, since a later step is started only by the success of
 * the one before. Each finished step's sections are merged into the shared map before the next
 * begins. The first failed step ends the chain, and the steps behind it are never sent.
 */
#include "game/core/initial/InitialDataService.h"

#include "core/time/TimeUtils.h"

namespace duzeva::game {

InitialDataService::InitialDataService(const InitialDataSteps& steps, const std::string& clientVersion,
                                       const std::string& clientType, const std::string& token) {
    const auto message = make<initial::Message>(clientVersion, clientType);
    for (const std::vector<std::string>& urls : steps) {
        // A step without URLs would never complete and would block those after it. Steps {a, b},
        // {} and {c} thus become two, and c is asked once both a and b have answered.
        if (!urls.empty()) {
            _requests.push_back(make<initial::DataRequests>(urls, message, token));
        }
    }
    if (_requests.empty()) {
        // Nobody can be listening yet.
        core::TimeUtils::onNextFrame(bound(this, &InitialDataService::processNext));
    } else {
        processNext();
    }
}

void InitialDataService::processNext() {
    if (_requests.empty()) {
        _current = nullptr;
        onComplete.dispatch(this);
        dropListeners();
        return;
    }
    const Ref<initial::DataRequests> step = _requests.front();
    _requests.pop_front();
    // Kept so that `cancel` can reach the step under way.
    _current = step;
    step->onComplete.addOnce(bound(this, &InitialDataService::onRequestComplete));
    step->onRetry.add(bound(this, &InitialDataService::onRequestRetry));
    step->callRequests();
}

void InitialDataService::cancel() {
    // Listeners go first, so nothing that happens while the step is being stopped can reach them.
    dropListeners();
    _requests.clear();
    if (const auto step = std::exchange(_current, nullptr)) {
        step->cancel();
    }
}

void InitialDataService::onRequestComplete(initial::DataRequests* step) {
    if (!step->success()) {
        onFailed.dispatch(step->error());
        dropListeners();
        return;
    }
    for (const auto& [name, section] : step->data().entries()) {
        _data.set(name, section);
    }
    processNext();
}

void InitialDataService::onRequestRetry(initial::Responder* responder) {
    onRetryRequest.dispatch(responder->apiUrl(), responder->request(), responder->error());
}

void InitialDataService::dropListeners() {
    onComplete.removeAll();
    onRetryRequest.removeAll();
    onFailed.removeAll();
}

} // namespace duzeva::game
