#pragma once

#include "zentile2d/callbacks/GCallback.h"
#include "zentile2d/geom/GMatrix.h"
#include "zentile2d/geom/GRectangle.h"
#include "zentile2d/input/IGFocusable.h"
#include "zentile2d/node/GKeptDraws.h"
#include "zentile2d/proto/IGPrototypable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duzeva::zentile {

class GCamera;
class GComponent;
class GMouseInput;
class GNode;
class GPostProcess;
class GSprite;
class IGNodeSorter;
class IGRenderable;
class Zentile2D;

/// The children of one node, rearmost first, linked through the children themselves. Only the node uses it.
///
/// The list remembers the child that was last reached by index, so a loop over the indices, in either direction,
/// takes one step for each.
class GChildList {
public:
    /// Steps through a list that may change meanwhile: a child that leaves before its turn is passed over, and the
    /// others still get theirs. Walks must end in the reverse order of their start, as locals do.
    class Walk {
    public:
        enum class From { First, Last };

        explicit Walk(GChildList& list, From from = From::First);
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk() { _list._walks = _outer; }

        /// The next child, or null at the end.
        GNode* next();
        /// The child that `next` will give, as things stand.
        GNode* upcoming() const { return _upcoming; }

    private:
        friend class GChildList;

        GChildList& _list;
        Walk* _outer;
        GNode* _upcoming;
        From _from;
    };

    GChildList() = default;
    GChildList(const GChildList&) = delete;
    GChildList& operator=(const GChildList&) = delete;
    ~GChildList();

    const Ref<GNode>& first() const { return _first; }
    const Ref<GNode>& last() const { return _last; }
    int count() const { return _count; }

    /// The first child for an index below 0, and null for one past the end.
    GNode* at(int index) const;
    int indexOf(const GNode* child) const;

    /// Links a node that is in no list, ahead of `before`, or last when that is null.
    void insert(GNode* child, GNode* before);
    void remove(GNode* child);
    /// Moves a child ahead of another, or to the end when that is null.
    void move(GNode* child, GNode* before);
    void swap(GNode* child1, GNode* child2);

    /// A stable merge sort that allocates nothing.
    void sort(const std::function<double(GNode*)>& valueOf, bool largestFirst);

private:
    Ref<GNode> _first;
    Ref<GNode> _last;
    int _count = 0;
    mutable Ref<GNode> _cursor;
    mutable int _cursorIndex = 0;
    Walk* _walks = nullptr;
};

/// An element of the scene graph: a transform and a colour that its children inherit, and components that draw and
/// take input. Children are drawn first to last, over their parent.
///
/// A node and its components hold each other, so that keeping either keeps both: end a node with `dispose`.
/// Listeners may add, move, remove and dispose nodes at any time.
class GNode : public IGPrototypable, public IGFocusable {
public:
    static void describe(ClassBuilder<GNode>& c);
    static Zentile2D* core();

    /// A started component on a new node.
    static Ref<GComponent> createWithComponent(const Class& componentClass, const std::string& name = {});
    template <class T>
    static Ref<T> createWithComponent(const std::string& name = {}) {
        return cast<T>(createWithComponent(classOf<T>(), name));
    }
    static Ref<GSprite> createWithGSpriteComponent(const std::string& name = {});

    /// Without a name the node is called "node".
    explicit GNode(const std::string& name = {});

    int id() const { return z2d_id; }
    std::string toString() const override;

    bool isActive() const { return z2d_active; }
    /// Reaches all components and descendants, whatever they were set to before.
    virtual void setActive(bool value);

    bool isDisposed() const { return z2d_disposed; }
    /// Disposes the components and the children, and leaves the parent. After that, changing the children, the
    /// components or the active flag is an error.
    virtual void dispose();
    virtual void disposeCallbacks();

    // The tree

    Ref<GNode> parent() const { return z2d_parent.get(); }
    const Ref<GNode>& firstChild() const { return _children.first(); }
    const Ref<GNode>& lastChild() const { return _children.last(); }
    const Ref<GNode>& next() const { return z2d_next; }
    const Ref<GNode>& previous() const { return z2d_previous; }
    int childCount() const { return _children.count(); }
    /// Whether the chain of parents reaches the engine's root.
    bool isOnStage() const;
    /// The nearest node that is, or is above, both this one and `node`; or null.
    Ref<GNode> getCommonParent(GNode* node);

