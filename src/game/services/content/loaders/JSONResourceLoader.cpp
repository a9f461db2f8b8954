#include "game/services/content/loaders/JSONResourceLoader.h"

#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/resources/Resource.h"

namespace duzeva::game {

void JSONResourceLoader::execute() {
    loadFile(_resourceId, core::ResourceDataType::JSON, bound(this, &JSONResourceLoader::onFileLoaded));
}

void JSONResourceLoader::onFileLoaded(core::ResourceHandle* file) {
    try {
        resolve(file->resource());
    } catch (const std::exception& exception) {
        const Value error = core::AbstractError::fromException(exception);
        core::Logger::getLogger(classOf<JSONResourceLoader>())
            ->error("An owner of {0} failed to take it: {1}", {_resourceId, core::AbstractError::message(error)},
                    error);
        // The error cut the announcement short, and the queue has yet to hear that this slot is free.
        onComplete.dispatch(this);
    }
}

} // namespace duzeva::game
