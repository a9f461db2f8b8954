// The pass that draws a node and its subtree.
#include "zentile2d/Zentile2DScene.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/context/GCamera.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/node/GKeptDraws.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/node/GNodeForPostProcess.h"
#include "zentile2d/postprocess/GPostProcess.h"

namespace duzeva::zentile {
namespace {

/// How many stencil masks enclose what is being drawn.
int activeMasks = 0;

void endStencilMask(IGContext& context) {
    if (--activeMasks == 0) {
        context.clearStencil();
    }
    context.renderToColor(activeMasks);
}

} // namespace

void GNode::setMask(GNode* value) {
    if (!sceneContext()->hasFeature(GContextFeature::STENCIL_MASKING)) {
        GDebug::error("Stencil masking feature not supported.");
    }
    if (z2d_mask) {
        --z2d_mask->z2d_usedAsMask;
        z2d_mask->noteDrawChange();
    }
    z2d_mask = value;
    if (z2d_mask) {
        ++z2d_mask->z2d_usedAsMask;
        z2d_mask->noteDrawChange();
    }
    noteDrawChange();
}

void GNode::setVisible(bool value) {
    _visible = value;
    noteDrawChange();
}

void GNode::setUseWorldSpace(bool value) {
    _useWorldSpace = value;
    noteDrawChange();
}

void GNode::setUseWorldColor(bool value) {
    _useWorldColor = value;
    noteDrawChange();
}

void GNode::setCameraGroup(int value) {
    _cameraGroup = value;
    noteDrawChange();
}

void GNode::setMaskRect(const std::optional<GRectangle>& value) {
    _maskRect = value;
    noteDrawChange();
}

void GNode::setPostProcess(const Ref<GPostProcess>& value) {
    _postProcess = value;
    noteDrawChange();
}

IGRenderable* GNode::activeRenderable() const {
    return z2d_defaultRenderable ? z2d_defaultRenderable.get() : z2d_renderable.get();
}

/// Asks the processor to fetch the fields that the walks of every frame read, drawing and offering input. Nodes lie
/// scattered in memory and most have left the caches by the next frame, so a walk that waits for each node in turn
/// spends most of its time waiting.
void GNode::askForWalkedFields() const {
    constexpr std::ptrdiff_t CACHE_LINE = 64;
    const auto* const end = reinterpret_cast<const char*>(&z2d_matrix);
    __builtin_prefetch(this);
    for (const char* line = reinterpret_cast<const char*>(&z2d_worldX); line < end; line += CACHE_LINE) {
        __builtin_prefetch(line);
    }
}

bool GNode::isSeenBy(const GCamera* camera) const {
    return _cameraGroup == 0 || (_cameraGroup & camera->group) != 0;
}

GKeptDraws::Given GNode::givenToSubtree(bool transformUpdated, bool colorUpdated, const GCamera* camera,
                                        bool renderAsMask, bool useMatrix) const {
    GKeptDraws::Given given{
        .cameraGroup = camera->group,
        .transformUpdated = transformUpdated,
        .colorUpdated = colorUpdated,
        .renderAsMask = renderAsMask,
        .useMatrix = useMatrix,
        .world = {z2d_worldX, z2d_worldY, z2d_worldScaleX, z2d_worldScaleY, z2d_worldRotation, z2d_worldRed,
                  z2d_worldGreen, z2d_worldBlue, z2d_worldAlpha},
    };
    if (useMatrix || z2d_localUseMatrix > 0) {
        given.sceneMatrix = sceneMatrix();
    }
    return given;
}

void GNode::render(bool parentTransformUpdate, bool parentColorUpdate, GCamera* camera, bool renderAsMask,
                   bool useMatrix) {
    if (!z2d_active) {
        return;
    }
    const bool transformUpdated = parentTransformUpdate || z2d_transformDirty;
    const bool colorUpdated = parentColorUpdate || z2d_colorDirty;
    invalidateTransform(parentTransformUpdate);
    invalidateColor(parentColorUpdate);
    if (!_visible || !isSeenBy(camera) || (z2d_usedAsMask != 0 && !renderAsMask)) {
        return;
    }

    // Most nodes hold one quad, drawn from their world values, and nothing else: theirs is drawn at once, as the walk
    // below would draw it without clipping, masking or keeping anything of its own.
    if (childCount() == 0 && !useMatrix && z2d_localUseMatrix <= 0 && !_maskRect && !z2d_mask) {
        IGRenderable* const renderable = activeRenderable();
        if (GTexturedQuad* const quad = renderable ? renderable->plainQuad() : nullptr) {
            quad->GTexturedQuad::render(camera, false);
            return;
        }
    }
    GKeptDraws* const kept = sceneKeptDraws();
    // A node without children is not kept as a subtree of its own: taking its one draw over costs what walking it
    // does, and its draw is kept in the record of the subtree around it all the same.
    if (!kept || childCount() == 0) {
        renderWalking(kept, transformUpdated, colorUpdated, camera, renderAsMask, useMatrix);
        return;
    }
    IGContext& context = *sceneContext();
    const GKeptDraws::Given given = givenToSubtree(transformUpdated, colorUpdated, camera, renderAsMask, useMatrix);
    const std::optional<std::size_t> still = kept->stillSubtree(*this, _kept, given);
    if (still && !GKeptDraws::check) {
        kept->drawAgain(*this, _kept, *still, context);
        return;
    }
    const GKeptDraws::Recording recording = kept->open(context);
    renderWalking(kept, transformUpdated, colorUpdated, camera, renderAsMask, useMatrix);
    kept->close(recording, *this, _kept, given, context);
    if (still && !kept->drewAsKept(recording, *still)) {
        GDebug::error("The draws of " + toString() +
                      " were taken from the last frame, and a walk of it draws otherwise: a change of it stamped "
                      "nothing.");
    }
    if (still && !kept->ranAsKept(recording, *still, context)) {
        GDebug::error("The draws of " + toString() +
                      " would have been batched as in the last frame, and a walk of them batches otherwise: a "
                      "change of a texture was not noted.");
    }
}

void GNode::renderWalking(GKeptDraws* kept, bool transformUpdated, bool colorUpdated, GCamera* camera,
                          bool renderAsMask, bool useMatrix) {
    const bool clips = _maskRect && (!z2d_parent || _maskRect != z2d_parent->_maskRect);
    std::optional<GRectangle> outerMaskRect;
    if (clips) {
        IGContext& context = *sceneContext();
        outerMaskRect = context.getMaskRect();
        context.setMaskRect(outerMaskRect ? _maskRect->intersection(*outerMaskRect) : *_maskRect);
    }
    const bool stencils = z2d_mask && !renderAsMask;
    // What has a clipping rectangle, which clips or not by its parent's, and what draws through a mask, is walked in
    // every frame.
    if (kept && (_maskRect || stencils)) {
        kept->spoil();
    }
    if (stencils) {
        beginStencilMask(camera);
    }
    useMatrix = useMatrix || z2d_localUseMatrix > 0;
    if (useMatrix) {
        pushSceneMatrix(matrix());
    }

    if (IGRenderable* renderable = activeRenderable()) {
        if (kept && !renderable->keepsItsDraws()) {
            kept->spoil();
        }
        renderable->render(camera, useMatrix);
    }
    if (childCount() > 0) {
        renderChildren(transformUpdated, colorUpdated, camera, renderAsMask, useMatrix);
    }

    if (clips) {
        sceneContext()->setMaskRect(outerMaskRect);
    }
    if (stencils) {
        endStencilMask(*sceneContext());
    }
    if (useMatrix) {
        popSceneMatrix();
    }
}

void GNode::beginStencilMask(GCamera* camera) {
    IGContext& context = *sceneContext();
    context.renderToStencil(activeMasks);
    z2d_mask->render(true, false, camera, true, false);
    context.renderToColor(++activeMasks);
}

void GNode::renderChildren(bool transformUpdated, bool colorUpdated, GCamera* camera, bool renderAsMask,
                           bool useMatrix) {
    for (GChildList::Walk walk(_children); GNode* child = walk.next();) {
        // Two ahead: the next sibling's fields were asked for a turn ago, so reading them now costs little, and the
        // one after it has the time that this child's subtree takes to arrive.
        if (const GNode* upcoming = walk.upcoming()) {
            if (const GNode* after = upcoming->next()) {
                after->askForWalkedFields();
            }
            if (const IGRenderable* renderable = upcoming->activeRenderable()) {
                __builtin_prefetch(renderable);
            }
        }
        if (child->_postProcess) {
            if (GKeptDraws* const kept = sceneKeptDraws()) {
                kept->spoil();
            }
            child->_postProcess->renderNode(transformUpdated, colorUpdated, camera, child);
        } else {
            child->render(transformUpdated, colorUpdated, camera, renderAsMask, useMatrix);
        }
    }
}

void renderAfresh(GNode& node, GCamera* camera) {
    node.render(true, true, camera, false, false);
}

} // namespace duzeva::zentile
