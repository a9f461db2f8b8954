/*
 * Draws an image control as a sprite that holds one, three or nine pictures, for a plain, a
 * three-slice or a nine-slice texture. FlashImage::setSkin finds a texture that can be drawn, and
 * showTexture then reuses the current helper if it is of the right kind, or builds one whose
 * constructor empties the sprite. The control keeps position, size, colour, alpha and rotation
 * itself, so they can be set before a skin arrives. After a change of position, size or skin,
 * resizeTexture brings the sprite and the helper into line.
 */
#include "ui/displaylist/FlashImage.h"

#include "display/DisplayGroup.h"
#include "display/PictureNode.h"
#include "runtime/Number.h"
#include "ui/base/UIFramework.h"
#include "ui/displaylist/FlashUITexture.h"
#include "ui/list/Position.h"

#include <cmath>
#include <numbers>

namespace duzeva::ui {

using display::DisplayGroup;
using display::PictureNode;
using display::PixelData;

namespace {

// Gives one byte of a packed colour as a fraction: 0xFF8000 with a shift of 8 gives 0x80, so 128 /
// 255, about 0.502.
double channel(int color, int shift) {
    return ((color >> shift) & 0xFF) / 255.0;
}

/// A piece of an image takes no pointer of its own: the image's box takes it as a whole.
Ref<PictureNode> addPicture(DisplayGroup& container) {
    const auto picture = make<PictureNode>();
    picture->smoothing = true;
    picture->hitArea = display::Bounds{};
    container.addChild(picture);
    return picture;
}

/// Sizes a picture along one axis; a picture without data has no size to scale.
void setLength(PictureNode& picture, bool horizontal, double length) {
    if (horizontal) {
        picture.setWidth(length);
    } else {
        picture.setHeight(length);
    }
}

} // namespace

// Simple image

SimpleImage::SimpleImage(DisplayGroup* container, UITexture* texture) {
    container->removeChildren();
    _bitmap = addPicture(*container);
    // A null texture equals the initial value, so the call returns at once and the picture stays
    // empty.
    setTexture(texture);
}

// Multiplies the control's colour by the texture's tint, channel by channel, so white on either
// side leaves the other unchanged. The colour 0xFF8000 over a tint of 0x808080 gives red 0.502,
// green 0.252 and blue 0. The sliced images use this too, but pass no texture, which counts as a
// white, opaque tint.
void SimpleImage::colorToBitmap(PictureNode& bitmap, int color, double alpha, const FlashUITexture* texture) {
    const int tint = texture ? texture->tintColor() : 0xFFFFFF;
    bitmap.redMultiplier = channel(color, 16) * channel(tint, 16);
    bitmap.greenMultiplier = channel(color, 8) * channel(tint, 8);
    bitmap.blueMultiplier = channel(color, 0) * channel(tint, 0);
    bitmap.alphaMultiplier = alpha * (texture ? texture->tintAlpha() : 1);
}

void SimpleImage::setTexture(UITexture* texture) {
    if (texture == _texture) {
        return;
    }
    _texture = texture;
    // A source that is not bitmap data gives null here, and the picture then shows nothing.
    _bitmap->pixelData = texture ? as<PixelData>(texture->source()) : nullptr;
    _bitmap->smoothing = true;
    // The stored size is applied again, because it was set for the previous data, and a picture
    // without data had nothing to scale.
    _bitmap->setWidth(_width);
    _bitmap->setHeight(_height);
    tint();
}

void SimpleImage::setWidth(double width) {
    if (width != _width) {
        _width = width;
        _bitmap->setWidth(width);
    }
}

void SimpleImage::setHeight(double height) {
    if (height != _height) {
        _height = height;
        _bitmap->setHeight(height);
    }
}

void SimpleImage::setColor(int color) {
    _color = color;
    tint();
}

void SimpleImage::setAlpha(double alpha) {
    _alpha = alpha;
    tint();
}

void SimpleImage::tint() {
    colorToBitmap(*_bitmap, _color, _alpha, as<FlashUITexture>(_texture).get());
}

// Three-slice image

Scale3Image::Scale3Image(DisplayGroup* container, UITexture* texture, double deviceScale) {
    container->removeChildren();
    _first = addPicture(*container);
    _middle = addPicture(*container);
    _second = addPicture(*container);
    setTexture(texture);
    _deviceScale = deviceScale;
}

void Scale3Image::correctForDevicePixels(double first, double& middle, double& second, double deviceScale) {
    const double secondPixel = roundHalfUp(second * deviceScale);
    const double firstPixel = roundHalfUp(first * deviceScale);
    const double middlePixels = std::floor(middle * deviceScale);
    const double missing = secondPixel - firstPixel - middlePixels;
    middle += missing * deviceScale;
    second += missing * deviceScale;
}

void Scale3Image::setTexture(UITexture* texture) {
    if (texture == _texture) {
        return;
    }
    _texture = as<FlashScale3Texture>(texture);
    if (!_texture) {
        return;
    }
    const auto& pieces = _texture->pieces();
    _first->pixelData = pieces[0];
    _middle->pixelData = pieces[1];
    _second->pixelData = pieces[2];
    _first->x = _first->y = 0;
    // Both regions are lengths of end parts, not positions. In a horizontal texture 100 wide with
    // regions 20 and 30, the middle starts at 20 and the second part at 70. Those are the places
    // at natural size; sliceAlong moves the second part when the length differs.
    if (_texture->horizontal()) {
        _middle->x = _texture->firstRegion();
        _middle->y = 0;
        _second->x = _texture->width() - _texture->secondRegion();
        _second->y = 0;
    } else {
        _middle->x = 0;
        _middle->y = _texture->firstRegion();
        _second->x = 0;
        _second->y = _texture->height() - _texture->secondRegion();
    }
    // The parts now show other pictures, so the stored width and height are applied to them
    // afresh.
    updateWidth();
    updateHeight();
    tint();
}

void Scale3Image::updateWidth() {
    if (!_texture) {
        return;
    }
    const std::array parts{_first, _middle, _second};
    // In a vertical image the parts lie one below the other, so each takes the full width, and
    // only the height has to be shared out.
    if (!_texture->horizontal()) {
        for (const Ref<PictureNode>& part : parts) {
            part->setWidth(_width);
        }
        return;
    }
    for (const Ref<PictureNode>& part : parts) {
        part->visible = _width != 0;
    }
    if (_width == 0) {
        return;
    }
    sliceAlong(_width);
}

void Scale3Image::updateHeight() {
    if (!_texture) {
        return;
    }
    const std::array parts{_first, _middle, _second};
    for (const Ref<PictureNode>& part : parts) {
        part->visible = _height != 0;
    }
    if (_height == 0) {
        return;
    }
    if (_texture->horizontal()) {
        for (const Ref<PictureNode>& part : parts) {
            part->setHeight(_height);
        }
        return;
    }
    sliceAlong(_height);
}

// Shares a length out along the slicing axis: the ends keep their size and the middle takes the
// rest. With ends of 20 and 30 at a device scale of 1, a length of 100 gives a middle of 50 and
// puts the second part at 70. The middle needs at least 1 unit, so 51 is the shortest length that
// has one. At 40 the middle is 0 and the second part follows the first directly, so the ends are
// not shrunk to fit.
void Scale3Image::sliceAlong(double length) {
    const bool horizontal = _texture->horizontal();
    const double first = _texture->firstRegion();
    const double second = _texture->secondRegion();
    // A reference to the coordinate on the slicing axis, so that the code below and
    // correctForDevicePixels can change it in place for either direction.
    double& secondAt = horizontal ? _second->x : _second->y;
    if (length >= first + second + 1) {
        double middle = length - first - second;
        secondAt = length - second;
        if (_deviceScale != 1) {
            correctForDevicePixels(first, middle, secondAt, _deviceScale);
        }
        setLength(*_middle, horizontal, middle);
    } else {
        // Too short for a middle: the second part follows the first as it is shown.
        setLength(*_middle, horizontal, 0);
        secondAt = horizontal ? _first->width() : _first->height();
    }
}

void Scale3Image::setWidth(double width) {
    _width = width;
    updateWidth();
}

void Scale3Image::setHeight(double height) {
    _height = height;
    updateHeight();
}

void Scale3Image::setColor(int color) {
    _color = color;
    tint();
}

void Scale3Image::setAlpha(double alpha) {
    _alpha = alpha;
    tint();
}

void Scale3Image::tint() {
    for (const Ref<PictureNode>& part : {_first, _middle, _second}) {
        SimpleImage::colorToBitmap(*part, _color, _alpha);
    }
}

// Nine-slice image

Scale9Image::Scale9Image(DisplayGroup* container, UITexture* texture, double deviceScale) {
    container->removeChildren();
    for (int i = 0; i < 9; ++i) {
        _pieces.push_back(addPicture(*container));
    }
    setTexture(texture);
    _deviceScale = deviceScale;
}

void Scale9Image::setTexture(UITexture* texture) {
    if (texture == _texture) {
        return;
    }
    _texture = as<FlashScale9Texture>(texture);
    // Without a nine-slice texture the pieces lose their data; layOutAxis then returns at once and
    // leaves their places alone.
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        _pieces[i]->pixelData = _texture ? _texture->pieces()[i] : nullptr;
    }
    updateWidth();
    updateHeight();
    tint();
}

