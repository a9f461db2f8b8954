/*
 * Sizes and places one backend image inside the container's box, keeping the texture's
 * proportions. The setters for the skin, the cut-out and the frame rule first settle which region
 * of the texture is shown, then end in updateTextureSize, which fits that region into the box.
 * Size and scale changes reach the container first, because the fit is worked out from its values.
 */
#include "ui/control/BoundsImage.h"

#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/list/Position.h"
#include "zentile2d/textures/GTextureBase.h"

namespace duzeva::ui {

namespace {

/// The stored pixels of a trimmed atlas entry; null for any other texture.
Ref<Position> storedRegionOf(const UITexture* texture) {
    const Ref source = texture ? as<zentile::GTextureBase>(texture->source()) : nullptr;
    const auto frame = source ? source->getFrame() : std::nullopt;
    if (!frame) {
        return nullptr;
    }
    const Ref region = make<Position>();
    region->setPercent(false);
    // The frame's offset is negated to give the region's: a frame at -3, -5 around 20 by 10 stored
    // pixels gives the region 3, 5, 20, 10.
    region->x = -frame->x;
    region->y = -frame->y;
    region->width = source->width();
    region->height = source->height();
    return region;
}

} // namespace

BoundsImage::BoundsImage(UIFactory* factory) : GroupUIControl(factory), _image(_framework->createImage()) {
    _container->addChild(_image);
}

void BoundsImage::describe(ClassBuilder<BoundsImage>& c) {
    c.base<GroupUIControl>()
        .writeOnly("pivotX", &BoundsImage::setPivotX)
        .writeOnly("pivotY", &BoundsImage::setPivotY)
        .property("scaleUp", &BoundsImage::scaleUp, &BoundsImage::setScaleUp)
        .property("scaleDown", &BoundsImage::scaleDown, &BoundsImage::setScaleDown)
        .property("minWidth", &BoundsImage::minWidth, &BoundsImage::setMinWidth)
        .property("minHeight", &BoundsImage::minHeight, &BoundsImage::setMinHeight)
        .property("useFrame", &BoundsImage::useFrame, &BoundsImage::setUseFrame)
        .property("cutOut", &BoundsImage::cutOut, &BoundsImage::setCutOut);
}

void BoundsImage::setSkin(UITexture* skin) {
    if (skin == _image->skin()) {
        return;
    }
    _image->setSkin(skin);
    updateFrameCutOut();
    if (skin) {
        setMeasuredWidth(skin->width());
        setMeasuredHeight(skin->height());
    }
}

void BoundsImage::setCutOut(const Ref<Position>& cutOut) {
    _cutOut = cutOut;
    updateCutOut();
}

void BoundsImage::setUseFrame(bool useFrame) {
    if (std::exchange(_useFrame, useFrame) != useFrame) {
        updateFrameCutOut();
    }
}

Ref<Image> BoundsImage::clone() const {
    const Ref copy = make<BoundsImage>(_factory);
    copyCommonPropertiesTo(copy);
    copy->setSkin(skin());
    copy->setScaleUp(_scaleUp);
    return copy;
}

void BoundsImage::setScaleX(double scale) {
    GroupUIControl::setScaleX(scale);
    updateTextureSize();
}

void BoundsImage::setScaleY(double scale) {
    GroupUIControl::setScaleY(scale);
    updateTextureSize();
}

void BoundsImage::setNativeWidth(double width) {
    GroupUIControl::setNativeWidth(width);
    updateTextureSize();
}

void BoundsImage::setNativeHeight(double height) {
    GroupUIControl::setNativeHeight(height);
    updateTextureSize();
}

void BoundsImage::updateFrameCutOut() {
    // The derived region is kept apart from _cutOut, so an explicit cut-out wins while it is set,
    // and the trimmed region returns once it is cleared.
    _frameCutOut = _useFrame ? nullptr : storedRegionOf(skin());
    updateCutOut();
}

void BoundsImage::updateCutOut() {
    _image->setCutOut(_cutOut ? _cutOut : _frameCutOut);
    updateTextureSize();
}

double BoundsImage::allowedFactor(double ratio) const {
    // Equal flags put no limit on the ratio. Otherwise a ratio of 0.5 stays 0.5 when only
    // shrinking is allowed and becomes 1 when only growing is.
    if (_scaleUp == _scaleDown) {
        return ratio;
    }
    return _scaleUp ? std::max(ratio, 1.0) : std::min(ratio, 1.0);
}

void BoundsImage::updateTextureSize() {
    const double boxWidth = _container->width();
    const double boxHeight = _container->height();
    const Ref texture = skin();
    // Without a box or a texture there is nothing to fit, and the image keeps its last size and
    // place.
    if (boxWidth == 0 || boxHeight == 0 || !texture) {
        return;
    }
    const Ref region = _image->cutOut();
    const double sourceWidth = region ? region->width : texture->width();
    const double sourceHeight = region ? region->height : texture->height();
    if (sourceWidth == 0 || sourceHeight == 0) {
        return;
    }

    // A 200 by 100 texture in a 100 by 100 box fits at 0.5 under the default flags, giving 100 by
    // 50. With a minimum height of 80, the wanted size is 100 by 80, the larger of 0.5 and 0.8
    // wins, and the picture becomes 160 by 80: undistorted and tall enough, but wider than the
    // box.
    const double fit = std::min(allowedFactor(boxWidth / sourceWidth), allowedFactor(boxHeight / sourceHeight));
    const double fittedWidth = sourceWidth * fit;
    const double fittedHeight = sourceHeight * fit;
    const double wantedWidth = std::max(fittedWidth, _minWidth);
    const double wantedHeight = std::max(fittedHeight, _minHeight);
    const double factor =
        std::max(std::min(wantedWidth, boxWidth) / sourceWidth, std::min(wantedHeight, boxHeight) / sourceHeight);

    // The container hands its scale down to the image, so it has to be taken out here.
    _image->setWidth(sourceWidth * factor / scaleX());
    _image->setHeight(sourceHeight * factor / scaleY());
    // A minimum, or a picture that may not shrink, can push the image past the box, so the
    // overhang is clipped.
    _container->setClipContent(fittedWidth < _minWidth || wantedWidth > boxWidth || fittedHeight < _minHeight ||
                               wantedHeight > boxHeight);
    _image->setX(_pivotX * (boxWidth - _image->width() / scaleX()));
    _image->setY(_pivotY * (boxHeight - _image->height() / scaleY()));
}

} // namespace duzeva::ui
