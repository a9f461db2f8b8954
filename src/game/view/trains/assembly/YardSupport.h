#pragma once

#include "runtime/Value.h"

#include <string>
#include <vector>

namespace duzeva::game {

class IResourcesContext;

/// What every part of the construction yard reads from the running game.
struct YardSupport {
    /// The localized text of `key`, with its values; the key itself before the texts have loaded.
    static std::string text(const std::string& key, const std::vector<Value>& values = {});
    /// Through which the yard binds pictures; null while there is no content service.
    static Ref<IResourcesContext> resources();
};

} // namespace duzeva::game