    /// Takes the child from its parent and puts it last, or just behind the child `before`.
    Ref<GNode> addChild(GNode* child, GNode* before = nullptr);
    /// The index counts without the child itself. One outside the list means its nearer end.
    Ref<GNode> addChildAt(GNode* child, int index);
    /// Null when it is not a child.
    Ref<GNode> removeChild(GNode* child);
    Ref<GNode> removeChildAt(int index);
    void disposeChildren();

    /// An index below 0 gives the first child, and one past the end is an error. Neighbouring indices are quick.
    Ref<GNode> getChildAt(int index) const;
    Ref<GNode> getChildByName(std::string_view childName) const;
    /// -1 when it is not a child.
    int getChildIndex(const GNode* child) const;
    void callOnChild(const std::function<void(GNode*)>& function);

    /// Moves the child just behind the one now at `index`: moved forward, it lands at `index` - 1.
    void setChildIndex(GNode* child, int index);
    void swapChildren(GNode* child1, GNode* child2);
    void swapChildrenAt(int index1, int index2);
    void putChildToFront(GNode* child);
    void putChildToBack(GNode* child);
    /// A stable sort. Mind the direction: `ascending` puts the LARGEST value first, that is, rearmost.
    void sortChildren(IGNodeSorter* sorter, bool ascending = true);
    void sortChildrenOnY(bool ascending = true);

    // Components

    /// Attaches, initialises and starts a component. One that the node already has is initialised again instead.
    Ref<GComponent> addComponent(const Class& componentClass);
    template <class T>
    Ref<T> addComponent() {
        return cast<T>(addComponent(classOf<T>()));
    }
    Ref<GComponent> addComponentPrototype(GPrototype* prototype);
    /// Only attaches.
    Ref<GComponent> z2d_addComponent(const Class& componentClass);

    /// The first component of the class or of a subclass, or null.
    Ref<GComponent> getComponent(const Class& componentClass) const;
    template <class T>
    Ref<T> getComponent() const {
        return cast<T>(getComponent(classOf<T>()));
    }
    bool hasComponent(const Class& componentClass) const;
    const std::vector<Ref<GComponent>>& getComponents() const { return z2d_components; }

    /// Disposes the component that `getComponent` finds, if any.
    void removeComponent(const Class& componentClass);
    void disposeComponents();

    // The local transform and colour

    double x() const { return z2d_localX; }
    double y() const { return z2d_localY; }
    void setX(double value);
    void setY(double value);
    void setPosition(double newX, double newY);

    double scaleX() const { return z2d_localScaleX; }
    double scaleY() const { return z2d_localScaleY; }
    void setScaleX(double value);
    void setScaleY(double value);
    void setScale(double newScaleX, double newScaleY);

    /// In radians.
    double rotation() const { return z2d_localRotation; }
    void setRotation(double value);
    /// Whether the node is both rotated and scaled unevenly, so that only matrices can place its children.
    bool hasUniformRotation() const { return z2d_localScaleX != z2d_localScaleY && z2d_localRotation != 0; }
    /// How many nodes of this subtree need matrices.
    int z2d_useMatrix() const { return z2d_localUseMatrix; }

    /// Multipliers from 0 to 1.
    double red() const { return z2d_localRed; }
    double green() const { return z2d_localGreen; }
    double blue() const { return z2d_localBlue; }
    double alpha() const { return z2d_localAlpha; }
    void setRed(double value);
    void setGreen(double value);
    void setBlue(double value);
    void setAlpha(double value);
    /// 0xRRGGBB.
    int color() const;
    void setColor(int value);

    /// Derive the world values from the parent's, if those were updated.
    void invalidateTransform(bool parentUpdated);
    void invalidateColor(bool parentUpdated);

    // Spaces. These work from the local values, so they need no frame to have been drawn.

    const GMatrix& matrix() const;
    /// From this node's space into another's; the identity when the two are not in one tree.
    GMatrix getTransformationMatrix(GNode* targetSpace);
    /// World space is the root's.
    GPoint localToWorld(const GPoint& local);
    GPoint worldToLocal(const GPoint& world);
    /// What the subtree covers, hidden nodes included, in `targetSpace` or the root's. `bounds` when that is nothing.
    GRectangle getBounds(GNode* targetSpace = nullptr, const GRectangle& bounds = {});

