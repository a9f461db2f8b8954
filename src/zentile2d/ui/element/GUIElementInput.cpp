/*
 * Walks the element tree with a pointer input and turns what it hits into mouse events. The root's
 * `captureMouseInput` clears the `found` mark for the input's type, then children are asked before
 * their parent until one takes the input, and hits are noted in the root's `Pointer`. After the
 * walk the root announces the recorded element, and the event climbs from there, setting states
 * and calling listeners on the way. Types without a record are announced at each hit during the
 * walk. Kept reaches let the walk pass over subtrees, and `invalidateController` ties a
 * controller's handlers to the same signals.
 */
#include "zentile2d/ui/element/GUIElement.h"

#include "host/Savings.h"
#include "runtime/ValueMap.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/ui/skin/GUISkin.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace duzeva::zentile {

using namespace GMouseInputType;

namespace {

void announce(GUIElement* element, std::string_view type, GMouseInput* input) {
    if (element) {
        element->z2d_dispatchMouseCallback(type, element, input);
    }
}

// A release over nothing still goes to the pressed element, but brings no click. Pressed on A and
// released on B, B gets `up` and neither gets `click`. With both null nothing is announced.
void announceRelease(GUIElement* pressed, GUIElement* releasedOver, const char* up, const char* click,
                     GMouseInput* input) {
    announce(releasedOver ? releasedOver : pressed, up, input);
    if (releasedOver == pressed) {
        announce(pressed, click, input);
    }
}

/// Null when the controller has none of that name.
GUIElement::MouseHandler handlerOf(Object* controller, const std::string& name) {
    // A `ValueMap` is read under any non-empty name; an object of another class must have the
    // property in its class, or the result is null.
    if (!controller || name.empty() || !(as<ValueMap>(controller) || controller->getClass().findProperty(name))) {
        return nullptr;
    }
    return fromValue<GUIElement::MouseHandler>(readProperty(controller, name));
}

} // namespace

/// A kind of event, with the signal that carries it and the name of the controller's handler for it.
struct GUIElement::MouseEvent {
    std::string_view type;
    MouseCallback GUIElement::* callback;
    std::string HandlerNames::* handlerName;
};

// `MOUSE_STILL` has no row, so `deliver` would drop it; `dispatchMove` announces a resting pointer
// as `MOUSE_MOVE` instead. A row with a null handler name has a signal that `invalidateController`
// leaves unbound.
std::span<const GUIElement::MouseEvent> GUIElement::mouseEvents() {
    static constexpr MouseEvent EVENTS[] = {
        {MOUSE_DOWN, &GUIElement::onMouseDown, &HandlerNames::mouseDown},
        {RIGHT_MOUSE_DOWN, &GUIElement::onRightMouseDown, &HandlerNames::rightMouseDown},
        {MOUSE_UP, &GUIElement::onMouseUp, &HandlerNames::mouseUp},
        {RIGHT_MOUSE_UP, &GUIElement::onRightMouseUp, &HandlerNames::rightMouseUp},
        {MOUSE_OVER, &GUIElement::onMouseOver, &HandlerNames::mouseOver},
        {MOUSE_OUT, &GUIElement::onMouseOut, &HandlerNames::mouseOut},
        {CLICK, &GUIElement::onMouseClick, &HandlerNames::mouseClick},
        {RIGHT_CLICK, &GUIElement::onRightMouseClick, &HandlerNames::rightMouseClick},
        {MOUSE_MOVE, &GUIElement::onMouseMove, &HandlerNames::mouseMove},
        {MOUSE_WHEEL, &GUIElement::onMouseWheel, nullptr},
    };
    return EVENTS;
}

// Hits arrive from the children outwards, so an ancestor hit later must not replace a descendant
// recorded in the same walk. An element left from an earlier walk, while `found` is still false,
// gives way to the first hit.
void GUIElement::PointerRecord::record(GUIElement* hit) {
    const auto candidate = hit->getNearestMouseEnabled();
    const bool hasDeeperOne = found && element && element->isParent(candidate);
    if (!hasDeeperOne) {
        element = candidate;
    }
    found = true;
}

GUIElement::Pointer& GUIElement::pointer() {
    // Only the root keeps these, and an interface holds thousands of elements.
    if (!z2d_pointer) {
        z2d_pointer = std::make_unique<Pointer>();
    }
    return *z2d_pointer;
}

