/*
 * Gathers handles under one owner and counts their outcomes until the sum equals the number of
 * handles. The constructor detains each handle and listens to it, and `destroy` undoes both. An
 * empty group never dispatches, but a listener added to it is called at once.
 */
#include "core/resources/ResourceGroup.h"

namespace duzeva::core {

ResourceGroupRequest& ResourceGroupRequest::addResource(std::string resourceType, std::string dataType,
                                                        std::string resourceId) {
    _entries.push_back({std::move(resourceType), std::move(dataType), std::move(resourceId)});
    return *this;
}

ResourceGroup::ResourceGroup(std::vector<Ref<ResourceHandle>> handles) : _handles(std::move(handles)) {
    for (const auto& handle : _handles) {
        handle->detain(this);
        // A handle that is complete already reports inside this call. `_handles` is full by then,
        // so the first of three makes it one of three, not a complete group.
        handle->addOnCompletePromise(bound(this, &ResourceGroup::onResourceComplete));
    }
}

void ResourceGroup::addOnCompletePromise(const Callback<ResourceGroup*>& listener) {
    if (isComplete()) {
        listener(this);
    } else {
        _onComplete.addOnce(listener);
    }
}

Value ResourceGroup::getResource(const std::string& resourceType, const std::string& resourceId) const {
    // The handles stay in the list after `destroy`, though no longer detained, so the flag has to
    // hide their resources.
    if (_isDestroyed) {
        return {};
    }
    for (const auto& handle : _handles) {
        if (handle->resourceType() == resourceType && handle->resourceId() == resourceId) {
            return handle->resource();
        }
    }
    return {};
}

std::vector<Value> ResourceGroup::getErrors() const {
    std::vector<Value> errors;
    for (const auto& handle : _handles) {
        errors.push_back(handle->error());
    }
    return errors;
}

void ResourceGroup::destroy() {
    _isDestroyed = true;
    for (const auto& handle : _handles) {
        // Needed for handles still loading, which would otherwise report to a destroyed group.
        handle->onCompleteRemove(bound(this, &ResourceGroup::onResourceComplete));
        handle->release(this);
    }
    _onComplete.removeAll();
}

void ResourceGroup::onResourceComplete(ResourceHandle* handle) {
    if (handle->isReady()) {
        ++_loaded;
    } else {
        ++_errors;
    }
    // Each handle reports once, so the sum reaches the total only with the last one.
    if (isComplete()) {
        _onComplete.dispatch(this);
    }
}

} // namespace duzeva::core
