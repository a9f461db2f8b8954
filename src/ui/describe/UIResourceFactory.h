#pragma once

#include "ui/base/UITexture.h"
#include "ui/util/UIRectangle.h"

#include <map>

namespace duzeva::ui {

class BaseDescriptor;
class UIFramework;
class UIPackage;

/// Resolves the "@" values of view models for one package:
///
///     @Texture('coin')                        @Quad(0x80000000)    @blue  @green  @red
///     @Scale3Texture('bar',8,16,'horizontal') @Scale9Texture('panel',12,8,12,8)
///     @TextFormat('Arial',20,0xFFFFFF,true,center)
///
/// Each distinct texture is made once and shared. A text format is a descriptor, so every control gets its own. A
/// reference that cannot be resolved throws `UIError`.
class UIResourceFactory final : public virtual Object {
public:
    UIResourceFactory(UIFramework* framework, UIPackage* package);

    /// These three take the reference with its "@".
    static bool isShared(std::string_view reference);
    Ref<Object> getResource(std::string_view reference);
    Ref<BaseDescriptor> getResourceDescriptor(std::string_view reference);

    static bool isSharedWithoutPrefix(std::string_view reference);

    /// Takes a reference without its "@", such as "Texture('coin')".
    Ref<UITexture> getSharedTexture(const std::string& reference);
    /// `color` is "#RRGGBB" or "#AARRGGBB", or either with "0x".
    Ref<UITexture> getSharedQuad(const std::string& color);
    Ref<UITexture> getSharedScale3(const std::string& name, int firstRegion, int secondRegion, bool horizontal);
    Ref<UITexture> getSharedScale9(const std::string& name, const UIRectangle& slice);
    bool validTexture(std::string_view name) const;

    /// Disposes every texture that was handed out.
    void clearCache();

private:
    using TextureCache = std::map<std::string, Ref<UITexture>>;

    Ref<Object> getNewResource(const std::string& reference);
    Ref<UITexture> parseScale3Texture(std::string_view reference);
    Ref<UITexture> parseScale9Texture(std::string_view reference);
    Ref<BaseDescriptor> parseTextFormat(std::string_view reference) const;
    Ref<UITexture> wrapTexture(const std::string& name) const;

    Ref<UIFramework> _framework;
    Ref<UIPackage> _package;
    std::map<std::string, Ref<Object>> _cache;
    TextureCache _texturesCache;
    TextureCache _scale3Cache;
    TextureCache _scale9Cache;
    TextureCache _quadCache;
};

} // namespace duzeva::ui
