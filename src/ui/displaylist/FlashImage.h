#pragma once

#include "ui/displaylist/FlashUIControl.h"

namespace duzeva::display {
class DisplayGroup;
class PictureNode;
} // namespace duzeva::display

namespace duzeva::ui {

class FlashUITexture;
class FlashScale3Texture;
class FlashScale9Texture;

/// What draws a display-list image inside its container: one picture, three slices or nine.
class FImage : public virtual Object {
public:
    virtual void setTexture(UITexture* texture) = 0;
    virtual void setWidth(double width) = 0;
    virtual void setHeight(double height) = 0;
    /// 0xRRGGBB.
    virtual void setColor(int color) = 0;
    virtual void setAlpha(double alpha) = 0;
};

/// One picture of a plain texture, stretched to the image's size.
class SimpleImage final : public FImage {
public:
    SimpleImage(display::DisplayGroup* container, UITexture* texture);

    /// Multiplies a picture by a colour and an opacity, and by the tint of the texture it shows, if any.
    static void colorToBitmap(display::PictureNode& bitmap, int color, double alpha,
                              const FlashUITexture* texture = nullptr);

    void setTexture(UITexture* texture) override;
    void setWidth(double width) override;
    void setHeight(double height) override;
    void setColor(int color) override;
    void setAlpha(double alpha) override;

    const Ref<display::PictureNode>& bitmap() const { return _bitmap; }

private:
    void tint();

    Ref<display::PictureNode> _bitmap;
    Ref<UITexture> _texture;
    double _width = 0;
    double _height = 0;
    int _color = 0xFFFFFF;
    double _alpha = 1;
};

/// Three pictures along one axis: the ends keep their length, the middle takes the rest.
class Scale3Image final : public FImage {
public:
    Scale3Image(display::DisplayGroup* container, UITexture* texture, double deviceScale);

    /// Lengths p and m, on a screen of that many pixels to a unit, moved so that the middle ends on a whole pixel
    /// where the second part begins.
    static void correctForDevicePixels(double first, double& middle, double& second, double deviceScale);

    void setTexture(UITexture* texture) override;
    void updateWidth();
    void updateHeight();
    void setWidth(double width) override;
    void setHeight(double height) override;
    void setColor(int color) override;
    void setAlpha(double alpha) override;

    const Ref<display::PictureNode>& first() const { return _first; }
    const Ref<display::PictureNode>& middle() const { return _middle; }
    const Ref<display::PictureNode>& second() const { return _second; }

private:
    /// Lays out the sliced axis at that length: the middle's length and the second part's place.
    void sliceAlong(double length);
    void tint();

    Ref<FlashScale3Texture> _texture;
    Ref<display::PictureNode> _first;
    Ref<display::PictureNode> _middle;
    Ref<display::PictureNode> _second;
    double _width = 0;
    double _height = 0;
    double _deviceScale = 1;
    int _color = 0xFFFFFF;
    double _alpha = 1;
};

/// Nine pictures: corners at their size, edges stretched along their axis, the centre both ways.
class Scale9Image final : public FImage {
public:
    Scale9Image(display::DisplayGroup* container, UITexture* texture, double deviceScale);

    void setTexture(UITexture* texture) override;
    void updateWidth();
    void updateHeight();
    void setWidth(double width) override;
    void setHeight(double height) override;
    void setColor(int color) override;
    void setAlpha(double alpha) override;

    /// Row by row from the top left.
    const std::vector<Ref<display::PictureNode>>& pieces() const { return _pieces; }

private:
    /// Places and sizes the nine pieces along one axis, for the image's length along it.
    void layOutAxis(bool horizontal);
    void tint();

    Ref<FlashScale9Texture> _texture;
    std::vector<Ref<display::PictureNode>> _pieces;
    double _width = 0;
    double _height = 0;
    double _deviceScale = 1;
    int _color = 0xFFFFFF;
    double _alpha = 1;
};

/// The image control of the display-list backend: a container whose inner image suits the kind of its texture.
class FlashImage : public FlashUIControl, public virtual Image {
public:
    /// The colour that means no tint.
    static constexpr int NO_COLOR = 0xFFFFFF;

    explicit FlashImage(UIFramework* framework);

    static void describe(ClassBuilder<FlashImage>& c);

    Ref<UITexture> skin() const override { return _texture; }
    void setSkin(UITexture* skin) override;
    /// In the untrimmed picture's pixels; percentages refer to the control's size at the time.
    Ref<Position> cutOut() const override { return _cutOut; }
    void setCutOut(const Ref<Position>& cutOut) override;

    const Ref<display::DisplayGroup>& sprite() const { return _sprite; }
    const Ref<FImage>& innerImage() const { return _image; }

    void setNativeX(double x) override;
    void setNativeY(double y) override;
    /// Rounded to whole units, halves upwards.
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void setNativeAlpha(double alpha) override;
    void setNativeColor(int color) override;
    /// In degrees, clockwise: a plain image turns about its middle, a sliced one about its top left corner.
    void setNativeRotation(double degrees) override;

    /// Without the cut-out, the colour and the rotation.
    Ref<Image> clone() const;

private:
    void updateHitArea();
    void resizeTexture();
    void updateRotation();
    /// The texture that the inner image shows: the skin, or the part of it that the cut-out leaves.
    Ref<UITexture> shownTexture() const;
    void showTexture();
    Ref<UITexture> drawable(UITexture* skin) const;

    Ref<display::DisplayGroup> _sprite;
    Ref<UITexture> _texture;
    /// The skin as this backend draws it.
    Ref<UITexture> _drawn;
    Ref<FImage> _image;
    double _bitmapX = 0;
    double _bitmapY = 0;
    double _bitmapWidth = 0;
    double _bitmapHeight = 0;
    int _color = NO_COLOR;
    double _alpha = 1;
    double _rotation = 0;
    Ref<Position> _cutOut;
};

} // namespace duzeva::ui
