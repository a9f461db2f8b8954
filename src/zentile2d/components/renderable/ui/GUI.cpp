/*
 * Lays out a tree of UI elements and draws it, doing as little of either as the last frame allows.
 * Each `render` first lays out through `invalidate`, then gathers in `given` what the draws depend
 * on and compares it with what the kept calls were made under. If the two are equal, the context
 * repeats its last run or takes the kept calls again; otherwise the tree is walked and recorded
 * anew. Two checks, `checkLayout` and `GKeptDraws::check`, do the full work as well and report
 * where the short way differs.
 */
#include "zentile2d/components/renderable/ui/GUI.h"

#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/GCamera.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/node/GKeptDraws.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/text/GTextureTextRenderer.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/ui/element/GUIElement.h"
#include "zentile2d/ui/layout/GUILayout.h"
#include "zentile2d/ui/skin/GUISkin.h"

#include "host/Savings.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

namespace duzeva::zentile {

void GUI::describe(ClassBuilder<GUI>& c) {
    c.base<GComponent>().path("com.zentile2d.components.renderable.ui.GUI");
}

void GUI::init() {
    root = make<GUIElement>();
    root->z2d_gui = this;
    root->setRoot(root);
    root->mouseEnabled = false;
    root->name = "root";
    const GRectangle& stage = Zentile2D::getInstance()->getContext()->getStageViewRect();
    // Comes last because it lays the tree out at once, for which the root must be in place.
    setBounds({0, 0, stage.width, stage.height});
}

void GUI::setBounds(const GRectangle& bounds) {
    z2d_bounds = bounds;
    invalidate();
}

void GUI::invalidate() {
    layOut(changedEverywhere());
    if (checkLayout) {
        compareWithWholeLayout();
    }
}

// Compares the shared counters with those seen by this tree's last layout, and takes them over, so
// a change is answered once. If `z2d_resizeCount` goes from 3 to 4, this call returns true, and
// the next one finds 4 on both sides. Each tree keeps its own copies, as one tree's layout must
// not use up the change for another.
bool GUI::changedEverywhere() {
    const double fontScale = GTextureTextRenderer::fontScaleMultiplier;
    if (GTexture::z2d_resizeCount == _textureResizes && GUILayout::z2d_changeCount == _layoutChanges &&
        fontScale == _fontScale) {
        // With the saving turned off, each layout is a whole one, changed or not.
        return !host::Savings::current().layOutOnlyChanges;
    }
    _textureResizes = GTexture::z2d_resizeCount;
    _layoutChanges = GUILayout::z2d_changeCount;
    _fontScale = fontScale;
    return true;
}

void GUI::layOut(bool whole) {
    // Let go of even when a pass throws, so that later layouts measure only what was marked.
    struct Whole {
        // The flag is static and shared by all trees, and is cleared rather than put back to an
        // earlier value, so one layout must not run inside another.
        explicit Whole(bool whole) { GUIElement::z2d_layingOutWhole = whole; }
        ~Whole() { GUIElement::z2d_layingOutWhole = false; }
        Whole(const Whole&) = delete;
        Whole& operator=(const Whole&) = delete;
    } scope(whole);
    // With bounds from 10 to 210 and the node at 50, the root reaches from 60 to 260 and stays 200
    // wide. `z2d_bounds` itself is not moved.
    const double offsetX = useNodePosition ? node()->z2d_worldX : 0;
    const double offsetY = useNodePosition ? node()->z2d_worldY : 0;
    root->z2d_worldLeft = z2d_bounds.left() + offsetX;
    root->z2d_worldRight = z2d_bounds.right() + offsetX;
    root->z2d_worldTop = z2d_bounds.top() + offsetY;
    root->z2d_worldBottom = z2d_bounds.bottom() + offsetY;
    root->z2d_finalWidth = root->z2d_worldRight - root->z2d_worldLeft;
    root->z2d_finalHeight = root->z2d_worldBottom - root->z2d_worldTop;

    // Both width steps run before the height steps, so that the widths of this layout are in place
    // when heights are worked out.
    root->calculateWidth();
    root->invalidateWidth();
    root->calculateHeight();
    root->invalidateHeight();
}

namespace {

/// What a layout gives one element.
struct Placement {
    const GUIElement* element;
    double minWidth, minHeight, preferredWidth, preferredHeight;
    double left, top, right, bottom, finalWidth, finalHeight;

