/*
 * Joins the tree under one root to the window, the graphics device and the input. `update` passes
 * typed keys to the focused field, `postRender` draws the tree, and `pointer` finds the node under
 * a point and sends events from it up through its ancestors. The hovered, pressed and focused
 * nodes are remembered between calls by links that must be locked before use, so each use has to
 * cope with a node that is gone.
 */
#include "display/DisplayStage.h"

#include "display/DrawContext.h"
#include "display/TextNode.h"
#include "host/FrameLoop.h"
#include "host/GraphicsDevice.h"
#include "host/Input.h"
#include "host/Window.h"

namespace duzeva::display {

DisplayStage::DisplayStage() : _root(make<DisplayGroup>()) {
    _root->mouseEnabled = true;
}

double DisplayStage::stageWidth() const {
    const host::Window* window = host::findService<host::Window>();
    return window ? window->width() : 0;
}

double DisplayStage::stageHeight() const {
    const host::Window* window = host::findService<host::Window>();
    return window ? window->height() : 0;
}

void DisplayStage::update() {
    const Ref<TextNode> field = focus();
    const host::Input* input = host::findService<host::Input>();
    if (!field || !input) {
        return;
    }
    // Loops over a copy, so nothing that an edit sets off can change the list under the loop.
    for (const host::KeyPress& press : std::vector(input->snapshot().keys)) {
        // Enter may end the focus, and then the rest of the typing goes nowhere.
        if (focus() == field) {
            field->edit(press);
        }
    }
    // Asked once after all the keys, so several keys in one update give at most one change event.
    // It goes to the field that took them, even if the focus has moved since.
    if (field->takeChange()) {
        field->onChange.dispatch();
    }
}

void DisplayStage::postRender() {
    // Without a frame loop the tree is drawn on every call; with one, only while the loop says it
    // is drawing.
    if (const host::FrameLoop* frames = host::findService<host::FrameLoop>(); frames && !frames->isDrawing()) {
        return;
    }
    drawTree();
}

int DisplayStage::drawTree() {
    const auto width = static_cast<int>(stageWidth());
    const auto height = static_cast<int>(stageHeight());
    // A missing window counts as size 0, so the call also ends here before a graphics device is
    // asked for.
    if (width <= 0 || height <= 0 || _root->numChildren() == 0) {
        return 0;
    }
    DrawContext context(width, height, whitePixel());
    _root->draw(context, {}, 1);
    context.flush();
    return context.drawCalls();
}

host::Texture* DisplayStage::whitePixel() {
    // Each graphics device has textures of its own.
    host::GraphicsDevice& device = host::graphics();
    if (!_whitePixel || _whitePixelDevice != &device) {
        _whitePixel = device.createTexture(host::Image(1, 1, {255, 255, 255, 255}));
        _whitePixelDevice = &device;
    }
    return _whitePixel.get();
}

bool DisplayStage::pointer(PointerReport type, double x, double y, bool buttonDown, int delta) {
    const Point at{x, y};
    const Ref<DisplayNode> target = targetAt(at);
    // Checked on every report, not just moves, as the tree may have changed under a still pointer.
    // `_over` is set before the events go out, so a listener that reports the pointer again finds
    // the new state.
    if (const Ref<DisplayNode> before = _over.lock(); before != target) {
        _over = target;
        send(before, PointerType::Out, at, buttonDown);
        send(target, PointerType::Over, at, buttonDown);
    }
    switch (type) {
    case PointerReport::Move:
        break;
    case PointerReport::Down:
        _pressed = target;
        send(target, PointerType::Down, at, buttonDown);
        break;
    case PointerReport::Up: {
        const Ref<DisplayNode> pressed = _pressed.lock();
        // Cleared before anything is sent, so one press serves one release.
        _pressed = nullptr;
        // A click needs press and release on the same node. Pressed on one node and released over
        // another, the second gets Up alone; released over nothing, the first gets it.
        if (target && target == pressed) {
            send(target, PointerType::Up, at, buttonDown);
            send(target, PointerType::Click, at, buttonDown);
        } else {
            send(target ? target : pressed, PointerType::Up, at, buttonDown);
        }
        break;
    }
    case PointerReport::Wheel:
        send(target, PointerType::Wheel, at, buttonDown, delta);
        break;
    }
    return target != nullptr;
}

/// What a search for the pointer's taker has found so far.
struct DisplayStage::Search {
    Point point;
    Ref<DisplayNode> taker;
    bool found = false;

    /// A deeper object wins over its ancestors.
    void note(const Ref<DisplayNode>& candidate) {
        // A null candidate never displaces a taker. Otherwise the newer one wins unless the taker
        // lies inside it: a button in a panel stays when the panel is noted later, while the panel
        // gives way to a button noted after it.
        if (!found || !taker || (candidate && !isWithin(*taker, *candidate))) {
            taker = candidate;
        }
        found = true;
    }