    // Drawing

    /// Brings the subtree's world values up to date and draws it.
    virtual void render(bool parentTransformUpdate, bool parentColorUpdate, GCamera* camera, bool renderAsMask,
                        bool useMatrix);

    /// The node whose shape clips this one, and that is not drawn itself. An error without stencil masking.
    const Ref<GNode>& mask() const { return z2d_mask; }
    void setMask(GNode* value);

    // Input. Points are in world space, and meet the nodes where they were last drawn.

    /// Whether the node takes pointer input and hears of it; false for a new node.
    bool mouseEnabled() const { return _mouseEnabled; }
    void setMouseEnabled(bool value);

    /// Offers the input to the subtree, front to back. A child's subtree in which no node takes pointer input is passed
    /// over, as nothing there could take the input or hear of it.
    virtual void captureMouseInput(GMouseInput* input);
    /// Tells this node and its ancestors of an input that `object` captured.
    virtual void z2d_dispatchMouseCallback(std::string_view type, GNode* object, GMouseInput* input);
    bool hitTest(double pointX, double pointY, bool hierarchy = false);
    /// Appends the active, visible nodes that are hit, front to back, whatever their mouse settings and groups.
    std::vector<Ref<GNode>> getNodesUnderPoint(double pointX, double pointY, std::vector<Ref<GNode>> nodes = {});
    void gotFocus() override {}
    void lostFocus() override {}

    // Prototypes

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;
    /// The node's own properties, without components and children.
    Ref<GPrototype> getPrototypeDefault(GPrototype* prototype = nullptr);
    void bindPrototypeDefault(GPrototype* prototype);
    /// Applies the values that prototypes gave for the state, or else for the state "na".
    void setPrototypeState(const std::string& stateName);

    // The world values as last drawn. A setter writes its local value here too, until the next frame derives it.
    double z2d_worldX = 0;
    double z2d_worldY = 0;
    double z2d_worldScaleX = 1;
    double z2d_worldScaleY = 1;
    double z2d_worldRotation = 0;
    double z2d_worldRed = 1;
    double z2d_worldGreen = 1;
    double z2d_worldBlue = 1;
    double z2d_worldAlpha = 1;

    bool visible() const { return _visible; }
    void setVisible(bool value);
    /// The transform, or the colour, does not depend on the parent's.
    bool useWorldSpace() const { return _useWorldSpace; }
    void setUseWorldSpace(bool value);
    bool useWorldColor() const { return _useWorldColor; }
    void setUseWorldColor(bool value);
    /// Only cameras whose group shares a bit with this one see the subtree; 0 is for all.
    int cameraGroup() const { return _cameraGroup; }
    void setCameraGroup(int value);
    /// Clips the subtree. The node's own transform does not move it.
    const std::optional<GRectangle>& maskRect() const { return _maskRect; }
    void setMaskRect(const std::optional<GRectangle>& value);
    const Ref<GPostProcess>& postProcess() const { return _postProcess; }
    void setPostProcess(const Ref<GPostProcess>& value);

    /// Stamps the node and every node above it with a change of what it draws, so that none of them hands the
    /// context its draws of the last frame again (see `GKeptDraws`). Each setter of what reaches a draw calls it.
    void noteDrawChange();

    bool mouseChildren = true;
    /// When false, binding a prototype updates the child of the same name instead of adding another.
    bool sameNameChildren = true;

private:
    friend class GChildList;
    struct Extent;

    void requireNotDisposed(const char* operation = __builtin_FUNCTION()) const;
    void requireAdoptable(const GNode* child, const char* operation = __builtin_FUNCTION()) const;
    bool hasChild(const GNode* child) const { return child && child->z2d_parent.get() == this; }
    bool releaseForAdoption(GNode* child);
    void attach(GNode* child, GNode* before);
    void announceStage(bool onStage);

    void markTransformDirty();
    void updateMatrixUse();
    void addMatrixUse(int difference);
    void addMouseTakers(int difference);
    GMatrix matrixInto(const GNode* ancestor) const;
    void collectBounds(GNode* targetSpace, Extent& extent);

