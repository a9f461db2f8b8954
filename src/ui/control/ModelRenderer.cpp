/*
 * Turns incoming texture data into a picture by passing it to a BoundsImage that is created with
 * the first texture.
 */
#include "ui/control/ModelRenderer.h"

#include "ui/base/UIGroup.h"
#include "ui/control/BoundsImage.h"

namespace duzeva::ui {

void ModelRenderer::setData(const Value& data) {
    const Ref texture = as<UITexture>(data);
    if (!texture) {
        return;
    }
    if (!_image) {
        _image = make<BoundsImage>(_factory);
        // Sizes set before the first texture had no image to reach, so the current size is handed
        // over here.
        _image->setWidth(width());
        _image->setHeight(height());
        _container->addChild(_image);
    }
    _image->setSkin(texture);
}

void ModelRenderer::setNativeWidth(double width) {
    GroupUIControl::setNativeWidth(width);
    if (_image) {
        _image->setWidth(width);
    }
}

void ModelRenderer::setNativeHeight(double height) {
    GroupUIControl::setNativeHeight(height);
    if (_image) {
        _image->setHeight(height);
    }
}

} // namespace duzeva::ui
