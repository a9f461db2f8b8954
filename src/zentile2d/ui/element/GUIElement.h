#pragma once

#include "zentile2d/callbacks/GCallback.h"
#include "zentile2d/input/IGFocusable.h"
#include "zentile2d/proto/IGPrototypable.h"
#include "zentile2d/ui/element/IGUIHost.h"
#include "zentile2d/ui/skin/GUISkin.h"
#include "zentile2d/ui/skin/IGUISkinListener.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <vector>

namespace duzeva::zentile {

class GMouseInput;
class GTexture;
class GUI;
class GUILayout;
class GUISkin;

/// A rectangle in the UI tree. Its place follows from its parent's, its anchors and its sizes, or from its parent's
/// layout; its skin gives it a minimum size and a look. Whatever changes what it measures or where it goes marks it and
/// its ancestors, and the next layout measures only the marked elements again and places only those and the ones whose
/// parent moved or changed size.
class GUIElement : public IGFocusable, public IGPrototypable, public IGUISkinListener {
public:
    static constexpr const char* PROTOTYPE_NAME = "element";
    static constexpr const char* PROTOTYPE_DEFAULT_CHILD_GROUP = "element";

    using MouseCallback = GCallback1<GMouseInput*>;
    /// What a controller's described property gives, for an element to find it by a handler name.
    using MouseHandler = MouseCallback::Listener;

    static void describe(ClassBuilder<GUIElement>& c);

    explicit GUIElement(GUISkin* skin = nullptr);
    ~GUIElement() override;

    /// Hides the element, makes it deaf, drops its skin and takes it out of its parent. The children are not disposed.
    virtual void dispose();

    // The tree. Later children are drawn on top.

    Ref<GUIElement> parent() const { return z2d_parent.lock(); }
    /// Null outside a GUI's tree.
    Ref<GUIElement> root() const { return z2d_root.lock(); }
    /// The component that draws the tree. Only the root has one.
    Ref<IGUIHost> gui() const { return z2d_gui.lock(); }
    const std::vector<Ref<GUIElement>>& children() const { return z2d_children; }
    int numChildren() const { return static_cast<int>(z2d_children.size()); }

    /// Walks by index, because listeners may change the tree meanwhile.
    template <class Visit>
    void forEachChild(Visit visit) {
        for (std::size_t index = 0; index < z2d_children.size(); ++index) {
            visit(*z2d_children[index]);
        }
    }

    /// Ignores a child that is here already.
    void addChild(GUIElement* child);
    /// The index counts the children without this one; a negative one counts from the end.
    void addChildAt(GUIElement* child, int index);
    void removeChild(GUIElement* child);
    void setRoot(GUIElement* root);
    /// Whether the element is an ancestor of this one.
    bool isParent(const GUIElement* element) const;

    bool visible() const { return z2d_visible; }
    void setVisible(bool value) {
        if (value != z2d_visible) {
            z2d_visible = value;
            noteDrawChange();
            reachChanged();
        }
    }
    /// Whether it is in a GUI's tree, and visible with all its ancestors.
    bool isVisible() const;

    // Skin and model

    /// The element's own clone.
    const Ref<GUISkin>& skin() const { return z2d_skin; }
    /// Takes a clone of the skin's origin, and follows whatever is registered under its id from then on.
    void setSkin(GUISkin* skin);
    void skinChanged_handler(const std::string& skinId) override;

    /// What the skin shows: a text, or the id of a texture.
    const std::string& model() const { return z2d_model; }
    void setModel(const std::string& value);

    // Layout. Where an axis's two anchors are equal, the pivot lies `anchorX` or `anchorY` from that line; where they
    // differ, the element stretches between them, less its insets. Anchors and pivots are fractions.

    double anchorX() const { return z2d_anchorX; }
    double anchorY() const { return z2d_anchorY; }
    double anchorLeft() const { return z2d_anchorLeft; }
    double anchorTop() const { return z2d_anchorTop; }
    double anchorRight() const { return z2d_anchorRight; }
    double anchorBottom() const { return z2d_anchorBottom; }
    double left() const { return z2d_left; }
    double top() const { return z2d_top; }
    double right() const { return z2d_right; }
    double bottom() const { return z2d_bottom; }
    double pivotX() const { return z2d_pivotX; }
    double pivotY() const { return z2d_pivotY; }
    double preferredWidth() const { return z2d_preferredWidth; }
    double preferredHeight() const { return z2d_preferredHeight; }
    const Ref<GUILayout>& layout() const { return z2d_layout; }

    bool expand() const { return z2d_expand; }

