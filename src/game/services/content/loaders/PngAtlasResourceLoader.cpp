/*
 * Builds a texture atlas in chained steps: the picture file is loaded and decoded, a texture is
 * made of it under the atlas id, and then the XML file that divides it into sub-textures is
 * loaded. Each callback starts the next step, and the unfinished atlas waits in the loader until
 * the XML has been read.
 */
#include "game/services/content/loaders/PngAtlasResourceLoader.h"

#include "game/services/content/MVResourceBuilder.h"
#include "zentile2d/textures/GTextureManager.h"

namespace duzeva::game {

using zentile::GTextureManager;

void PngAtlasResourceLoader::execute() {
    loadFile(_resourceId + ".png", core::ResourceDataType::IMAGE, bound(this, &PngAtlasResourceLoader::onFileLoaded));
}

void PngAtlasResourceLoader::destroy() {
    // The member is emptied first, so a second destroy passes null rather than the same atlas.
    GTextureManager::removeTextureAtlas(std::exchange(_atlas, nullptr));
    ContentLoader::destroy();
}

void PngAtlasResourceLoader::onFileLoaded(core::ResourceHandle* file) {
    decodeImage(file->resource(), bound(this, &PngAtlasResourceLoader::onImageLoaded));
}

void PngAtlasResourceLoader::onImageLoaded(core::IImage* image) {
    // The game before a restart may still hold the same atlas.
    const std::string atlasId = "atlas_" + _resourceId;
    if (const auto leftOver = GTextureManager::getTexture(atlasId)) {
        leftOver->dispose(true);
    }
    GTextureManager::removeTextureAtlas(GTextureManager::getTextureAtlas(atlasId));

    if (createTexture(atlasId, image)) {
        _atlas = make<zentile::GTextureAtlas>();
        _atlas->setId(atlasId);
        loadFile(_resourceId + ".xml", core::ResourceDataType::XML, bound(this, &PngAtlasResourceLoader::onXmlLoaded));
    }
}

void PngAtlasResourceLoader::onXmlLoaded(core::ResourceHandle* file) {
    if (guarded([&] { _atlas->addSubTexturesFromXml(MVResourceBuilder::getXML(file->resource())); })) {
        // The XML is read out of the file's resource, so the file is released only after parsing.
        releaseFile();
        resolve(_atlas);
    }
}

} // namespace duzeva::game
