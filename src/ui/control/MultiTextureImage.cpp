/*
 * Picks the texture to show, either the explicit skin or the list entry at the index, and gives it
 * to a single image. Changes of texture run through updateTexture, which then updates the measured
 * size and the placement. When scaleUp is on, the image takes the control's size; when it is off,
 * updateImagePosition reduces and centres it.
 */
#include "ui/control/MultiTextureImage.h"

#include "runtime/Number.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/list/Position.h"

#include <cmath>

namespace duzeva::ui {

MultiTextureImage::MultiTextureImage(UIFactory* factory) : GroupUIControl(factory), _image(_framework->createImage()) {
    _container->addChild(_image);
}

void MultiTextureImage::describe(ClassBuilder<MultiTextureImage>& c) {
    c.base<GroupUIControl>()
        .property("textures", &MultiTextureImage::textures, &MultiTextureImage::setTextures)
        .property("textureIndex", &MultiTextureImage::textureIndex, &MultiTextureImage::setTextureIndex)
        .property("scaleUp", &MultiTextureImage::scaleUp, &MultiTextureImage::setScaleUp)
        .property("cutOut", &MultiTextureImage::cutOut, &MultiTextureImage::setCutOut);
}

void MultiTextureImage::setTextures(List<Value>* textures) {
    // The list is shared and its entries can change in place, so setting the same list again still
    // refreshes the picture, except when it has exactly one entry.
    if (textures == _textures && (!textures || textures->size() == 1)) {
        return;
    }
    _textures = textures;
    updateTexture();
}

void MultiTextureImage::setTextureIndex(int index) {
    if (std::exchange(_textureIndex, index) != index) {
        _explicitTexture = nullptr;
        updateTexture();
    }
}

void MultiTextureImage::setScaleUp(bool scaleUp) {
    if (std::exchange(_scaleUp, scaleUp) == scaleUp) {
        return;
    }
    // Centring may have moved the image, and updateImagePosition does nothing in this mode, so the
    // offset is cleared here.
    if (scaleUp) {
        _image->setY(0);
        _image->setX(0);
    }
    updateMeasuredSize();
    updateImagePosition();
}

Ref<UITexture> MultiTextureImage::skin() const {
    if (_explicitTexture) {
        return _explicitTexture;
    }
    const bool isListed = _textures && _textureIndex >= 0 && _textureIndex < _textures->length();
    return isListed ? cast<UITexture>(_textures->at(_textureIndex)) : nullptr;
}

void MultiTextureImage::setSkin(UITexture* skin) {
    if (std::exchange(_explicitTexture, skin) != skin) {
        updateTexture();
    }
}

Ref<Image> MultiTextureImage::clone() const {
    const Ref copy = make<MultiTextureImage>(_factory);
    copyCommonPropertiesTo(copy);
    copy->setTextures(_textures);
    // The index must come before the skin, since a changed index drops the explicit texture.
    copy->setTextureIndex(_textureIndex);
    copy->setScaleUp(_scaleUp);
    copy->setSkin(_explicitTexture);
    return copy;
}

void MultiTextureImage::setNativeWidth(double width) {
    GroupUIControl::setNativeWidth(width);
    if (_scaleUp) {
        _image->setWidth(width);
    }
    updateImagePosition();
}

void MultiTextureImage::setNativeHeight(double height) {
    GroupUIControl::setNativeHeight(height);
    if (_scaleUp) {
        _image->setHeight(height);
    }
    updateImagePosition();
}

void MultiTextureImage::updateTexture() {
    // Past the end, skin() gives null while the image keeps its old texture. An empty list counts
    // as past the end at index 0; a negative index or a missing list does not, so those clear the
    // image and measure 0.
    const bool isPastTheEnd = !_explicitTexture && _textures && _textureIndex >= _textures->length();
    if (!isPastTheEnd) {
        _image->setSkin(skin());
    }
    if (!isPastTheEnd && !_image->skin()) {
        setMeasuredWidth(0);
        setMeasuredHeight(0);
    }
    updateMeasuredSize();
    updateImagePosition();
}

void MultiTextureImage::updateMeasuredSize() {
    if (const Ref texture = _image->skin(); texture && _scaleUp) {
        setMeasuredWidth(texture->width());
        setMeasuredHeight(texture->height());
    }
}

void MultiTextureImage::updateImagePosition() {
    const Ref texture = _image->skin();
    if (_scaleUp || !texture) {
        return;
    }
    double shownWidth = texture->width();
    double shownHeight = texture->height();
    // A zero side would give the factor 0 and shrink the picture to nothing, so scaling waits
    // until both sides are known.
    if (width() != 0 && height() != 0) {
        // A 301 by 200 texture in a 200 by 100 control gets the factor 0.5. Its 150.5 by 100 is
        // cut to 150 by 100, which is placed at x 25, y 0. The 1.0 keeps small textures from
        // growing.
        const double factor = std::min({1.0, width() / shownWidth, height() / shownHeight});
        shownWidth = std::floor(factor * shownWidth);
        shownHeight = std::floor(factor * shownHeight);
        _image->setWidth(shownWidth);
        _image->setHeight(shownHeight);
    }
    _image->setX(roundHalfUp((width() - shownWidth) / 2));
    _image->setY(roundHalfUp((height() - shownHeight) / 2));
}

} // namespace duzeva::ui
