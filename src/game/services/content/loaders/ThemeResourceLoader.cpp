/*
 * Opens a theme container and builds its atlases one at a time, with _totalAtlases as the index
 * into the theme's list of keys. loadNextAtlas and onImageReady lead to each other through the
 * image decoder until the list is used up, and only then is the theme resolved. The container is
 * held until that point, because each atlas takes its files from it.
 */
#include "game/services/content/loaders/ThemeResourceLoader.h"

#include "game/definitions/formats/DatFile.h"
#include "game/definitions/formats/StructureTextureAtlasZentile.h"
#include "game/definitions/scenery/ThemeData.h"
#include "game/services/content/MVResourceBuilder.h"
#include "host/Texture.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::game {

void ThemeResourceLoader::execute() {
    loadFile(_resourceId, core::ResourceDataType::BYTES, bound(this, &ThemeResourceLoader::onFileLoaded));
}

void ThemeResourceLoader::destroy() {
    // Resolving leaves _theme set, so this also ends a theme that has already been handed out.
    if (_theme) {
        std::exchange(_theme, nullptr)->destroy();
    }
    _datFile = nullptr;
    _totalAtlases = 0;
    ContentLoader::destroy();
}

void ThemeResourceLoader::onFileLoaded(core::ResourceHandle* file) {
    const bool isRead = guarded([&] {
        _datFile = MVResourceBuilder::getDatFile(file->resource());
        _theme = make<ThemeData>();
        _theme->init(MVResourceBuilder::getText(_datFile->requireFile("config.xml")));
    });
    if (isRead) {
        releaseFile();
        loadNextAtlas();
    }
}

void ThemeResourceLoader::loadNextAtlas() {
    // Returns as soon as a picture has to be decoded, and onImageReady comes back here for the
    // next key. A key without a picture gets an atlas with null pictures, and the loop goes on.
    while (_totalAtlases < _theme->atlasKeys.size()) {
        if (_theme->getAtlases(currentKey())) {
            // The key is listed twice.
            ++_totalAtlases;
        } else if (const auto picture = _datFile->getFile(currentKey() + ".png")) {
            decodeImage(picture, bound(this, &ThemeResourceLoader::onImageReady));
            return;
        } else {
            addAtlas(nullptr);
        }
    }
    _datFile = nullptr;
    resolve(_theme);
}

void ThemeResourceLoader::onImageReady(core::IImage* image) {
    const auto texture = createTexture(currentAtlasId(), image);
    // A theme is loaded to be shown as soon as it is in: its pictures are decoded meanwhile, beside the frames before.
    if (texture && texture->z2d_nativeTexture) {
        texture->z2d_nativeTexture->mayRestWhileUndrawn();
        texture->z2d_nativeTexture->decodeSoon();
    }
    const auto cutPictures = [&] {
        const auto table = _datFile->requireFile(currentKey() + ".btf");
        addAtlas(make<StructureTextureAtlasZentile>(texture, table->bytes));
    };
    // Without a texture or a readable ".btf" file the chain stops here, and the theme is not
    // resolved.
    if (texture && guarded(cutPictures)) {
        loadNextAtlas();
    }
}

void ThemeResourceLoader::addAtlas(StructureTextureAtlasZentile* pictures) {
    // currentKey depends on _totalAtlases, so the count may rise only after the atlas is stored.
    _theme->addAtlas(currentKey(),
                     make<ThemeAtlas>(pictures, _datFile->getFile(currentKey() + ".bin"), currentAtlasId()));
    ++_totalAtlases;
}

// Valid only while _totalAtlases is below the number of keys.
const std::string& ThemeResourceLoader::currentKey() const {
    return _theme->atlasKeys[_totalAtlases];
}

std::string ThemeResourceLoader::currentAtlasId() const {
    // The resource "forest" and the key "track" give "forest_theme_track".
    return _resourceId + "_theme_" + currentKey();
}

} // namespace duzeva::game
