#pragma once

#include "runtime/Callback.h"
#include "runtime/Object.h"

#include <vector>

namespace duzeva::zentile {
class GTexture;
}

namespace duzeva::game {

class DrawableTexture;
class DrawableTextureResponder;
class IDrawableTextureProvider;
class SpriteSheetData;

/// Draws the pictures of one sheet layout into a texture, in passes. Each pass renders into a new texture: a copy of
/// the last one, and the pictures that arrived since. The owner moves its handlers to the new texture when the pass
/// ends, and only then does the old one go, so no picture ever shows a disposed texture. With the render texture
/// switch off, the sheet keeps the texture of its first pass and every later pass adds its pictures to it in place.
class SpriteSheet final : public Object {
public:
    using OnRedraw = Callback<SpriteSheet*, const std::vector<Ref<DrawableTexture>>&>;

    static constexpr const char* SPRITESHEET_TEXTURE_ID_PREFIX = "SpriteSheetStation_";
    /// On, every pass renders into a new texture; off, into the sheet's one texture. Read when a pass draws.
    static inline bool USE_RENDER_TEXTURE_SWITCH = true;

    SpriteSheet(int id, IDrawableTextureProvider* drawableTextureProvider);

    int id() const { return _id; }
    /// The texture of the last finished pass; null before the first.
    const Ref<zentile::GTexture>& spriteSheetTexture() const { return _spriteSheetTexture; }
    const Ref<SpriteSheetData>& spriteSheetData() const { return _spriteSheetData; }

    /// Asks for every picture of the layout. `onRedraw` hears the end of every pass.
    void startDrawing(SpriteSheetData* spriteSheetData, const OnRedraw& onRedraw);
    bool isFullDrawn() const;
    bool hasSomethingReadyToDraw() const;
    /// Starts a pass unless one runs. It draws before the next frame is rendered, and ends in the update after it.
    void draw();
    /// Ends a running pass at once; its pending steps do nothing.
    void suspend() { _drawingIsRunning = false; }
    void dispose();

    static Ref<zentile::GTexture> getNextSpriteSheetTexture(const SpriteSheetData* spriteSheetData);

private:
    static inline int _nextTextureId = 1;

    void onDrawableTextureLoaded(DrawableTextureResponder* responder);
    void onPreRender();
    void finishDrawing(double time);

    int _id;
    Ref<SpriteSheetData> _spriteSheetData;
    Ref<zentile::GTexture> _spriteSheetTexture;
    Ref<zentile::GTexture> _spriteSheetDrawTexture;
    Ref<zentile::GTexture> _spriteSheetDisposeOnFinishTexture;
    std::vector<Ref<DrawableTextureResponder>> _loadingDrawableTextures;
    std::vector<Ref<DrawableTexture>> _undrawnDrawableTextures;
    std::vector<Ref<DrawableTexture>> _drawnDrawableTextures;
    Ref<IDrawableTextureProvider> _drawableTextureProvider;
    int _drawnTexturesCount = 0;
    bool _drawingIsRunning = false;
    OnRedraw _onRedraw;
};

} // namespace duzeva::game
