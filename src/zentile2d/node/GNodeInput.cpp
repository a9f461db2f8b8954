// How pointer input finds a node, and how the node reports it.
#include "zentile2d/components/GCameraControllerForNodes.h"
#include "zentile2d/components/renderable/IGRenderable.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/node/GNode.h"

#include <cmath>
#include <limits>
#include <utility>

namespace duzeva::zentile {

using namespace GMouseInputType;

// Finds the nodes under a point and carries mouse input to them and up through their parents.
// Points are taken into a node's own space by undoing its world position, rotation and scale in
// that order. Input visits children from last to first, so what is drawn on top is asked first,
// and then the node's own components. When one of these captures free input, the callback climbs
// from that node to the root, and nodes on the way record where the press and the pointer are, for
// later clicks and outs.
GPoint GNode::toDrawnSpace(double pointX, double pointY) const {
    GPoint offset{pointX - z2d_worldX, pointY - z2d_worldY};
    if (z2d_worldRotation != 0) {
        const double cosine = std::cos(z2d_worldRotation);
        const double sine = std::sin(z2d_worldRotation);
        offset = {offset.x * cosine + offset.y * sine, offset.y * cosine - offset.x * sine};
    }
    const auto unscaled = [](double length, double scale) {
        // Any length over a zero scale becomes infinity, even 0, where the division would give
        // NaN.
        return scale == 0 ? std::numeric_limits<double>::infinity() : length / scale;
    };
    return {unscaled(offset.x, z2d_worldScaleX), unscaled(offset.y, z2d_worldScaleY)};
}

bool GNode::hitsOwnRenderable(double pointX, double pointY) const {
    IGRenderable* renderable = activeRenderable();
    if (!renderable) {
        return false;
    }
    const GPoint local = toDrawnSpace(pointX, pointY);
    return renderable->hitTest(local.x, local.y);
}

bool GNode::hitTest(double pointX, double pointY, bool hierarchy) {
    // An inactive or hidden node hides its whole subtree from the test.
    if (!z2d_active || !_visible) {
        return false;
    }
    if (hierarchy) {
        for (GChildList::Walk walk(_children, GChildList::Walk::From::Last); GNode* child = walk.next();) {
            if (child->hitTest(pointX, pointY, true)) {
                return true;
            }
        }
    }
    return hitsOwnRenderable(pointX, pointY);
}

// One list is handed down and back, topmost first: if children A and B and their parent are all
// hit, the order is B, A, parent.
std::vector<Ref<GNode>> GNode::getNodesUnderPoint(double pointX, double pointY, std::vector<Ref<GNode>> nodes) {
    if (!z2d_active || !_visible) {
        return nodes;
    }
    for (GChildList::Walk walk(_children, GChildList::Walk::From::Last); GNode* child = walk.next();) {
        nodes = child->getNodesUnderPoint(pointX, pointY, std::move(nodes));
    }
    if (hitsOwnRenderable(pointX, pointY)) {
        nodes.emplace_back(this);
    }
    return nodes;
}

void GNode::setMouseEnabled(bool value) {
    // Counting only real changes keeps a repeated call from adding the same node twice.
    if (std::exchange(_mouseEnabled, value) != value) {
        addMouseTakers(value ? 1 : -1);
    }
}

// _mouseTakers counts the mouse-enabled nodes in a subtree, its root included, so a change is
// added to this node and all its ancestors. captureMouseInput skips children whose count is 0.
void GNode::addMouseTakers(int difference) {
    for (GNode* node = this; node && difference != 0; node = node->z2d_parent) {
        node->_mouseTakers += difference;
    }
}

void GNode::captureMouseInput(GMouseInput* input) {
    if (!z2d_active || !_visible || (input->camera && !isSeenBy(contextCameraOf(*input->camera)))) {
        return;
    }
    if (mouseChildren) {
        for (GChildList::Walk walk(_children, GChildList::Walk::From::Last); GNode* child = walk.next();) {
            // Two ahead, as the drawing walk asks for its nodes.
            if (const GNode* upcoming = walk.upcoming()) {
                if (const GNode* after = upcoming->previous()) {
                    after->askForWalkedFields();
                }
            }
            if (child->_mouseTakers > 0) {
                child->captureMouseInput(input);
            }
        }
    }
    // A node that takes no input itself has still passed it to its children.
    if (!_mouseEnabled) {
        return;
    }

    // Read after the children have had their turn, so input that a child captured is no longer
    // free here.
    const bool wasFree = !input->captured;
    const bool releasedElsewhere = !wasFree && input->type == MOUSE_UP;
    // A press that ended over nothing, or over a node behind this one, must not pair up with a later release.
    const bool pressedAnew = input->type == MOUSE_DOWN && _pressSequence != input->sequence();
    if (releasedElsewhere || pressedAnew) {
        z2d_mouseDownNode = nullptr;
    }

    offerToComponents(input);
    if (wasFree && input->captured) {
        z2d_dispatchMouseCallback(input->type, this, input);
        if (z2d_mouseOverNode != this) {
            z2d_dispatchMouseCallback(MOUSE_OVER, this, input);
        }
    } else if (z2d_mouseOverNode == this) {
        // The pointer was over this node, but the input was not captured by it this time.
        z2d_dispatchMouseCallback(MOUSE_OUT, this, input);
    }
}

void GNode::offerToComponents(GMouseInput* input) {
    if (z2d_components.empty()) {
        return;
    }
    const GPoint local = toDrawnSpace(input->worldX, input->worldY);
    input->localX = local.x;
    input->localY = local.y;
    // The size is read anew each turn and no iterator is held, so a component may add others while
    // it handles the input.
    for (std::size_t i = 0; i < z2d_components.size(); ++i) {
        if (const auto interactive = as<IGInteractive>(z2d_components[i])) {
            interactive->captureMouseInput(input);
        }
    }
}

// object stays the node that captured the input while the call climbs. Nodes with the mouse
// disabled stay silent but still pass it on.
void GNode::z2d_dispatchMouseCallback(std::string_view type, GNode* object, GMouseInput* input) {
    if (_mouseEnabled) {
        dispatchOwnMouseCallback(type, object, input);
    }
    if (z2d_parent) {
        z2d_parent->z2d_dispatchMouseCallback(type, object, input);
    }
}

void GNode::dispatchOwnMouseCallback(std::string_view type, GNode* object, GMouseInput* input) {
    const auto notify = [&](GCallback1<GMouseInput*>& callback) {
        if (callback.hasListeners()) {
            // Each node's listeners get a copy of their own, made only when there are listeners
            // and given back after the dispatch.
            Ref<GMouseInput> copy = input->clone(this, object, type);
            callback.dispatch(copy);
            GMouseInput::giveBack(std::move(copy));
        }
    };
    if (type == MOUSE_DOWN) {
        z2d_mouseDownNode = object;
        _pressSequence = input->sequence();
        notify(onMouseDown);
    } else if (type == MOUSE_UP) {
        // A click needs press and release on the same object: pressing child A and releasing on
        // child B gives their parent no click. The click goes out before the release.
        if (z2d_mouseDownNode == object && onMouseClick.hasListeners()) {
            dispatchClick(object, input);
        }
        z2d_mouseDownNode = nullptr;
        notify(onMouseUp);
    } else if (type == MOUSE_MOVE) {
        notify(onMouseMove);
    } else if (type == MOUSE_OVER) {
        z2d_mouseOverNode = object;
        notify(onMouseOver);
    } else if (type == MOUSE_OUT) {
        z2d_mouseOverNode = nullptr;
        notify(onMouseOut);
    } else if (type == MOUSE_WHEEL) {
        notify(onMouseWheel);
    } else if (type == RIGHT_MOUSE_DOWN) {
        z2d_rightMouseDownNode = object;
        notify(onRightMouseDown);
    }
}

void GNode::dispatchClick(GNode* object, GMouseInput* input) {
    Ref<GMouseInput> click = input->clone(this, object, MOUSE_UP);
    onMouseClick.dispatch(click);
    // A clone has no time, so it is the incoming input's that counts.
    if (z2d_lastClickTime > 0 && input->time - z2d_lastClickTime < GMouseInput::DOUBLE_CLICK_TIME) {
        onDoubleMouseClick.dispatch(click);
        // Clearing the time makes a third quick click start a new pair instead of counting as
        // another double click.
        z2d_lastClickTime = -1;
    } else {
        z2d_lastClickTime = input->time;
    }
    GMouseInput::giveBack(std::move(click));
}

} // namespace duzeva::zentile
