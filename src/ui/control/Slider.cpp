/*
 * Places a thumb button and two track images along one axis, and turns pointer positions into
 * values. Geometry is written once against `along()` and `across()`, which pick the accessors for
 * the current orientation. A change of range or size goes through `updateThumbSize`, which ends in
 * `updatePrimaryThumbPosition`, where the tracks are fitted to the thumb. Pointer input runs
 * through `onMouseMove` to `setValue`, the one place that stores a value and dispatches the
 * change.
 */
#include "ui/control/Slider.h"

#include "runtime/Number.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/base/UIHitZone.h"
#include "ui/control/button/Button.h"
#include "ui/util/UIError.h"

namespace duzeva::ui {

const Slider::Axis Slider::X_AXIS{&IBaseControl::x,        &IBaseControl::setX, &IBaseControl::width,
                                  &IBaseControl::setWidth, &UITexture::width,   &zentile::GPoint::x};
const Slider::Axis Slider::Y_AXIS{&IBaseControl::y,         &IBaseControl::setY, &IBaseControl::height,
                                  &IBaseControl::setHeight, &UITexture::height,  &zentile::GPoint::y};

Slider::Slider(UIFactory* factory) : GroupUIControl(factory), _thumbBtn(make<Button>(factory)) {
    // Pressing the thumb makes the value follow the pointer. A press that reaches the slider
    // itself just waits for the release, which then moves the value to the pointer.
    _thumbBtn->onMouseDown().add(bound(this, &Slider::startHold));
    _thumbBtn->onMouseUp().add(bound(this, &Slider::stopHold));
    _container->addChild(_thumbBtn);
    interaction()->onMouseDown().add(bound(this, &Slider::onSliderMouseDown));
}

void Slider::describe(ClassBuilder<Slider>& c) {
    c.base<GroupUIControl>()
        .property("min", &Slider::min, &Slider::setMin)
        .property("max", &Slider::max, &Slider::setMax)
        .property("value", &Slider::value, &Slider::setValue)
        .property("orientation", &Slider::orientation, &Slider::setOrientation)
        .property("minTrack", &Slider::minTrack, &Slider::setMinTrack)
        .property("maxTrack", &Slider::maxTrack, &Slider::setMaxTrack)
        .property("thumb", &Slider::thumb, &Slider::setThumb)
        .property("slideOffset", &Slider::slideOffset, &Slider::setSlideOffset)
        .property("minThumbSize", &Slider::minThumbSize, &Slider::setMinThumbSize)
        .property("maxThumbSize", &Slider::maxThumbSize, &Slider::setMaxThumbSize)
        .property("thumbScale", &Slider::thumbScale, &Slider::setThumbScale)
        .property("fixedThumbSize", &Slider::fixedThumbSize, &Slider::setFixedThumbSize);
}

void Slider::setValue(double value) {
    // Set the range first: with the initial 0 to 1, a value of 5 is stored as 1, and a later
    // maximum of 10 does not bring it back. Unlike `std::clamp`, this is defined while the minimum
    // is above the maximum, as between two calls that move 0 to 1 up to 10 to 20.
    const double clamped = value > _max ? _max : std::max(value, _min);
    if (std::exchange(_value, clamped) != clamped) {
        updatePrimaryThumbPosition();
        _onValueChanged.dispatch();
    }
}

void Slider::setOrientation(const std::string& orientation) {
    if (std::exchange(_orientation, orientation) == orientation) {
        return;
    }
    if (!hasKnownOrientation()) {
        throw UIError("Unsupported slider orientation: " + orientation);
    }
    // Length and thickness have just changed places, so both directions are laid out again.
    stretchTracksAcross();
    updateThumbSize();
}

Ref<UITexture> Slider::thumb() const {
    return _thumbBtn->skin();
}

void Slider::setThumb(UITexture* texture) {
    if (texture != thumb()) {
        _thumbBtn->setSkin(texture);
        updateThumbSize();
    }
}

void Slider::setSlideOffset(double offset) {
    _slideOffset = offset;
    updatePrimaryThumbPosition();
}

void Slider::setNativeWidth(double width) {
    GroupUIControl::setNativeWidth(width);
    // Either dimension may be the length or the thickness, so both are refreshed.
    stretchTracksAcross();
    updateThumbSize();
}

void Slider::setNativeHeight(double height) {
    GroupUIControl::setNativeHeight(height);
    stretchTracksAcross();
    updateThumbSize();
}

void Slider::dispose() {
    // The framework's signals are not the slider's own, so its listeners are taken off here, even
    // in the middle of a drag.
    stopHold();
    _framework->onMouseUp().remove(bound(this, &Slider::onSliderMouseUp));
    _onValueChanged.removeAll();
    GroupUIControl::dispose();
}

// Thumb and tracks

void Slider::updateTrack(Ref<Image>& track, UITexture* texture) {
    if (!track && !texture) {
        return;
    }
    if (!track) {
        track = _framework->createImage();
        // Inserted at the start of the children and not appended, so that the thumb, added in the
        // constructor, stays after it.
        _container->addChildAt(track, childrenStartIndex());
    }
    track->setSkin(texture);
    stretchTracksAcross();
    updatePrimaryThumbPosition();
}

// Sets just the direction across the slider. The tracks' lengths depend on the thumb and are left
// to `updatePrimaryThumbPosition`.
void Slider::stretchTracksAcross() {
    for (Image* track : {_minTrackImage.get(), _maxTrackImage.get()}) {
        if (track) {
            (track->*across().setPosition)(0);
            (track->*across().setSize)(thickness());
        }
    }
}

double Slider::scaledTextureSize(const Axis& axis) const {
    const Ref texture = thumb();
    return texture ? roundHalfUp((*texture.*axis.textureSize)() * _thumbScale) : 0;
}

void Slider::updateThumbSize() {
    updateSecondaryThumbSize();
    updatePrimaryThumbSize();
}

void Slider::updatePrimaryThumbSize() {
    if (_fixedThumbSize) {
        (*_thumbBtn.*along().setSize)(scaledTextureSize(along()));
    } else if (hasKnownOrientation()) {
        // The 1 counts both ends: 0 to 9 has ten values, so at a length of 200 and a scale of 1
        // the thumb is 20 long.
        const double stepLength = roundHalfUp(length() * _thumbScale / (_max - _min + 1));
        // The maximum is applied last and wins over a larger minimum. A result of 0 leaves the
        // thumb's size as it was.
        const double size = std::min(std::max(_minThumbSize, stepLength), _maxThumbSize);
        if (size != 0) {
            (*_thumbBtn.*along().setSize)(size);
        }
    }
    updatePrimaryThumbPosition();
}

// The size is set first, because centring reads it back: a thumb of 20 in a thickness of 30 is
// placed at 5.
void Slider::updateSecondaryThumbSize() {
    const Axis& axis = across();
    (*_thumbBtn.*axis.setSize)(_fixedThumbSize ? scaledTextureSize(axis) : roundHalfUp(thickness() * _thumbScale));
    (*_thumbBtn.*axis.setPosition)(roundHalfUp(thickness() * 0.5 - (*_thumbBtn.*axis.size)() * 0.5));
}

void Slider::updatePrimaryThumbPosition() {
    if (length() == 0) {
        return;
    }
    const Axis& axis = along();
    const double thumbLength = (*_thumbBtn.*axis.size)();
    const double range = _max - _min;
    // With a length of 200, a thumb of 20 and a range of 0 to 9, the travel is 180, or 20 a step.
    // Value 3 puts the thumb at 60 and its centre at 70, where the tracks meet. A slide offset of
    // 5 makes the travel 190, from -5 to 185.
    const double travel = length() + 2 * _slideOffset - thumbLength;
    // Avoids a division by zero. In an empty range, a value equal to the minimum leaves the thumb
    // at its start.
    const double unitsPerStep = range == 0 ? travel : travel / range;
    (*_thumbBtn.*axis.setPosition)(roundHalfUp((_value - _min) * unitsPerStep - _slideOffset));

    const double centre = roundHalfUp((*_thumbBtn.*axis.position)() + thumbLength * 0.5);
    if (_minTrackImage) {
        (*_minTrackImage.*axis.setSize)(centre);
    }
    if (_maxTrackImage) {
        (*_maxTrackImage.*axis.setPosition)(centre);
        (*_maxTrackImage.*axis.setSize)(length() - centre);
    }
}

// The pointer

void Slider::startHold() {
    _framework->onMouseMove().add(bound(this, &Slider::onMouseMove));
}

void Slider::stopHold() {
    _framework->onMouseMove().remove(bound(this, &Slider::onMouseMove));
}

void Slider::onSliderMouseDown() {
    // Listens on the framework, as the pointer may have left the slider by the time it is
    // released. The handler removes itself.
    _framework->onMouseUp().add(bound(this, &Slider::onSliderMouseUp));
}

void Slider::onSliderMouseUp(double x, double y, bool) {
    _framework->onMouseUp().remove(bound(this, &Slider::onSliderMouseUp));
    // Passes true although the button is up, since `onMouseMove` would otherwise return before it
    // sets the value.
    onMouseMove(x, y, true);
    stopHold();
}

void Slider::onMouseMove(double x, double y, bool buttonDown) {
    // The button was released without ending the hold, so it ends now.
    if (!buttonDown) {
        stopHold();
        return;
    }
    // Guards the division below, and `std::clamp`, which needs its lower bound not to exceed the
    // upper.
    if (length() <= 0) {
        return;
    }
    const zentile::GPoint pointer{x, y};
    const zentile::GPoint origin = localToGlobal({0, 0});
    const double distance = pointer.*along().coordinate - origin.*along().coordinate;
    // The share is of the whole length, not of the thumb's travel. At 95 of 200 in a range of 0 to
    // 9 it is 0.475, and 4.275 steps round to 4.
    const double share = hasKnownOrientation() ? std::clamp(distance, 0.0, length()) / length() : 0;
    const double range = _max - _min;
    // The cap matters for a fractional range: at the far end of 0 to 2.5, rounding gives 3, which
    // is cut back to 2.5.
    const double steps = std::min(std::max(roundHalfUp(range * share), 0.0), range);
    setValue(_min + steps);
}

} // namespace duzeva::ui
