/*
 * Wraps bitmap data as a plain texture, or cuts it into three or nine pieces for stretching. The
 * cutting happens once, in the constructors, which read the source's data and size at that moment.
 * So a texture has to be sliced before it is disposed, and its later changes of size do not reach
 * the sliced one.
 */
#include "ui/displaylist/FlashUITexture.h"

#include "display/PixelData.h"

#include <algorithm>

namespace duzeva::ui {

using display::Bounds;
using display::PixelData;

FlashUITexture::FlashUITexture(PixelData* data, bool ownsData)
    : _source(data), _ownsData(ownsData), _width(data ? data->width() : 0), _height(data ? data->height() : 0) {}

double FlashUITexture::width() const {
    return _source ? _source->width() : _width;
}

double FlashUITexture::height() const {
    return _source ? _source->height() : _height;
}

Ref<Object> FlashUITexture::source() const {
    return _source;
}

void FlashUITexture::setTint(int color, double alpha) {
    _tintColor = color;
    _tintAlpha = alpha;
}

// The size is copied before the data goes, because the getters read the copies once `_source` is
// null. A second call does nothing.
void FlashUITexture::dispose() {
    if (!_source) {
        return;
    }
    _width = _source->width();
    _height = _source->height();
    if (_ownsData) {
        _source->dispose();
    }
    _source = nullptr;
}

FlashScale3Texture::FlashScale3Texture(UITexture* texture, double firstRegion, double secondRegion, bool horizontal)
    : _firstRegion(firstRegion),
      _secondRegion(secondRegion),
      _horizontal(horizontal),
      _width(texture->width()),
      _height(texture->height()),
      _pieces(make<FlashSlices>()) {
    const Ref<PixelData> data = cast<PixelData>(texture->source());
    const double length = horizontal ? _width : _height;
    // A length of 100 with regions of 30 and 20 gives the cuts 0 to 30, 30 to 80 and 80 to 100.
    // Regions longer than the texture leave a middle of size 0, never a negative one.
    const double middle = std::max(0.0, length - firstRegion - secondRegion);
    const double cuts[][2] = {{0, firstRegion}, {firstRegion, middle}, {length - secondRegion, secondRegion}};
    for (const auto& [start, size] : cuts) {
        _pieces->pieces.push_back(
            data->subData(horizontal ? Bounds{start, 0, size, _height} : Bounds{0, start, _width, size}));
    }
}

FlashScale9Texture::FlashScale9Texture(UITexture* texture, const UIRectangle& slice)
    : _slice(slice), _source(texture), _width(texture->width()), _height(texture->height()) {
    const Ref<PixelData> data = cast<PixelData>(texture->source());
    // With a width of 100, a left inset of 10 and a right one of 15, the columns start at 0, 10
    // and 85 and are 10, 75 and 15 wide.
    const double columns[][2] = {
        {0, slice.x}, {slice.x, std::max(0.0, _width - slice.x - slice.width)}, {_width - slice.width, slice.width}};
    const double rows[][2] = {{0, slice.y},
                              {slice.y, std::max(0.0, _height - slice.y - slice.height)},
                              {_height - slice.height, slice.height}};
    // A piece's index is its row times 3 plus its column, so the centre is piece 4.
    for (const auto& [top, height] : rows) {
        for (const auto& [left, width] : columns) {
            _pieces.push_back(data->subData({left, top, width, height}));
        }
    }
}

} // namespace duzeva::ui