    void setAnchorX(double value) { change(z2d_anchorX, value); }
    void setAnchorY(double value) { change(z2d_anchorY, value); }
    void setAnchorLeft(double value) { change(z2d_anchorLeft, value); }
    void setAnchorTop(double value) { change(z2d_anchorTop, value); }
    void setAnchorRight(double value) { change(z2d_anchorRight, value); }
    void setAnchorBottom(double value) { change(z2d_anchorBottom, value); }
    void setLeft(double value) { change(z2d_left, value); }
    void setTop(double value) { change(z2d_top, value); }
    void setRight(double value) { change(z2d_right, value); }
    void setBottom(double value) { change(z2d_bottom, value); }
    void setPivotX(double value) { change(z2d_pivotX, value); }
    void setPivotY(double value) { change(z2d_pivotY, value); }
    void setPreferredWidth(double value) { change(z2d_preferredWidth, value); }
    void setPreferredHeight(double value) { change(z2d_preferredHeight, value); }
    /// Grows the element to its minimum size.
    void setExpand(bool value);
    void setLayout(GUILayout* layout);

    /// Marks the element and its ancestors for the next layout. The tree operations, the skins, `setExpand` and
    /// `setLayout` call it, and the setters of places and sizes above through `placementChanged`; whoever changes a
    /// layout input in another way calls it too.
    void setDirty();
    /// Whether the next layout measures the element again.
    bool isDirty() const { return z2d_dirty; }
    /// Marks the whole subtree and its ancestors, so that the next layout measures and places all of it.
    void setDirtyAll();

    /// Stamps the element and every element above it with a change of what the tree draws, so that its GUI walks it
    /// again rather than repeating the last frame's draws. `setDirty` does too, as do the setters of the colour, the
    /// visibility and the flags below; whoever changes what an element or its skin draws in another way calls it.
    void noteDrawChange();
    /// The stamp of the newest change of what the subtree draws, by `z2d_drawChangeCount`.
    std::uint64_t drawsChangedAt() const { return z2d_drawsChangedAt; }
    /// Counts the changes of what any UI tree draws.
    static inline std::uint64_t z2d_drawChangeCount = 0;

    /// The colour factors, through which a tween reaches them; each change stamps the tree.
    double getRed() const { return red; }
    double getGreen() const { return green; }
    double getBlue() const { return blue; }
    double getAlpha() const { return alpha; }
    void setRed(double value) { changeDrawn(red, value); }
    void setGreen(double value) { changeDrawn(green, value); }
    void setBlue(double value) { changeDrawn(blue, value); }
    void setAlpha(double value) { changeDrawn(alpha, value); }
    void setUseWorldColor(bool value) { changeDrawn(useWorldColor, value); }
    void setUseWorldAlpha(bool value) { changeDrawn(useWorldAlpha, value); }
    void setUseMask(bool value) { changeDrawn(useMask, value); }
    void setFlushBatch(bool value) { changeDrawn(flushBatch, value); }

    /// The four passes over the subtree, in the order in which the GUI runs them. The two that measure skip an
    /// unmarked element, and the two that place skip the children of an unmarked one that kept its place and size;
    /// the last clears the marks of the elements that it reaches.
    void calculateWidth();
    void invalidateWidth();
    void calculateHeight();
    void invalidateHeight();

    /// Draws the subtree in the colour that the parent hands down.
    virtual void render(double parentRed, double parentGreen, double parentBlue, double parentAlpha);

    // Input. Every event goes on to all ancestors.

    /// Whether the subtree took the input. The root also delivers the events that follow from it.
    bool captureMouseInput(GMouseInput* input);
    /// How far beyond each edge the element still takes the pointer: what was trimmed off a packed picture, say.
    double mousePaddingTop() const { return z2d_mousePaddingTop; }
    double mousePaddingBottom() const { return z2d_mousePaddingBottom; }
    double mousePaddingLeft() const { return z2d_mousePaddingLeft; }
    double mousePaddingRight() const { return z2d_mousePaddingRight; }
    void setMousePaddingTop(double value) { changeReach(z2d_mousePaddingTop, value); }
    void setMousePaddingBottom(double value) { changeReach(z2d_mousePaddingBottom, value); }
    void setMousePaddingLeft(double value) { changeReach(z2d_mousePaddingLeft, value); }
    void setMousePaddingRight(double value) { changeReach(z2d_mousePaddingRight, value); }
    /// While set, the pointer's walk compares each subtree's kept reach with one worked out afresh, and a difference
    /// is an error, so that a change which leaves a kept reach stale fails the script that reaches it.
    static inline bool checkReach = false;
    Ref<GUIElement> getNearestMouseEnabled();
    /// Delivers one event here and to each ancestor. `target` is the element that it is about.
    void z2d_dispatchMouseCallback(std::string_view type, GUIElement* target, GMouseInput* input);
    void gotFocus() override {}
    void lostFocus() override {}

