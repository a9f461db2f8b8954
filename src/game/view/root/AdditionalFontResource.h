#pragma once

#include "core/log/ILogger.h"
#include "runtime/Callback.h"

#include <map>
#include <string>

namespace duzeva::core {
class FileLoader;
class IImage;
} // namespace duzeva::core

namespace duzeva::ui {
class ZentileBitmapFont;
} // namespace duzeva::ui

namespace duzeva::game {

/// Loads the extra font of a language whose glyphs the UI packages lack. An instance serves one load.
class AdditionalFontResource final : public virtual Object {
public:
    using Variables = std::map<std::string, std::string>;

    /// Goes before the names of the font files. The platform sets it.
    static inline std::string REMOTE_URL = "app:/";

    /// The variables by which a UI package chooses its styles for the language. Mostly there are none.
    static Variables getFactoryVariables(const std::string& languageCode);

    AdditionalFontResource();

    /// `complete` is called once, possibly before this returns.
    void loadFont(const std::string& languageCode, const Callback<AdditionalFontResource*>& complete);

    /// Null when the language has no font of its own, or that could not be loaded.
    const Ref<ui::ZentileBitmapFont>& bitmapFont() const { return _bitmapFont; }

private:
    std::string textureId() const { return "font_" + _languageCode; }
    bool reuseLoadedFont();
    void onPNGResolve(const Value& resource, const Value& native);
    void onPNGReject(const Value& error);
    void onImageReady();
    void createFont();
    void onComplete();

    Ref<core::ILogger> _logger;
    std::string _languageCode;
    Callback<AdditionalFontResource*> _onComplete;
    Ref<core::FileLoader> _fileLoader;
    Ref<core::IImage> _image;
    std::string _description;
    Ref<ui::ZentileBitmapFont> _bitmapFont;
};

} // namespace duzeva::game
