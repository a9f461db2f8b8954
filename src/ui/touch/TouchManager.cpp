/*
 * Takes mouse events from the engine, records where the pointer is and how far it moved, then
 * signals listeners. A release ends any drag before it is announced; a move feeds a drag or counts
 * as plain movement, depending on whether the button is down. The event and the nodes under the
 * pointer last for one dispatch, while position and drag state carry over to the next.
 */
#include "ui/touch/TouchManager.h"

#include "zentile2d/Zentile2D.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/node/GNode.h"

#include <cmath>

namespace duzeva::ui {

using zentile::GPoint;
using zentile::Zentile2D;

namespace {

Ref<TouchManager> instance;

/// Room for the nodes under the pointer in a busy scene, so that even the first press need not allocate for them.
constexpr std::size_t NODES_UNDER_POINTER = 32;

} // namespace

Ref<TouchManager> TouchManager::getInstance() {
    if (!instance) {
        instance = make<TouchManager>();
    }
    return instance;
}

void TouchManager::reset() {
    if (instance) {
        instance->_zoomGesture->unbindAll();
        instance->unbindAll();
        instance = nullptr;
    }
}

TouchManager::TouchManager() : _zoomGesture(make<ZoomGesture>()) {
    _raycastNodes.reserve(NODES_UNDER_POINTER);
    Zentile2D::getInstance()->onMouseInput.add(bound(this, &TouchManager::onMouseInput));
}

double TouchManager::dragDistance() const {
    return _wasDrag ? std::abs(getDragOriginMovementX()) + std::abs(getDragOriginMovementY()) : 0;
}

bool TouchManager::wasCaptured() const {
    return _mouseInput->captured;
}

const std::vector<Ref<zentile::GNode>>& TouchManager::getRaycastNodes() {
    // A flag marks the search as done, not a filled list, because a point with no nodes under it
    // would otherwise be searched again for each listener.
    if (!_raycastDone) {
        const auto& root = Zentile2D::getInstance()->root();
        const GPoint local = root->worldToLocal({_mouseInput->worldX, _mouseInput->worldY});
        _raycastNodes = root->getNodesUnderPoint(local.x, local.y, std::move(_raycastNodes));
        _raycastDone = true;
    }
    return _raycastNodes;
}

void TouchManager::onMouseInput(zentile::GMouseInput* input) {
    using namespace zentile::GMouseInputType;

    // A listener that threw during the last event has left its nodes behind.
    clearRaycastNodes();
    _mouseInput = input;
    // Needs the previous event's position, so it comes before the next line overwrites that: from
    // x 100 to x 103 gives 3.
    _movement = input->type == MOUSE_MOVE ? GPoint{input->worldX - _position.x, input->worldY - _position.y} : GPoint{};
    _position = {input->worldX, input->worldY};
    _screenPosition = {input->contextX, input->contextY};

    if (input->type == MOUSE_UP) {
        stopDragging();
        touchUp();
    } else if (input->type == MOUSE_DOWN) {
        touchDown();
    } else if (_movement != GPoint{}) {
        if (_isMouseDown) {
            updateDragging();
        } else {
            _onMove.dispatch(this);
        }
    }

    clearRaycastNodes();
    _mouseInput = nullptr;
    // Comes after the dispatches, so that listeners to a release still read true although
    // stopDragging has already cleared _isDragging.
    _wasDrag = _isDragging;
}

void TouchManager::updateDragging() {
    if (_isDragging) {
        _onDragMove.dispatch(this);
        return;
    }
    // After a press at x 100, a first move to 103 puts the origin at 103; a second move to 110
    // then gives a drag distance of 7, not 10.
    _dragOrigin = _position;
    _wasDrag = true;
    _isDragging = true;
    _onDragStart.dispatch(this);
}

void TouchManager::stopDragging() {
    if (_isDragging) {
        _isDragging = false;
        _onDragStop.dispatch(this);
    }
}

void TouchManager::touchDown() {
    _isMouseDown = true;
    _onTouchDown.dispatch(this);
}

void TouchManager::touchUp() {
    _isMouseDown = false;
    _onTouchUp.dispatch(this);
}

} // namespace duzeva::ui