    static bool isWithin(const DisplayNode& node, const DisplayNode& ancestor) {
        for (Ref<DisplayNode> above = node.parent(); above; above = above->parent()) {
            if (above.get() == &ancestor) {
                return true;
            }
        }
        return false;
    }
};

Ref<DisplayNode> DisplayStage::targetAt(Point point) const {
    Search found{.point = point};
    // The returned flag only tells whether the search stopped early; the taker is in `found`
    // either way.
    search(*_root, point, found);
    return found.taker;
}

// The point comes down the tree in each parent's space, which spares a walk up to the stage at every object.
bool DisplayStage::search(const DisplayNode& node, Point inParent, Search& found) const {
    if (!node.visible || node.isMask()) {
        return false;
    }
    // The mask has its own place in the tree, so it is tested with the stage point, not with
    // `inParent`.
    if (const Ref<DisplayNode>& mask = node.mask();
        mask && !mask->localBounds().surrounds(mask->globalToLocal(found.point))) {
        return false;
    }
    // Most objects are only moved and scaled, which needs no turn undone.
    const Point local = node.rotation == 0 && node.scaleX != 0 && node.scaleY != 0
                            ? Point{(inParent.x - node.x) / node.scaleX, (inParent.y - node.y) / node.scaleY}
                            : node.localTransform().inverted().apply(inParent);
    const auto* group = dynamic_cast<const DisplayGroup*>(&node);
    if (group && group->mouseChildren) {
        const std::vector<Ref<DisplayNode>>& children = group->children();
        // Runs from the last child, which is drawn on top, to the first. The test comes before the
        // decrement, so 3 children give 2, 1, 0 and an empty group gives no turn.
        for (std::size_t index = children.size(); index-- > 0;) {
            if (index < children.size() && search(*children[index], local, found)) {
                return true;
            }
        }
    }
    // With `mouseChildren` off, a hit on anything below counts as a hit on this group, and the
    // children are never noted themselves.
    const bool hit = group && !group->mouseChildren ? hitsAnything(node, found.point) : node.hitsContent(local);
    if (!hit) {
        return false;
    }
    // A node that is not enabled still puts forward its nearest enabled ancestor, but returns
    // false, so the nodes behind it are tried too.
    found.note(raised(node));
    return node.mouseEnabled;
}

bool DisplayStage::hitsAnything(const DisplayNode& node, Point point) const {
    if (!node.visible || node.isMask()) {
        return false;
    }
    if (const Ref<DisplayNode>& mask = node.mask();
        mask && !mask->localBounds().surrounds(mask->globalToLocal(point))) {
        return false;
    }
    // Neither `mouseEnabled` nor a nested group's `mouseChildren` matters here: the question is
    // whether a shape lies under the point, not who takes the pointer.
    if (const auto* group = dynamic_cast<const DisplayGroup*>(&node)) {
        return std::any_of(group->children().begin(), group->children().end(),
                           [&](const Ref<DisplayNode>& child) { return hitsAnything(*child, point); });
    }
    return node.hitsContent(node.globalToLocal(point));
}

Ref<DisplayNode> DisplayStage::raised(const DisplayNode& node) const {
    for (Ref<DisplayNode> candidate(const_cast<DisplayNode*>(&node)); candidate; candidate = candidate->parent()) {
        const Ref<DisplayNode> above = candidate->parent();
        // The climb ends below the root's direct children, which are never takers, even when
        // enabled. With a screen in the root and a button in the screen, the button can be
        // returned but the screen cannot. A node outside the tree ends at its topmost ancestor,
        // also with null.
        if (candidate == _root || above == _root || !above) {
            return nullptr;
        }
        if (candidate->mouseEnabled) {
            return candidate;
        }
    }
    return nullptr;
}

void DisplayStage::send(DisplayNode* target, PointerType type, Point at, bool buttonDown, int delta) const {
    if (!target) {
        return;
    }
    const PointerEvent event{.type = type, .target = target, .stage = at, .delta = delta, .buttonDown = buttonDown};
    const Ref<DisplayNode> held(target);
    // The parent is read after delivery, so a listener that takes the node out of its group ends
    // the climb there. The event keeps naming the first node as its target all the way up.
    for (Ref<DisplayNode> node = held; node; node = node->parent()) {
        // Out also reaches a node that has been hidden, so a hover begun by Over still gets its
        // end.
        if (type == PointerType::Out || node->isShown()) {
            node->deliver(event);
        }
    }
}

Ref<TextNode> DisplayStage::focus() const {
    return _focus.lock();
}

void DisplayStage::setFocus(TextNode* field) {
    const Ref<TextNode> before = focus();
    if (before.get() == field) {
        return;
    }
    // The flag in the field repeats what `_focus` says, so the two have to change together.
    if (before) {
        before->_focused = false;
    }
    _focus = field;
    if (field) {
        field->_focused = true;
    }
}

void DisplayStage::reset() {
    // The root itself stays, with its settings and listeners. The pointer links are simply
    // dropped, so no Out or Up is sent.
    _root->removeChildren();
    _over = nullptr;
    _pressed = nullptr;
    setFocus(nullptr);
}

} // namespace duzeva::display
