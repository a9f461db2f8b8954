#pragma once

#include "core/resources/ILoaderRunner.h"

#include <map>

namespace duzeva::core {

/// Runs every loader that it is given, however many are running already.
class ResourceLoadersRunner final : public ILoaderRunner {
public:
    void addResourceLoader(ResourceLoader* loader) override;
    /// Starts the loader inside this call.
    void addResourceLoaderNow(ResourceLoader* loader);
    /// Does nothing when it runs no loader of that resource id.
    void removeResourceLoader(ResourceLoader* loader) override;

private:
    void executeOnNextFrame(ResourceLoader* loader);
    void executeLoader(ResourceLoader* loader);
    void onLoaderComplete(ResourceLoader* loader);
    void stopListening(ResourceLoader* loader);

    std::map<std::string, Ref<ResourceLoader>> _loadersMap;
};

} // namespace duzeva::core
