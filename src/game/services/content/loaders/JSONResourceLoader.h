#pragma once

#include "game/services/content/loaders/ContentLoader.h"

namespace duzeva::game {

/// Fetches a JSON file, which its owners parse themselves.
class JSONResourceLoader final : public ContentLoader {
public:
    using ContentLoader::ContentLoader;

private:
    void execute() override;
    void onFileLoaded(core::ResourceHandle* file);
};

} // namespace duzeva::game
