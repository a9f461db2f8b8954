/*
 * Supplies the pictures that a sheet draws, each as a responder that either holds a drawable
 * already or gets one when its content resource completes. A picture whose handler is ready is
 * copied from that handler's texture and needs no loading; any other is requested by key, and its
 * responder stays in a map until the drawable is released or the provider is disposed. Both ways
 * meet in createDrawableTexture, which builds the drawable and then runs the load callback if
 * there is one. Disposing a responder cuts that callback and gives back its hold on the resource
 * handle.
 */
#include "game/view/station/spritesheet/DrawableTextureProvider.h"

#include "core/resources/ResourceHandle.h"
#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
#include "game/view/station/spritesheet/TextureDefinition.h"
#include "game/view/station/spritesheet/TextureHandler.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::game {

DrawableTexture::DrawableTexture(TextureDefinition* textureDefinition, zentile::GTexture* texture,
                                 DrawingParams drawingParams)
    : _textureDefinition(textureDefinition), _texture(texture), _drawingParams(std::move(drawingParams)) {}

const std::string& DrawableTexture::key() const {
    return _textureDefinition->key();
}

DrawableTextureResponder::DrawableTextureResponder(TextureDefinition* textureDefinition, DrawingParams drawingParams,
                                                   OnLoad onLoad)
    : _textureDefinition(textureDefinition), _drawingParams(std::move(drawingParams)), _onLoad(std::move(onLoad)) {}

Ref<DrawableTextureResponder> DrawableTextureResponder::createFromTexture(TextureDefinition* textureDefinition,
                                                                          DrawingParams drawingParams,
                                                                          zentile::GTexture* texture) {
    // The empty callback keeps this path silent: the caller finds the drawable in the returned
    // responder instead of hearing of it.
    const auto responder = make<DrawableTextureResponder>(textureDefinition, std::move(drawingParams), OnLoad{});
    responder->createDrawableTexture(texture);
    return responder;
}

Ref<DrawableTextureResponder> DrawableTextureResponder::loadFromStorage(TextureDefinition* textureDefinition,
                                                                        DrawingParams drawingParams, OnLoad onLoad) {
    const auto responder =
        make<DrawableTextureResponder>(textureDefinition, std::move(drawingParams), std::move(onLoad));
    responder->loadDrawableTexture();
    return responder;
}

void DrawableTextureResponder::loadDrawableTexture() {
    _textureHandle = StaticContext::getContentResourceService()->getTexture(_textureDefinition->key());
    // The handle is detained under this responder before its completion is awaited, and dispose()
    // gives it back under the same owner.
    _textureHandle->detain(this);
    _textureHandle->addOnCompletePromise(bound(this, &DrawableTextureResponder::onTextureComplete));
}

void DrawableTextureResponder::onTextureComplete(core::ResourceHandle* handle) {
    createDrawableTexture(as<zentile::GTexture>(handle->resource()));
}

void DrawableTextureResponder::createDrawableTexture(zentile::GTexture* texture) {
    // A disposed responder has no definition any more, so a completion that still arrives makes no
    // drawable and calls nobody.
    if (!_textureDefinition) {
        return;
    }
    // The drawable is stored before the callback runs, because SpriteSheet reads it from the
    // responder there.
    _drawableTexture = make<DrawableTexture>(_textureDefinition, texture, _drawingParams);
    if (_onLoad) {
        _onLoad(this);
    }
}

void DrawableTextureResponder::dispose() {
    _drawableTexture = nullptr;
    _textureDefinition = nullptr;
    _onLoad = {};
    if (_textureHandle) {
        _textureHandle->onCompleteRemove(bound(this, &DrawableTextureResponder::onTextureComplete));
        std::exchange(_textureHandle, nullptr)->release(this);
    }
}

Ref<DrawableTextureResponder>
DrawableTextureProvider::getDrawableTexture(TextureDefinition* textureDefinition,
                                            const zentile::GRectangle& drawingRect,
                                            const DrawableTextureResponder::OnLoad& onLoad) {
    DrawingParams params{drawingRect, DrawingParams::SMOOTHING_BILINEAR};
    if (const auto found = _textureHandlers.find(textureDefinition->key());
        found != _textureHandlers.end() && found->second->isReady()) {
        // SpriteSheet draws with scale 1 for this value; with bilinear it would apply the plane's
        // scale to a copy that has it already.
        params.smoothing = DrawingParams::SMOOTHING_NONE;
        return DrawableTextureResponder::createFromTexture(textureDefinition, std::move(params),
                                                           found->second->texture());
    }
    const std::string key = textureDefinition->key();
    auto responder = DrawableTextureResponder::loadFromStorage(textureDefinition, std::move(params), onLoad);
    // Only loaded pictures are recorded, as a copy's responder holds no resource handle that would
    // have to be released.
    _usedDrawableTextures[key] = responder;
    return responder;
}

void DrawableTextureProvider::releaseDrawableTexture(DrawableTexture* drawableTexture) {
    const auto found = _usedDrawableTextures.find(drawableTexture->key());
    if (found == _usedDrawableTextures.end()) {
        return;
    }
    // This copy keeps the responder alive once the erase has dropped the map's Ref.
    const auto responder = found->second;
    _usedDrawableTextures.erase(found);
    responder->dispose();
}

void DrawableTextureProvider::dispose() {
    for (const auto& [key, responder] : _usedDrawableTextures) {
        responder->dispose();
    }
    _usedDrawableTextures.clear();
    _textureHandlers.clear();
}

} // namespace duzeva::game
