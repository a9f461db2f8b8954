/*
 * Draws one light by showing or hiding two lamp images that share a texture. `setColor` picks the
 * mode, and only the blinking one needs a frame listener, which is added there and removed when
 * the mode turns steady or blank, or on `destroy`. `_blinking` records whether the listener is
 * attached, so it is added once and removed once.
 */
#include "game/view/hud/SemaphoreLightController.h"

#include "core/time/AppTimer.h"
#include "game/view/gui/OptionalControls.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/NestedView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

void SemaphoreLightController::describe(ClassBuilder<SemaphoreLightController>& c) {
    c.base<BaseViewController>()
        .component(&SemaphoreLightController::imgLeftLight, "imgLeftLight")
        .component(&SemaphoreLightController::imgRightLight, "imgRightLight")
        .component(&SemaphoreLightController::lblNumbers, "lblNumbers")
        .component(&SemaphoreLightController::btnTrains, "btnTrains")
        .extension(OptionalControls{{"lblNumbers"}});
}

SemaphoreLightController::SemaphoreLightController(ui::NestedView* nestedView) : _control(nestedView) {}

void SemaphoreLightController::created() {
    BaseViewController::created();
    ui::ViewFactory::mapComponents(this, _control->componentsMap());
    btnTrains->onTriggered().add(bound(this, &SemaphoreLightController::onButtonTriggered));
}

void SemaphoreLightController::destroy() {
    BaseViewController::destroy();
    stopBlinking();
}

void SemaphoreLightController::onButtonTriggered() {
    _onTrigger.dispatch();
}

void SemaphoreLightController::setColor(const std::string& color, const std::string& type) {
    // `_type` is unset before the first call, so `setColor("", BLANK)` still gets through and
    // hides the control, although `_color` is already empty.
    if (_type && color == _color && type == *_type) {
        return;
    }
    _color = color;
    _type = type;
    if (type == BLANK) {
        _control->setVisible(false);
        stopBlinking();
        return;
    }
    if (type != DOUBLE && type != SINGLE) {
        return;
    }
    _control->setVisible(true);
    const auto texture = _uiFactory->getTexture(_color);
    imgLeftLight->setSkin(texture);
    imgRightLight->setSkin(texture);
    imgLeftLight->setVisible(true);
    // A blinking light starts with left lit and right dark. As `onFrame` flips both together,
    // exactly one stays lit.
    imgRightLight->setVisible(type == DOUBLE);
    if (type == DOUBLE) {
        stopBlinking();
        return;
    }
    // Restarts the clock, so time spent steady or hidden does not count towards the first swap.
    _lastFrameTimeMs = static_cast<int>(core::AppTimer::getTimer());
    if (!_blinking) {
        _blinking = true;
        _uiFactory->framework()->addFrameListener(bound(this, &SemaphoreLightController::onFrame));
    }
}

void SemaphoreLightController::stopBlinking() {
    if (_blinking && _uiFactory) {
        _uiFactory->framework()->removeFrameListener(bound(this, &SemaphoreLightController::onFrame));
    }
    _blinking = false;
}

void SemaphoreLightController::onFrame() {
    const int now = static_cast<int>(core::AppTimer::getTimer());
    // A clock that went back counts as no time; a long gap gives one swap only.
    _timePassedS += std::max(now - _lastFrameTimeMs, 0) / 1000.0;
    if (_timePassedS >= BLINK_DELAY_S) {
        // Keeps the remainder so that the rhythm does not drift: 0.59 s plus a frame of 0.05 s
        // gives 0.64, one swap, and 0.04 carried over. A gap of 1.5 s also swaps once and leaves
        // 0.3.
        _timePassedS = std::fmod(_timePassedS, BLINK_DELAY_S);
        if (_type == SINGLE) {
            imgLeftLight->setVisible(!imgLeftLight->visible());
            imgRightLight->setVisible(!imgRightLight->visible());
        }
    }
    _lastFrameTimeMs = now;
}

void SemaphoreLightController::setNumber(int number, const std::string& label) {
    // The label is an optional control; in a view without it, the state is left alone too.
    if (!lblNumbers) {
        return;
    }
    if (number >= 1) {
        lblNumbers->setText(label);
        _control->setCurrentState(STATE_NUMBERS);
    } else {
        _control->setCurrentState("default");
    }
}

void SemaphoreLightController::setTooltip(const std::string& tooltipText) {
    // Does nothing when the button's tooltip cannot hold text.
    if (const auto text = as<ui::IHaveText>(btnTrains->tooltip())) {
        text->setText(tooltipText);
    }
}

} // namespace duzeva::game