    explicit Placement(const GUIElement& of)
        : element(&of),
          minWidth(of.z2d_minWidth),
          minHeight(of.z2d_minHeight),
          preferredWidth(of.preferredWidth()),
          preferredHeight(of.preferredHeight()),
          left(of.z2d_worldLeft),
          top(of.z2d_worldTop),
          right(of.z2d_worldRight),
          bottom(of.z2d_worldBottom),
          finalWidth(of.z2d_finalWidth),
          finalHeight(of.z2d_finalHeight) {}

    /// NaN matches NaN: a size that was never set is no difference.
    bool operator==(const Placement& other) const {
        const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        return element == other.element && same(minWidth, other.minWidth) && same(minHeight, other.minHeight) &&
               same(preferredWidth, other.preferredWidth) && same(preferredHeight, other.preferredHeight) &&
               same(left, other.left) && same(top, other.top) && same(right, other.right) &&
               same(bottom, other.bottom) && same(finalWidth, other.finalWidth) && same(finalHeight, other.finalHeight);
    }
};

// Lists an element before its children, so two lists taken of an unchanged tree match index by
// index.
void collect(GUIElement& element, std::vector<Placement>& placements) {
    placements.emplace_back(element);
    element.forEachChild([&](GUIElement& child) { collect(child, placements); });
}

} // namespace

// The tree is left as the whole layout placed it. With the check on, a missed change is therefore
// reported but not seen on the screen.
void GUI::compareWithWholeLayout() {
    std::vector<Placement> marked;
    collect(*root, marked);
    layOut(true);
    std::vector<Placement> whole;
    collect(*root, whole);
    for (std::size_t index = 0; index < marked.size() && index < whole.size(); ++index) {
        const Placement& was = marked[index];
        const Placement& is = whole[index];
        if (!(was == is)) {
            GDebug::error(fmt::format("The UI element {} was laid out at {} {} {} {} (minimum {} {}), and is at {} {} "
                                      "{} {} (minimum {} {}) when the whole tree is: a change of it marked nothing.",
                                      pathOf(*is.element), was.left, was.top, was.right, was.bottom, was.minWidth,
                                      was.minHeight, is.left, is.top, is.right, is.bottom, is.minWidth, is.minHeight));
        }
    }
}

// Unlike in `Placement`, a NaN node position equals nothing here, so the tree is then walked in
// each frame.
bool GUI::Given::operator==(const Given& other) const {
    return drawsChangedAt == other.drawsChangedAt && textureResizes == other.textureResizes &&
           layoutChanges == other.layoutChanges && fontScale == other.fontScale && bounds == other.bounds &&
           nodeX == other.nodeX && nodeY == other.nodeY && culls == other.culls && batches == other.batches &&
           batchPriorities == other.batchPriorities && camera == other.camera && view == other.view &&
           mask == other.mask && target == other.target;
}

// Must be taken after the layout, whose changes may stamp the root. The camera and target are kept
// as bare addresses, for comparing only.
GUI::Given GUI::given() const {
    const IGContext& context = *Zentile2D::getInstance()->getContext();
    const Ref<GCamera> camera = context.getActiveCamera();
    Given given{
        .drawsChangedAt = root->drawsChangedAt(),
        .textureResizes = GTexture::z2d_resizeCount,
        .layoutChanges = GUILayout::z2d_changeCount,
        .fontScale = GTextureTextRenderer::fontScaleMultiplier,
        .bounds = z2d_bounds,
        .nodeX = node()->z2d_worldX,
        .nodeY = node()->z2d_worldY,
        .culls = enableBoundsCulling,
        .batches = GUISkin::useBatch,
        .batchPriorities = GUISkin::batchPriorityChanges(),
        .camera = camera.get(),
        .mask = context.getMaskRect(),
        .target = context.getRenderTarget().get(),
    };
    if (camera) {
        given.view = {camera->x, camera->y, camera->scaleX, camera->scaleY};
    }
    return given;
}

void GUI::render(GCamera*, bool) {
    invalidate();
    if (!host::Savings::current().keepStillPanels) {
        // What was kept grows stale while the saving is off, so the first frame after it is turned
        // on again walks the tree.
        _hasKept = false;
        renderWalking();
        return;
    }
    const Given now = given();
    const bool still = _hasKept && now == _keptGiven;
    IGContext& context = *Zentile2D::getInstance()->getContext();
    if (still && !GKeptDraws::check) {
        // Made again by the context as in the last frame, the calls are counted as made but not read.
        if (const std::uint32_t repeated = context.repeatRun(lastFramesRun()); repeated != IGContext::NO_RUN) {
            GKeptDraws::contextCalls += _kept.callCount();
            keepRun(repeated);
            return;
        }
        // The context repeated nothing, so the calls are made one by one, in a run that the next
        // frame can repeat.
        const std::uint32_t run = context.beginRun();
        _kept.makeThrough(context);
        context.endRun(run);
        keepRun(run);
        return;
    }
    if (!still) {
        // Cleared before the walk writes into `_kept`, so that a walk that throws leaves no half
        // recording to be drawn from.
        _hasKept = false;
        const std::uint32_t run = context.beginRun();
        {
            const GContextRecording::Recording recording(_kept);
            renderWalking();
        }
        context.endRun(run);
        keepRun(run);
        _hasKept = !_kept.isSpoiled();
        // Taken before the walk, so that a change stamped during it shows as a difference in the
        // next frame.
        _keptGiven = now;
        return;
    }
    // Reached only for a still tree under `GKeptDraws::check`: the walk is what gets drawn, and
    // the kept calls are only compared with it.
    GContextRecording walked;
    const std::uint32_t run = context.beginRun();
    {
        const GContextRecording::Recording recording(walked);
        renderWalking();
    }
    context.endRun(run);
    if (!walked.drawsAs(_kept)) {
        GDebug::error("The UI tree " + pathOf(*root) +
                      " repeated its draws of the last frame, and a walk of it draws otherwise: a change of it "
                      "stamped nothing.");
    }
    if (!context.ranAsRepeated(lastFramesRun(), run)) {
        GDebug::error("The UI tree " + pathOf(*root) +
                      " would have been batched as in the last frame, and a walk of it batches otherwise: a change "
                      "of a texture was not noted.");
    }
    // Must follow the comparison above, as it replaces the run that `lastFramesRun` gives.
    keepRun(run);
}

// A run kept in frame 41 counts in frame 42, but not in frame 43, nor for a second draw within
// frame 41.
std::uint32_t GUI::lastFramesRun() const {
    return _keptRunFrame + 1 == Zentile2D::getInstance()->z2d_keptDraws->frame() ? _keptRun : IGContext::NO_RUN;
}

void GUI::keepRun(std::uint32_t run) {
    _keptRun = run;
    _keptRunFrame = Zentile2D::getInstance()->z2d_keptDraws->frame();
}

void GUI::renderWalking() {
    root->render(1, 1, 1, 1);
    // Sends what the skins still hold in their batch while the run and the recording are open;
    // later, it would be missing from both.
    GUISkin::flushBatch();
}

void GUI::captureMouseInput(GMouseInput* input) {
    root->captureMouseInput(input);
}

Ref<GPrototype> GUI::getPrototype(GPrototype* prototype) {
    return GComponent::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, "GUI"));
}

void GUI::bindPrototype(GPrototype* prototype) {
    GComponent::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GUI");
}

} // namespace duzeva::zentile
