#include "runtime/Number.h"
#include "ui/base/UIControl.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/base/UIHitZone.h"
#include "ui/util/UITime.h"

// A control's tooltip is shown exactly while it is a child of the framework's tooltip layer. With a mouse it follows
// the pointer in and out; on a touch screen a press shows it and the next press, anywhere, or the back key hides it.
namespace duzeva::ui {

void UIControl::setTooltip(IBaseControl* tooltip) {
    if (_tooltip == tooltip) {
        return;
    }
    const Callback<> onPress = bound(this, &UIControl::onTouchTooltipShow);
    const Callback<> onHover = bound(this, &UIControl::onTooltipHandler);
    if (_tooltip) {
        showTooltipInternal(false, false);
    }
    _tooltip = tooltip;
    if (!tooltip) {
        _interaction->onMouseDown().remove(onPress);
        _interaction->onMouseOver().remove(onHover);
        _interaction->onMouseOut().remove(onHover);
        return;
    }
    if (!_interaction) {
        interaction()->setPaused(!_enabled);
    }
    if (_framework->upEqualsOut) {
        _interaction->onMouseDown().add(onPress);
    } else {
        _interaction->onMouseOver().add(onHover);
        _interaction->onMouseOut().add(onHover);
    }
}

void UIControl::showTooltip(bool persistent) {
    _persistentTooltip = persistent;
    showTooltipInternal(true, true);
}

void UIControl::hideTooltip() {
    _persistentTooltip = false;
    showTooltipInternal(false, true);
}

void UIControl::toggleTooltip(bool persistent) {
    const bool show = !tooltipShown();
    _persistentTooltip = show && persistent;
    showTooltipInternal(show, true);
}

bool UIControl::tooltipShown() const {
    const Ref layer = _framework->tooltipLayer();
    return layer && _tooltip && layer->getChildIndex(_tooltip) >= 0;
}

void UIControl::showTooltipInternal(bool show, bool immediately) {
    if (immediately) {
        cancelTooltipTimer();
    }
    const Ref layer = _framework->tooltipLayer();
    if (!layer || !_tooltip || show == tooltipShown()) {
        return;
    }
    if (!show) {
        if (!_persistentTooltip) {
            layer->removeChild(_tooltip);
            _onMoved.remove(bound(this, &UIControl::placeTooltip));
        }
    } else if (_tooltipDelay > 0 && !immediately) {
        cancelTooltipTimer();
        _tooltipTimer =
            _framework->uiTime()->setTimeout(bound(this, [this] { showTooltipInternal(true, true); }), _tooltipDelay);
    } else {
        placeTooltip();
        layer->addChild(_tooltip);
        _onMoved.add(bound(this, &UIControl::placeTooltip));
    }
}

void UIControl::onTooltipHandler() {
    showTooltipInternal(_interaction->mouseOver(), false);
    if (!_interaction->mouseOver()) {
        cancelTooltipTimer();
    }
}

void UIControl::onTouchTooltipShow() {
    if (tooltipShown()) {
        return;
    }
    showTooltipInternal(true, true);
    _framework->addDismissable(bound(this, &UIControl::onTouchTooltipHide));
    // Waiting a frame keeps the press that showed the tooltip from hiding it.
    _framework->uiTime()->nextFrame(bound(this, &UIControl::bindOnTooltipHide));
}

void UIControl::bindOnTooltipHide() {
    _framework->onMouseDown().addOnce(bound(this, &UIControl::onTouchTooltipHide));
}

void UIControl::onTouchTooltipHide() {
    _framework->removeDismissable(bound(this, &UIControl::onTouchTooltipHide));
    if (tooltipShown()) {
        showTooltipInternal(false, true);
    }
}

void UIControl::placeTooltip() {
    if (!_tooltip) {
        return;
    }
    const double gapX = roundHalfUp(_tooltipOffset * _layerWidth / 100);
    const double gapY = roundHalfUp(_tooltipOffset * _layerHeight / 100);
    zentile::GPoint corner{roundHalfUp((width() - _tooltip->width()) * 0.5),
                           roundHalfUp((height() - _tooltip->height()) * 0.5)};
    if (_tooltipPosition == TOOLTIP_POSITION_LEFT) {
        corner.x = -_tooltip->width() - gapX;
    } else if (_tooltipPosition == TOOLTIP_POSITION_RIGHT) {
        corner.x = width() + gapX;
    } else if (_tooltipPosition == TOOLTIP_POSITION_BOTTOM) {
        corner.y = height() + gapY;
    } else {
        corner.y = -_tooltip->height() - gapY;
    }

    const zentile::GPoint global = localToGlobal(corner);
    if (_tooltip->x() != global.x) {
        _tooltip->setX(global.x);
    }
    if (_tooltip->y() != global.y) {
        _tooltip->setY(global.y);
    }
}

void UIControl::cancelTooltipTimer() {
    if (_tooltipTimer != NO_TIMER) {
        _framework->uiTime()->clearTimeout(std::exchange(_tooltipTimer, NO_TIMER));
    }
}

void UIControl::disposeTooltip() {
    // A tooltip that the screen keeps beside the control is the screen's to dispose.
    if (_tooltip && _parent && _parent->getChildIndex(_tooltip) < 0) {
        _tooltip->dispose();
    }
    hideTooltip();
}

} // namespace duzeva::ui
