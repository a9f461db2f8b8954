/*
 * Turns a value within a range into the size and place of a fill image, at once or frame by frame.
 * Changes of range, value or size are stored first and then drawn by `updateFillSkin`, which works
 * everything out afresh from the fields. While `_animation` is set, `_value` is already the target
 * and the fill is drawn from `shownValue` instead. `endAnimation` hands the drawing back to
 * `_value`.
 */
#include "ui/control/ProgressBar.h"

#include "runtime/Number.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/util/UITime.h"

namespace duzeva::ui {

void ProgressBar::describe(ClassBuilder<ProgressBar>& c) {
    c.base<GroupUIControl>()
        .property("min", &ProgressBar::min, &ProgressBar::setMin)
        .property("max", &ProgressBar::max, &ProgressBar::setMax)
        .property("value", &ProgressBar::value, &ProgressBar::setValue)
        .property("reversed", &ProgressBar::reversed, &ProgressBar::setReversed)
        .property("fillSkin", &ProgressBar::fillSkin, &ProgressBar::setFillSkin)
        .property("orientation", &ProgressBar::orientation, &ProgressBar::setOrientation);
}

void ProgressBar::setValue(double value) {
    if (_value == value) {
        return;
    }
    // Has to come before the redraw, which would otherwise use the animation's last `shownValue`.
    endAnimation();
    _value = value;
    updateFillSkin();
    _onValueChanged.dispatch();
}

void ProgressBar::animateValue(double value, int delayMs) {
    if (_value == value) {
        return;
    }
    if (!_animation) {
        const int now = _framework->uiTime()->elapsedTimeInMs();
        // Begins with no duration, as the delay is added below for new and running animations
        // alike. A running one keeps its start: 0 to 50 in 100 ms, sent on to 100 with another 100
        // ms at half time, shows 25 just before and just after.
        _animation = Animation{_value, now, now, _value};
    }
    _animation->endTime += delayMs;
    if (_animation->endTime == _animation->startTime) {
        setValue(value);
        return;
    }
    _framework->addFrameListener(bound(this, &ProgressBar::onEnterFrame));
    _value = clampToRange(value);
}

void ProgressBar::onEnterFrame() {
    if (!_animation) {
        return;
    }
    const int now = _framework->uiTime()->elapsedTimeInMs();
    double shown = _value;
    if (now < _animation->endTime) {
        const double distance = _value - _animation->startValue;
        const int duration = _animation->endTime - _animation->startTime;
        // From 20 to 80 in 300 ms, a frame after 100 ms shows 20 + 100 * 60 / 300 = 40.
        shown = _animation->startValue + (now - _animation->startTime) * distance / duration;
        _animation->shownValue = shown;
    }
    if (shown == _value || now >= _animation->endTime) {
        // Comes before the redraw, so that the last frame draws the target and not the
        // `shownValue` of the frame before.
        endAnimation();
    }
    updateFillSkin();
    _onValueAnimated.dispatch(shown);
}

void ProgressBar::endAnimation() {
    _framework->removeFrameListener(bound(this, &ProgressBar::onEnterFrame));
    _animation.reset();
}

void ProgressBar::setFillSkin(UITexture* skin) {
    if (skin == _fillSkin) {
        return;
    }
    _fillSkin = skin;
    if (skin) {
        // The image is made once and then kept. A null skin is passed on to it, but leaves the
        // measured size as it was.
        if (!_fillSkinImage) {
            _fillSkinImage = _framework->createImage();
            _fillSkinImage->setHeight(height());
            _container->addChild(_fillSkinImage);
        }
        _fillSkinImage->setWidth(_container->width());
        setMeasuredWidth(skin->width());
        setMeasuredHeight(skin->height());
        updateFillSkin();
    }
    if (_fillSkinImage) {
        _fillSkinImage->setSkin(skin);
    }
}

/// Unlike `std::clamp`, this is defined while the two ends are the wrong way round.
double ProgressBar::clampToRange(double value) const {
    return value > _max ? _max : std::max(value, _min);
}

void ProgressBar::updateFillSkin() {
    if (!_fillSkinImage) {
        return;
    }
    const double target = _animation ? _animation->shownValue : _value;
    const double shown = clampToRange(target);
    // An empty range, such as 0 of 0, is full only once the value has passed it.
    const double ratio = _max > _min ? (shown - _min) / (_max - _min) : (target > _min ? 1 : 0);
    // At 25 of 0 to 100 and a width of 50, the fill is 12.5 rounded up to 13 wide, and starts at
    // 37 if reversed. Across the bar it has the full size, so its offset there is 0 either way.
    const bool horizontal = _orientation == HORIZONTAL;
    const double fillWidth = horizontal ? roundHalfUp(ratio * width()) : width();
    const double fillHeight = horizontal ? height() : roundHalfUp(ratio * height());

    // An empty fill is hidden and keeps its last size. The flag is stored so that
    // `setVisible(true)` does not bring it back.
    _fillSkinVisible = fillWidth > 0 && fillHeight > 0;
    if (_fillSkinVisible) {
        _fillSkinImage->setWidth(fillWidth);
        _fillSkinImage->setHeight(fillHeight);
        _fillSkinImage->setX(_reversed ? width() - fillWidth : 0);
        _fillSkinImage->setY(_reversed ? height() - fillHeight : 0);
    }
    updateFillSkinVisible();
}

void ProgressBar::updateFillSkinVisible() {
    if (_fillSkinImage) {
        _fillSkinImage->setVisible(visible() && _fillSkinVisible);
    }
}

void ProgressBar::setVisible(bool visible) {
    GroupUIControl::setVisible(visible);
    updateFillSkinVisible();
}

void ProgressBar::setNativeWidth(double width) {
    GroupUIControl::setNativeWidth(width);
    updateFillSkin();
}

void ProgressBar::setNativeHeight(double height) {
    GroupUIControl::setNativeHeight(height);
    updateFillSkin();
}

void ProgressBar::dispose() {
    _onValueChanged.removeAll();
    _onValueAnimated.removeAll();
    // The frame listener is bound to this object, so it must not outlast it.
    endAnimation();
    GroupUIControl::dispose();
}

} // namespace duzeva::ui
