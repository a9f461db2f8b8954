/*
 * Fills the control's area with a texture, either through one image that repeats by itself or
 * through a grid of plain images. The constructor settles which of the two it is for the life of
 * the control. After that a new skin or a new native size leads to `updateTiles`, which resizes
 * the single image or works out the columns and rows. `resizeGrid` then moves images between the
 * grid and a pool, so shrinking and growing again reuses them.
 */
#include "ui/control/TiledImage.h"

#include "runtime/Number.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/control/BoundsImage.h"
#include "ui/control/ITilingImage.h"
#include "ui/list/Position.h"

namespace duzeva::ui {

// The cast reads `_image`, so that member has to stay declared before `_tilingImage`.
TiledImage::TiledImage(UIFactory* factory)
    : GroupUIControl(factory), _image(_framework->createImage()), _tilingImage(as<ITilingImage>(_image)) {
    if (_tilingImage) {
        _container->addChild(_image);
    } else {
        // Tiles in the last column and row may reach past the edge; the clipping cuts them off.
        _container->setClipContent(true);
    }
}

void TiledImage::describe(ClassBuilder<TiledImage>& c) {
    c.base<GroupUIControl>().property("cutOut", &TiledImage::cutOut, &TiledImage::setCutOut);
}

void TiledImage::setSkin(UITexture* skin) {
    if (std::exchange(_skin, skin) == skin) {
        return;
    }
    _image->setSkin(skin);
    for (const Ref<Image>& tile : _used) {
        tile->setSkin(skin);
    }
    if (!skin) {
        return;
    }
    if (_tilingImage) {
        _tilingImage->setTiled(true);
    }
    // Zero counts get `updateTiles` past its early return. On a width of 100, textures 60 and 50
    // wide both need 2 columns, yet the second tile has to move from x 60 to x 50.
    _horizontalTiles = 0;
    _verticalTiles = 0;
    setMeasuredWidth(skin->width());
    setMeasuredHeight(skin->height());
    updateTiles();
}

Ref<Image> TiledImage::clone() const {
    const Ref copy = make<BoundsImage>(_factory);
    copyCommonPropertiesTo(copy);
    copy->setSkin(_skin);
    return copy;
}

void TiledImage::setNativeWidth(double width) {
    GroupUIControl::setNativeWidth(width);
    updateTiles();
}

void TiledImage::setNativeHeight(double height) {
    GroupUIControl::setNativeHeight(height);
    updateTiles();
}

void TiledImage::updateTiles() {
    if (_tilingImage) {
        _image->setWidth(width());
        _image->setHeight(height());
        return;
    }
    if (!_skin || width() <= 0 || height() <= 0 || _skin->width() <= 0 || _skin->height() <= 0) {
        return;
    }
    // Rounded up so that no strip stays bare: a width of 250 with a texture 100 wide gives 3
    // columns, the last one half cut off.
    const int columns = ceilToInt(width() / _skin->width());
    const int rows = ceilToInt(height() / _skin->height());
    if (columns == _horizontalTiles && rows == _verticalTiles) {
        return;
    }
    _horizontalTiles = columns;
    _verticalTiles = rows;
    resizeGrid(static_cast<std::size_t>(columns) * rows);
    // The index runs row by row: with 3 columns, index 4 lands in column 1 of row 1.
    for (int index = 0; index < std::ssize(_used); ++index) {
        const int row = index / columns;
        _used[index]->setX(_skin->width() * (index % columns));
        _used[index]->setY(_skin->height() * row);
    }
}

void TiledImage::resizeGrid(std::size_t count) {
    while (_used.size() < count) {
        if (_imagePool.empty()) {
            _imagePool.push_back(_framework->createImage());
        }
        const Ref tile = _used.emplace_back(_imagePool.back());
        _imagePool.pop_back();
        // A pooled image may still carry an older skin, because `setSkin` updates only the tiles
        // in use.
        tile->setSkin(_skin);
        _container->addChild(tile);
    }
    while (_used.size() > count) {
        _container->removeChild(_imagePool.emplace_back(_used.back()));
        _used.pop_back();
    }
}

void TiledImage::dispose() {
    // Pooled images have left the container, so they are disposed one by one here.
    for (const Ref<Image>& tile : std::exchange(_imagePool, {})) {
        tile->dispose();
    }
    _image->dispose();
    GroupUIControl::dispose();
}

} // namespace duzeva::ui