// Null for a type without a record, which makes `captureInSelf` announce at each hit. Moves and
// rests share a record, since both tell what the pointer is over.
GUIElement::PointerRecord* GUIElement::recordFor(std::string_view type) {
    Pointer& found = pointer();
    const std::pair<std::string_view, PointerRecord*> records[] = {
        {MOUSE_MOVE, &found.over},
        {MOUSE_STILL, &found.over},
        {MOUSE_DOWN, &found.down},
        {MOUSE_UP, &found.up},
        {RIGHT_MOUSE_DOWN, &found.rightDown},
        {RIGHT_MOUSE_UP, &found.rightUp},
        // Dispatched at each hit instead, a turn would reach an ancestor once for every skin under the pointer.
        {MOUSE_WHEEL, &found.wheel},
    };
    for (const auto& [recordedType, record] : records) {
        if (recordedType == type) {
            return record;
        }
    }
    return nullptr;
}

// Ends at the root even when that is mouse-disabled, so the result is never null.
Ref<GUIElement> GUIElement::getNearestMouseEnabled() {
    return mouseEnabled || !z2d_parent ? Ref(this) : z2d_parent->getNearestMouseEnabled();
}

// Returns whether this element or one below it took the input. An input that arrives already
// `captured` reaches no element's `captureInSelf`, and an invisible root skips the walk. The root
// dispatches even then, so a move ends in `MOUSE_OUT` for the element the pointer was over.
bool GUIElement::captureMouseInput(GMouseInput* input) {
    if (PointerRecord* record = isRoot() ? recordFor(input->type) : nullptr) {
        record->found = false;
    }
    bool isTaken = false;
    if (z2d_visible) {
        isTaken = captureInChildren(input);
        if (isTaken && mouseEnabled) {
            input->captured = true;
        }
        if (!input->captured && captureInSelf(input)) {
            isTaken = true;
        }
    }
    if (isRoot()) {
        dispatchFromRoot(input);
    }
    return isTaken;
}

// Asks the last child first and stops at the first that takes the input. With `useMask`, a pointer
// exactly on an edge counts as outside.
bool GUIElement::captureInChildren(GMouseInput* input) {
    const bool isInside = input->worldX > z2d_worldLeft && input->worldX < z2d_worldRight &&
                          input->worldY > z2d_worldTop && input->worldY < z2d_worldBottom;
    if (!mouseChildren || (useMask && !isInside)) {
        return false;
    }
    // A child whose reach the pointer lies outside would neither take it nor hear of it.
    const bool passesOver = host::Savings::current().passOverUnreachedElements;
    for (std::size_t index = z2d_children.size(); index-- > 0;) {
        // Listeners called during the walk may remove children. If five shrink to two while index
        // 4 is asked, indices 3 and 2 are skipped and the walk goes on at 1.
        if (index >= z2d_children.size()) {
            continue;
        }
        GUIElement& child = *z2d_children[index];
        if (passesOver) {
            if (checkReach) {
                child.compareWithReachAfresh();
            }
            if (!child.reach().contains(input->worldX, input->worldY)) {
                continue;
            }
        }
        if (child.captureMouseInput(input)) {
            return true;
        }
    }
    return false;
}

