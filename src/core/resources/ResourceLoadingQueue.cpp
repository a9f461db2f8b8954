/*
 * Starts waiting loaders from the back of a vector while fewer than the given number are running.
 * Adding, finishing, removing a running loader and switching the queue on all go through
 * scheduleRun, which books one runQueue at a time for the next frame; that run fills the free
 * slots.
 */
#include "core/resources/ResourceLoadingQueue.h"

#include "core/log/Logger.h"
#include "core/resources/ResourceLoader.h"
#include "core/time/TimeUtils.h"
#include "core/util/ArrayUtils.h"

namespace duzeva::core {

ResourceLoadingQueue::ResourceLoadingQueue(std::string resourceQueueId, int slots)
    : _resourceQueueId(std::move(resourceQueueId)), _slots(slots) {
    if (slots < 1) {
        throw Exception("Loading queue could not have less than one slot!");
    }
}

void ResourceLoadingQueue::addResourceLoader(ResourceLoader* loader) {
    _loadersQueue.emplace_back(loader);
    scheduleRun();
}

void ResourceLoadingQueue::removeResourceLoader(ResourceLoader* loader) {
    // The listeners come off before internalDestroy, so nothing it sets off can reach
    // onLoaderComplete and queue the loader again.
    const bool wasRunning = freeSlotOf(loader);
    loader->internalDestroy();
    if (wasRunning) {
        scheduleRun();
    } else {
        ArrayUtils::removeItem(_loadersQueue, loader);
    }
}

void ResourceLoadingQueue::setActive(bool active) {
    if (_active != active) {
        _active = active;
        scheduleRun();
    }
}

void ResourceLoadingQueue::scheduleRun() {
    // Loaders added in one frame share one run. With 3 free slots and A, B, C, D, E added in that
    // order, it starts E, D and C, and B is next.
    if (_active && hasFreeSlot() && !_scheduledRunQueue) {
        _scheduledRunQueue = true;
        TimeUtils::onNextFrame(bound(this, &ResourceLoadingQueue::runQueue));
    }
}

void ResourceLoadingQueue::runQueue() {
    // Cleared before the loop, so that a loader completing inside internalExecute can book another
    // run.
    _scheduledRunQueue = false;
    while (_active && hasFreeSlot() && !_loadersQueue.empty()) {
        executeNextLoader();
    }
}

void ResourceLoadingQueue::executeNextLoader() {
    const Ref<ResourceLoader> loader = _loadersQueue.back();
    _loadersQueue.pop_back();
    if (loader->state() != ResourceLoader::State::PENDING) {
        Logger::getLogger(classOf<ResourceLoadingQueue>())
            ->error("ResourceLoader is not in PENDING state on execute! resourceId: {0}, resourceQueue: {1}",
                    {loader->resourceId(), loader->resourceQueueId()});
        return;
    }
    // The slot is taken before the start, so that a completion within internalExecute finds it to
    // give back.
    _runningLoaders.push_back(loader);
    loader->onComplete.add(bound(this, &ResourceLoadingQueue::onLoaderComplete));
    loader->onRetry.add(bound(this, &ResourceLoadingQueue::onLoaderComplete));
    loader->internalExecute();
}

void ResourceLoadingQueue::onLoaderComplete(ResourceLoader* loader) {
    freeSlotOf(loader);
    if (loader->shouldRetry()) {
        loader->internalReset();
        // Placed at the back, the end that executeNextLoader takes from.
        _loadersQueue.emplace_back(loader);
    }
    scheduleRun();
}

bool ResourceLoadingQueue::freeSlotOf(ResourceLoader* loader) {
    loader->onComplete.remove(bound(this, &ResourceLoadingQueue::onLoaderComplete));
    loader->onRetry.remove(bound(this, &ResourceLoadingQueue::onLoaderComplete));
    return ArrayUtils::removeItem(_runningLoaders, loader);
}

} // namespace duzeva::core
