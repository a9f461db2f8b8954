#pragma once

#include "runtime/Callback.h"
#include "runtime/Object.h"

#include <string>
#include <vector>

namespace duzeva::zentile {
class GTexture;
struct GRectangle;
} // namespace duzeva::zentile

namespace duzeva::game {

/// What a buildable's picture holds in place of a texture: its piece of a sprite sheet. Every picture of one key in a
/// texture group shares one handler. Its texture is null until the picture has been drawn into a sheet, and is
/// replaced, with a call of every callback, each time that sheet is drawn again or the group is packed anew.
class TextureHandler final : public Object {
public:
    static constexpr const char* TEXTURE_ID_PREFIX = "spritesheet_texture_";

    TextureHandler(std::string key, double width, double height);

    const std::string& key() const { return _key; }
    /// The size to show the texture at.
    double width() const { return _width; }
    double height() const { return _height; }
    /// Null exactly while not ready.
    const Ref<zentile::GTexture>& texture() const { return _texture; }
    bool isReady() const { return _texture != nullptr; }
    /// -1 until the picture has a sheet.
    int getSpriteSheetId() const { return _spriteSheetId; }

    /// Kept by the texture group alone.
    int referencesCount() const { return _referencesCount; }
    int setReferencesCount(int value) { return _referencesCount = value; }

    /// A callback is listed once.
    void registerRedrawCallback(const Callback<>& callback);
    void unregisterRedrawCallback(const Callback<>& callback);

    /// Points the handler at a region of a sheet's texture, unless it shows that very texture already.
    void setSpritesheetParams(int spriteSheetId, zentile::GTexture* spriteSheet, const zentile::GRectangle& region);
    void dispose();

private:
    static inline int _nextTextureId = 1;

    std::string _key;
    double _width;
    double _height;
    Ref<zentile::GTexture> _texture;
    int _referencesCount = 0;
    int _spriteSheetId = -1;
    std::string _spriteSheetTextureId;
    std::vector<Callback<>> _redrawCallbacks;
};

} // namespace duzeva::game
