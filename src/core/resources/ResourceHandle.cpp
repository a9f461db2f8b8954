/*
 * Joins one loader to the owners and listeners of its resource. The loader's completion stores the
 * result and runs the listeners, while `detain` and `release` keep the list of owners. Disposal is
 * never immediate: an empty list schedules a check for the next frame, and that check looks at the
 * owners again.
 */
#include "core/resources/ResourceHandle.h"

#include "core/resources/ResourceLoader.h"
#include "core/time/TimeUtils.h"
#include "core/util/ArrayUtils.h"

namespace duzeva::core {

ResourceHandle::ResourceHandle(std::string resourceType, ResourceLoader* resourceLoader, const Listener& onDispose)
    : _resourceType(std::move(resourceType)),
      _resourceId(resourceLoader->resourceId()),
      _resourceLoader(resourceLoader),
      _onDispose(onDispose) {
    // The id was copied above, so it must be set on the loader before the handle is made.
    _resourceLoader->onComplete.add(bound(this, &ResourceHandle::onResourceCompleteHandler));
}

Value ResourceHandle::nativeReference() const {
    return _resourceLoader ? _resourceLoader->nativeReference() : Value();
}

void ResourceHandle::detain(Object* owner) {
    _owners.emplace_back(owner);
}

void ResourceHandle::release(Object* owner) {
    // Only a release that removed an entry can have emptied the list.
    if (ArrayUtils::removeItem(_owners, owner)) {
        scheduleReferenceCountCheck();
    }
}

void ResourceHandle::addOnCompletePromise(const Listener& listener) {
    if (_complete) {
        listener(this);
    } else {
        _onCompleteCallbacks.push_back(listener);
    }
}

void ResourceHandle::onCompleteRemove(const Listener& listener) {
    const int index = ArrayUtils::indexOf(_onCompleteCallbacks, listener);
    ArrayUtils::removeIndex(_onCompleteCallbacks, index);
    // Removing a listener that has had its turn shifts the rest down. With A and B called and C
    // waiting, the count is 2; removing A puts C at index 1, and the count must follow or C would
    // be skipped.
    if (index >= 0 && index < _calledCount) {
        --_calledCount;
    }
}

void ResourceHandle::scheduleReferenceCountCheck() {
    if (_owners.empty()) {
        TimeUtils::onNextFrame(bound(this, &ResourceHandle::checkReferenceCount));
    }
}

void ResourceHandle::onResourceComplete(ResourceLoader*) {
    _failed = _resourceLoader->state() != ResourceLoader::State::RESOLVED;
    if (_failed) {
        _error = _resourceLoader->error();
    } else {
        // Runs before `_complete` is set, so no listener sees an unprocessed resource.
        _resource = processResource(_resourceLoader->resource());
    }
    _resourceLoader->onComplete.remove(bound(this, &ResourceHandle::onResourceCompleteHandler));
    executeCompleteHandlers();
}

void ResourceHandle::executeCompleteHandlers() {
    // Set before the loop, so a listener added during it is called at once and not appended.
    _complete = true;
    _inComplete = true;
    // One owner's error must not leave the others waiting, or the handle undisposable.
    std::exception_ptr firstError;
    while (_calledCount < std::ssize(_onCompleteCallbacks)) {
        // A copy, because the listener may remove itself from the vector while it runs.
        const Listener listener = _onCompleteCallbacks[_calledCount++];
        try {
            listener(this);
        } catch (...) {
            if (!firstError) {
                firstError = std::current_exception();
            }
        }
    }
    // A cached handle must not keep alive the screens that once waited for it.
    _onCompleteCallbacks.clear();
    _inComplete = false;
    // Makes up for a check that was due during the loop and skipped because of `_inComplete`.
    scheduleReferenceCountCheck();
    if (firstError) {
        std::rethrow_exception(firstError);
    }
}

void ResourceHandle::checkReferenceCount() {
    // Several checks can be pending after repeated releases, and a new owner may have come since;
    // `_disposed` lets only one of them do the work.
    if (_inComplete || !_owners.empty() || _disposed) {
        return;
    }
    _onCompleteCallbacks.clear();
    // Comes first, while the handle still has its loader and resource. The field is emptied before
    // the call.
    std::exchange(_onDispose, nullptr)(this);
    internalDestroy();
    _resourceLoader->internalDestroy();
    _resourceLoader = nullptr;
    _resource = {};
    _disposed = true;
    unbindAll();
}

} // namespace duzeva::core
