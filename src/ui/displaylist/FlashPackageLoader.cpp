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

void FlashPackageLoader::processFile(const std::string& path) {
    UIPackageLoader::processFile(path);
    if (path.starts_with(UIPackage::FONT_PREFIX) && StringUtils::endsWith(path, UIPackage::FONT_SUFFIX)) {
        _pendingFonts[UIPackage::shortNameFromFile(path)] = path;
    }
}

void FlashPackageLoader::createTextures() {
    const std::vector<TextureItem> images = _textureData;
    UIPackageLoader::createTextures();
    for (const TextureItem& image : images) {
        resolveFont(UIPackage::shortNameFromFile(image.bitmapPath), image.bitmapPath);
    }
    // The package may have held a font's picture before this load.
    for (const auto& [name, path] : std::map(_pendingFonts)) {
        resolveFont(name, name);
    }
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
        resolveFont(name, name);
    }
}

Ref<PixelData> FlashPackageLoader::pixelDataOf(const std::string& id) const {
    const Ref texture = _package->getTexture(id);
    return texture ? as<PixelData>(texture->source()) : nullptr;
}

void FlashPackageLoader::resolveFont(const std::string& id, const std::string& fontName) {
    const auto pending = _pendingFonts.find(id);
    const Ref page = pixelDataOf(id);
    if (pending != _pendingFonts.end() && page) {
        flashFramework()->addBitmapFont(fontName, page, _package->getTextFile(pending->second).value());
        _pendingFonts.erase(pending);
    }
}

} // namespace duzeva::ui