// Grows to the box around both: {0, 0, 10, 10} with {5, -5, 20, 8} added becomes {0, -5, 20, 10}.
// Without the check, a box with just `right` not a number could still pull `left` outwards, as
// `std::min` and `std::max` keep their first argument against a NaN.
void GUIElement::Reach::add(const Reach& other) {
    // A box with an edge that is not a number holds no point.
    if (std::isnan(other.left) || std::isnan(other.top) || std::isnan(other.right) || std::isnan(other.bottom)) {
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

// Stopping at the first unknown reach is enough: a visible element becomes known only after its
// children, so those above an unknown one are unknown too. An invisible element can be known above
// unknown children, but its reach does not depend on them.
void GUIElement::reachChanged() {
    for (GUIElement* element = this; element && element->z2d_reachKnown; element = element->z2d_parent.get()) {
        element->z2d_reachKnown = false;
    }
}

// The same padded box that `captureInSelf` tests, so the two must change together: a smaller one
// here would make the walk pass over an element that would take the input. Without a skin the
// element takes nothing itself and adds no box.
GUIElement::Reach GUIElement::ownReach() const {
    Reach own;
    if (z2d_skin) {
        own.add({z2d_worldLeft - z2d_mousePaddingLeft, z2d_worldTop - z2d_mousePaddingTop,
                 z2d_worldRight + z2d_mousePaddingRight, z2d_worldBottom + z2d_mousePaddingBottom});
    }
    return own;
}

// Built from the children's kept reaches, so after a change the branches that are still known are
// not walked again. An invisible element does not ask its children at all.
const GUIElement::Reach& GUIElement::reach() {
    if (z2d_reachKnown) {
        return z2d_reach;
    }
    z2d_reachPlacedAt = {z2d_worldLeft, z2d_worldTop, z2d_worldRight, z2d_worldBottom};
    Reach reach;
    if (z2d_visible) {
        // Neither the mask nor `mouseChildren` narrows it: both are checked as the walk passes, and may change unseen.
        reach = ownReach();
        for (const Ref<GUIElement>& child : z2d_children) {
            reach.add(child->reach());
        }
    }
    z2d_reach = reach;
    z2d_reachKnown = true;
    return z2d_reach;
}

// Neither reads nor writes a kept reach, so it walks the whole visible subtree. It must join the
// same boxes as `reach()`, or `compareWithReachAfresh` reports differences where nothing is stale.
GUIElement::Reach GUIElement::reachAfresh() const {
    Reach reach;
    if (z2d_visible) {
        reach = ownReach();
        for (const Ref<GUIElement>& child : z2d_children) {
            reach.add(child->reachAfresh());
        }
    }
    return reach;
}

void GUIElement::compareWithReachAfresh() const {
    if (!z2d_reachKnown) {
        return;
    }
    const Reach is = reachAfresh();
    if (z2d_reach == is) {
        return;
    }
    GDebug::error(fmt::format("The UI element {} kept the reach of the pointer at {} {} {} {}, and it is {} {} {} {} "
                              "when worked out afresh: a change of it left the kept one stale.",
                              pathOf(*this), z2d_reach.left, z2d_reach.top, z2d_reach.right, z2d_reach.bottom, is.left,
                              is.top, is.right, is.bottom));
}

// Local coordinates count from the corner without padding and so may be negative: with a left of
// 100 and a padding of 5, a pointer at 97 is inside and gets a `localX` of -3.
bool GUIElement::captureInSelf(GMouseInput* input) {
    const bool isInside = input->worldX > z2d_worldLeft - z2d_mousePaddingLeft &&
                          input->worldX < z2d_worldRight + z2d_mousePaddingRight &&
                          input->worldY > z2d_worldTop - z2d_mousePaddingTop &&
                          input->worldY < z2d_worldBottom + z2d_mousePaddingBottom;
    if (!isInside || !z2d_skin) {
        return false;
    }
    input->localX = input->worldX - z2d_worldLeft;
    input->localY = input->worldY - z2d_worldTop;
    z2d_skin->captureMouseInput(input);

    // A mouse-disabled element with a skin is recorded but does not take the input, so the walk
    // goes on to earlier siblings and to the parent.
    const bool isTaken = mouseEnabled;
    input->captured = isTaken;
    if (PointerRecord* record = z2d_root ? z2d_root->recordFor(input->type) : nullptr) {
        record->record(this);
    } else {
        announce(this, input->type, input);
    }
    return isTaken;
}

// A pressed element stays in its record until the release, which compares the two. Release and
// wheel records are emptied before listeners run, so that a later walk that hits nothing finds
// null there and not an old element.
void GUIElement::dispatchFromRoot(GMouseInput* input) {
    Pointer& found = pointer();
    // Emptied, the record differs from `previousOver`, which makes `dispatchMove` announce
    // `MOUSE_OUT`.
    if (input->mouseOut) {
        found.over.element = nullptr;
    }
    const std::string& type = input->type;
    if (type == MOUSE_MOVE || type == MOUSE_STILL) {
        dispatchMove(input);
    } else if (type == MOUSE_DOWN || type == RIGHT_MOUSE_DOWN) {
        announce(recordFor(type)->element, type, input);
    } else if (type == MOUSE_UP) {
        announceRelease(std::exchange(found.down.element, nullptr), std::exchange(found.up.element, nullptr), MOUSE_UP,
                        CLICK, input);
    } else if (type == RIGHT_MOUSE_UP) {
        announceRelease(std::exchange(found.rightDown.element, nullptr), std::exchange(found.rightUp.element, nullptr),
                        RIGHT_MOUSE_UP, RIGHT_CLICK, input);
    } else if (type == MOUSE_WHEEL) {
        announce(std::exchange(found.wheel.element, nullptr), type, input);
    }
}

// When the pointer goes from A to B, B gets `MOUSE_MOVE`, then A gets `MOUSE_OUT` and B
// `MOUSE_OVER`.
void GUIElement::dispatchMove(GMouseInput* input) {
    Pointer& found = pointer();
    announce(found.over.element, MOUSE_MOVE, input);
    if (found.over.element.get() != found.previousOver.get()) {
        announce(std::exchange(found.previousOver, found.over.element), MOUSE_OUT, input);
        announce(found.over.element, MOUSE_OVER, input);
    } else if (!found.over.found) {
        // A walk that hit nothing leaves the last element in the record, so the comparison above
        // sees no change and `found` has to tell. Emptying both makes `MOUSE_OUT` come once.
        found.over.element = nullptr;
        announce(std::exchange(found.previousOver, nullptr), MOUSE_OUT, input);
    }
}

// Climbs to the root. `target` moves up past mouse-disabled elements to the first enabled one and
// then stays: from a disabled label in an enabled button, the button and those above it get the
// button as target. `MOUSE_OUT` is delivered to a hidden element too, so that it can leave its
// over state.
void GUIElement::z2d_dispatchMouseCallback(std::string_view type, GUIElement* target, GMouseInput* input) {
    if (mouseEnabled && (type == MOUSE_OUT || isVisible())) {
        deliver(type, target, input);
    }
    if (GUIElement* above = z2d_parent) {
        above->z2d_dispatchMouseCallback(type, target == this && !mouseEnabled ? above : target, input);
    }
}

void GUIElement::deliver(std::string_view type, GUIElement* target, GMouseInput* input) {
    const auto events = mouseEvents();
    const auto event = std::ranges::find(events, type, &MouseEvent::type);
    if (event == events.end()) {
        return;
    }
    // Comes before the check for listeners, so that an element nobody listens to still changes its
    // state.
    if ((type == MOUSE_OVER || type == MOUSE_OUT) && hasState(type)) {
        setState(std::string(type));
    }
    MouseCallback& callback = this->*event->callback;
    // The pointer reports itself in every frame, also at rest, and most elements on its way up have nobody listening:
    // a copy for none of them would be made and dropped frame after frame.
    if (!callback.hasListeners() && type != CLICK) {
        return;
    }
    Ref<GMouseInput> copy = input->clone(this, target, type);
    callback.dispatch(copy);
    // Each element on the way up times its own double clicks, which is why a click gets this far
    // without listeners.
    if (type == CLICK) {
        noticeClick(copy, input->time);
    }
    GMouseInput::giveBack(std::move(copy));
}

// The -1 keeps a third click from pairing with the second. If the limit were 300, clicks at 1000
// and 1200 would make a double click, one at 1350 would start anew, and one at 1500 would make the
// next.
void GUIElement::noticeClick(GMouseInput* click, double time) {
    if (z2d_lastClickTime > 0 && time - z2d_lastClickTime < GMouseInput::DOUBLE_CLICK_TIME) {
        z2d_lastClickTime = -1;
        onDoubleMouseClick.dispatch(click);
    } else {
        z2d_lastClickTime = time;
    }
}

// Made on first use; while it is null, `invalidateController` binds nothing for this element.
GUIElement::HandlerNames& GUIElement::handlerNames() {
    if (!z2d_handlerNames) {
        z2d_handlerNames = std::make_unique<HandlerNames>();
    }
    return *z2d_handlerNames;
}

Ref<Object> GUIElement::getController() const {
    return z2d_controller || !z2d_parent ? z2d_controller : z2d_parent->getController();
}

// Stops where the nearest controller is unchanged, so an element with a controller of its own
// shields those below it. Handlers of the previous controller are removed before the new ones are
// added.
void GUIElement::invalidateController() {
    const Ref<Object> controller = getController();
    if (sameObject(controller, z2d_currentController)) {
        return;
    }
    const Ref<Object> previous = std::exchange(z2d_currentController, controller);
    // An element that names no handler has none to bind.
    for (const MouseEvent& event : z2d_handlerNames ? mouseEvents() : std::span<const MouseEvent>()) {
        if (event.handlerName) {
            const std::string& name = (*z2d_handlerNames).*event.handlerName;
            (this->*event.callback).remove(handlerOf(previous, name));
            (this->*event.callback).add(handlerOf(controller, name));
        }
    }
    forEachChild([](GUIElement& child) { child.invalidateController(); });
}

} // namespace duzeva::zentile
