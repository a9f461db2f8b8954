#pragma once

#include "runtime/Callback.h"

#include <vector>

namespace duzeva::core {

class ResourceLoader;

/// One resource, shared by all who asked for it. It completes once, with the resource or an error, and is disposed on
/// the frame after its last owner has released it; a load that is still under way is cancelled then.
///
///     _handle = resources->getResourceHandle("config", ResourceDataType::JSON);
///     _handle->detain(this);
///     _handle->addOnCompletePromise(bound(this, &Setup::onLoaded)); // tests `isReady`, reads, releases
///
/// A handle that nobody has ever detained lasts until the frame after it completes.
class ResourceHandle : public virtual Object {
public:
    using Listener = Callback<ResourceHandle*>;

    ResourceHandle(std::string resourceType, ResourceLoader* resourceLoader, const Listener& onDispose);

    /// Empty for a plain file.
    const std::string& resourceType() const { return _resourceType; }
    const std::string& resourceId() const { return _resourceId; }
    /// Null unless the handle is ready, and again once it is disposed. `Resource` has readers for it.
    const Value& resource() const { return _resource; }
    const Value& error() const { return _error; }
    /// The loader's; null once the handle is disposed.
    Value nativeReference() const;

    bool isComplete() const { return _complete; }
    bool isReady() const { return _complete && !_failed; }
    bool isDisposed() const { return _disposed; }

    /// An owner releases as often as it has detained. A release by anyone else does nothing.
    void detain(Object* owner);
    void release(Object* owner);

    /// Calls the listener at once when the handle is complete already.
    void addOnCompletePromise(const Listener& listener);
    void onCompleteRemove(const Listener& listener);

    /// Has the handle disposed on the next frame, unless it has an owner now or by then.
    void scheduleReferenceCountCheck();
    /// For the manager.
    Ref<ResourceLoader> internal_getResourceLoader() const { return _resourceLoader; }

protected:
    /// Takes over the loader's result and tells the listeners. An override may put off its call to this one.
    virtual void onResourceComplete(ResourceLoader* loader);
    /// Turns the loaded value into the one that owners see.
    virtual Value processResource(const Value& resource) { return resource; }
    /// Frees what `processResource` made. Called at disposal, before the loader is destroyed.
    virtual void internalDestroy() {}

private:
    void onResourceCompleteHandler(ResourceLoader* loader) { onResourceComplete(loader); }
    void executeCompleteHandlers();
    void checkReferenceCount();

    std::string _resourceType;
    std::string _resourceId;
    Ref<ResourceLoader> _resourceLoader;
    Listener _onDispose;
    std::vector<Ref<Object>> _owners;
    std::vector<Listener> _onCompleteCallbacks;
    /// How many of the listeners have had their turn.
    int _calledCount = 0;
    Value _resource;
    Value _error;
    bool _complete = false;
    bool _failed = false;
    bool _inComplete = false;
    bool _disposed = false;
};

} // namespace duzeva::core
