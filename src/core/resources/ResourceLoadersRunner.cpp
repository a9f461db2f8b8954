/*
 * Starts loaders without waiting for others to end, and keeps each in a map by resource id until
 * it completes or is removed. executeLoader attaches the listeners and starts the loader;
 * onLoaderComplete takes them off and either sends the loader round again on the next frame or
 * forgets it.
 */
#include "core/resources/ResourceLoadersRunner.h"

#include "core/log/Logger.h"
#include "core/resources/ResourceLoader.h"
#include "core/time/TimeUtils.h"

namespace duzeva::core {

void ResourceLoadersRunner::addResourceLoader(ResourceLoader* loader) {
    _loadersMap[loader->resourceId()] = loader;
    executeOnNextFrame(loader);
}

void ResourceLoadersRunner::addResourceLoaderNow(ResourceLoader* loader) {
    _loadersMap[loader->resourceId()] = loader;
    executeLoader(loader);
}

void ResourceLoadersRunner::removeResourceLoader(ResourceLoader* loader) {
    // The erase count guards the rest: once completion or an earlier removal has taken the id out,
    // nothing is destroyed here.
    if (_loadersMap.erase(loader->resourceId()) > 0) {
        stopListening(loader);
        loader->internalDestroy();
    }
}

void ResourceLoadersRunner::executeOnNextFrame(ResourceLoader* loader) {
    TimeUtils::onNextFrame(bound(this, [this, held = Ref(loader)] {
        // Released before its turn came, by its runner or with its handle: nobody waits for it any longer.
        if (!held->isDestroyed()) {
            executeLoader(held);
        }
    }));
}

void ResourceLoadersRunner::executeLoader(ResourceLoader* loader) {
    if (loader->state() != ResourceLoader::State::PENDING) {
        const Value queueId = loader->resourceQueueId().empty() ? Value() : Value(loader->resourceQueueId());
        Logger::getLogger(classOf<ResourceLoadersRunner>())
            ->error(
                "ResourceLoader is not in PENDING state on execute! resourceId: {0}, resourceQueue: {1}, state: {2}",
                {loader->resourceId(), queueId, static_cast<int>(loader->state())});
        return;
    }
    loader->onComplete.add(bound(this, &ResourceLoadersRunner::onLoaderComplete));
    loader->onRetry.add(bound(this, &ResourceLoadersRunner::onLoaderComplete));
    loader->internalExecute();
}

void ResourceLoadersRunner::onLoaderComplete(ResourceLoader* loader) {
    // executeLoader adds the listeners for every attempt, so they come off before a retry.
    stopListening(loader);
    if (loader->shouldRetry()) {
        // executeLoader turns away whatever is not PENDING, so the reset has to precede the next
        // attempt.
        loader->internalReset();
        executeOnNextFrame(loader);
    } else {
        _loadersMap.erase(loader->resourceId());
    }
}

void ResourceLoadersRunner::stopListening(ResourceLoader* loader) {
    loader->onComplete.remove(bound(this, &ResourceLoadersRunner::onLoaderComplete));
    loader->onRetry.remove(bound(this, &ResourceLoadersRunner::onLoaderComplete));
}

} // namespace duzeva::core
