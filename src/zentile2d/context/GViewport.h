#pragma once

#include "runtime/Object.h"
#include "zentile2d/utils/GHAlignType.h"
#include "zentile2d/utils/GVAlignType.h"

#include <optional>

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

    /// Starts again as a new viewport of these values would, where one would not move or zoom the camera: its last fit
    /// was for them and the current stage, and the camera and its node still stand as it left them. Otherwise returns
    /// false and changes nothing.
    bool renewIfUnchanged(const GCamera* camera, const GNode* cameraNode, int viewWidth, int viewHeight,
                          bool autoResize);

    /// Fits the design area for a stage of this size in pixels.
    void resize_handler(int width, int height);

    /// Where the design area lies in a view that is taller or wider. A change shows at the next resize.
    static constexpr GVAlignType DEFAULT_V_ALIGN = GVAlignType::MIDDLE;
    static constexpr GHAlignType DEFAULT_H_ALIGN = GHAlignType::CENTER;
    GVAlignType z2d_vAlign = DEFAULT_V_ALIGN;
    GHAlignType z2d_hAlign = DEFAULT_H_ALIGN;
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
    /// What the last fit was made from and what it left, for `renewIfUnchanged`.
    struct Fit {
        int stageWidth = 0;
        int stageHeight = 0;
        double normalizedWidth = 0;
        double normalizedHeight = 0;
        GVAlignType vAlign = DEFAULT_V_ALIGN;
        GHAlignType hAlign = DEFAULT_H_ALIGN;
        double nodeX = 0;
        double nodeY = 0;
    };

    Ref<GCamera> z2d_camera;
    Weak<GNode> z2d_cameraNode;
    bool z2d_autoResize;
    /// Empty until a fit has moved the camera.
    std::optional<Fit> z2d_lastFit;
};

} // namespace duzeva::zentile
