#pragma once

#include "ui/control/GroupUIControl.h"

namespace duzeva::ui {

class Button;

/// A thumb between two tracks. Dragging it, or clicking beside it, picks a whole number of steps from the minimum. The
/// thumb is one step long, as on a scroll bar, unless its size is fixed.
class Slider : public GroupUIControl, public virtual IHaveProgress {
public:
    explicit Slider(UIFactory* factory);

    static void describe(ClassBuilder<Slider>& c);

    /// A change of the range leaves the value as it is.
    double min() const override { return _min; }
    void setMin(double min) override { changeAndResizeThumb(_min, min); }
    double max() const override { return _max; }
    void setMax(double max) override { changeAndResizeThumb(_max, max); }
    double value() const override { return _value; }
    /// Keeps the value within the range.
    void setValue(double value) override;
    UISignal0& onValueChanged() override { return _onValueChanged; }

    const std::string& orientation() const { return _orientation; }
    /// Throws `UIError` for anything but "horizontal" and "vertical", after storing it.
    void setOrientation(const std::string& orientation);

    /// The tracks before and after the thumb's centre.
    Ref<UITexture> minTrack() const { return _minTrackImage ? _minTrackImage->skin() : nullptr; }
    void setMinTrack(UITexture* texture) { updateTrack(_minTrackImage, texture); }
    Ref<UITexture> maxTrack() const { return _maxTrackImage ? _maxTrackImage->skin() : nullptr; }
    void setMaxTrack(UITexture* texture) { updateTrack(_maxTrackImage, texture); }
    Ref<UITexture> thumb() const;
    void setThumb(UITexture* texture);
    const Ref<Button>& thumbButton() const { return _thumbBtn; }

    /// How far the thumb travels beyond each end.
    double slideOffset() const { return _slideOffset; }
    void setSlideOffset(double offset);
    double minThumbSize() const { return _minThumbSize; }
    void setMinThumbSize(double size) { changeAndResizeThumb(_minThumbSize, size); }
    double maxThumbSize() const { return _maxThumbSize; }
    void setMaxThumbSize(double size) { changeAndResizeThumb(_maxThumbSize, size); }
    double thumbScale() const { return _thumbScale; }
    void setThumbScale(double scale) { changeAndResizeThumb(_thumbScale, scale); }
    /// Whether the thumb has its texture's size, whatever the range.
    bool fixedThumbSize() const { return _fixedThumbSize; }
    void setFixedThumbSize(bool fixed) { changeAndResizeThumb(_fixedThumbSize, fixed); }

    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void dispose() override;

private:
    /// The accessors of one direction, so that both orientations share their code.
    struct Axis {
        double (IBaseControl::*position)() const;
        void (IBaseControl::*setPosition)(double);
        double (IBaseControl::*size)() const;
        void (IBaseControl::*setSize)(double);
        double (UITexture::*textureSize)() const;
        double zentile::GPoint::* coordinate;
    };
    static const Axis X_AXIS;
    static const Axis Y_AXIS;

    template <class T>
    void changeAndResizeThumb(T& field, T value) {
        if (std::exchange(field, value) != value) {
            updateThumbSize();
        }
    }

    bool hasKnownOrientation() const { return _orientation == HORIZONTAL || _orientation == VERTICAL; }
    const Axis& along() const { return _orientation == HORIZONTAL ? X_AXIS : Y_AXIS; }
    const Axis& across() const { return _orientation == HORIZONTAL ? Y_AXIS : X_AXIS; }
    double length() const { return (this->*along().size)(); }
    double thickness() const { return (this->*across().size)(); }
    double scaledTextureSize(const Axis& axis) const;

    void updateTrack(Ref<Image>& track, UITexture* texture);
    void stretchTracksAcross();
    void updateThumbSize();
    void updatePrimaryThumbSize();
    void updateSecondaryThumbSize();
    void updatePrimaryThumbPosition();

    void startHold();
    void stopHold();
    void onSliderMouseDown();
    void onSliderMouseUp(double x, double y, bool buttonDown);
    void onMouseMove(double x, double y, bool buttonDown);

    const Ref<Button> _thumbBtn;
    Ref<Image> _minTrackImage;
    Ref<Image> _maxTrackImage;
    std::string _orientation = HORIZONTAL;
    double _min = 0;
    double _max = 1;
    double _value = 0;
    double _slideOffset = 0;
    double _minThumbSize = 1;
    double _maxThumbSize = 999999999;
    double _thumbScale = 1;
    bool _fixedThumbSize = false;
    UISignal0 _onValueChanged;
};

} // namespace duzeva::ui
