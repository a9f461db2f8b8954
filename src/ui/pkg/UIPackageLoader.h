#pragma once

#include "ui/pkg/TextureLoader.h"
#include "ui/pkg/UIPackage.h"
#include "ui/pkg/UIPackageFiles.h"
#include "ui/util/UIRectangle.h"

namespace duzeva::ui {

class UIFramework;

/// Fills a `UIPackage` from a ZIP archive: it files each member by its path, decodes the images and registers them as
/// textures. A backend derives from it to add atlases and fonts. A loader serves one load, and reports once.
class UIPackageLoader : public virtual Object {
public:
    /// The id of the error for an archive, or a member of it, that cannot be read.
    static constexpr int ZIP_ERROR_ID = 9111;

    /// An `ITextureLoader`; null stands for `TextureLoader`.
    static inline const Class* TEXTURE_LOADER_CLASS = nullptr;
    /// Whether decoding begins only on the frame after the archive was filed.
    static inline bool DELAYED_TEXTURE_LOAD = false;
    /// The most images that are decoded at one time.
    static inline int PARALLEL_LOADERS = 10;

    void setFramework(UIFramework* framework);
    /// The package to fill; without one, `load` makes it.
    void setUIPackage(UIPackage* package) { _package = package; }
    const Ref<UIPackage>& loadedPackage() const { return _package; }

    /// Either callback may be null, and may be called before this returns.
    void load(host::Bytes archive, const Callback<>& onSuccess, const Callback<UIError>& onFail);
    /// Stops all work and lets go of everything. Ends with `unbindAll`, so an override calls it last.
    virtual void clear(bool withPackage = false);

protected:
    /// One decoded image.
    struct TextureItem {
        std::string bitmapPath;
        Ref<Object> imageData;
    };

    /// Files one member. Images and atlas descriptions are only queued.
    virtual void processFile(const std::string& path);
    /// Runs when the last image is decoded: makes the textures, then reports success, or else their error.
    virtual void finish();
    /// Makes a texture of each decoded image, or an atlas when there is a description of the same short name.
    virtual void createTextures();
    virtual void parseTextureAtlas(Object* imageData, host::ByteView description, const std::string& atlasName) {}

    /// The picture that solid-colour quads are made of, where a package has one.
    static constexpr const char* WHITE_PIXEL = "single-white-pixel";

    /// One picture of an atlas: where it lies in the atlas's picture, in pixels, and the untrimmed rectangle around it
    /// when it was trimmed.
    struct AtlasRegion {
        std::string name;
        UIRectangle region;
        std::optional<UIRectangle> frame;
    };
    /// The pictures that an atlas description lists, in its order; a number that is missing reads as NaN. Throws
    /// `XmlError` for a description that is not XML.
    static std::vector<AtlasRegion> readAtlasRegions(host::ByteView description);

    /// Makes the font whose description waits under the short name `id`, once the package has a texture of that id.
    /// Tells whether it made it. The base makes none.
    virtual bool makeFont(const std::string& id, const std::string& fontName) { return false; }
    /// Offers `makeFont` each decoded image, then each description that may have found its picture before this load,
    /// and forgets the descriptions whose fonts are made.
    void resolveWaitingFonts(const std::vector<TextureItem>& images);
    /// Offers `makeFont` one texture of the package.
    void resolveWaitingFont(const std::string& id, const std::string& fontName);

    /// Takes the description of that short name off the queue and gives its bytes; null when there is none.
    Ref<core::ByteArray> takeAtlasDescription(std::string_view atlasName);
    /// Cancels the running image loaders and reports the error, unless the load has ended already.
    void fail(const UIError& error);
    /// Whether the load has succeeded, failed or been cleared.
    bool hasEnded() const { return _ended; }

    Ref<UIFramework> _framework;
    Ref<UIPackage> _package;
    std::optional<UIPackageFiles> _loadedZip;
    std::vector<std::string> _pendingTextureAtlasXML;
    std::vector<TextureItem> _textureData;
    /// The paths of the font descriptions that wait for their picture, by their short names.
    std::map<std::string, std::string> _pendingFonts;

private:
    void packageFromZip();
    void loadNextBitmap();
    void startLoader(const std::string& path);
    void onTextureFinished(ITextureLoader* loader);
    void onTextureFailed(const UIError& error);
    void cancelLoaders();

    Callback<> _onSuccess;
    Callback<UIError> _onFail;
    std::vector<std::string> _pendingImageNames;
    std::vector<Ref<ITextureLoader>> _runningLoaders;
    bool _isStartingLoaders = false;
    bool _finished = false;
    bool _ended = false;
};

} // namespace duzeva::ui
