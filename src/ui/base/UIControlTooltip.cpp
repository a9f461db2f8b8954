#include <algorithm>
#include <cmath>

#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIControl.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroupAsContainer.h"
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
    _tooltipViewWidth = tooltip ? tooltip->width() : 0;
    _tooltipViewHeight = tooltip ? tooltip->height() : 0;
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
    const Ref layer = asContainer(_framework->tooltipLayer());
    return layer && _tooltip && layer->getChildIndex(_tooltip) >= 0;
}

void UIControl::showTooltipInternal(bool show, bool immediately) {
    if (immediately) {
        cancelTooltipTimer();
    }
    const Ref layer = asContainer(_framework->tooltipLayer());
    if (!layer || !_tooltip || show == tooltipShown()) {
        return;
    }
    if (!show) {
        if (!_persistentTooltip) {
            layer->removeChild(_tooltip);
            _onMoved.remove(bound(this, &UIControl::placeTooltip));
            _framework->removeFrameListener(bound(this, &UIControl::refitChangedTooltip));
        }
    } else if (_tooltipDelay > 0 && !immediately) {
        cancelTooltipTimer();
        _tooltipTimer =
            _framework->uiTime()->setTimeout(bound(this, [this] { showTooltipInternal(true, true); }), _tooltipDelay);
    } else {
        fitTooltip();
        placeTooltip();
        layer->addChild(_tooltip);
        _onMoved.add(bound(this, &UIControl::placeTooltip));
        _framework->addFrameListener(bound(this, &UIControl::refitChangedTooltip));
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

namespace {

// Room between a tooltip's frame and its text.
constexpr double TOOLTIP_PADDING_X = 16;
constexpr double TOOLTIP_PADDING_Y = 12;
// Narrowing a wrapped text stops this close to the narrowest width that keeps its lines.
constexpr double BALANCE_STEP = 2;

Ref<IHaveText> wrappingText(const Ref<IBaseControl>& tooltip) {
    const auto text = as<IHaveText>(tooltip);
    return text && text->wordWrap() ? text : nullptr;
}

double textHeightWithin(IHaveText& text, double width) {
    text.setMaxMeasuredWidth(width);
    return text.textHeight();
}

/// Lays the text out at the narrowest width, up to `widest`, that takes no more lines than `widest` does. The lines
/// of a wrapped text then come out about as long as each other, instead of full lines over a word or two.
void balanceLines(IHaveText& text, double widest) {
    const double height = textHeightWithin(text, widest);
    double fits = std::min(widest, std::ceil(text.textWidth()));
    double tooNarrow = 0;
    while (fits - tooNarrow > BALANCE_STEP) {
        const double middle = std::floor((fits + tooNarrow) / 2);
        (textHeightWithin(text, middle) > height ? tooNarrow : fits) = middle;
    }
    text.setMaxMeasuredWidth(fits);
}

} // namespace

void UIControl::fitTooltip() {
    const auto text = wrappingText(_tooltip);
    if (!text) {
        return;
    }
    double width = _tooltipViewWidth;
    double height = _tooltipViewHeight;
    if (!text->text().empty()) {
        double widest = _tooltipViewWidth - 2 * TOOLTIP_PADDING_X;
        if (const double stageWidth = _framework->stageWidth() / _framework->deviceScale(); stageWidth > 0) {
            widest = std::min(widest, stageWidth - 2 * TOOLTIP_PADDING_X);
        }
        balanceLines(*text, std::max(widest, TOOLTIP_PADDING_X));
        width = std::ceil(text->textWidth()) + 2 * TOOLTIP_PADDING_X;
        height = std::max(height, std::ceil(text->textHeight()) + 2 * TOOLTIP_PADDING_Y);
    }
    _fittedTextWidth = text->textWidth();
    _fittedTextHeight = text->textHeight();
    if (_tooltip->width() != width) {
        _tooltip->setWidth(width);
    }
    if (_tooltip->height() != height) {
        _tooltip->setHeight(height);
    }
}

void UIControl::refitChangedTooltip() {
    const auto text = wrappingText(_tooltip);
    if (text && (text->textWidth() != _fittedTextWidth || text->textHeight() != _fittedTextHeight)) {
        fitTooltip();
        placeTooltip();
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

    zentile::GPoint global = localToGlobal(corner);
    const double stageWidth = _framework->stageWidth() / _framework->deviceScale();
    const double stageHeight = _framework->stageHeight() / _framework->deviceScale();
    if (stageWidth > 0 && stageHeight > 0) {
        // A tooltip that would leave the window on its side takes the opposite side, so that it never covers its
        // control, and slides along the edge back inside.
        const double tipWidth = _tooltip->width();
        const double tipHeight = _tooltip->height();
        if (_tooltipPosition == TOOLTIP_POSITION_LEFT) {
            if (global.x < 0) {
                global.x = localToGlobal({width() + gapX, corner.y}).x;
            }
        } else if (_tooltipPosition == TOOLTIP_POSITION_RIGHT) {
            if (global.x + tipWidth > stageWidth) {
                global.x = localToGlobal({-tipWidth - gapX, corner.y}).x;
            }
        } else if (_tooltipPosition == TOOLTIP_POSITION_BOTTOM) {
            if (global.y + tipHeight > stageHeight) {
                global.y = localToGlobal({corner.x, -tipHeight - gapY}).y;
            }
        } else if (global.y < 0) {
            global.y = localToGlobal({corner.x, height() + gapY}).y;
        }
        global.x = std::clamp(global.x, 0.0, std::max(0.0, stageWidth - tipWidth));
        global.y = std::clamp(global.y, 0.0, std::max(0.0, stageHeight - tipHeight));
    }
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

void UIControl::copyTooltipTo(IBaseControl& clone) const {
    clone.setTooltip(_tooltip);
    clone.setTooltipDelay(_tooltipDelay);
    clone.setTooltipOffset(_tooltipOffset);
    clone.setTooltipPosition(_tooltipPosition);
    // The tooltip may already be fitted to a text, and no longer have the size that the view gave it.
    if (const auto control = as<UIControl>(&clone)) {
        control->_tooltipViewWidth = _tooltipViewWidth;
        control->_tooltipViewHeight = _tooltipViewHeight;
    }
}

void UIControl::disposeTooltip() {
    // A tooltip that the screen keeps beside the control is the screen's to dispose.
    if (_tooltip && _parent && _parent->getChildIndex(_tooltip) < 0) {
        _tooltip->dispose();
    }
    hideTooltip();
    // A tooltip replaced while it was shown for good stays shown, and so does the watch on its successor.
    _framework->removeFrameListener(bound(this, &UIControl::refitChangedTooltip));
}

} // namespace duzeva::ui
