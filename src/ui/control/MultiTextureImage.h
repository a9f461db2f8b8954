#pragma once

#include "ui/control/GroupUIControl.h"

namespace duzeva::ui {

/// Shows one of a list of textures, chosen by index. A texture that is set as the skin goes before the list.
class MultiTextureImage : public GroupUIControl, public virtual Image {
public:
    explicit MultiTextureImage(UIFactory* factory);

    static void describe(ClassBuilder<MultiTextureImage>& c);

    /// `UITexture`s, in a list that is shared with the caller.
    const Ref<List<Value>>& textures() const { return _textures; }
    void setTextures(List<Value>* textures);
    int textureIndex() const { return _textureIndex; }
    /// Another index drops the skin. A negative one shows nothing, and one past the end keeps the picture.
    void setTextureIndex(int index);
    /// Whether the texture is stretched to the control. If not, it is centred, and reduced when it does not fit.
    bool scaleUp() const { return _scaleUp; }
    void setScaleUp(bool scaleUp);

    Ref<UITexture> skin() const override;
    void setSkin(UITexture* skin) override;
    Ref<Position> cutOut() const override { return _image->cutOut(); }
    void setCutOut(const Ref<Position>& cutOut) override { _image->setCutOut(cutOut); }

    Ref<Image> clone() const;

    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void setNativeColor(int color) override { _image->setColor(color); }
    void setNativeRotation(double rotation) override { _image->setRotation(rotation); }

private:
    void updateTexture();
    void updateMeasuredSize();
    void updateImagePosition();

    const Ref<Image> _image;
    Ref<List<Value>> _textures;
    Ref<UITexture> _explicitTexture;
    int _textureIndex = 0;
    bool _scaleUp = true;
};

} // namespace duzeva::ui
