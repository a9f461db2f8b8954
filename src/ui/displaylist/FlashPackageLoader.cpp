#include "ui/displaylist/FlashPackageLoader.h"

#include "display/PixelData.h"
#include "host/Texture.h"
#include "runtime/Number.h"
#include "ui/displaylist/FlashUITexture.h"
#include "ui/util/UIHelpers.h"

namespace duzeva::ui {

using display::Bounds;
using display::PixelData;

namespace {

constexpr const char* WHITE_PIXEL = "single-white-pixel";

Bounds rectangleOf(const Xml& entry, const char* x, const char* y, const char* width, const char* height) {
    const auto number = [&](const char* attribute) {
        return parseLeadingDouble(entry.get(attribute).value_or("")).value_or(0);
    };
    return {number(x), number(y), number(width), number(height)};
}

} // namespace

void FlashPackageLoader::createTextures() {
    const std::vector<TextureItem> images = _textureData;
    UIPackageLoader::createTextures();
    resolveWaitingFonts(images);
    if (const Ref whitePixel = pixelDataOf(WHITE_PIXEL)) {
        flashFramework()->setSingleWhitePixel(whitePixel);
    }
}

// The package's pictures, font pages and white pixel all live in its atlases, so each region becomes a texture.
void FlashPackageLoader::parseTextureAtlas(Object* imageData, host::ByteView description, const std::string&) {
    const Ref atlas = PixelData::fromTexture(cast<host::Texture>(imageData));
    // Before anything can fail, so that the framework frees it in any case.
    flashFramework()->ownBitmapData(atlas);

    for (const Xml& entry : Xml::parse(host::viewAsText(description)).firstElement().elementsNamed("SubTexture")) {
        const std::string name = entry.get("name").value_or("null");
        const Bounds region = rectangleOf(entry, "x", "y", "width", "height");
        const Bounds frame = rectangleOf(entry, "frameX", "frameY", "frameWidth", "frameHeight");
        const bool isTrimmed = frame.width > 0 && frame.height > 0;
        const auto picture =
            make<PixelData>(atlas->texture().get(), region, isTrimmed ? std::optional(frame) : std::nullopt, false);
        _package->addTexture(name, _framework->textureFrom(picture));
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
    flashFramework()->addBitmapFont(fontName, page, _package->getTextFile(_pendingFonts.at(id)).value());
    return true;
}

} // namespace duzeva::ui
