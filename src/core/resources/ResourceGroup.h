#pragma once

#include "core/resources/ResourceHandle.h"
#include "core/signals/Signal.h"

namespace duzeva::core {

/// Lists the resources of a group that is to be loaded.
class ResourceGroupRequest {
public:
    ResourceGroupRequest& addResource(std::string resourceType, std::string dataType, std::string resourceId);

    int numResources() const { return static_cast<int>(_entries.size()); }
    const std::string& getType(int index) const { return _entries.at(index).type; }
    const std::string& getDataType(int index) const { return _entries.at(index).dataType; }
    const std::string& getId(int index) const { return _entries.at(index).id; }

private:
    struct Entry {
        std::string type;
        std::string dataType;
        std::string id;
    };

    std::vector<Entry> _entries;
};

/// Owns several handles until its `destroy`, and completes when each has loaded or failed. An empty group is complete.
class ResourceGroup final : public virtual Object {
public:
    explicit ResourceGroup(std::vector<Ref<ResourceHandle>> handles);

    /// Calls the listener at once when the group is complete already.
    void addOnCompletePromise(const Callback<ResourceGroup*>& listener);
    /// No handle has failed so far.
    bool isSuccess() const { return _errors == 0; }
    /// Null unless the group has that resource and it is ready.
    Value getResource(const std::string& resourceType, const std::string& resourceId) const;
    /// One value for each handle, null where it has no error.
    std::vector<Value> getErrors() const;
    void destroy();

private:
    bool isComplete() const { return _loaded + _errors == _handles.size(); }
    void onResourceComplete(ResourceHandle* handle);

    Signal1<ResourceGroup*> _onComplete;
    std::vector<Ref<ResourceHandle>> _handles;
    std::size_t _loaded = 0;
    std::size_t _errors = 0;
    bool _isDestroyed = false;
};

} // namespace duzeva::core
