#pragma once

#include "game/services/content/loaders/ContentLoader.h"

namespace duzeva::game {

/// Decodes a content picture, of which its handle makes a UI texture.
class BitmapResourceLoader final : public ContentLoader {
public:
    using ContentLoader::ContentLoader;

private:
    void execute() override;
    void onFileLoaded(core::ResourceHandle* file);
    void onImageLoaded(core::IImage* image);
};

} // namespace duzeva::game