void Scale9Image::updateWidth() {
    layOutAxis(true);
}

void Scale9Image::updateHeight() {
    layOutAxis(false);
}

// Along each axis, the ends keep their length while the image is at least as long as its texture, and the middle
// takes the rest; a shorter image shrinks all three alike, as the scene graph shows a texture below its size.
void Scale9Image::layOutAxis(bool horizontal) {
    if (!_texture) {
        return;
    }
    // The slice holds four border lengths rather than a rectangle: x and y are the left and top
    // parts, width and height the right and bottom ones.
    const UIRectangle& slice = _texture->slice();
    const double start = horizontal ? slice.x : slice.y;
    const double end = horizontal ? slice.width : slice.height;
    const double natural = horizontal ? _texture->width() : _texture->height();
    const double length = horizontal ? _width : _height;
    // Take a texture 100 long with ends of 20 and 30. At a length of 200 shrink is 1, the middle
    // is 150 and the end part starts at 170. At 50 shrink is 0.5, which gives parts of 10, 25 and
    // 15 at 0, 10 and 35. A natural length of 0 never reaches the division.
    const double shrink = length < natural && natural > 0 ? length / natural : 1;
    double middle = shrink < 1 ? (natural - start - end) * shrink : std::max(0.0, length - start - end);
    double endAt = shrink < 1 ? (natural - end) * shrink : length - end;
    if (shrink == 1 && _deviceScale != 1) {
        Scale3Image::correctForDevicePixels(start, middle, endAt, _deviceScale);
    }
    const double positions[] = {0, start * shrink, endAt};
    const double lengths[] = {start * shrink, middle, end * shrink};
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        PictureNode& piece = *_pieces[i];
        // The pieces run row by row, so i % 3 is the column and i / 3 the row: piece 5 is the
        // right end of the middle row.
        const std::size_t along = horizontal ? i % 3 : i / 3;
        (horizontal ? piece.x : piece.y) = positions[along];
        // Both sides count, whichever axis is being laid out, so the last pass leaves the right
        // answer. A side that is NaN also hides the pieces, as the comparison is false.
        piece.visible = _width > 0 && _height > 0;
        setLength(piece, horizontal, lengths[along]);
    }
}

