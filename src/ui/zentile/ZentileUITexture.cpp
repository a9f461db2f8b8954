/*
 * Wraps an engine texture for the UI and gives each wrapper a new skin, so slicing one wrapper
 * leaves the skins of others alone. The sliced kinds take the engine texture out of another
 * wrapper and set the cuts on their own skin.
 */
#include "ui/zentile/ZentileUITexture.h"

#include "runtime/Number.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/ui/skin/GUITextureSkin.h"

namespace duzeva::ui {

ZentileUITexture::ZentileUITexture(zentile::GTexture* texture, const std::string& skinId)
    : _texture(texture), _skin(make<zentile::GUITextureSkin>(skinId, texture)) {
    const zentile::GRectangle frame =
        _texture->getFrame().value_or(zentile::GRectangle{0, 0, texture->width(), texture->height()});
    _frameWidth = frame.width;
    _frameHeight = frame.height;
    // The pivot is stored on the shared texture, divided by its scale factor: a frame x of 6 at a
    // factor of 2 gives 3.
    texture->setPivot(frame.x / texture->z2d_scaleFactor, frame.y / texture->z2d_scaleFactor);
    _skin->usePivot = texture->getFrame().has_value();
}

void ZentileUITexture::dispose() {
    _texture->dispose();
}

ZentileScale3Texture::ZentileScale3Texture(UITexture* texture, double first, double second, bool horizontal)
    : ZentileUITexture(cast<ZentileUITexture>(texture)->texture()) {
    if (horizontal) {
        skin()->sliceLeft = roundToInt(first);
        // The cut is a position counted from the left edge: a width of 100 with an end of 20 gives
        // 80.
        skin()->sliceRight = roundToInt(this->texture()->width() - second);
    } else {
        skin()->sliceTop = roundToInt(first);
        skin()->sliceBottom = roundToInt(this->texture()->height() - second);
    }
}

ZentileScale9Texture::ZentileScale9Texture(UITexture* texture, const UIRectangle& slice)
    : ZentileUITexture(cast<ZentileUITexture>(texture)->texture()) {
    skin()->sliceLeft = roundToInt(slice.x);
    skin()->sliceTop = roundToInt(slice.y);
    skin()->sliceRight = roundToInt(width() - slice.width);
    skin()->sliceBottom = roundToInt(height() - slice.height);
}

} // namespace duzeva::ui
