/*
 * Unpacks an archive into a UIPackage and turns its images into textures. Filing comes first:
 * members outside the texture prefix go straight to the package, while images and atlas
 * descriptions are queued. loadNextBitmap then keeps a limited number of loaders running, and is
 * called again by each that finishes until none is queued or running. Only then does finish make
 * the textures and report success. Success, failure and clear all set _ended, which stops further
 * decoding and a second report.
 */
#include "ui/pkg/UIPackageLoader.h"

#include "runtime/Number.h"
#include "runtime/Text.h"
#include "ui/base/UIFramework.h"
#include "ui/util/TimeUtils.h"
#include "ui/util/UIHelpers.h"

namespace duzeva::ui {

namespace {

using Filing = void (UIPackage::*)(const std::string&, host::ByteView);

struct FilingRule {
    const char* prefix;
    const char* suffix;
    Filing file;
};

/// The first rule that matches holds.
constexpr FilingRule FILING_RULES[] = {
    {UIPackage::MODELS_PREFIX, UIPackage::CUSTOM_TXT_FORMAT, &UIPackage::addModelFile},
    {UIPackage::MODELS_PREFIX, UIPackage::XML_SUFFIX, &UIPackage::addModelFile},
    {UIPackage::STYLES_PREFIX, UIPackage::CUSTOM_TXT_FORMAT, &UIPackage::addStyles},
    {UIPackage::STYLES_PREFIX, UIPackage::XML_SUFFIX, &UIPackage::addStyles},
    {UIPackage::ANIMATION_PREFIX, UIPackage::ANIMATION_SUFFIX, &UIPackage::addAnimation},
    {UIPackage::FONT_PREFIX, UIPackage::FONT_SUFFIX, &UIPackage::addFontData},
    {UIPackage::SPINE_PREFIX, UIPackage::SPINE_SUFFIX, &UIPackage::addSpineAnimation},
};

// A path must match a rule's prefix and suffix together, so a file under the models prefix with
// another suffix falls through the table. The two fixed names are compared without regard to case,
// and whatever remains is filed as raw.
Filing filingFor(const std::string& path) {
    for (const FilingRule& rule : FILING_RULES) {
        if (path.starts_with(rule.prefix) && StringUtils::endsWith(path, rule.suffix)) {
            return rule.file;
        }
    }
    if (text::equalsIgnoreCase(path, UIPackage::CONFIG_FILE)) {
        return &UIPackage::addConfig;
    }
    return text::equalsIgnoreCase(path, UIPackage::PROPERTY_MAP) ? &UIPackage::addPropertyMap : &UIPackage::addRawFile;
}

UIError unreadableArchive(const std::exception& cause) {
    return UIError(std::string("Failed to read ZIP: ") + cause.what(), UIPackageLoader::ZIP_ERROR_ID);
}

} // namespace

void UIPackageLoader::setFramework(UIFramework* framework) {
    _framework = framework;
}

void UIPackageLoader::load(host::Bytes archive, const Callback<>& onSuccess, const Callback<UIError>& onFail) {
    _onSuccess = onSuccess;
    _onFail = onFail;
    try {
        _loadedZip.emplace(std::move(archive));
        packageFromZip();
    } catch (const std::exception& error) {
        // An exception from one of the package's filing methods lands here too, and gets the same
        // ZIP_ERROR_ID.
        fail(unreadableArchive(error));
        return;
    }
    if (DELAYED_TEXTURE_LOAD) {
        TimeUtils::onNextFrameTimer(bound(this, &UIPackageLoader::loadNextBitmap));
    } else {
        loadNextBitmap();
    }
}

void UIPackageLoader::packageFromZip() {
    if (!_package) {
        _package = make<UIPackage>();
    }
    for (const std::string& path : _loadedZip->names()) {
        processFile(path);
    }
}

void UIPackageLoader::processFile(const std::string& path) {
    if (path.starts_with(UIPackage::FONT_PREFIX) && StringUtils::endsWith(path, UIPackage::FONT_SUFFIX)) {
        // The font is still filed below as well. Of two fonts with one short name, the later path
        // stays.
        _pendingFonts[UIPackage::shortNameFromFile(path)] = path;
    }
    if (!path.starts_with(UIPackage::TEXTURE_PREFIX)) {
        std::invoke(filingFor(path), *_package, path, _loadedZip->getFileByName(path)->bytes);
    } else if (StringUtils::endsWith(path, "xml")) {
        _pendingTextureAtlasXML.push_back(path);
    } else {
        _pendingImageNames.push_back(path);
    }
}

void UIPackageLoader::loadNextBitmap() {
    // A loader that completes at once comes back here; the loop that started it goes on to the next image.
    if (_isStartingLoaders) {
        return;
    }
    _isStartingLoaders = true;
    // Images are taken from the back, so the last one queued starts first. With a limit of 10 and
    // 12 images that do not complete at once, ten start here and two wait for a running one to
    // report.
    while (!_ended && !_pendingImageNames.empty() && std::ssize(_runningLoaders) < PARALLEL_LOADERS) {
        const std::string path = std::move(_pendingImageNames.back());
        _pendingImageNames.pop_back();
        try {
            startLoader(path);
        } catch (const std::exception& error) {
            // Once the load has ended, the error is the failure handler's own.
            if (_ended) {
                throw;
            }
            fail(unreadableArchive(error));
        }
    }
    _isStartingLoaders = false;

    // A package without images passes this test on the first call. _finished is set before finish
    // runs, because _ended may still be false if this is reached again.
    if (!_ended && !_finished && _runningLoaders.empty() && _pendingImageNames.empty()) {
        _finished = true;
        finish();
    }
}

void UIPackageLoader::startLoader(const std::string& path) {
    const Class& loaderClass = TEXTURE_LOADER_CLASS ? *TEXTURE_LOADER_CLASS : classOf<TextureLoader>();
    const Ref content = _loadedZip->getFileByName(path);
    const Ref loader = cast<ITextureLoader>(loaderClass.create(std::vector<Value>{path, content}));
    // The loader must be listed before it starts: it may complete inside start, and
    // onTextureFinished then takes it off the list.
    _runningLoaders.push_back(loader);
    loader->start(bound(this, &UIPackageLoader::onTextureFinished), bound(this, &UIPackageLoader::onTextureFailed));
}

void UIPackageLoader::onTextureFinished(ITextureLoader* loader) {
    // The result is read before the erase, which may let go of the last reference to the loader.
    _textureData.push_back({loader->getName(), loader->getResult()});
    std::erase(_runningLoaders, loader);
    loadNextBitmap();
}

void UIPackageLoader::onTextureFailed(const UIError& error) {
    fail(UIError("UI Texture loading failed: " + error.message()));
}

void UIPackageLoader::finish() {
    try {
        createTextures();
    } catch (const std::exception& error) {
        fail(UIError(error.what()));
        return;
    }
    // Nothing is reported if the load was ended while the textures were made. The callback is
    // moved out before the call, so it may call clear without destroying the function that is
    // running.
    if (!std::exchange(_ended, true) && _onSuccess) {
        std::exchange(_onSuccess, nullptr)();
    }
}

void UIPackageLoader::createTextures() {
    while (!_textureData.empty()) {
        const TextureItem item = std::move(_textureData.back());
        _textureData.pop_back();
        const std::string id = UIPackage::shortNameFromFile(item.bitmapPath);
        // A description is used up by the first image that takes it. The base parseTextureAtlas
        // does nothing, so atlas textures come from an override.
        if (const Ref description = takeAtlasDescription(id)) {
            parseTextureAtlas(item.imageData, description->bytes, id);
        } else {
            _package->addTexture(id, _framework->textureFrom(item.imageData));
        }
    }
}

std::vector<UIPackageLoader::AtlasRegion> UIPackageLoader::readAtlasRegions(host::ByteView description) {
    std::vector<AtlasRegion> regions;
    for (const Xml& entry : Xml::parse(host::viewAsText(description)).firstElement().elementsNamed("SubTexture")) {
        const auto rectangle = [&](const char* x, const char* y, const char* width, const char* height) {
            const auto number = [&](const char* attribute) {
                return parseLeadingDouble(entry.get(attribute).value_or("")).value_or(NOT_A_NUMBER);
            };
            return UIRectangle(number(x), number(y), number(width), number(height));
        };
        const UIRectangle frame = rectangle("frameX", "frameY", "frameWidth", "frameHeight");
        // A missing attribute is NaN, and NaN > 0 is false, so an entry without frameWidth or
        // frameHeight gets no frame. One with 40 and 24 keeps its frame, even if frameX is missing
        // and stays NaN.
        const bool isTrimmed = frame.width > 0 && frame.height > 0;
        regions.push_back({entry.get("name").value_or("null"), rectangle("x", "y", "width", "height"),
                           isTrimmed ? std::optional(frame) : std::nullopt});
    }
    return regions;
}

void UIPackageLoader::resolveWaitingFonts(const std::vector<TextureItem>& images) {
    for (const TextureItem& image : images) {
        resolveWaitingFont(UIPackage::shortNameFromFile(image.bitmapPath), image.bitmapPath);
    }
    // The package may have held a font's picture before this load.
    for (const auto& [name, path] : std::map(_pendingFonts)) {
        // The loop walks a copy of the map, because this call may erase the font from the
        // original.
        resolveWaitingFont(name, name);
    }
}

void UIPackageLoader::resolveWaitingFont(const std::string& id, const std::string& fontName) {
    // The font goes on waiting while makeFont returns false, so it can be offered again.
    if (_pendingFonts.contains(id) && makeFont(id, fontName)) {
        _pendingFonts.erase(id);
    }
}

Ref<core::ByteArray> UIPackageLoader::takeAtlasDescription(std::string_view atlasName) {
    const auto found = std::ranges::find(_pendingTextureAtlasXML, atlasName, UIPackage::shortNameFromFile);
    if (found == _pendingTextureAtlasXML.end()) {
        return nullptr;
    }
    // The path is used before the erase, which invalidates the iterator.
    const Ref description = _loadedZip->getFileByName(*found);
    _pendingTextureAtlasXML.erase(found);
    return description;
}

void UIPackageLoader::fail(const UIError& error) {
    // The first end of the load wins. Setting the flag before the loaders are cancelled also means
    // that one which calls back meanwhile cannot start another image.
    if (std::exchange(_ended, true)) {
        return;
    }
    cancelLoaders();
    if (const auto onFail = std::exchange(_onFail, nullptr)) {
        onFail(error);
    }
}

void UIPackageLoader::cancelLoaders() {
    // The list is moved to a local one, so a loader that calls back from cancel cannot change what
    // is being walked, and each stays referenced until the loop is over.
    const auto running = std::exchange(_runningLoaders, {});
    for (auto loader = running.rbegin(); loader != running.rend(); ++loader) {
        (*loader)->cancel();
    }
}

void UIPackageLoader::clear(bool withPackage) {
    _ended = true;
    // Without withPackage the package is only let go of, and whoever else holds it can go on using
    // it.
    if (withPackage && _package) {
        _package->dispose();
    }
    _package = nullptr;
    _onSuccess = nullptr;
    _onFail = nullptr;
    _loadedZip.reset();
    _textureData.clear();
    cancelLoaders();
    unbindAll();
}

} // namespace duzeva::ui