void Scale9Image::setWidth(double width) {
    _width = width;
    updateWidth();
    updateHeight();
}

void Scale9Image::setHeight(double height) {
    _height = height;
    updateHeight();
    updateWidth();
}

void Scale9Image::setColor(int color) {
    _color = color;
    tint();
}

void Scale9Image::setAlpha(double alpha) {
    _alpha = alpha;
    tint();
}

void Scale9Image::tint() {
    for (const Ref<PictureNode>& piece : _pieces) {
        SimpleImage::colorToBitmap(*piece, _color, _alpha);
    }
}

// The control

FlashImage::FlashImage(UIFramework* framework) : FlashUIControl(framework), _sprite(make<DisplayGroup>()) {
    setNode(_sprite);
}

void FlashImage::describe(ClassBuilder<FlashImage>& c) {
    c.base<UIControl>()
        .property("cutOut", &FlashImage::cutOut, &FlashImage::setCutOut)
        .property("skin", &FlashImage::skin, &FlashImage::setSkin);
}

void FlashImage::setSkin(UITexture* skin) {
    if (skin == _texture) {
        return;
    }
    // The skin is kept as it was given, for the comparison above and for clone, while _drawn holds
    // the form that this backend shows.
    _texture = skin;
    _drawn = drawable(skin);
    // Removing the skin keeps the helper, so that a later skin of the same kind can reuse it.
    if (!skin) {
        setMeasuredWidth(0);
        setMeasuredHeight(0);
        if (_image) {
            _image->setTexture(nullptr);
        }
        resizeTexture();
        return;
    }
    showTexture();
    // The helper may be new, so it is given the colour and alpha that the control has kept.
    // NO_COLOR leaves the helper with the colour it has.
    if (_color != NO_COLOR) {
        _image->setColor(_color);
    }
    _image->setAlpha(_alpha);
    // With a cut-out, a plain picture measures as the part that shows: a skin 100 wide, cut to 40,
    // measures 40.
    setMeasuredWidth(_cutOut ? shownTexture()->width() : skin->width());
    setMeasuredHeight(_cutOut ? shownTexture()->height() : skin->height());
    _image->setWidth(width());
    _image->setHeight(height());
    if (_rotation != 0) {
        updateRotation();
    }
    resizeTexture();
}

