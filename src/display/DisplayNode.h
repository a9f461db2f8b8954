#pragma once

#include "display/PointerEvent.h"

#include <array>
#include <optional>

namespace duzeva::display {

class DisplayGroup;
struct DrawContext;

/// An object of the display list: something with a place in a tree, drawn by the stage that holds the tree. Its
/// transform is its parent's, then its own: scale, rotation in degrees, position.
class DisplayNode : public virtual Object {
public:
    ~DisplayNode() override;

    /// The group that holds it, as a node; null while it is in no group. `DisplayGroup::detach` takes it out.
    Ref<DisplayNode> parent() const { return _parent.lock(); }

    /// Its bounds in its parent's space. Setting one scales the object to that size, and does nothing while its
    /// unscaled size is 0.
    double width() const;
    double height() const;
    virtual void setWidth(double width);
    virtual void setHeight(double height);

    /// Its content, in the space of `space`: its parent's when null.
    Bounds getBounds(const DisplayNode* space = nullptr) const;
    /// Its content in its own space, before its own transform.
    virtual Bounds localBounds() const { return {}; }

    /// Between its own space and the stage's pixels.
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    /// Its own space to the stage's.
    Affine globalTransform() const;
    Affine localTransform() const { return Affine::of(x, y, scaleX, scaleY, rotation); }

    /// Clips the object to the mask's bounds, in the mask's own place: a `RectNode`, as a rule. A node that serves as
    /// a mask is neither drawn nor hit. Null clips nothing.
    const Ref<DisplayNode>& mask() const { return _mask; }
    void setMask(DisplayNode* mask);
    bool isMask() const { return _maskedCount > 0; }

    /// Whether it and every ancestor are visible.
    bool isShown() const;

    void addPointerListener(PointerType type, const PointerListener& listener);
    void removePointerListener(PointerType type, const PointerListener& listener);
    bool hasPointerListeners(PointerType type) const;
    /// To this object's listeners of the event's type.
    void deliver(const PointerEvent& event) const;

    /// Draws it and what it holds; the stage calls it. `parent` is the parent's transform to the stage, and
    /// `parentAlpha` the parent's opacity.
    void draw(DrawContext& context, const Affine& parent, double parentAlpha) const;
    /// Whether a point in its own space lies strictly inside its hit area, or else inside what it draws itself.
    virtual bool hitsContent(Point local) const;

    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    /// In degrees, clockwise on the screen.
    double rotation = 0;
    /// Multiplied down the tree.
    double alpha = 1;
    bool visible = true;
    /// Off: the pointer passes through to whatever is below, and to its ancestors.
    bool mouseEnabled = false;
    /// Kept for whoever sets them; the stage draws none.
    Ref<Object> filters;
    /// Where set, the rectangle of its own space over which the object itself takes the pointer, in place of what it
    /// draws. A group's children are tried before it, as they lie in front.
    std::optional<Bounds> hitArea;
    /// The control, or whatever else, that this object draws for.
    Weak<Object> owner;

protected:
    /// Draws what the object itself shows.
    virtual void drawContent(DrawContext& context, const Affine& world, double alpha) const {}

private:
    friend class DisplayGroup;

    /// Always the group that holds the node.
    Weak<DisplayNode> _parent;
    Ref<DisplayNode> _mask;
    int _maskedCount = 0;
    std::array<Listeners<const PointerEvent&>, 6> _pointerListeners;
};

} // namespace duzeva::display
