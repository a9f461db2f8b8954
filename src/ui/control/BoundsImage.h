#pragma once

#include "ui/control/GroupUIControl.h"

namespace duzeva::ui {

/// Fits a texture into its bounds without distorting it. By default it shrinks what is too large, and centres it.
class BoundsImage : public GroupUIControl, public virtual Image {
public:
    explicit BoundsImage(UIFactory* factory);

    static void describe(ClassBuilder<BoundsImage>& c);

    Ref<UITexture> skin() const override { return _image->skin(); }
    void setSkin(UITexture* skin) override;
    Ref<Position> cutOut() const override { return _cutOut; }
    void setCutOut(const Ref<Position>& cutOut) override;
    /// Whether a trimmed atlas entry keeps its transparent margins.
    bool useFrame() const { return _useFrame; }
    void setUseFrame(bool useFrame);

    /// With neither of the two, the texture is scaled both ways.
    bool scaleUp() const { return _scaleUp; }
    void setScaleUp(bool scaleUp) { changeAndRefit(_scaleUp, scaleUp); }
    bool scaleDown() const { return _scaleDown; }
    void setScaleDown(bool scaleDown) { changeAndRefit(_scaleDown, scaleDown); }
    double minWidth() const { return _minWidth; }
    void setMinWidth(double width) { changeAndRefit(_minWidth, width); }
    double minHeight() const { return _minHeight; }
    void setMinHeight(double height) { changeAndRefit(_minHeight, height); }
    /// The share of the free space that lies to the left of the picture, and above it.
    void setPivotX(double pivot) { changeAndRefit(_pivotX, pivot); }
    void setPivotY(double pivot) { changeAndRefit(_pivotY, pivot); }

    /// Takes over the texture and `scaleUp`, but none of the other fitting rules.
    Ref<Image> clone() const;

    int color() const override { return _image->color(); }
    void setColor(int color) override { _image->setColor(color); }
    Ref<FilterList> filters() const override { return _image->filters(); }
    void setFilters(FilterList* filters) override { _image->setFilters(filters); }
    void setScaleX(double scale) override;
    void setScaleY(double scale) override;
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void setNativeColor(int color) override { _image->setColor(color); }
    void setNativeRotation(double rotation) override { _image->setRotation(rotation); }

private:
    template <class T>
    void changeAndRefit(T& field, T value) {
        if (std::exchange(field, value) != value) {
            updateTextureSize();
        }
    }

    void updateFrameCutOut();
    void updateCutOut();
    void updateTextureSize();
    double allowedFactor(double ratio) const;

    const Ref<Image> _image;
    Ref<Position> _cutOut;
    Ref<Position> _frameCutOut;
    bool _useFrame = true;
    bool _scaleUp = false;
    bool _scaleDown = true;
    double _pivotX = 0.5;
    double _pivotY = 0.5;
    double _minWidth = 0;
    double _minHeight = 0;
};

} // namespace duzeva::ui
