#pragma once

#include "ui/control/GroupUIControl.h"

namespace duzeva::ui {

/// Shows where a value lies in a range, by a fill over the skin. Its natural size is that of the fill's texture.
class ProgressBar : public GroupUIControl, public virtual IHaveProgress {
public:
    explicit ProgressBar(UIFactory* factory) : GroupUIControl(factory) {}

    static void describe(ClassBuilder<ProgressBar>& c);

    double min() const override { return _min; }
    void setMin(double min) override { changeAndRedraw(_min, min); }
    double max() const override { return _max; }
    void setMax(double max) override { changeAndRedraw(_max, max); }
    /// The target, while an animation runs.
    double value() const override { return _value; }
    /// Ends an animation. A value outside the range is kept, and drawn as the nearer end.
    void setValue(double value) override;
    /// Moves the fill evenly to the value, within the range. A running animation is extended by the duration.
    void animateValue(double value, int delayMs);

    /// Not dispatched by animations.
    UISignal0& onValueChanged() override { return _onValueChanged; }
    /// Carries the value that each frame of an animation shows.
    UISignal1<double>& onValueAnimated() { return _onValueAnimated; }

    const Ref<UITexture>& fillSkin() const { return _fillSkin; }
    void setFillSkin(UITexture* skin);
    /// Null before the first fill skin.
    const Ref<Image>& fillSkinImage() const { return _fillSkinImage; }
    /// Anything but "horizontal" is vertical.
    const std::string& orientation() const { return _orientation; }
    void setOrientation(const std::string& orientation) { changeAndRedraw(_orientation, orientation); }
    /// Whether the fill grows from the right or the bottom.
    bool reversed() const { return _reversed; }
    void setReversed(bool reversed) { changeAndRedraw(_reversed, reversed); }

    void setVisible(bool visible) override;
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void dispose() override;

private:
    struct Animation {
        double startValue;
        int startTime;
        int endTime;
        double shownValue;
    };

    template <class T>
    void changeAndRedraw(T& field, const T& value) {
        if (std::exchange(field, value) != value) {
            updateFillSkin();
        }
    }

    double clampToRange(double value) const;
    void updateFillSkin();
    void updateFillSkinVisible();
    void onEnterFrame();
    void endAnimation();

    Ref<UITexture> _fillSkin;
    Ref<Image> _fillSkinImage;
    double _min = 0;
    double _max = 100;
    double _value = 0;
    std::optional<Animation> _animation;
    std::string _orientation = HORIZONTAL;
    bool _reversed = false;
    bool _fillSkinVisible = true;
    UISignal0 _onValueChanged;
    UISignal1<double> _onValueAnimated;
};

} // namespace duzeva::ui