// A texture that another backend made, such as a picture that the game loaded for the engine, is shown through one of
// this backend's over the same picture.
Ref<UITexture> FlashImage::drawable(UITexture* skin) const {
    // Null passes through, and so does a texture without a source, since there is no picture to
    // wrap.
    if (!skin || as<FlashUITexture>(skin) || as<Scale3Texture>(skin) || as<Scale9Texture>(skin) || !skin->source()) {
        return skin;
    }
    return _framework->textureFrom(skin->source());
}

void FlashImage::showTexture() {
    // A cut-out applies to plain textures alone, so the sliced branches below use _drawn and the
    // plain one uses this.
    const Ref<UITexture> shown = shownTexture();
    const double deviceScale = _framework->deviceScale();
    if (as<Scale9Texture>(_drawn)) {
        if (const Ref nine = as<Scale9Image>(_image)) {
            nine->setTexture(_drawn);
        } else {
            _image = make<Scale9Image>(_sprite, as<FlashScale9Texture>(_drawn).get(), deviceScale);
        }
    } else if (as<Scale3Texture>(_drawn)) {
        if (const Ref three = as<Scale3Image>(_image)) {
            three->setTexture(_drawn);
        } else {
            _image = make<Scale3Image>(_sprite, as<FlashScale3Texture>(_drawn).get(), deviceScale);
        }
    } else if (const Ref simple = as<SimpleImage>(_image)) {
        simple->setTexture(shown);
    } else {
        _image = make<SimpleImage>(_sprite, shown);
    }
}

Ref<UITexture> FlashImage::shownTexture() const {
    const Ref plain = as<FlashUITexture>(_drawn);
    if (!_cutOut || !plain || !plain->pixelData()) {
        return _drawn;
    }
    // A percentage is taken of the control's own width, not of the picture's: 25 percent at a
    // width of 200 is 50. Without the flag the value is used as it stands.
    const auto alongX = [this](double value) { return _cutOut->percentX ? value * width() / 100 : value; };
    const auto alongY = [this](double value) { return _cutOut->percentY ? value * height() / 100 : value; };
    const auto cut =
        make<FlashUITexture>(plain->pixelData()->subData({alongX(_cutOut->x), alongY(_cutOut->y),
                                                          alongX(_cutOut->width), alongY(_cutOut->height)}),
                             false);
    // The cut part is a new texture object on each call, so the tint has to be carried over from
    // the whole one. Being new, it also passes SimpleImage's test for an unchanged texture.
    cut->setTint(plain->tintColor(), plain->tintAlpha());
    return cut;
}

void FlashImage::setCutOut(const Ref<Position>& cutOut) {
    _cutOut = cutOut;
    // Before a skin, or with a sliced one, the cut-out is just stored; setSkin reads it when a
    // plain texture arrives.
    if (!_drawn || !as<SimpleImage>(_image)) {
        return;
    }
    // A removed cut-out shows the whole texture again.
    const Ref<UITexture> shown = shownTexture();
    cast<SimpleImage>(_image)->setTexture(shown);
    setMeasuredWidth(shown->width());
    setMeasuredHeight(shown->height());
    _image->setWidth(_bitmapWidth);
    _image->setHeight(_bitmapHeight);
}

void FlashImage::setNativeX(double x) {
    _bitmapX = x;
    resizeTexture();
}

void FlashImage::setNativeY(double y) {
    _bitmapY = y;
    resizeTexture();
}

