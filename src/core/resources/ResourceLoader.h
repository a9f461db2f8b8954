#pragma once

#include "core/signals/Signal.h"

namespace duzeva::core {

class ResourceManager;

/// Loads one resource, in as many attempts as it is allowed. A subclass starts an attempt in `execute`, reports with
/// `resolve` or `reject`, and stops its work in `destroy`. A runner drives it, and its handle owns it.
class ResourceLoader : public virtual Object {
public:
    /// The numbers show in logs.
    enum class State { PENDING, LOADING, RESOLVED, REJECTED, DESTROYED };

    static constexpr int DEFAULT_RETRY_COUNT = 3;
    /// The pause between the further attempts of a load that may not fail. The configuration sets it.
    static inline int RESOURCE_RETRY_DELAY_SEC = 10;

    /// `retryCount` is the number of attempts. Unless `canBeRejected`, the load then goes on slowly until it succeeds.
    explicit ResourceLoader(std::string resourceType, int retryCount = DEFAULT_RETRY_COUNT, bool canBeRejected = true);

    const std::string& resourceId() const { return _resourceId; }
    /// Empty for the component files of other loaders.
    const std::string& resourceQueueId() const { return _resourceQueueId; }
    const Value& resource() const { return _resource; }
    /// What the loader reported beside the resource, such as the `IFile` that it was read from.
    const Value& nativeReference() const { return _nativeReference; }
    const Value& error() const { return _fault; }
    State state() const { return _state; }
    bool isDestroyed() const { return _state == State::DESTROYED; }
    bool shouldRetry() const { return _state == State::REJECTED && _retryCount > 0; }
    /// Failed for good, and a load of another resource has succeeded since: the server is back, so one who asks for
    /// this resource again should get a new load of it.
    bool hasGivenUpBeforeTheServerCameBack() const;

    void setResourceId(std::string resourceId) { _resourceId = std::move(resourceId); }
    void setResourceQueueId(std::string resourceQueueId) { _resourceQueueId = std::move(resourceQueueId); }
    void setResourceManager(Ref<ResourceManager> resourceManager) { _resourceManager = std::move(resourceManager); }

    /// How many loads have ended in this process, with their resource or without it: a frame in which this changes is
    /// one in which content arrived, a picture or a sound, say, and what it brings about is built.
    static std::uint64_t settledCount() { return _settledCount; }

    /// For runners: starts an attempt, and prepares a failed loader for the next.
    void internalExecute();
    void internalReset();
    /// For runners and handles: ends the loader for good. Harmless when repeated.
    virtual void internalDestroy();

    /// Fires once, on success or on the final failure.
    Signal1<ResourceLoader*> onComplete;
    /// Fires when a failed attempt is to be repeated.
    Signal1<ResourceLoader*> onRetry;

protected:
    virtual void execute();
    /// Called before each new attempt and at the end, possibly twice, and also when nothing was started.
    virtual void destroy();

    /// Both are ignored unless an attempt is running, so a late result does no harm.
    void resolve(const Value& resource, const Value& native = {});
    void reject(const Value& error);
    /// A `reject` for a server that could not be reached: the next attempt waits, longer after each such failure
    /// and at most `RESOURCE_RETRY_DELAY_SEC`, so that a server away for a moment does not use up every attempt.
    void rejectUntilLater(const Value& error);

    std::string _resourceId;
    /// The data type that was asked for.
    std::string _resourceType;
    /// Where component files come from. Null for the loaders of those files.
    Ref<ResourceManager> _resourceManager;
    /// Inside `execute`, the attempts left after this one.
    int _retryCount;
    Value _resource;

private:
    static inline std::uint64_t _settledCount = 0;
    static inline std::uint64_t _resolvedCount = 0;

    void finishRejected();
    void retryAfterDelay();
    void retryAfterPause();
    void dropAttempt();

    State _state = State::PENDING;
    /// `_resolvedCount` when the loader gave up; none while it has not.
    std::optional<std::uint64_t> _resolvedCountWhenGivenUp;
    std::string _resourceQueueId;
    bool _canBeRejected;
    int _retryTimeoutId = 0;
    /// Whether the failed attempt waits before the next one, and how long the last such wait was.
    bool _pauseBeforeRetry = false;
    double _lastPauseMs = 0;
    Value _nativeReference;
    Value _fault;
};

} // namespace duzeva::core