    /// Takes effect at the next `invalidateController`, as when the element is added to a parent.
    void setController(Object* controller) { z2d_controller = controller; }
    /// Its own, or else its nearest ancestor's.
    Ref<Object> getController() const;
    void invalidateController();

    // States and prototypes

    bool hasState(std::string_view state) const;
    /// Switches the whole subtree.
    void setState(const std::string& state);
    /// Switches this element alone.
    void setPrototypeState(const std::string& state);

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    Ref<GPrototype> getPrototypeDefault(GPrototype* prototype = nullptr);
    void bindPrototype(GPrototype* prototype) override;

    /// When set, every model value goes through it.
    static std::function<std::string(const std::string&)> setModelHook;

    std::string name;
    /// Whatever this element draws for, such as a control of a UI framework; null when it stands alone.
    Weak<Object> owner;
    // What these draw with is set through the setters above, as a tween or a description sets them by name, or
    // followed by `noteDrawChange`.
    double red = 1;
    double green = 1;
    double blue = 1;
    double alpha = 1;
    bool useWorldColor = true;
    bool useWorldAlpha = true;
    /// Clips the subtree's drawing, and the children's input, to the rectangle.
    bool useMask = false;
    /// Draws all deferred skins before this element, which then may set the order of textures.
    bool flushBatch = false;
    std::optional<std::vector<Ref<GTexture>>> batchPriority;

    bool mouseEnabled = true;
    bool mouseChildren = true;

    /// The names of the controller's handlers that its pointer events call.
    struct HandlerNames {
        std::string mouseDown;
        std::string mouseUp;
        std::string mouseClick;
        std::string rightMouseDown;
        std::string rightMouseUp;
        std::string rightMouseClick;
        std::string mouseOver;
        std::string mouseOut;
        std::string mouseMove;
    };
    /// Made when first asked for: an interface holds thousands of elements, and few of them name any.
    HandlerNames& handlerNames();

    /// The results of the last layout, in the GUI's world coordinates.
    double z2d_minWidth = 0;
    double z2d_minHeight = 0;
    double z2d_finalWidth = 0;
    double z2d_finalHeight = 0;
    double z2d_worldLeft = 0;
    double z2d_worldTop = 0;
    double z2d_worldRight = 0;
    double z2d_worldBottom = 0;

    MouseCallback onMouseDown;
    MouseCallback onMouseUp;
    MouseCallback onMouseClick;
    MouseCallback onDoubleMouseClick;
    MouseCallback onRightMouseDown;
    MouseCallback onRightMouseUp;
    MouseCallback onRightMouseClick;
    MouseCallback onMouseOver;
    MouseCallback onMouseOut;
    MouseCallback onMouseMove;
    MouseCallback onMouseWheel;
    GCallback1<GUIElement*> onModelChanged;
    GCallback1<std::string> onStateChanged;
    /// After the element and its subtree have been placed, by each layout that reaches the element: one that leaves
    /// it and its parent as they were passes it by.
    GCallback0 onInvalidate;

protected:
    /// For a subclass that makes its children from the prototype itself.
    bool z2d_useCustomChildPrototypeBinding = false;

private:
    friend class GUI;

    /// The element that the root has found for one kind of input.
    struct PointerRecord {
        void record(GUIElement* hit);

        Weak<GUIElement> element;
        /// Whether the current input has found one.
        bool found = false;
    };
    /// What the root has found of the pointer, made when the root is first offered it.
    struct Pointer {
        PointerRecord over;
        PointerRecord down;
        PointerRecord up;
        PointerRecord rightDown;
        PointerRecord rightUp;
        PointerRecord wheel;
        Weak<GUIElement> previousOver;
    };

    struct MouseEvent;

    /// Where the pointer can find something in a subtree that takes it: an open box in the GUI's world coordinates,
    /// around every shown element with a skin, grown by its padding. Empty when nothing there takes the pointer.
    struct Reach {
        double left = std::numeric_limits<double>::infinity();
        double top = std::numeric_limits<double>::infinity();
        double right = -std::numeric_limits<double>::infinity();
        double bottom = -std::numeric_limits<double>::infinity();

        /// By the comparisons of the walk itself, so that a point on an edge is outside as it is there.
        bool contains(double x, double y) const { return x > left && x < right && y > top && y < bottom; }
        void add(const Reach& other);
        bool operator==(const Reach&) const = default;
    };

    void askForDrawnFields() const;
    void renderChildren(double worldRed, double worldGreen, double worldBlue, double worldAlpha);
    static std::span<const MouseEvent> mouseEvents();

