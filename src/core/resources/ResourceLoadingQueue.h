#pragma once

#include "core/resources/ILoaderRunner.h"

#include <vector>

namespace duzeva::core {

/// Runs a limited number of loaders at once. The newest request starts first, as it is most likely still on screen,
/// and a failed attempt is repeated before anything that waits.
class ResourceLoadingQueue final : public ILoaderRunner {
public:
    /// Throws for fewer than one slot.
    ResourceLoadingQueue(std::string resourceQueueId, int slots);

    const std::string& resourceQueueId() const { return _resourceQueueId; }

    void addResourceLoader(ResourceLoader* loader) override;
    void removeResourceLoader(ResourceLoader* loader) override;
    /// An inactive queue starts nothing, but lets the running loaders finish.
    void setActive(bool active);

private:
    bool hasFreeSlot() const { return std::ssize(_runningLoaders) < _slots; }
    void scheduleRun();
    void runQueue();
    void executeNextLoader();
    void onLoaderComplete(ResourceLoader* loader);
    /// Tells whether the loader had a slot.
    bool freeSlotOf(ResourceLoader* loader);

    std::string _resourceQueueId;
    int _slots;
    bool _active = true;
    bool _scheduledRunQueue = false;
    /// The last is the next to start.
    std::vector<Ref<ResourceLoader>> _loadersQueue;
    std::vector<Ref<ResourceLoader>> _runningLoaders;
};

} // namespace duzeva::core
