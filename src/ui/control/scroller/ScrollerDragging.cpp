/*
 * Turns a press and the moves after it into scrolling. A press on the scroller's hit zone
 * subscribes to the framework's pointer signals; once the moves pass the tolerance, each one
 * shifts the content while a frame listener samples positions. The release unsubscribes first and
 * then picks an ending: a bounce from beyond an edge, a fling at the sampled speed, or a snap.
 * Those motions go through scrollTo, which holds its running tween in _inertia.
 */
#include "ui/control/scroller/ScrollerDragging.h"

#include "runtime/Number.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/base/UIHitZone.h"
#include "ui/control/scroller/DragValues.h"
#include "ui/control/scroller/Scroller.h"
#include "ui/util/UITime.h"
#include "ui/view/UIFactory.h"

#include <cmath>

namespace duzeva::ui {

Ref<ScrollerDragging> makeScrollerDragging(Scroller* scroller) {
    return make<ScrollerDragging>(scroller);
}

ScrollerDragging::ScrollerDragging(Scroller* scroller)
    : _dragTolerance(UIFactory::DPI_TOLERANCE), _scroller(scroller), _framework(scroller->framework()) {}

// Listeners change only when the flag does, so a repeated call can't subscribe twice. The zone is
// made on the first enabling; until then setWidth and setHeight do nothing, and startDrag sizes it
// anyway.
void ScrollerDragging::setEnabled(bool enabled) {
    if (std::exchange(_enabled, enabled) == enabled) {
        return;
    }
    const Ref zone = _scroller->interaction();
    if (!enabled) {
        zone->onMouseDown().remove(bound(this, &ScrollerDragging::startDrag));
        zone->onMouseUp().remove(bound(this, &ScrollerDragging::stopDrag));
        stopDrag();
        return;
    }
    if (!_dragZone) {
        _dragZone = _framework->createGroup();
        _dragZone->setSkin(_framework->quadFrom(0, 0));
        _dragZone->setBlocking(true);
        _scroller->container()->addChild(_dragZone);
    }
    _dragZone->setVisible(false);
    zone->onMouseDown().add(bound(this, &ScrollerDragging::startDrag));
    zone->onMouseUp().add(bound(this, &ScrollerDragging::stopDrag));
}

void ScrollerDragging::setWidth(double width) {
    if (_dragZone) {
        _dragZone->setWidth(width);
    }
}

void ScrollerDragging::setHeight(double height) {
    if (_dragZone) {
        _dragZone->setHeight(height);
    }
}

void ScrollerDragging::dispose() {
    // Not stopInertia, which could start a new bounce and dispatch the end of the scroll.
    dropInertia();
    stopFollowing();
    unbindAll();
}

// Following the pointer

void ScrollerDragging::startDrag() {
    _framework->onMouseMove().add(bound(this, &ScrollerDragging::onMove));
    _framework->onMouseUp().add(bound(this, &ScrollerDragging::onMouseUp));
    // Hidden until the tolerance is passed, so that a mere click still reaches the content.
    _dragZone->setVisible(false);
    setWidth(_scroller->container()->width());
    setHeight(_scroller->container()->height());
    stopInertia();
    _scroller->onScrollStarted().dispatch();
}

void ScrollerDragging::onMove(double x, double y, bool buttonDown) {
    // A move without the button means that the release went unnoticed, so it ends the drag as a
    // release would.
    if (!buttonDown) {
        onMouseUp(x, y, buttonDown);
        return;
    }
    const double position = _scroller->isHorizontal() ? x : y;
    if (!_lastDragPosition) {
        _lastDragPosition = position;
        _samples = {{position, _framework->uiTime()->elapsedTimeInMs()}};
    }
    // Measured from the last position that scrolled, so slow moves add up: at multiplier 1, three
    // moves of 0.2 give 0.2, 0.4 and 0.6, and the third one scrolls by 1. The way to the tolerance
    // adds up likewise.
    const int distance = roundToInt((*_lastDragPosition - position) * _scroller->dragValues()->speedMultiplier);
    if (!_dragging) {
        if (std::abs(distance) < _dragTolerance) {
            return;
        }
        _dragging = true;
        _dragZone->setVisible(true);
        _framework->addFrameListener(bound(this, &ScrollerDragging::saveSpeed));
    }
    if (distance != 0) {
        _lastDragPosition = position;
        dragBy(distance);
    }
}

void ScrollerDragging::onMouseUp(double, double, bool buttonDown) {
    if (!buttonDown) {
        saveSpeed();
        stopDrag();
    }
}

void ScrollerDragging::dragBy(int distance) {
    // Without fluent scrolling each call turns one page, however long the distance.
    if (!_scroller->isFluent()) {
        _scroller->setPage(_scroller->page() + (distance > 0 ? 1 : -1));
        return;
    }
    const double shown = _scroller->wildScrollPosition();
    const double stretch = _scroller->dragValues()->elasticCoefficient * distance;
    // Past an edge the content lags behind the pointer. With a coefficient of 0.5, a distance of
    // -20 from 5 would end below 0, so only -10 is applied and -5 is shown. Past the far end the
    // stretch is halved once more.
    if (_elastic && shown + distance < 0) {
        _scroller->setWildScrollPosition(shown + stretch);
    } else if (_elastic && shown + distance > _scroller->maxScrollPosition()) {
        _scroller->setWildScrollPosition(shown + stretch * 0.5);
    } else {
        _scroller->setScrollPosition(_scroller->scrollPosition() + distance);
    }
}

/// A frame without a move saves the same position again, so a finger that rests before it lifts flings nothing.
void ScrollerDragging::saveSpeed() {
    const int now = _framework->uiTime()->elapsedTimeInMs();
    // Sample times must rise strictly, since getInertiaStartSpeed divides by their differences.
    if (!_lastDragPosition || _samples.empty() || now <= _samples.back().timeMs) {
        return;
    }
    _samples.push_back({*_lastDragPosition, now});
    // One sample more than the count of speeds, as a speed needs two neighbours.
    if (std::ssize(_samples) > _scroller->dragValues()->maximumSavedVelocityCount + 1) {
        _samples.erase(_samples.begin());
    }
}

/// Tells whether the press had become a drag.
bool ScrollerDragging::stopFollowing() {
    _framework->onMouseMove().remove(bound(this, &ScrollerDragging::onMove));
    _framework->onMouseUp().remove(bound(this, &ScrollerDragging::onMouseUp));
    // The samples stay, because fling reads them after this.
    _lastDragPosition.reset();
    if (!std::exchange(_dragging, false)) {
        return false;
    }
    _framework->removeFrameListener(bound(this, &ScrollerDragging::saveSpeed));
    if (_enabled) {
        _dragZone->setVisible(false);
    }
    return true;
}

void ScrollerDragging::stopDrag() {
    const bool wasDragging = stopFollowing();
    if (wasDragging && !processElasticEdges()) {
        fling();
    } else if (!wasDragging && snaps()) {
        // A press that never became a drag may have halted a glide between two stops, so the
        // content moves on to the nearest.
        scrollTo(_scroller->scrollPosition(), _bounceDuration);
    } else {
        _scroller->onScrollEnded().dispatch();
    }
}

// Motion of its own

void ScrollerDragging::fling() {
    double speed = getInertiaStartSpeed();
    _samples.clear();
    const double minimum = _scroller->dragValues()->minimumVelocity;
    if (std::abs(speed) < minimum) {
        if (!snaps()) {
            _scroller->onScrollEnded().dispatch();
            return;
        }
        // At exactly the minimum the duration would be 0, as log(1) is; twice the minimum gives
        // the snap a visible glide.
        speed = speed >= 0 ? 2 * minimum : -2 * minimum;
    }
    scrollTo(roundToInt(getInertiaDistance(speed)), roundToInt(getInertiaDuration(std::abs(speed))));
}

// The weighted mean of the pointer's speeds, with the first weight for the oldest pair. Samples of
// 100 at 0 ms, 90 at 10 ms and 70 at 20 ms with weights 1 and 2 give speeds of -1 and -2, hence -5
// / 3. Fewer than two samples give 0.
double ScrollerDragging::getInertiaStartSpeed() const {
    const Ref values = _scroller->dragValues();
    double weightedSum = 0;
    double totalWeight = 0;
    for (std::size_t i = 0; i + 1 < _samples.size() && i < values->velocityWeights.size(); ++i) {
        const Sample& from = _samples[i];
        const Sample& to = _samples[i + 1];
        weightedSum += (to.position - from.position) / (to.timeMs - from.timeMs) * values->velocityWeights[i];
        totalWeight += values->velocityWeights[i];
    }
    return totalWeight == 0 ? 0 : weightedSum / totalWeight;
}

/// The position at which an exponentially decaying speed would have fallen to the minimum.
double ScrollerDragging::getInertiaDistance(double startSpeed) const {
    const Ref values = _scroller->dragValues();
    // With a negative logDeceleration the content goes against the pointer's sign. For a minimum
    // of 0.1, a logDeceleration of -0.002 and a start of 1.1, 1.0 / -0.002 is -500, so 800 becomes
    // 300.
    const double lostSpeed =
        startSpeed >= 0 ? startSpeed - values->minimumVelocity : startSpeed + values->minimumVelocity;
    const double target = _scroller->scrollPosition() + lostSpeed / values->logDeceleration();
    return std::clamp<double>(target, 0, _scroller->maxScrollPosition());
}

// Needs a speed above 0, hence the std::abs in fling. The numbers of getInertiaDistance give
// log(0.1 / 1.1) / -0.002, about 1199 ms.
double ScrollerDragging::getInertiaDuration(double startSpeed) const {
    const Ref values = _scroller->dragValues();
    return std::log(values->minimumVelocity / startSpeed) / values->logDeceleration();
}

/// Halves go down.
int ScrollerDragging::snapped(int position) const {
    const int step = _snapToPage ? roundToInt(_scroller->pageSize()) : _snapPosition;
    if (step < 1) {
        return position;
    }
    // With a step of 100, 150 goes to 100 and 151 to 200.
    const int rest = position % step;
    const double below = position - rest;
    return toInt(rest > step / 2.0 ? below + step : below);
}

void ScrollerDragging::scrollTo(int position, int durationMs, UITween::Easing easing) {
    // The local Ref holds the tween while its onStop listener, stopInertia, empties _inertia.
    if (const Ref previous = _inertia) {
        previous->stop();
    }
    // Clamped after snapping, since a multiple may lie past the end: with step 100 and maximum
    // 250, 260 snaps to 300 and ends at 250.
    const int target = std::clamp(snapped(position), 0, _scroller->maxScrollPosition());
    if (_scroller->wildScrollPosition() == target) {
        return;
    }
    // Stopping beyond an edge has just started a bounce, which must not run against the new motion.
    dropInertia();
    const Ref tween = make<UITween>(_framework);
    _inertia = tween;
    tween->target = _scroller.lock();
    tween->property = "wildScrollPosition";
    tween->atDisplayRate = true;
    tween->onStop.add(bound(this, &ScrollerDragging::stopInertia));
    tween->start(target, durationMs, easing ? std::move(easing) : UITween::Easing(UITween::defaultUITween));
}

bool ScrollerDragging::processElasticEdges() {
    const double shown = _scroller->wildScrollPosition();
    const int maximum = _scroller->maxScrollPosition();
    if (shown >= 0 && shown <= maximum) {
        return false;
    }
    scrollTo(shown < 0 ? 0 : maximum, _bounceDuration);
    return true;
}

void ScrollerDragging::stopInertia() {
    if (dropInertia()) {
        processElasticEdges();
        _scroller->onScrollEnded().dispatch();
    }
}

/// Ends the held tween without a word, and tells whether there was one.
bool ScrollerDragging::dropInertia() {
    const Ref tween = std::exchange(_inertia, nullptr);
    if (tween) {
        // With the field emptied and the listeners gone, the stop can't lead back into
        // stopInertia.
        tween->onStop.removeAll();
        tween->stop();
    }
    return tween != nullptr;
}

} // namespace duzeva::ui
