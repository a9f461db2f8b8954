/*
 * Turns layout data into a position and size on each axis and keeps them current. A change in the
 * layout data, the layer's size or an anchor's edge leads to the same path: updateHorizontalBounds
 * or updateVerticalBounds gathers the rules of its axis, place works out the numbers and apply
 * hands them to the layout setters. followAnchors has to run again whenever the layout data
 * changes, since the anchors come from there. Without layout data the bounds are left as they are.
 */
#include "runtime/Number.h"
#include "ui/base/UIControl.h"
#include "ui/layout/UILayoutData.h"

#include <cmath>

// How a control places itself from its layout data.
namespace duzeva::ui {

namespace {

/// What layout data asks for along one axis. Offsets are NaN where they are not set.
struct AxisRules {
    double start;
    double centre;
    double end;
    IBaseControl* startAnchor;
    IBaseControl* centreAnchor;
    IBaseControl* endAnchor;
    // Applies to the three offsets alike, and is taken of the layer's size even when an anchor is
    // set.
    bool percent;
    // These pick x and width or y and height of an anchor, so that one routine serves both axes.
    double (IBaseControl::*position)() const;
    double (IBaseControl::*size)() const;
};

/// What it leaves out stays as it is.
struct Placement {
    std::optional<double> position;
    std::optional<double> size;
};

double roundToHundredths(double value) {
    return roundHalfUp(value * 100) / 100;
}

Placement place(const AxisRules& rules, double layerSize, double ownSize) {
    const auto offset = [&](double value) {
        // An offset that is not set counts as zero, so an anchor alone places the control flush
        // against it.
        if (std::isnan(value)) {
            return 0.0;
        }
        return rules.percent ? value / 100 * layerSize : value;
    };
    // The share runs from 0 at the near edge to 1 at the far one: an anchor at 100 with size 50
    // gives 125 for 0.5.
    const auto pointOf = [&](const IBaseControl* anchor, double share) {
        return anchor ? (anchor->*rules.position)() + (anchor->*rules.size)() * share : layerSize * share;
    };

    std::optional<double> start;
    // The start wins over the centre, which is not read when both are set.
    if (rules.startAnchor || !std::isnan(rules.start)) {
        start = offset(rules.start) + (rules.startAnchor ? pointOf(rules.startAnchor, 1) : 0);
    } else if (rules.centreAnchor || !std::isnan(rules.centre)) {
        // In a layer of 800, a control of 200 with no offset lands at 400 - 100 = 300.
        start = pointOf(rules.centreAnchor, 0.5) - ownSize * 0.5 + offset(rules.centre);
    }
    if (!rules.endAnchor && std::isnan(rules.end)) {
        return {start, std::nullopt};
    }
    const double end = (rules.endAnchor ? pointOf(rules.endAnchor, 0) : layerSize) - offset(rules.end);
    if (!start) {
        // The end alone moves the control and keeps its size: an end at 770 puts a control of 200
        // at 570.
        return {roundToHundredths(end - ownSize), std::nullopt};
    }
    // With start 10 and end 30 in a layer of 800, the end lies at 770 and the size becomes 760.
    // Where the edges cross, the size stops at zero.
    return {start, std::max(roundToHundredths(end - *start), 0.0)};
}

/// Position and size reach the final rectangle as one update.
void apply(const Placement& placement, UIControl& control, UIControlTransform& transform,
           void (UIControl::*setPosition)(double), void (UIControl::*setSize)(double)) {
    transform.pause();
    try {
        if (placement.size) {
            (control.*setSize)(*placement.size);
        }
        if (placement.position) {
            (control.*setPosition)(*placement.position);
        }
    } catch (...) {
        // Without this a throwing setter would leave the transform paused, holding back later
        // updates.
        transform.resume();
        throw;
    }
    transform.resume();
}

bool contains(const std::vector<UIConnection>& connections, const UIConnection& wanted) {
    return std::find(connections.begin(), connections.end(), wanted) != connections.end();
}

} // namespace

void UIControl::setLayoutData(UILayoutData* layoutData) {
    // Controls may share layout data, so each takes away only its own listener.
    const Callback<> listener = bound(this, &UIControl::onLayoutDataUpdated);
    if (_layoutData && _layoutData != layoutData) {
        _layoutData->onUpdated().remove(listener);
    }
    _layoutData = layoutData;
    if (layoutData) {
        layoutData->onUpdated().add(listener);
    } else {
        // Nothing stands behind the layout priority any more, so the measured one takes its slots.
        std::replace(_priorities.begin(), _priorities.end(), PRIORITY_LAYOUT, PRIORITY_MEASURED);
    }
    // Runs for null as well, because followAnchors must then let go of the old anchors.
    onLayoutDataUpdated();
}

void UIControl::onLayoutDataUpdated() {
    followAnchors();
    updateHorizontalBounds();
    updateVerticalBounds();
}

void UIControl::followAnchors() {
    const ControlSignal::Listener listener = bound(this, &UIControl::onAnchorResized);
    std::vector<UIConnection> connections;
    const auto follow = [&](IBaseControl* anchor, ControlSignal& (IBaseControl::*edge)()) {
        if (anchor) {
            (anchor->*edge)().add(listener);
            connections.push_back((anchor->*edge)().connection(listener));
        }
    };
    if (_layoutData) {
        // The edge watched is the one the control rests on: its left side follows the anchor's
        // right edge. A centre depends on both edges, so those anchors are followed twice.
        follow(_layoutData->leftAnchor(), &IBaseControl::onRightBoundMoved);
        follow(_layoutData->topAnchor(), &IBaseControl::onBottomBoundMoved);
        follow(_layoutData->rightAnchor(), &IBaseControl::onLeftBoundMoved);
        follow(_layoutData->bottomAnchor(), &IBaseControl::onTopBoundMoved);
        follow(_layoutData->horizontalAnchor(), &IBaseControl::onLeftBoundMoved);
        follow(_layoutData->horizontalAnchor(), &IBaseControl::onRightBoundMoved);
        follow(_layoutData->verticalAnchor(), &IBaseControl::onTopBoundMoved);
        follow(_layoutData->verticalAnchor(), &IBaseControl::onBottomBoundMoved);
    }
    // An edge that is still followed is left alone: were it dispatching now, removing and adding would lose it.
    for (const UIConnection& previous : _anchorConnections) {
        if (!contains(connections, previous)) {
            previous.disconnect();
        }
    }
    _anchorConnections = std::move(connections);
}

void UIControl::onAnchorResized(IBaseControl* anchor) {
    const Ref data = _layoutData;
    if (!data) {
        return;
    }
    if (anchor == data->leftAnchor() || anchor == data->rightAnchor() || data->horizontalAnchor()) {
        updateHorizontalBounds();
    }
    if (anchor == data->topAnchor() || anchor == data->bottomAnchor() || data->verticalAnchor()) {
        updateVerticalBounds();
    }
}

void UIControl::setLayerBounds(double width, double height) {
    if (_layerWidth != width) {
        _layerWidth = width;
        updateHorizontalBounds();
    }
    if (_layerHeight != height) {
        _layerHeight = height;
        updateVerticalBounds();
    }
}

void UIControl::updateHorizontalBounds() {
    if (!_layoutData) {
        return;
    }
    const UILayoutData& data = *_layoutData;
    const AxisRules rules{data.left(),       data.horizontal(),       data.right(),
                          data.leftAnchor(), data.horizontalAnchor(), data.rightAnchor(),
                          data.percent(),    &IBaseControl::x,        &IBaseControl::width};
    // The present width matters for centring, and for a right side without a left one.
    apply(place(rules, _layerWidth, width()), *this, _layoutTransform, &UIControl::setLayoutX,
          &UIControl::setLayoutWidth);
}

void UIControl::updateVerticalBounds() {
    if (!_layoutData) {
        return;
    }
    const UILayoutData& data = *_layoutData;
    const AxisRules rules{data.top(),       data.vertical(),       data.bottom(),
                          data.topAnchor(), data.verticalAnchor(), data.bottomAnchor(),
                          data.percent(),   &IBaseControl::y,      &IBaseControl::height};
    apply(place(rules, _layerHeight, height()), *this, _layoutTransform, &UIControl::setLayoutY,
          &UIControl::setLayoutHeight);
}

// Needs layout data to be set. Offsets that are NaN are left out, so the text is empty when none
// is set.
std::string UIControl::getLayout() const {
    const UILayoutData& data = *_layoutData;
    std::string text;
    const auto append = [&](char letter, double offset, double layerSize) {
        if (!std::isnan(offset)) {
            const double factor = data.percent() ? offset / 100 : offset;
            text += letter + numberToText(roundHalfUp(factor * layerSize)) + ';';
        }
    };
    append('L', data.left(), _layerWidth);
    append('R', data.right(), _layerWidth);
    append('T', data.top(), _layerHeight);
    append('B', data.bottom(), _layerHeight);
    append('H', data.horizontal(), _layerWidth);
    append('V', data.vertical(), _layerHeight);
    return text;
}

} // namespace duzeva::ui
