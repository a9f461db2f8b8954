#pragma once

#include "core/resources/IResourceManager.h"

namespace duzeva::game {

/// The files that the game needs before any content: definitions, texts, the content list and the game's UI package.
class ICoreResourceService : public core::IResourceManager {
public:
    /// Takes the server's list of the core files, and throws when it is malformed. Nothing is served before this.
    virtual void createStorage(const Value& filelist) = 0;
};

} // namespace duzeva::game
