/*
 * Cuts a handler's piece out of a sheet's texture and tells its users when that piece is replaced.
 */
#include "game/view/station/spritesheet/TextureHandler.h"

#include "zentile2d/textures/GTexture.h"
#include "zentile2d/textures/GTextureManager.h"

#include <algorithm>

namespace duzeva::game {

TextureHandler::TextureHandler(std::string key, double width, double height)
    : _key(std::move(key)), _width(width), _height(height) {}

void TextureHandler::registerRedrawCallback(const Callback<>& callback) {
    if (std::ranges::find(_redrawCallbacks, callback) == _redrawCallbacks.end()) {
        _redrawCallbacks.push_back(callback);
    }
}

void TextureHandler::unregisterRedrawCallback(const Callback<>& callback) {
    if (const auto found = std::ranges::find(_redrawCallbacks, callback); found != _redrawCallbacks.end()) {
        _redrawCallbacks.erase(found);
    }
}

void TextureHandler::setSpritesheetParams(int spriteSheetId, zentile::GTexture* spriteSheet,
                                          const zentile::GRectangle& region) {
    // Called after every drawing pass of the sheet, so an unchanged sheet and texture must cost
    // nothing and call nobody. A sheet that keeps its id but gets a texture of another id still
    // gives a new piece.
    if (spriteSheetId == _spriteSheetId && spriteSheet->z2d_id == _spriteSheetTextureId) {
        return;
    }
    _spriteSheetId = spriteSheetId;
    _spriteSheetTextureId = spriteSheet->z2d_id;
    // The counter is shared by all handlers, so no two pieces get the same id.
    const std::string id = TEXTURE_ID_PREFIX + std::to_string(_nextTextureId++);
    if (_texture) {
        std::exchange(_texture, nullptr)->dispose();
    }
    _texture = zentile::GTextureManager::createSubTexture(id, spriteSheet, region, {}, false);
    // A callback may register or unregister others.
    const auto callbacks = _redrawCallbacks;
    // Because of the copy, a callback that an earlier one has just unregistered is still called in
    // this round.
    for (const auto& callback : callbacks) {
        callback();
    }
}

void TextureHandler::dispose() {
    if (_texture) {
        std::exchange(_texture, nullptr)->dispose();
    }
    _redrawCallbacks.clear();
}

} // namespace duzeva::game