void FlashImage::setNativeWidth(double width) {
    // Sizes are rounded to whole units, unlike positions: 10.5 becomes 11.
    _bitmapWidth = roundHalfUp(width);
    resizeTexture();
}

void FlashImage::setNativeHeight(double height) {
    _bitmapHeight = roundHalfUp(height);
    resizeTexture();
}

void FlashImage::setNativeAlpha(double alpha) {
    _alpha = alpha;
    if (_image) {
        _image->setAlpha(alpha);
    }
}

void FlashImage::setNativeColor(int color) {
    _color = color;
    if (_image) {
        _image->setColor(color);
    }
}

void FlashImage::setNativeRotation(double degrees) {
    _rotation = degrees;
    // An angle of 0 goes through too: it takes back the offset of an earlier turn, because the
    // formula in updateRotation then yields the plain position.
    if (_image) {
        updateRotation();
    }
}

void FlashImage::resizeTexture() {
    updateHitArea();
    if (!_image) {
        return;
    }
    // NaN stands for a value not set yet and leaves the sprite as it is; the same test guards all
    // four values.
    if (!std::isnan(_bitmapX) && _bitmapX != _sprite->x) {
        _sprite->x = _bitmapX;
    }
    if (!std::isnan(_bitmapY) && _bitmapY != _sprite->y) {
        _sprite->y = _bitmapY;
    }
    // The comparison is with the sprite's present width, not a remembered one, so a helper that
    // changed size with its texture is sized again.
    if (!std::isnan(_bitmapWidth) && _bitmapWidth != _sprite->width()) {
        _image->setWidth(_bitmapWidth);
    }
    if (!std::isnan(_bitmapHeight) && _bitmapHeight != _sprite->height()) {
        _image->setHeight(_bitmapHeight);
    }
    // The assignments above may have put the sprite back at its unturned corner, so the offset for
    // the turn is worked out again.
    if (_rotation != 0) {
        updateRotation();
    }
}

// As on the scene graph, the whole box takes the pointer while a texture shows, whatever part of it is drawn.
void FlashImage::updateHitArea() {
    if (!_drawn) {
        _sprite->hitArea.reset();
        return;
    }
    // A size that is NaN, 0 or negative fails the test and falls back on the texture's own size.
    const double width = _bitmapWidth > 0 ? _bitmapWidth : _drawn->width();
    const double height = _bitmapHeight > 0 ? _bitmapHeight : _drawn->height();
    _sprite->hitArea = display::Bounds{0, 0, width, height};
}

// As on the scene graph, a plain picture turns about its middle and a sliced one about its top left corner, so
// that a dial's needle drawn across the whole picture stays on its hub.
void FlashImage::updateRotation() {
    if (!_image) {
        return;
    }
    _sprite->rotation = _rotation;
    if (!as<SimpleImage>(_image) || !_drawn) {
        return;
    }
    // The sprite turns about its corner, so the corner is moved until the middle is back in place.
    // A box of 100 by 40 at 0, 0 turned by 90 degrees has half sides of 50 and 20, a cosine of 0
    // and a sine of 1. The corner goes to x 50 + 20 = 70 and y 20 - 50 = -30, and the middle stays
    // at 50, 20.
    const double halfWidth = (_bitmapWidth > 0 ? _bitmapWidth : _drawn->width()) / 2;
    const double halfHeight = (_bitmapHeight > 0 ? _bitmapHeight : _drawn->height()) / 2;
    const double radians = _rotation * std::numbers::pi / 180;
    const double cos = std::cos(radians);
    const double sin = std::sin(radians);
    // Worked out from the stored position and not from the sprite's current one, so repeated calls
    // do not add up.
    _sprite->x = _bitmapX + halfWidth - (cos * halfWidth - sin * halfHeight);
    _sprite->y = _bitmapY + halfHeight - (sin * halfWidth + cos * halfHeight);
}

// The copy gets the skin as it was given, not the wrapped or cut form, and derives its own from
// it. The size follows the skin, because setSkin sets the measured size and the copy has to end at
// this image's size.
Ref<Image> FlashImage::clone() const {
    const Ref image = _framework->createImage();
    copyCommonTo(*image);
    image->setSkin(_texture);
    image->setWidth(width());
    image->setHeight(height());
    return image;
}

} // namespace duzeva::ui
