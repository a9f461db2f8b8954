/*
 * Carries a load through its states: `internalExecute` starts an attempt, a subclass settles it,
 * and a failure either asks for another through `onRetry` or becomes final. A repeat needs
 * `internalReset` first, since only a pending loader can start. Success and final failure both end
 * in `onComplete`. The count of successes is shared by the whole process, which lets a failed
 * loader tell that others have got through since.
 */
#include "core/resources/ResourceLoader.h"

#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/platform/Capabilities.h"
#include "core/time/TimeUtils.h"
#include "runtime/Number.h"

#include <algorithm>

namespace duzeva::core {
namespace {

/// The first wait after an attempt that found no server; each further one is twice as long.
constexpr double FIRST_PAUSE_MS = 250;

} // namespace

ResourceLoader::ResourceLoader(std::string resourceType, int retryCount, bool canBeRejected)
    : _resourceType(std::move(resourceType)), _retryCount(retryCount), _canBeRejected(canBeRejected) {}

void ResourceLoader::internalExecute() {
    if (_state != State::PENDING) {
        return;
    }
    _state = State::LOADING;
    // Counted before `execute`, which may settle the attempt at once: of three attempts, the first
    // leaves 2 and the third 0, and then `shouldRetry` is false.
    --_retryCount;
    execute();
}

void ResourceLoader::internalReset() {
    if (_state != State::REJECTED) {
        return;
    }
    dropAttempt();
    _state = State::PENDING;
}

void ResourceLoader::internalDestroy() {
    // With no attempts left, a `reject` raised while the work is being stopped cannot ask for a
    // repeat.
    _retryCount = 0;
    TimeUtils::clearTimeout(std::exchange(_retryTimeoutId, 0));
    dropAttempt();
    _state = State::DESTROYED;
}

void ResourceLoader::execute() {
    throw Exception("ResourceLoader.execute() - You should implement this!");
}

// Every subclass needs its own, even with nothing to stop, because `dropAttempt` calls it on each
// reset and at the end.
void ResourceLoader::destroy() {
    throw Exception("ResourceLoader.destroy() - You should implement this!");
}

void ResourceLoader::resolve(const Value& resource, const Value& native) {
    if (_state != State::LOADING) {
        return;
    }
    ++_settledCount;
    ++_resolvedCount;
    _resource = resource;
    _nativeReference = native;
    // Result and state are in place before the dispatch, so listeners can read both.
    _state = State::RESOLVED;
    onComplete.dispatch(this);
}

void ResourceLoader::reject(const Value& error) {
    if (_state != State::LOADING) {
        return;
    }
    ++_settledCount;
    _fault = error;
    _state = State::REJECTED;
    finishRejected();
}

void ResourceLoader::rejectUntilLater(const Value& error) {
    if (_state != State::LOADING) {
        return;
    }
    // Set before `reject`, which reads the flag through `finishRejected` before it returns.
    _pauseBeforeRetry = true;
    reject(error);
}

bool ResourceLoader::hasGivenUpBeforeTheServerCameBack() const {
    // A loader that gave up at a count of 12 answers true from 13 on.
    return _state == State::REJECTED && _resolvedCountWhenGivenUp && _resolvedCount > *_resolvedCountWhenGivenUp;
}

void ResourceLoader::finishRejected() {
    if (shouldRetry()) {
        if (std::exchange(_pauseBeforeRetry, false)) {
            // The loader keeps its place in its runner while it waits, as after its last attempt.
            const double limitMs = RESOURCE_RETRY_DELAY_SEC * 1000.0;
            // By default the waits are 250, 500, 1000, 2000, 4000 and 8000 ms, then 10000 each
            // time. Failures in between that need no pause do not set the series back.
            _lastPauseMs = std::min(_lastPauseMs > 0 ? _lastPauseMs * 2 : FIRST_PAUSE_MS, limitMs);
            _retryTimeoutId = TimeUtils::setTimeout(bound(this, &ResourceLoader::retryAfterPause), toInt(_lastPauseMs));
        } else {
            onRetry.dispatch(this);
        }
        return;
    }
    _pauseBeforeRetry = false;
    // Such a load never reports failure: `onComplete` stays silent, and a timer brings the next
    // attempt.
    if (!_canBeRejected) {
        _retryTimeoutId = TimeUtils::setTimeout(bound(this, &ResourceLoader::retryAfterDelay),
                                                toInt(RESOURCE_RETRY_DELAY_SEC * 1000.0));
        return;
    }
    const auto capabilities = Capabilities::instance();
    const Value networkStatus = capabilities ? Value(capabilities->networkStatus()) : Value();
    const Value queueId = _resourceQueueId.empty() ? Value() : Value(_resourceQueueId);
    // Taken before the dispatch, so a listener that asks at once compares with the right count.
    _resolvedCountWhenGivenUp = _resolvedCount;
    Logger::getLogger(classOf<ResourceLoader>())
        ->error("ResourceLoader final reject! resourceId: {0}, resourceQueue: {1}, networkStatus: {2}, error: {3}",
                {_resourceId, queueId, networkStatus, AbstractError::toString(_fault)}, _fault);
    onComplete.dispatch(this);
}

void ResourceLoader::retryAfterDelay() {
    _retryTimeoutId = 0;
    if (_state == State::REJECTED) {
        // Grants a single attempt. If that fails too, the count is 0 again and the same delay
        // follows.
        _retryCount = 1;
        onRetry.dispatch(this);
    }
}

void ResourceLoader::retryAfterPause() {
    _retryTimeoutId = 0;
    // The loader may have left this state during the wait, and then there is nothing to repeat.
    if (_state == State::REJECTED) {
        onRetry.dispatch(this);
    }
}

void ResourceLoader::dropAttempt() {
    // The work stops before its result and error are cleared.
    destroy();
    _resource = {};
    _fault = {};
}

} // namespace duzeva::core
