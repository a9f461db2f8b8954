#pragma once

#include "runtime/Callback.h"
#include "runtime/Object.h"
#include "zentile2d/geom/GRectangle.h"

#include <map>
#include <string>

namespace duzeva::core {
class ResourceHandle;
}

namespace duzeva::zentile {
class GTexture;
}

namespace duzeva::game {

class TextureDefinition;
class TextureHandler;

/// How one picture is drawn into a sheet.
struct DrawingParams {
    static constexpr const char* SMOOTHING_BILINEAR = "bilinear";
    /// A copy of a sub-texture that has the sheet's pixel size already.
    static constexpr const char* SMOOTHING_NONE = "none";

    /// Where the picture goes in the sheet.
    zentile::GRectangle drawingRect;
    std::string smoothing = SMOOTHING_BILINEAR;
};

/// A picture that is ready to be drawn into a sheet. Its texture is null when the picture failed to load.
class DrawableTexture final : public Object {
public:
    DrawableTexture(TextureDefinition* textureDefinition, zentile::GTexture* texture, DrawingParams drawingParams);

    const std::string& key() const;
    const Ref<zentile::GTexture>& texture() const { return _texture; }
    const DrawingParams& drawingParams() const { return _drawingParams; }

private:
    Ref<TextureDefinition> _textureDefinition;
    Ref<zentile::GTexture> _texture;
    DrawingParams _drawingParams;
};

/// The request for one drawable texture: a copy of a sub-texture, there at once, or a picture loaded from content.
class DrawableTextureResponder final : public Object {
public:
    using OnLoad = Callback<DrawableTextureResponder*>;

    DrawableTextureResponder(TextureDefinition* textureDefinition, DrawingParams drawingParams, OnLoad onLoad);

    static Ref<DrawableTextureResponder> createFromTexture(TextureDefinition* textureDefinition,
                                                           DrawingParams drawingParams, zentile::GTexture* texture);
    /// `onLoad` may run before this returns, when the picture is in memory.
    static Ref<DrawableTextureResponder> loadFromStorage(TextureDefinition* textureDefinition,
                                                         DrawingParams drawingParams, OnLoad onLoad);

    /// Null while loading.
    const Ref<DrawableTexture>& drawableTexture() const { return _drawableTexture; }
    void dispose();

private:
    void loadDrawableTexture();
    void onTextureComplete(core::ResourceHandle* handle);
    void createDrawableTexture(zentile::GTexture* texture);

    Ref<core::ResourceHandle> _textureHandle;
    Ref<DrawableTexture> _drawableTexture;
    Ref<TextureDefinition> _textureDefinition;
    DrawingParams _drawingParams;
    OnLoad _onLoad;
};

/// Where a sheet takes its pictures from.
class IDrawableTextureProvider : public virtual Object {
public:
    virtual Ref<DrawableTextureResponder> getDrawableTexture(TextureDefinition* textureDefinition,
                                                             const zentile::GRectangle& drawingRect,
                                                             const DrawableTextureResponder::OnLoad& onLoad) = 0;
    virtual void releaseDrawableTexture(DrawableTexture* drawableTexture) = 0;
};

/// Copies a picture that a handler of the group shows already, and loads any other from content.
class DrawableTextureProvider final : public IDrawableTextureProvider {
public:
    using HandlersMap = std::map<std::string, Ref<TextureHandler>>;

    Ref<DrawableTextureResponder> getDrawableTexture(TextureDefinition* textureDefinition,
                                                     const zentile::GRectangle& drawingRect,
                                                     const DrawableTextureResponder::OnLoad& onLoad) override;
    void releaseDrawableTexture(DrawableTexture* drawableTexture) override;

    /// The group's live handlers, before each packing.
    void setTextureHandlersMap(const HandlersMap& textureHandlers) { _textureHandlers = textureHandlers; }
    void dispose();

private:
    HandlersMap _textureHandlers;
    std::map<std::string, Ref<DrawableTextureResponder>> _usedDrawableTextures;
};

} // namespace duzeva::game
