/*
 * Scales a camera so that the design area just fits its view, and places the camera's node in the
 * middle of that view. The constructor and, with autoResize, the context's resize event both go
 * through resize_handler, which records its inputs and the node's resulting position in
 * z2d_lastFit. renewIfUnchanged compares that record with the present state to tell whether the
 * fit still holds.
 */
#include "zentile2d/context/GViewport.h"

#include "runtime/Number.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/GCamera.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/utils/AlignShare.h"

#include <algorithm>

namespace duzeva::zentile {

GViewport::GViewport(GCamera* camera, GNode* cameraNode, int viewWidth, int viewHeight, bool autoResize)
    : z2d_width(viewWidth),
      z2d_height(viewHeight),
      z2d_camera(camera),
      z2d_cameraNode(cameraNode),
      z2d_autoResize(autoResize) {
    const Ref<IGContext> context = Zentile2D::getInstance()->getContext();
    const GRectangle& stage = context->getStageViewRect();
    resize_handler(toInt(stage.width), toInt(stage.height));
    if (autoResize) {
        context->onResize.addWithPriority(bound(this, &GViewport::resize_handler));
    }
}

void GViewport::dispose() {
    unbindAll();
    // No longer following the stage, it is renewed no more.
    z2d_lastFit.reset();
}

bool GViewport::renewIfUnchanged(const GCamera* camera, const GNode* cameraNode, int viewWidth, int viewHeight,
                                 bool autoResize) {
    const Ref<GNode> node = z2d_cameraNode.lock();
    // Without a record there is nothing to compare: the viewport was disposed, or its last resize
    // stopped before fitting.
    if (!z2d_lastFit || camera != z2d_camera.get() || cameraNode != node.get() || viewWidth != z2d_width ||
        viewHeight != z2d_height || autoResize != z2d_autoResize) {
        return false;
    }
    // A new viewport fits with the default alignment; the last fit must have used it too.
    const Fit& fit = *z2d_lastFit;
    const GRectangle& stage = Zentile2D::getInstance()->getContext()->getStageViewRect();
    if (fit.vAlign != DEFAULT_V_ALIGN || fit.hAlign != DEFAULT_H_ALIGN || fit.stageWidth != toInt(stage.width) ||
        fit.stageHeight != toInt(stage.height) || fit.normalizedWidth != camera->normalizedViewWidth ||
        fit.normalizedHeight != camera->normalizedViewHeight || camera->scaleX != z2d_zoom ||
        camera->scaleY != z2d_zoom || node->x() != fit.nodeX || node->y() != fit.nodeY) {
        return false;
    }
    // The alignment may have been changed since the last fit without a resize, and a new viewport
    // would start from the defaults.
    z2d_vAlign = DEFAULT_V_ALIGN;
    z2d_hAlign = DEFAULT_H_ALIGN;
    return true;
}

void GViewport::resize_handler(int width, int height) {
    // Cleared first, so that an early return below leaves no record of a fit for an older size.
    z2d_lastFit.reset();
    const Ref<GNode> node = z2d_cameraNode.lock();
    if (!node) {
        return;
    }
    GCamera& camera = *z2d_camera;
    const double viewWidth = width * camera.normalizedViewWidth;
    const double viewHeight = height * camera.normalizedViewHeight;
    if (viewWidth <= 0 || viewHeight <= 0) {
        return;
    }
    z2d_aspectRatio = viewWidth / viewHeight;
    // The smaller ratio lets both sides fit. A 1000 x 600 view of a 400 x 300 design gives
    // min(2.5, 2) = 2, which leaves (1000 - 800) / 2 = 100 design units of spare width.
    z2d_zoom = std::min(viewWidth / z2d_width, viewHeight / z2d_height);
    camera.scaleX = z2d_zoom;
    camera.scaleY = z2d_zoom;

    const bool isTaller = viewWidth / z2d_width < viewHeight / z2d_height;
    const double spareWidth = isTaller ? 0 : (viewWidth - z2d_zoom * z2d_width) / z2d_zoom;
    const double spareHeight = isTaller ? (viewHeight - z2d_zoom * z2d_height) / z2d_zoom : 0;
    // The design area itself stays at 0 to z2d_width, so the share of the spare space before it
    // puts the left edge at or below 0.
    z2d_screenLeft = -spareWidth * shareBefore(z2d_hAlign);
    z2d_screenRight = z2d_screenLeft + z2d_width + spareWidth;
    z2d_screenTop = -spareHeight * shareBefore(z2d_vAlign);
    z2d_screenBottom = z2d_screenTop + z2d_height + spareHeight;
    node->setPosition((z2d_screenLeft + z2d_screenRight) / 2, (z2d_screenTop + z2d_screenBottom) / 2);
    // The position is read back from the node, so that renewIfUnchanged compares like with like.
    z2d_lastFit =
        Fit{width,     height,   camera.normalizedViewWidth, camera.normalizedViewHeight, z2d_vAlign, z2d_hAlign,
            node->x(), node->y()};
}

} // namespace duzeva::zentile