    IGRenderable* activeRenderable() const;
    bool isSeenBy(const GCamera* camera) const;
    void askForWalkedFields() const;
    void beginStencilMask(GCamera* camera);
    GKeptDraws::Given givenToSubtree(bool transformUpdated, bool colorUpdated, const GCamera* camera, bool renderAsMask,
                                     bool useMatrix) const;
    /// Draws the node and walks its children, once it is known to be seen. `kept` is the scene's kept draws, or null.
    void renderWalking(GKeptDraws* kept, bool transformUpdated, bool colorUpdated, GCamera* camera, bool renderAsMask,
                       bool useMatrix);
    void renderChildren(bool transformUpdated, bool colorUpdated, GCamera* camera, bool renderAsMask, bool useMatrix);

    GPoint toDrawnSpace(double pointX, double pointY) const;
    bool hitsOwnRenderable(double pointX, double pointY) const;
    void offerToComponents(GMouseInput* input);
    void dispatchOwnMouseCallback(std::string_view type, GNode* object, GMouseInput* input);
    void dispatchClick(GNode* object, GMouseInput* input);

    double z2d_localX = 0;
    double z2d_localY = 0;
    double z2d_localScaleX = 1;
    double z2d_localScaleY = 1;
    double z2d_localRotation = 0;
    double z2d_localRed = 1;
    double z2d_localGreen = 1;
    double z2d_localBlue = 1;
    double z2d_localAlpha = 1;

    bool z2d_active = true;
    bool z2d_disposed = false;
    bool _visible = true;
    bool _useWorldSpace = false;
    bool _useWorldColor = false;
    int _cameraGroup = 0;
    GKeptDraws::Mark _kept;
    /// A dirty node keeps its flag until its parent updates it, and meanwhile updates its subtree in every frame.
    bool z2d_transformDirty = false;
    bool z2d_colorDirty = false;
    mutable bool z2d_matrixDirty = true;
    /// Whether this node itself is among those that `z2d_localUseMatrix` counts.
    bool _needsMatrix = false;
    /// What the stage callbacks said last, which lags behind the tree while they are being dispatched.
    bool _announcedOnStage = false;
    bool _hasHadParent = false;
    int z2d_localUseMatrix = 0;
    int z2d_usedAsMask = 0;
    bool _mouseEnabled = false;
    /// How many nodes of this subtree, itself included, take pointer input. The still pointer is offered to the tree
    /// in every frame, and most of the station's nodes (its pieces, the trains' parts, the smoke) take none.
    int _mouseTakers = 0;

    std::optional<GRectangle> _maskRect;
    Ref<GPostProcess> _postProcess;
    Ref<GNode> z2d_mask;
    Ref<GSprite> z2d_defaultRenderable;
    Weak<GNode> z2d_parent;
    Ref<GNode> z2d_next;
    GChildList _children;
    Ref<GNode> z2d_previous;
    Ref<IGRenderable> z2d_renderable;
    std::vector<Ref<GComponent>> z2d_components;
    mutable GMatrix z2d_matrix;

    Weak<GNode> z2d_mouseDownNode;
    /// The press that this node last passed up the tree, by its sequence number.
    std::uint64_t _pressSequence = 0;
    Weak<GNode> z2d_mouseOverNode;
    Weak<GNode> z2d_rightMouseDownNode;
    double z2d_lastClickTime = -1;

    const int z2d_id;
    std::string z2d_currentState = "default";

public:
    // These come last to keep what every frame reads close together.
    std::string name;
    /// For the node's owner; the engine never touches it.
    Ref<Object> userData;

    /// For each node of a subtree that enters or leaves the stage, parents first.
    GCallback0 onAddedToStage;
    GCallback0 onRemovedFromStage;

    // Input bubbles from the node that captured it through every ancestor that has `mouseEnabled`.
    GCallback1<GMouseInput*> onMouseDown;
    GCallback1<GMouseInput*> onMouseUp;
    GCallback1<GMouseInput*> onMouseMove;
    GCallback1<GMouseInput*> onMouseOver;
    GCallback1<GMouseInput*> onMouseOut;
    GCallback1<GMouseInput*> onMouseWheel;
    GCallback1<GMouseInput*> onMouseClick;
    /// Only while `onMouseClick` has a listener too.
    GCallback1<GMouseInput*> onDoubleMouseClick;
    GCallback1<GMouseInput*> onRightMouseDown;
    /// The engine dispatches neither of these.
    GCallback1<GMouseInput*> onRightMouseUp;
    GCallback1<GMouseInput*> onRightMouseClick;
};

} // namespace duzeva::zentile
