#pragma once

#include "ui/control/ITilingImage.h"
#include "ui/zentile/ZentileUIControl.h"
#include "zentile2d/geom/GRectangle.h"

namespace duzeva::ui {

/// Shows a texture, or a rectangle cut from one, at the control's size.
class ZentileImage : public ZentileUIControl, public virtual Image, public virtual ITilingImage {
public:
    using ZentileUIControl::textureSkin;
    using ZentileUIControl::ZentileUIControl;

    static void describe(ClassBuilder<ZentileImage>& c);

    Ref<UITexture> skin() const override { return _texture; }
    void setSkin(UITexture* skin) override;
    /// In the coordinates of the untrimmed picture. Percentages refer to the control's size at the time.
    Ref<Position> cutOut() const override { return _cutOut; }
    void setCutOut(const Ref<Position>& cutOut) override;
    void setTiled(bool tiled) override;

    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void setNativeRotation(double degrees) override;

    /// Without the cut-out, the rotation and the colour.
    Ref<Image> clone() const;
    void dispose() override;

private:
    static inline int COUNTER = 0;

    void updateSize();
    void updateCutOut();
    void clearCutOut();
    zentile::GRectangle cutOutRegion(const zentile::GTexture& source) const;

    Ref<UITexture> _texture;
    Ref<Position> _cutOut;
    Ref<zentile::GTexture> _cutOutTexture;
    double _rotation = 0;
};

} // namespace duzeva::ui
