/*
 * Turns a package's atlases into textures over their regions, and its font descriptions into
 * bitmap fonts. Each region is registered in the package under its name, and pixelDataOf later
 * finds it there for the fonts and the white pixel. A font can therefore only be made once its
 * page has been registered.
 */
#include "ui/displaylist/FlashPackageLoader.h"

#include "display/PixelData.h"
#include "host/Texture.h"
#include "ui/base/UIFramework.h"
#include "ui/displaylist/FlashUITexture.h"

namespace duzeva::ui {

using display::Bounds;
using display::PixelData;

void FlashPackageLoader::createTextures() {
    // Copied first, so that the fonts below do not depend on what the base call does to
    // _textureData.
    const std::vector<TextureItem> images = _textureData;
    UIPackageLoader::createTextures();
    resolveWaitingFonts(images);
    if (const Ref whitePixel = pixelDataOf(WHITE_PIXEL)) {
        assets()->setSingleWhitePixel(whitePixel);
    }
}

// The package's pictures, font pages and white pixel all live in its atlases, so each region becomes a texture.
void FlashPackageLoader::parseTextureAtlas(Object* imageData, host::ByteView description, const std::string&) {
    const Ref atlas = PixelData::fromTexture(cast<host::Texture>(imageData));
    // Before anything can fail, so that the framework frees it in any case.
    assets()->ownBitmapData(atlas);

    const auto bounds = [](const UIRectangle& area) { return Bounds{area.x, area.y, area.width, area.height}; };
    for (const auto& [name, region, frame] : readAtlasRegions(description)) {
        const auto picture = make<PixelData>(atlas->texture().get(), bounds(region),
                                             frame ? std::optional(bounds(*frame)) : std::nullopt, false);
        _package->addTexture(name, _framework->textureFrom(picture));
        // Must follow addTexture, because makeFont looks the page up in the package.
        resolveWaitingFont(name, name);
    }
}

Ref<PixelData> FlashPackageLoader::pixelDataOf(const std::string& id) const {
    const Ref texture = _package->getTexture(id);
    return texture ? as<PixelData>(texture->source()) : nullptr;
}

bool FlashPackageLoader::makeFont(const std::string& id, const std::string& fontName) {
    const Ref page = pixelDataOf(id);
    if (!page) {
        return false;
    }
    // The entry for this id must still be pending and its text file present, since both at() and
    // value() throw otherwise.
    assets()->addBitmapFont(fontName, page, _package->getTextFile(_pendingFonts.at(id)).value());
    return true;
}

} // namespace duzeva::ui
