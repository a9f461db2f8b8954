/*
 * Shows a texture, or a cut-out of it, fitted to the control's native size. A new skin or cut-out
 * goes through `updateCutOut`, which picks the texture to draw, and `updateSize`, which fits it.
 * The cut-out is a sub-texture that is made and disposed here, while the source texture is left
 * alone. Rotation sits on the drawn skin, so the degrees are also kept in the control for
 * `setSkin` to apply again.
 */
#include "ui/zentile/ZentileImage.h"

#include "core/util/MathUtils.h"
#include "ui/base/UIFramework.h"
#include "ui/list/Position.h"
#include "zentile2d/textures/GTextureManager.h"

#include <fmt/core.h>

namespace duzeva::ui {

using namespace zentile;

void ZentileImage::describe(ClassBuilder<ZentileImage>& c) {
    c.base<UIControl>()
        .property("skin", &ZentileImage::skin, &ZentileImage::setSkin)
        .property("cutOut", &ZentileImage::cutOut, &ZentileImage::setCutOut);
}

void ZentileImage::setSkin(UITexture* skin) {
    if (skin == _texture) {
        return;
    }
    _texture = skin;
    showTexture(skin);
    if (skin) {
        setMeasuredWidth(skin->width());
        setMeasuredHeight(skin->height());
        setNativeRotation(_rotation);
    }
    updateSize();
    updateCutOut();
}

void ZentileImage::setCutOut(const Ref<Position>& cutOut) {
    _cutOut = cutOut;
    updateCutOut();
    updateSize();
}

void ZentileImage::setTiled(bool tiled) {
    if (const Ref drawn = textureSkin()) {
        drawn->tiled = tiled;
        drawn->noteDrawChange();
    }
}

void ZentileImage::setNativeWidth(double width) {
    ZentileUIControl::setNativeWidth(width);
    updateSize();
}

void ZentileImage::setNativeHeight(double height) {
    ZentileUIControl::setNativeHeight(height);
    updateSize();
}

void ZentileImage::setNativeRotation(double degrees) {
    _rotation = degrees;
    if (const Ref drawn = textureSkin()) {
        drawn->rotation = core::MathUtils::deg2rad(degrees);
        drawn->noteDrawChange();
    }
}

Ref<Image> ZentileImage::clone() const {
    const Ref image = _framework->createImage();
    copyCommonTo(*image);
    image->setSkin(_texture);
    image->setWidth(width());
    image->setHeight(height());
    return image;
}

void ZentileImage::dispose() {
    clearCutOut();
    ZentileUIControl::dispose();
}

void ZentileImage::updateSize() {
    if (!textureSkin()) {
        return;
    }
    // Each axis is fitted on its own, and one without a positive size is left as it is.
    if (_nativeWidth > 0) {
        fitWidth(_nativeWidth, _cutOut ? _cutOut->width : _texture->width());
    }
    if (_nativeHeight > 0) {
        fitHeight(_nativeHeight, _cutOut ? _cutOut->height : _texture->height());
    }
}

void ZentileImage::updateCutOut() {
    // Read before `clearCutOut` empties the field, as it decides below whether the source texture
    // has to be put back.
    const bool wasCut = _cutOutTexture;
    clearCutOut();
    const Ref drawn = textureSkin();
    if (!drawn) {
        return;
    }
    const Ref source = cast<GTexture>(_texture->source());
    // A cut-out goes without the pivot, since `cutOutRegion` has already worked the frame's offset
    // into the region.
    drawn->usePivot = !_cutOut && source->getFrame();
    drawn->noteDrawChange();

    if (_cutOut) {
        const GRectangle region = cutOutRegion(*source);
        // The counter keeps the ids apart when one source is cut more than once.
        const std::string id = fmt::format("cutOut_{}_{}", source->z2d_id, COUNTER++);
        _cutOutTexture = GTextureManager::createSubTexture(id, source, region);
        drawn->setTexture(_cutOutTexture);
        setMeasuredWidth(region.width);
        setMeasuredHeight(region.height);
    } else if (wasCut) {
        drawn->setTexture(source);
        setMeasuredWidth(_texture->width());
        setMeasuredHeight(_texture->height());
    }
}

void ZentileImage::clearCutOut() {
    // The field is emptied before the texture is disposed, so a repeated call finds nothing left
    // to dispose.
    if (const Ref texture = std::exchange(_cutOutTexture, nullptr)) {
        texture->dispose();
    }
}

// Moves the cut-out from picture coordinates to those that the source's region is given in. With
// `percentX`, an x of 25 on a control 200 wide is 50; a frame x of -4 and a region x of 300 then
// make it 346. A source without a frame adds zero.
GRectangle ZentileImage::cutOutRegion(const GTexture& source) const {
    const auto alongX = [this](double value) { return _cutOut->percentX ? value * width() / 100 : value; };
    const auto alongY = [this](double value) { return _cutOut->percentY ? value * height() / 100 : value; };
    const GRectangle frame = source.getFrame().value_or(GRectangle{});
    return {alongX(_cutOut->x) + frame.x + source.z2d_region.x, alongY(_cutOut->y) + frame.y + source.z2d_region.y,
            alongX(_cutOut->width), alongY(_cutOut->height)};
}

} // namespace duzeva::ui
