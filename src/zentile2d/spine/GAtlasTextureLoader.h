#pragma once

#include "skeleton/Atlas.h"

namespace duzeva::zentile {

class GTexture;

/// Serves every page of a skeleton's atlas from one texture, and its regions as sub-textures, which atlases share.
class GAtlasTextureLoader final : public skeleton::ITextureLoader {
public:
    explicit GAtlasTextureLoader(GTexture* texture);

    void loadPage(skeleton::AtlasPage& page, const std::string& path) override;
    void loadRegion(skeleton::AtlasRegion& region) override;

private:
    Ref<GTexture> _texture;
};

} // namespace duzeva::zentile
