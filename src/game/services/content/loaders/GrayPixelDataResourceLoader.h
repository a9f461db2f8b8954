#pragma once

#include "game/services/content/loaders/ContentLoader.h"

namespace duzeva::core {
class GrayPixelData;
}

namespace duzeva::game {

/// Decodes the mask that tells where a buildable can be hit.
class GrayPixelDataResourceLoader final : public ContentLoader {
public:
    using ContentLoader::ContentLoader;

private:
    void execute() override;
    void destroy() override;
    void onFileLoaded(core::ResourceHandle* file);

    Ref<core::GrayPixelData> _mask;
};

} // namespace duzeva::game
