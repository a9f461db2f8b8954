/*
 * Turns a package's loaded images into engine textures, atlases and bitmap fonts, and registers
 * them with the package and the shared assets. Each atlas is cut into named pictures, and a
 * picture whose name is in `_pendingFonts` becomes a font as soon as its texture is added. The
 * last step, `finish`, may be put off by a timer, which `clear` cancels.
 */
#include "ui/zentile/ZentileUIPackageLoader.h"

#include "runtime/Number.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UITexture.h"
#include "ui/util/UITime.h"
#include "zentile2d/textures/GTextureManager.h"

#include <fmt/core.h>

namespace duzeva::ui {

using namespace zentile;

namespace {

constexpr int RETRY_MS = 1000;
/// The content tool's name for a package's atlas of every picture that it keeps in no atlas of its own.
constexpr const char* MAIN_ATLAS = "atlas";

} // namespace

void ZentileUIPackageLoader::clear(bool withPackage) {
    if (_timer != NO_TIMER) {
        // A timeout left running would call `finish` on a loader that has been cleared.
        _framework->uiTime()->clearTimeout(std::exchange(_timer, NO_TIMER));
    }
    UIPackageLoader::clear(withPackage);
}

void ZentileUIPackageLoader::finish() {
    if (!_framework->isActive && assets()->loadsOnlyWhileActive()) {
        // Checks again every second: if the framework becomes active 300 ms after one check,
        // loading finishes about 700 ms later.
        _timer = _framework->uiTime()->setTimeout(bound(this, &ZentileUIPackageLoader::finish), RETRY_MS);
        return;
    }
    // The timeout that led here has fired, so `clear` must not find its id.
    _timer = NO_TIMER;
    UIPackageLoader::finish();
}

void ZentileUIPackageLoader::createTextures() {
    // Copied before the base call, so the fonts are resolved from the full list whatever that call
    // does to the member.
    const std::vector<TextureItem> images = _textureData;
    UIPackageLoader::createTextures();
    resolveWaitingFonts(images);

    if (const Ref whitePixel = engineTexture(WHITE_PIXEL)) {
        assets()->setSingleWhitePixel(whitePixel);
    }
    if (!_orderedAtlases.empty()) {
        assets()->setOrderedTextures(_orderedAtlases);
    }
}

void ZentileUIPackageLoader::parseTextureAtlas(Object* imageData, host::ByteView description,
                                               const std::string& atlasName) {
    // The counter keeps engine names apart when the same `atlasName` comes again.
    const Ref atlas = GTextureManager::createTexture(fmt::format("WGUI_ATLAS_{}_{}", atlasName, ID++), imageData);
    atlas->z2d_filteringType = _framework->defaultFilteringType;
    atlas->invalidateNativeTexture();
    // Before anything can fail, so that the framework frees it in any case.
    assets()->registerAtlas(atlas);
    if (atlasName == MAIN_ATLAS) {
        assets()->setMainAtlas(atlas);
    }

    for (const AtlasRegion& picture : readAtlasRegions(description)) {
        addSubTexture(atlas, picture);
    }
    // A number before the first underscore gives the atlas its place: "12_icons" is stored under
    // 12, while "atlas" and "icons_2" are left out. A repeated number replaces the earlier atlas.
    if (const std::size_t underscore = atlasName.find('_'); underscore != std::string::npos) {
        if (const std::optional<std::int64_t> number = parseLeadingInt(atlasName.substr(0, underscore))) {
            _orderedAtlases[Value(*number).asInt()] = atlas;
        }
    }
}

Ref<GTexture> ZentileUIPackageLoader::engineTexture(const std::string& id) const {
    const Ref texture = _package->getTexture(id);
    return texture ? cast<GTexture>(texture->source()) : nullptr;
}

void ZentileUIPackageLoader::addSubTexture(GTexture* atlas, const AtlasRegion& picture) {
    const auto& [name, region, frame] = picture;
    const Ref texture = GTextureManager::createSubTexture("WGUI_ST_" + name, atlas, region,
                                                          frame ? std::optional<GRectangle>(*frame) : std::nullopt);
    _package->addTexture(name, _framework->textureFrom(texture));
    // The texture has to be in the package by now, as `makeFontAt` looks it up there. The offset
    // is the picture's corner in the atlas plus its pivot: a region at (200, 40) with no pivot
    // gives (200, 40).
    if (_pendingFonts.contains(name) &&
        makeFontAt(name, name, {region.x + texture->pivotX(), region.y + texture->pivotY()})) {
        _pendingFonts.erase(name);
    }
}

bool ZentileUIPackageLoader::makeFont(const std::string& id, const std::string& fontName) {
    return makeFontAt(id, fontName, {});
}

bool ZentileUIPackageLoader::makeFontAt(const std::string& id, const std::string& fontName, GPoint offset) {
    const Ref texture = engineTexture(id);
    if (!texture) {
        return false;
    }
    // Reads the entry of `_pendingFonts` for `id`, so callers may erase it only after this returns
    // true.
    assets()->addBitmapFont(fontName, texture, _package->getTextFile(_pendingFonts.at(id)).value(), offset);
    return true;
}

} // namespace duzeva::ui
