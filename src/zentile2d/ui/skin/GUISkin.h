#pragma once

#include "zentile2d/context/GBlendMode.h"
#include "zentile2d/proto/IGPrototypable.h"

#include <cstdint>
#include <list>
#include <vector>

namespace duzeva::zentile {

class GFilter;
class GMouseInput;
class GTexture;
class GUIElement;

class GUISkin;

/// The clone that an element let go of last, kept so that swapping between two skins, as a control does when it is
/// disabled and enabled again, makes no new clones. It drops its clone when it ends.
class SpareSkins {
public:
    SpareSkins() = default;
    SpareSkins(const SpareSkins&) = delete;
    SpareSkins& operator=(const SpareSkins&) = delete;
    ~SpareSkins() { clear(); }

    void clear();

private:
    friend class GUISkin;
    /// At most one; a list, so that a clone's place moves between it and its origin's clones without a new node.
    std::list<Ref<GUISkin>> _clones;
};

/// What a UI element looks like. An origin is the template, usually registered under an id; each element measures and
/// draws a clone of its own.
///
/// To save draw calls, a skin on another texture than the one being drawn waits for the next `flushBatch`. It then
/// covers whatever was drawn meanwhile, later siblings included.
class GUISkin : public IGPrototypable {
public:
    static void describe(ClassBuilder<GUISkin>& c);

    /// An origin with an id registers itself once it is complete.
    explicit GUISkin(const std::string& id = {}, GUISkin* origin = nullptr);

    /// A clone has its origin's.
    const std::string& id() const { return z2d_origin ? z2d_origin->z2d_id : z2d_id; }
    const Ref<GUISkin>& origin() const { return z2d_origin; }
    const std::list<Ref<GUISkin>>& clones() const { return z2d_clones; }
    Ref<GUIElement> element() const;

    virtual double getMinWidth() { return 0; }
    virtual double getMinHeight() { return 0; }
    /// Whether the skin was drawn now. A skin that can be batched calls this one first, and stops if it gives false.
    virtual bool render(double left, double top, double right, double bottom, double inRed, double inGreen,
                        double inBlue, double inAlpha);
    virtual Ref<GTexture> getTexture() const { return nullptr; }
    virtual Ref<GFilter> getFilter() const { return nullptr; }
    /// The input's local point counts from the element's top left corner.
    virtual void captureMouseInput(GMouseInput*) {}
    virtual void elementModelChanged_handler(GUIElement*) {}
    /// Marks the element that shows this clone for layout. A skin calls it whenever its minimum size may change.
    void sizeChanged();
    /// Stamps the element that shows this clone with a change of what it draws (`GUIElement::noteDrawChange`).
    /// Whoever changes a field of a skin that is shown calls it.
    void noteDrawChange();
    /// Whether what `render` draws follows from the skin's fields and its arguments alone, so that a still UI tree
    /// can repeat its draws; an animation, or a caret that blinks, draws otherwise from frame to frame.
    virtual bool keepsItsDraws() const { return true; }

    /// Every kind of skin overrides this, and gives the clone `originOrSelf`.
    virtual Ref<GUISkin> clone() { return nullptr; }
    /// A clone of the origin, which follows the element's model. It is new, or else the one in `spares` made over
    /// into what a new one would be, when that is of this origin and of a kind that can be made over.
    virtual Ref<GUISkin> attach(GUIElement* element, SpareSkins* spares = nullptr);
    /// Takes a clone away from its origin and its element. With `spares`, it waits there, in place of the one that
    /// waited before, for its element to take a clone of the same origin again.
    virtual void remove(SpareSkins* spares = nullptr);
    /// Detaches an origin's clones; on a clone, disposes the origin.
    virtual void z2d_internalDispose();
    /// Ends the origin and all its clones, whichever of them it is called on.
    virtual void dispose();

    std::string toReference() const override { return "@" + id(); }
    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    /// Whether the skin was deferred.
    static bool batchRender(GUISkin* skin);
    /// Draws all deferred skins, texture by texture.
    static void flushBatch();
    /// From now on textures are drawn in this order, ahead of all others.
    static void setBatchTexturePriority(const std::vector<Ref<GTexture>>& textures);
    static void z2d_resetBatching();
    /// Counts the changes of the priorities, so that a UI tree that repeats its draws sees one.
    static std::uint64_t batchPriorityChanges();
    static inline bool useBatch = true;

    /// Text and texture skins round their edges to whole numbers.
    bool forcePixelAccuracy = true;
    double red = 1;
    double green = 1;
    double blue = 1;
    double alpha = 1;
    GBlendMode blendMode = GBlendMode::NORMAL;

protected:
    /// Makes `clone`, a clone of this origin that was let go of, what `clone()` would give now. False for a kind
    /// whose clones cannot be made over, which is every kind but those that override this.
    virtual bool renew(GUISkin& clone) { return false; }

    /// The class table's setter of a field of what a skin draws, through which a tween or a description writes it by
    /// name: it stamps the element that shows the skin when the value changes, so that a still tree shows it as it
    /// would a setter's change.
    template <class Skin, class Field>
    static auto drawnField(Field Skin::* field) {
        return [field](Skin& skin, Field value) {
            if (skin.*field != value) {
                skin.*field = value;
                skin.noteDrawChange();
            }
        };
    }

    void onConstructed() override;
    GUISkin* originOrSelf() { return z2d_origin ? z2d_origin.get() : this; }
    void copyColorTo(GUISkin& other) const;
    /// Rounds the edges, if `forcePixelAccuracy` asks for it.
    void snap(double& left, double& top, double& right, double& bottom) const;
    /// Registers an origin under the prototype's "id", if it has one.
    void registerFrom(const GPrototype& prototype);

private:
    friend class SpareSkins;

    /// Registers this origin under its id. The skin that had the id loses its clones once the elements have moved on.
    void registerUnderId();

    /// The arguments of the last `render`.
    struct RenderCall {
        double left, top, right, bottom;
        double red, green, blue, alpha;
    };

    std::string z2d_id;
    Ref<GUISkin> z2d_origin;
    std::list<Ref<GUISkin>> z2d_clones;
    /// A clone's place among its origin's clones, or among the spares that wait for an element; and which list that is.
    std::optional<std::list<Ref<GUISkin>>::iterator> z2d_place;
    std::list<Ref<GUISkin>>* z2d_placeList = nullptr;
    Weak<GUIElement> z2d_element;
    RenderCall z2d_lastRender{};
};

} // namespace duzeva::zentile
