#pragma once

#include "game/definitions/formats/RegionTable.h"
#include "game/services/content/loaders/ContentLoader.h"

namespace duzeva::game {

struct StructureLoaderData;

/// Opens the graphics container of a locomotive or wagon: "structure.dat", "atlas.png" and "atlas.btf".
class ZentileStructureResourceLoader final : public ContentLoader {
public:
    using ContentLoader::ContentLoader;

private:
    void execute() override;
    void destroy() override;
    void onFileLoaded(core::ResourceHandle* file);
    void onImageLoaded(core::IImage* image);
    void loadTextures(core::IImage* image);
    void addSubTextures(const std::string& atlasId);

    Ref<StructureLoaderData> _data;
    std::vector<AtlasRegion> _regions;
};

} // namespace duzeva::game
