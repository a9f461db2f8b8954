/*
 * Keeps a slider and a scroller in step in both directions. The scroller's signals set the
 * slider's range, orientation and value, and setValue hands a changed value back as a scroll
 * position or, without fluent scrolling, as a page. The loop ends because setValue ignores a value
 * that it already has.
 */
#include "ui/control/scroller/ScrollerSlider.h"

#include "runtime/Number.h"
#include "ui/control/scroller/Scroller.h"

namespace duzeva::ui {

void ScrollerSlider::describe(ClassBuilder<ScrollerSlider>& c) {
    c.base<Slider>().property("controlScroller", &ScrollerSlider::controlScroller, &ScrollerSlider::setControlScroller);
}

void ScrollerSlider::setControlScroller(Scroller* scroller) {
    if (scroller == _controlScroller) {
        return;
    }
    // The old connections go first, or the former scroller would keep moving this slider.
    releaseScroller();
    _controlScroller = scroller;
    if (scroller) {
        const auto follow = [this](UISignal0& signal, const Callback<>& listener) {
            signal.add(listener);
            _connections.push_back(signal.connection(listener));
        };
        follow(scroller->onPageChanged(), bound(this, &ScrollerSlider::onListChanged));
        follow(scroller->onScrollPositionChanged(), bound(this, &ScrollerSlider::onListChanged));
        follow(scroller->onOrientationChanged(), bound(this, &ScrollerSlider::onOrientationChanged));
        follow(scroller->onMaxScrollPositionChanged(), bound(this, &ScrollerSlider::onMaxChanged));
        onOrientationChanged();
        onMaxChanged();
    }
    updateVisible();
}

void ScrollerSlider::releaseScroller() {
    for (const UIConnection& connection : std::exchange(_connections, {})) {
        connection.disconnect();
    }
    _controlScroller = nullptr;
}

// The value is read back after the base call, so the scroller gets what Slider kept. It is
// rounded: at 12.4 the scroller is sent 12, and if it then reports 12, the slider settles there
// too.
void ScrollerSlider::setValue(double value) {
    if (value == this->value()) {
        return;
    }
    Slider::setValue(value);
    if (!_controlScroller) {
        return;
    }
    if (_controlScroller->isFluent()) {
        _controlScroller->setScrollPosition(roundToInt(this->value()));
    } else {
        _controlScroller->setPage(roundToInt(this->value()));
    }
}

// Keeps the wish apart from the outcome, so a slider hidden by its owner stays hidden when the
// scroller's range grows.
void ScrollerSlider::setVisible(bool visible) {
    _visibleExplicit = visible;
    updateVisible();
}

void ScrollerSlider::dispose() {
    releaseScroller();
    Slider::dispose();
}

// A slider that is unbound during a dispatch still gets its turn in it, so each listener looks for the scroller.

void ScrollerSlider::onListChanged() {
    if (_controlScroller) {
        setValue(_controlScroller->isFluent() ? _controlScroller->scrollPosition() : _controlScroller->page());
    }
}

void ScrollerSlider::onMaxChanged() {
    if (_controlScroller) {
        // The range is set before the value, which is to be placed within it.
        setMin(0);
        setMax(_controlScroller->isFluent() ? _controlScroller->maxScrollPosition() : _controlScroller->lastPage());
        onListChanged();
    }
    updateVisible();
}

void ScrollerSlider::onOrientationChanged() {
    if (_controlScroller) {
        setOrientation(_controlScroller->orientation());
    }
    updateVisible();
}

void ScrollerSlider::updateVisible() {
    // The base method is named outright, since the override would overwrite _visibleExplicit and
    // call this method again without end.
    Slider::setVisible(_visibleExplicit && _controlScroller && _controlScroller->maxScrollPosition() > 0);
}

} // namespace duzeva::ui
