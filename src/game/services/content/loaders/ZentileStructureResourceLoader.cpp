/*
 * Loads a graphics container in two halves: its bytes are parsed into structure data and a table
 * of regions, then its picture becomes a texture, which those regions divide into sub-textures.
 * _data and _regions carry the first half over to the second. The result is resolved only when
 * both the texture and the division have succeeded.
 */
#include "game/services/content/loaders/ZentileStructureResourceLoader.h"

#include "core/platform/IImage.h"
#include "game/definitions/formats/DatFile.h"
#include "game/definitions/structure/StructureSerializer.h"
#include "game/services/content/MVResourceBuilder.h"
#include "game/services/content/StructureLoaderData.h"
#include "zentile2d/textures/GTextureManager.h"

namespace duzeva::game {

void ZentileStructureResourceLoader::execute() {
    loadFile(_resourceId, core::ResourceDataType::BYTES, bound(this, &ZentileStructureResourceLoader::onFileLoaded));
}

void ZentileStructureResourceLoader::destroy() {
    if (const auto data = std::exchange(_data, nullptr)) {
        zentile::GTextureManager::removeTextureAtlas(data->textureAtlas2);
    }
    _regions.clear();
    ContentLoader::destroy();
}

void ZentileStructureResourceLoader::onFileLoaded(core::ResourceHandle* file) {
    // Held outside the lambda, because the container is local to it and the picture is decoded
    // afterwards.
    Ref<core::ByteArray> picture;
    const bool isRead = guarded([&] {
        const auto container = MVResourceBuilder::getDatFile(file->resource());
        auto structure = core::BytesReader::from(container->requireFile("structure.dat"), core::Endian::Big);
        _data = make<StructureLoaderData>();
        _data->structureData = StructureSerializer::read(structure);
        _regions = readRegionTable(container->requireFile("atlas.btf")->bytes);
        picture = container->requireFile("atlas.png");
    });
    if (isRead) {
        releaseFile();
        decodeImage(picture, bound(this, &ZentileStructureResourceLoader::onImageLoaded));
    }
}

void ZentileStructureResourceLoader::onImageLoaded(core::IImage* image) {
    // The step may run after this callback has returned, so the lambda keeps its own reference to
    // the image.
    whenActive(bound(this, [this, picture = Ref(image)] { loadTextures(picture); }));
}

void ZentileStructureResourceLoader::loadTextures(core::IImage* image) {
    const std::string atlasId = _resourceId + "_atlas";
    // The texture must come first: the atlas made in addSubTextures is tied to it only by the
    // shared id.
    if (createTexture(atlasId, image) && guarded([&] { addSubTextures(atlasId); })) {
        resolve(_data);
    }
}

void ZentileStructureResourceLoader::addSubTextures(const std::string& atlasId) {
    const auto atlas = make<zentile::GTextureAtlas>();
    // Stored before the regions are cut, so destroy can remove the atlas even if one of them
    // throws.
    _data->textureAtlas2 = atlas;
    atlas->setId(atlasId);
    // The exchange empties the member, and the loop runs over the old table, which lives until the
    // loop ends.
    for (const AtlasRegion& region : std::exchange(_regions, {})) {
        // A sub-texture is named by its region's number, so index 7 becomes "7".
        const auto picture =
            zentile::GTextureManager::createSubTexture(std::to_string(region.index), atlas->getTexture(), region.area);
        picture->rotate = region.rotated != 0;
        atlas->addSubTexture(picture);
    }
}

} // namespace duzeva::game