    /// Stores a layout input, and marks the element if it changed.
    void change(double& field, double value) {
        const bool differs = field != value;
        field = value;
        if (differs) {
            placementChanged();
        }
    }
    /// Marks the element and its ancestors for layout after a change of where it goes or of its size, and stamps
    /// them only where that can change a draw.
    void placementChanged();
    /// Whether the element can be placed anywhere without changing what the tree draws: it draws nothing itself, no
    /// child of it shows, and its parent places it and its siblings each by their own anchors, so that none of them
    /// moves with it. A group of hidden buttons that follows the camera over the station is one.
    bool placedWithoutDrawing() const;

    /// Stores what an element draws with, and stamps the tree if it changed.
    template <class T>
    void changeDrawn(T& field, T value) {
        if (field != value) {
            field = value;
            noteDrawChange();
        }
    }

    /// Stores a padding, and forgets the reach of the element and its ancestors if it changed.
    void changeReach(double& field, double value) {
        if (field != value) {
            field = value;
            reachChanged();
        }
    }
    /// Forgets the reach of the element and of every ancestor. A shown element whose reach is known has children whose
    /// reach is known, and a hidden one reaches nothing whatever lies below it, so the climb stops at the first
    /// element whose reach is not known.
    void reachChanged();
    /// The subtree's reach, worked out again where it was forgotten.
    const Reach& reach();
    /// The same, worked out afresh down the whole subtree, for `checkReach`.
    Reach reachAfresh() const;
    /// The element's own box grown by its padding where it has a skin, whether it shows or not; else empty.
    Reach ownReach() const;
    /// Raises an error where the kept reach differs from the one worked out afresh.
    void compareWithReachAfresh() const;

    bool isRoot() const { return z2d_root.get() == this; }
    bool isCulled() const;
    PointerRecord* recordFor(std::string_view type);
    /// The root's records of the pointer.
    Pointer& pointer();
    bool captureInChildren(GMouseInput* input);
    bool captureInSelf(GMouseInput* input);
    void dispatchFromRoot(GMouseInput* input);
    void dispatchMove(GMouseInput* input);
    void deliver(std::string_view type, GUIElement* target, GMouseInput* input);
    void noticeClick(GMouseInput* click, double time);

    std::unique_ptr<HandlerNames> z2d_handlerNames;
    Weak<IGUIHost> z2d_gui;
    Weak<GUIElement> z2d_root;
    Weak<GUIElement> z2d_parent;
    std::vector<Ref<GUIElement>> z2d_children;
    bool z2d_visible = true;
    Ref<GUISkin> z2d_skin;
    SpareSkins z2d_spareSkins;
    /// Its ticket with the skin registry; 0 before its first skin.
    std::uint64_t z2d_skinListener = 0;
    std::string z2d_model;
    Ref<GUILayout> z2d_layout;
    Ref<Object> z2d_controller;
    Ref<Object> z2d_currentController;
    std::string z2d_currentState = "default";

    double z2d_anchorX = 0;
    double z2d_anchorY = 0;
    double z2d_anchorLeft = 0;
    double z2d_anchorTop = 0;
    double z2d_anchorRight = 0;
    double z2d_anchorBottom = 0;
    double z2d_left = 0;
    double z2d_top = 0;
    double z2d_right = 0;
    double z2d_bottom = 0;
    double z2d_pivotX = 0;
    double z2d_pivotY = 0;
    double z2d_preferredWidth = 0;
    double z2d_preferredHeight = 0;
    bool z2d_expand = true;
    /// Set from construction, and by `setDirty`.
    bool z2d_dirty = true;
    std::uint64_t z2d_drawsChangedAt = 0;
    /// While set, the passes take every element for marked: a GUI lays its whole tree out.
    static inline bool z2d_layingOutWhole = false;
    /// The place and size along each axis at which the children were last placed; NaN before that.
    double z2d_placedLeft = std::numeric_limits<double>::quiet_NaN();
    double z2d_placedWidth = std::numeric_limits<double>::quiet_NaN();
    double z2d_placedTop = std::numeric_limits<double>::quiet_NaN();
    double z2d_placedHeight = std::numeric_limits<double>::quiet_NaN();

    double z2d_mousePaddingTop = 0;
    double z2d_mousePaddingBottom = 0;
    double z2d_mousePaddingLeft = 0;
    double z2d_mousePaddingRight = 0;
    Reach z2d_reach;
    /// The element's own edges when its reach was worked out; placing it elsewhere forgets the reach.
    Reach z2d_reachPlacedAt;
    bool z2d_reachKnown = false;

    double z2d_lastClickTime = -1;
    std::unique_ptr<Pointer> z2d_pointer;
};

/// The names from the root down, with "-" for an unnamed element: what a message calls it.
std::string pathOf(const GUIElement& element);

} // namespace duzeva::zentile
