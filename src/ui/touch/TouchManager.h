#pragma once

#include "ui/touch/ZoomGesture.h"

namespace duzeva::zentile {
class GNode;
}

namespace duzeva::ui {

/// Turns the engine's one pointer into presses, releases, moves, drags and zooms, in world coordinates. It has no
/// distance threshold: each listener decides for itself what counts as a tap.
class TouchManager final : public virtual Object {
public:
    using Listener = Callback<TouchManager*>;

    static Ref<TouchManager> getInstance();
    /// Ends the instance, for programs that start the engine more than once.
    static void reset();

    TouchManager();

    void addTouchDown(const Listener& listener) { _onTouchDown.add(listener); }
    void removeTouchDown(const Listener& listener) { _onTouchDown.remove(listener); }
    void addTouchUp(const Listener& listener) { _onTouchUp.add(listener); }
    void removeTouchUp(const Listener& listener) { _onTouchUp.remove(listener); }
    /// Every move while pressed but the first, which starts the drag.
    void addDragMove(const Listener& listener) { _onDragMove.add(listener); }
    void removeDragMove(const Listener& listener) { _onDragMove.remove(listener); }
    /// Moves while not pressed.
    void addMove(const Listener& listener) { _onMove.add(listener); }
    void removeMove(const Listener& listener) { _onMove.remove(listener); }
    void addZoom(const ZoomGesture::Listener& listener) { _zoomGesture->addZoom(listener); }
    void removeZoom(const ZoomGesture::Listener& listener) { _zoomGesture->removeZoom(listener); }

    double getX() const { return _position.x; }
    double getY() const { return _position.y; }
    /// The same point in stage pixels, whichever camera the event last went through.
    zentile::GPoint screenPosition() const { return _screenPosition; }
    /// Of the latest event; 0 unless it was a move.
    double getMouseMovementX() const { return _movement.x; }
    double getMouseMovementY() const { return _movement.y; }
    /// Measured from the end of the move that started the drag, not from the press.
    double getDragOriginMovementX() const { return _position.x - _dragOrigin.x; }
    double getDragOriginMovementY() const { return _position.y - _dragOrigin.y; }
    /// Stays true during the release that ends a drag.
    bool wasDrag() const { return _wasDrag; }
    /// The sum of the distances along both axes; 0 without a drag.
    double dragDistance() const;

    // These two ask about the event being handled, so they are for listeners only.

    /// Whether a node or a UI element took the event.
    bool wasCaptured() const;
    /// The nodes under the pointer, front-most first. All listeners of one event share the list.
    const std::vector<Ref<zentile::GNode>>& getRaycastNodes();

    void clearRaycastNodes() {
        _raycastNodes.clear();
        _raycastDone = false;
    }
    void onMouseInput(zentile::GMouseInput* input);

private:
    void updateDragging();
    void stopDragging();
    void touchDown();
    void touchUp();

    Ref<ZoomGesture> _zoomGesture;
    Ref<zentile::GMouseInput> _mouseInput;
    /// Kept with its storage from event to event, so that a press need not allocate for it.
    std::vector<Ref<zentile::GNode>> _raycastNodes;
    bool _raycastDone = false;
    bool _isDragging = false;
    bool _isMouseDown = false;
    bool _wasDrag = false;
    zentile::GPoint _position;
    zentile::GPoint _screenPosition;
    zentile::GPoint _movement;
    zentile::GPoint _dragOrigin;
    core::Signal1<TouchManager*> _onMove;
    core::Signal1<TouchManager*> _onDragStart;
    core::Signal1<TouchManager*> _onDragMove;
    core::Signal1<TouchManager*> _onDragStop;
    core::Signal1<TouchManager*> _onTouchDown;
    core::Signal1<TouchManager*> _onTouchUp;
};

} // namespace duzeva::ui
