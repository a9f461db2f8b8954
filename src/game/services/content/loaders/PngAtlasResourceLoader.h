#pragma once

#include "game/services/content/loaders/ContentLoader.h"

namespace duzeva::zentile {
class GTextureAtlas;
}

namespace duzeva::game {

/// Makes an atlas of two files, the id with ".png" and with ".xml". Its own id is the resource's, after "atlas_".
class PngAtlasResourceLoader final : public ContentLoader {
public:
    using ContentLoader::ContentLoader;

private:
    void execute() override;
    void destroy() override;
    void onFileLoaded(core::ResourceHandle* file);
    void onImageLoaded(core::IImage* image);
    void onXmlLoaded(core::ResourceHandle* file);

    Ref<zentile::GTextureAtlas> _atlas;
};

} // namespace duzeva::game
