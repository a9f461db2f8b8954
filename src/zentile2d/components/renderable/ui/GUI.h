#pragma once

#include "zentile2d/components/GComponent.h"
#include "zentile2d/components/renderable/IGRenderable.h"
#include "zentile2d/context/GContextRecording.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/ui/element/IGUIHost.h"

#include <array>
#include <cstdint>
#include <optional>

namespace duzeva::zentile {

class GUIElement;

/// Carries a tree of UI elements into the scene graph: lays out what was marked and draws the tree every frame, and
/// hands it the pointer. The node's colour does not apply, and disposing the component leaves the elements alone.
///
/// A tree that no change stamped since it was last drawn (`GUIElement::noteDrawChange`), whose layout moved nothing,
/// drawn under the same view and clipping, hands the context the calls that it drew with then (`keepStillPanels`).
class GUI : public GComponent, public IGRenderable, public IGUIHost {
public:
    static void describe(ClassBuilder<GUI>& c);

    /// Makes the root element, as large as the stage.
    void init() override;
    void setBounds(const GRectangle& bounds);
    /// Lays out now what was marked, and what a change of the bounds, of the node's place or of a texture's size moved.
    void invalidate();

    void render(GCamera* camera, bool useMatrix) override;
    std::optional<GRectangle> getBounds() override { return z2d_bounds; }
    bool hitTest(double, double) override { return false; }
    std::optional<GRectangle> cullingBounds() const override {
        return enableBoundsCulling ? std::optional(z2d_bounds) : std::nullopt;
    }
    void captureMouseInput(GMouseInput* input) override;

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    Ref<GUIElement> root;
    /// Moves the tree, but not the culling, by the node's world position.
    bool useNodePosition = false;
    /// Skips the skins of elements that lie wholly outside the bounds.
    bool enableBoundsCulling = false;
    /// In world coordinates. A change shows at the next `invalidate`.
    GRectangle z2d_bounds;

    /// When set, each layout is followed by one of the whole tree, and an element that the two place or size apart
    /// raises an error: a change that marked nothing. For tests and scripted play.
    static inline bool checkLayout = false;

private:
    /// Whether a change reached elements that cannot be told apart, so that the whole tree must be laid out.
    bool changedEverywhere();
    /// Lays out what was marked, or with `whole` every element.
    void layOut(bool whole);
    void compareWithWholeLayout();

    /// What the tree's draws depend on besides its elements and skins.
    struct Given {
        std::uint64_t drawsChangedAt = 0;
        unsigned textureResizes = 0;
        unsigned layoutChanges = 0;
        double fontScale = 0;
        GRectangle bounds;
        double nodeX = 0;
        double nodeY = 0;
        bool culls = false;
        bool batches = true;
        std::uint64_t batchPriorities = 0;
        const void* camera = nullptr;
        std::array<double, 4> view{};
        std::optional<GRectangle> mask;
        const void* target = nullptr;

        bool operator==(const Given& other) const;
    };
    Given given() const;
    void renderWalking();

    GContextRecording _kept;
    /// Whether `_kept` holds a whole frame's calls, made under `_keptGiven`.
    bool _hasKept = false;
    Given _keptGiven;
    /// The context's run of the calls that the tree made last, or of those made again from `_kept`, and the drawn
    /// frame that made it (`GKeptDraws::frame`).
    std::uint32_t _keptRun = IGContext::NO_RUN;
    std::uint32_t _keptRunFrame = 0;
    /// `_keptRun` where it was made in the last drawn frame, else `IGContext::NO_RUN`: a tree that was not drawn there,
    /// as one hidden since, has no run there, and the run of that number is another tree's.
    std::uint32_t lastFramesRun() const;
    void keepRun(std::uint32_t run);

    unsigned _textureResizes = 0;
    unsigned _layoutChanges = 0;
    double _fontScale = 0;
};

} // namespace duzeva::zentile
