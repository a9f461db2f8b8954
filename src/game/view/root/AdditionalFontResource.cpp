/*
 * Fetches a packed font for a language, builds a texture font from it and keeps the result for the
 * life of the process. loadFont() ends at once if the language needs no font or has one already;
 * otherwise control passes from the file loader to onPNGResolve(), then to onImageReady() once the
 * image is decoded, and on to createFont(). Success and failure alike end in onComplete(), so a
 * caller learns the outcome from bitmapFont().
 */
#include "game/view/root/AdditionalFontResource.h"

#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/platform/FileSystem.h"
#include "core/platform/Image.h"
#include "core/resources/Resource.h"
#include "core/resources/loader/FileLoader.h"
#include "core/resources/storage/ReadableStorage.h"
#include "display/text/FontDescription.h"
#include "game/definitions/formats/DatFile.h"
#include "game/services/content/MVTextureManager.h"
#include "runtime/Xml.h"
#include "ui/zentile/ZentileBitmapFont.h"
#include "zentile2d/text/GFontManager.h"
#include "zentile2d/text/GTextureFont.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/textures/GTextureManager.h"

namespace duzeva::game {

namespace {

/// By language. A font is never replaced, as the frameworks that outlive a game go on drawing with it.
std::map<std::string, Ref<ui::ZentileBitmapFont>> loadedFonts;

} // namespace

// An empty result also tells loadFont() that there is nothing to load, so a language gets its font
// only if it has variables here.
AdditionalFontResource::Variables AdditionalFontResource::getFactoryVariables(const std::string& languageCode) {
    return languageCode == "ja" ? Variables{{"loca", "JP"}} : Variables{};
}

AdditionalFontResource::AdditionalFontResource()
    : _logger(core::Logger::getLogger("duzeva.font.AdditionalFontResource")) {}

void AdditionalFontResource::loadFont(const std::string& languageCode,
                                      const Callback<AdditionalFontResource*>& complete) {
    _languageCode = languageCode;
    _onComplete = complete;
    if (getFactoryVariables(languageCode).empty() || reuseLoadedFont()) {
        onComplete();
        return;
    }
    // For "ja" this is "font_ja.dat", while textureId() gives "font_ja", the name under which the
    // texture is registered.
    const std::string resourceId = "font_" + languageCode + ".dat";
    core::FileSystem::instance()->prepareApplicationDirectory({resourceId}, false);

    const auto storage = make<core::ReadableStorage>();
    storage->setRemoteUrl(REMOTE_URL, std::nullopt);
    _fileLoader = storage->getFile(resourceId, core::ResourceDataType::BYTES);
    _fileLoader->setHandlers(bound(this, &AdditionalFontResource::onPNGResolve),
                             bound(this, &AdditionalFontResource::onPNGReject));
    _fileLoader->run();
}

bool AdditionalFontResource::reuseLoadedFont() {
    // A texture alone is not enough: if an earlier load failed after creating it, the map yields
    // null, and the result is false, so the font is built again.
    if (zentile::GTextureManager::getTexture(textureId())) {
        _bitmapFont = loadedFonts[_languageCode];
    }
    return _bitmapFont != nullptr;
}

void AdditionalFontResource::onPNGResolve(const Value& resource, const Value&) {
    // Both parts of the container are required. If one is missing or unreadable, the exception is
    // logged and the load ends without a font.
    try {
        const auto container = DatFile::loadFromBytes(core::Resource::getAsBytes(resource));
        _description = host::viewAsText(container->requireFile("font.fnt")->bytes);
        _image = core::Image::createImageFromResource(container->requireFile("font.png"));
    } catch (const std::exception& failure) {
        onPNGReject(core::AbstractError::fromException(failure));
        return;
    }
    _image->addOnIsReadyNotify(bound(this, &AdditionalFontResource::onImageReady));
}

void AdditionalFontResource::onPNGReject(const Value& error) {
    _logger->error("Failed to load additional font: {0}, message: {1}",
                   {_languageCode, core::AbstractError::message(error)}, error);
    onComplete();
}

void AdditionalFontResource::onImageReady() {
    try {
        if (!_image->isReady()) {
            // Checked again because another instance may have finished the same font while this
            // one was loading. The font already in use is then taken instead of being disposed of
            // in createFont().
            _logger->error("Failed to load font image: {0}", {_languageCode});
        } else if (!reuseLoadedFont()) {
            createFont();
        }
    } catch (const std::exception& failure) {
        onPNGReject(core::AbstractError::fromException(failure));
        return;
    }
    // Outside the try block, so that an exception from the caller's callback is not taken for a
    // font failure, which would end the load a second time.
    onComplete();
}

void AdditionalFontResource::createFont() {
    const Xml document = Xml::parse(_description);
    const Xml root = document.firstElement();
    // The face name in the root's first child is the id under which the font manager holds the
    // font, so it also finds a leftover one.
    const std::string fontId = root.firstElement().get("face").value_or("");

    // An earlier load may have got this far, and then found its description unusable.
    if (const auto leftOver = zentile::GTextureManager::getTexture(textureId())) {
        leftOver->dispose(true);
    }
    if (const auto leftOver = zentile::GFontManager::getFont(fontId)) {
        leftOver->dispose();
    }
    const auto texture = MVTextureManager::createTexture(textureId(), _image);
    const display::FontDescription description = zentile::GTextureFont::readDescription(document);
    const auto font = zentile::GFontManager::createTextureFont(fontId, texture, description);
    _bitmapFont = make<ui::ZentileBitmapFont>(font, description.face, description.size, fontId);
    // Stored last, after everything that can throw, so the map never offers a half-built font.
    loadedFonts[_languageCode] = _bitmapFont;
}

void AdditionalFontResource::onComplete() {
    if (_fileLoader) {
        std::exchange(_fileLoader, nullptr)->destroy();
    }
    _image = nullptr;
    // The callback is taken out of the field before it runs, so it is released with this call and
    // cannot run again.
    std::exchange(_onComplete, nullptr)(this);
}

} // namespace duzeva::game
