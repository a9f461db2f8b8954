#pragma once

#include "runtime/Object.h"
#include "zentile2d/utils/GHAlignType.h"
#include "zentile2d/utils/GVAlignType.h"

namespace duzeva::zentile {

class GCamera;
class GNode;

/// Fits a design area into a camera's view with its proportions kept, by setting the camera's zoom and moving its node.
class GViewport final : public virtual Object {
public:
    /// Zooms `camera` and moves `cameraNode`, which carries it. With `autoResize` it follows the stage's size until it
    /// is disposed.
    GViewport(GCamera* camera, GNode* cameraNode, int viewWidth, int viewHeight, bool autoResize = true);

    void dispose();

    /// Fits the design area for a stage of this size in pixels.
    void resize_handler(int width, int height);

    /// Where the design area lies in a view that is taller or wider. A change shows at the next resize.
    GVAlignType z2d_vAlign = GVAlignType::MIDDLE;
    GHAlignType z2d_hAlign = GHAlignType::CENTER;
    /// The design size.
    double z2d_width;
    double z2d_height;
    /// The edges of the view, in design units.
    double z2d_screenLeft = 0;
    double z2d_screenTop = 0;
    double z2d_screenRight = 0;
    double z2d_screenBottom = 0;
    /// Screen pixels for each design unit.
    double z2d_zoom = 1;
    double z2d_aspectRatio = 1;

private:
    Ref<GCamera> z2d_camera;
    Weak<GNode> z2d_cameraNode;
};

} // namespace duzeva::zentile
