#include "ui/list/ListRenderer.h"

#include "ui/control/NestedView.h"
#include "ui/list/Position.h"

namespace duzeva::ui {

namespace {

bool isSet(double slotValue) {
    return slotValue != Position::DEFAULT_VALUE;
}

} // namespace

ListRenderer::ListRenderer(NestedView* view) : _view(view), _orientation(NestedView::HORIZONTAL) {
    _view->setVisible(false);
}

void ListRenderer::destroy() {
    endController();
    _view->dispose();
}

// The controller

void ListRenderer::setModel(const std::string& model) {
    if (model != _view->modelName()) {
        _view->setModelName(model);
        createController();
    }
}

void ListRenderer::setController(BaseListController* controller) {
    if (controller == _controller) {
        return;
    }
    endController();
    _controller = controller;
    if (!controller) {
        return;
    }
    createController();
    if (_signal) {
        controller->setSignal(_signal);
    }
    if (!_context.isNull()) {
        controller->setContext(_context);
    }
    updateData();
    if (_viewVisible) {
        showController();
    }
}

void ListRenderer::createController() {
    if (const Ref controller = _controller; controller && !_view->modelName().empty()) {
        controller->setView(_view);
        controller->setCreated();
        controller->create();
    }
}

void ListRenderer::endController() {
    const Ref controller = std::exchange(_controller, nullptr);
    if (!controller) {
        return;
    }
    if (controller->isStarted()) {
        controller->stop();
        controller->setStarted(false);
    }
    controller->destroy();
    controller->setDisposed();
}

void ListRenderer::setContext(const Value& context) {
    if (std::exchange(_context, context) != context && _controller) {
        _controller->setContext(context);
    }
}

void ListRenderer::setSignal(const ListSignal& signal) {
    _signal = signal;
    if (_controller) {
        _controller->setSignal(signal);
    }
}

void ListRenderer::setIndex(int index, const Value& data, bool forceUpdate) {
    if (index == _index && data == _data && !forceUpdate) {
        return;
    }
    _data = data;
    _index = index;
    updateViewVisible();
    updateData();
}

void ListRenderer::updateData() {
    const Ref controller = _controller;
    if (!controller) {
        return;
    }
    controller->data_internal = _data;
    const bool wasStarted = controller->isStarted();
    if (wasStarted) {
        controller->stop();
        controller->setStarted(false);
    }
    controller->setIndex(_index);
    controller->setData(_data);
    // Its own hooks may have closed the list.
    if (wasStarted && controller == _controller) {
        controller->setStarted(true);
        controller->start();
    }
}

void ListRenderer::updateViewVisible() {
    const bool visible = _positionVisible && _index != BaseListController::NO_ITEM;
    if (std::exchange(_viewVisible, visible) == visible) {
        return;
    }
    // The nested view has to know even where a controller shows the root, or the next model would start hidden.
    _view->setVisible(visible);
    const Ref controller = _controller;
    if (!controller) {
        return;
    }
    if (visible) {
        showController();
    } else {
        controller->stop();
        controller->setViewVisible(false);
        controller->setStarted(false);
    }
}

void ListRenderer::showController() {
    if (const Ref controller = _controller) {
        controller->setStarted(true);
        controller->setViewVisible(true);
        controller->start();
    }
}

// Placement

void ListRenderer::setPosition(Position* position) {
    _position = position;
    calculatePosition();
}

void ListRenderer::setListProperties(double pageWidth, double pageHeight, const std::string& orientation) {
    const bool moves = orientation != _orientation ||
                       (orientation == NestedView::HORIZONTAL && pageWidth != _pageWidth) ||
                       (orientation == NestedView::VERTICAL && pageHeight != _pageHeight);
    _pageWidth = pageWidth;
    _pageHeight = pageHeight;
    _orientation = orientation;
    if (moves) {
        calculatePosition();
    }
}

double ListRenderer::viewX() const {
    if (!_position) {
        return 0;
    }
    return _position->percentX ? _viewportWidth * _position->x / 100 : _position->x;
}

double ListRenderer::viewY() const {
    if (!_position) {
        return 0;
    }
    return _position->percentY ? _viewportHeight * _position->y / 100 : _position->y;
}

double ListRenderer::viewRight() const {
    return viewX() + _view->width();
}

double ListRenderer::viewBottom() const {
    return viewY() + _view->height();
}

void ListRenderer::calculatePosition() {
    if (!_position) {
        return;
    }
    placeView();
    if (isSet(_position->width)) {
        _view->setWidth(_viewportWidth * _position->width / 100);
    }
    if (isSet(_position->height)) {
        _view->setHeight(_viewportHeight * _position->height / 100);
    }
    _positionVisible = isInWindow();
    updateViewVisible();
}

void ListRenderer::placeView() {
    const double previousRight = _previous ? _previous->viewRight() : 0;
    const double previousBottom = _previous ? _previous->viewBottom() : 0;
    const double x = isSet(_position->x) ? viewX() : previousRight;
    const double y = isSet(_position->y) ? viewY() : previousBottom;
    if (_orientation == NestedView::HORIZONTAL) {
        _view->setX(_pageWidth * _position->offset() + x);
        _view->setY(y);
    } else if (_orientation == NestedView::VERTICAL) {
        _view->setX(x);
        _view->setY(isSet(_position->y) ? _pageHeight * _position->offset() + y : y);
    }
}

/// The window begins at the page's start, so a row that has slid out there runs on until the page turns.
bool ListRenderer::isInWindow() const {
    const double windowRight = _viewportWidth + (_orientation == NestedView::HORIZONTAL ? _scrollOffset : 0);
    const double windowBottom = _viewportHeight + (_orientation == NestedView::VERTICAL ? _scrollOffset : 0);
    const double left = _view->x();
    const double top = _view->y();
    const double right = left + _view->width();
    const double bottom = top + _view->height();

    const auto isWithin = [](double edge, double limit) { return edge >= 0 && edge < limit; };
    const bool reachesIn = (isWithin(left, windowRight) || isWithin(right, windowRight)) &&
                           (isWithin(top, windowBottom) || isWithin(bottom, windowBottom));
    const bool covers = left < 0 && top < 0 && right >= windowRight && bottom >= windowBottom;
    return reachesIn || covers;
}

} // namespace duzeva::ui
