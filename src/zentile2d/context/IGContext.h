#pragma once

#include "zentile2d/callbacks/GCallback.h"
#include "zentile2d/context/GBlendMode.h"
#include "zentile2d/geom/GMatrix3D.h"
#include "zentile2d/geom/GRectangle.h"
#include "zentile2d/input/IGFocusable.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace duzeva::zentile {

class GCamera;
class GFilter;
class GKeyboardInput;
class GMouseInput;
class GProject;
class GTexture;

/// What a context may be able to do.
enum class GContextFeature { STENCIL_MASKING = 1, RECTANGLE_MASKING = 2 };

/// Everything draws through the context, and frames and input come from it.
///
/// Its coordinates are pixels from the stage's top left corner. Colours run from 0 to 1, and rotations are radians.
/// Consecutive draws with one texture, blend mode and filter make one draw call; a change of camera, mask or render
/// target starts another.
class IGContext : public IGFocusable {
public:
    virtual bool hasFeature(GContextFeature feature) const = 0;
    virtual const GRectangle& getStageViewRect() const = 0;
    virtual Ref<GProject> getNativeStage() const = 0;

    virtual void init() = 0;
    virtual void dispose() = 0;

    /// Moves the stage and the default camera's centre, then dispatches `onResize`.
    virtual void resize(const GRectangle& rect) = 0;

    /// Opens a frame: the default camera is active and the target is cleared. False when nothing can be drawn.
    virtual bool begin() = 0;
    virtual void end() = 0;

    virtual Ref<GCamera> getDefaultCamera() const = 0;
    virtual Ref<GCamera> getActiveCamera() const = 0;

    /// False, with nothing changed, for a camera whose view is empty.
    virtual bool setActiveCamera(GCamera* camera) = 0;

    /// The part of the mask that the camera sees, in the space that `setMaskRect` takes.
    virtual std::optional<GRectangle> getMaskRect() const = 0;

    /// Clips all drawing to a rectangle of the world, scaled by the active camera's zoom. Setting what `getMaskRect`
    /// gives changes nothing.
    virtual void setMaskRect(const std::optional<GRectangle>& maskRect) = 0;

    virtual void clearStencil() = 0;
    virtual void renderToStencil(int stencilLayer) = 0;
    virtual void renderToColor(int stencilLayer) = 0;

    /// Null is the screen.
    virtual Ref<GTexture> getRenderTarget() const = 0;
    virtual std::optional<GMatrix3D> getRenderTargetMatrix() const = 0;
    virtual void setRenderTarget(GTexture* texture = nullptr, const std::optional<GMatrix3D>& transform = {},
                                 bool clear = false) = 0;

    /// Draws the texture with its pivot at (x, y).
    virtual void draw(GTexture* texture, GBlendMode blendMode, double x, double y, double scaleX = 1, double scaleY = 1,
                      double rotation = 0, double red = 1, double green = 1, double blue = 1, double alpha = 1,
                      GFilter* filter = nullptr) = 0;

    /// Draws a rectangle given in pixels of the whole host texture. The texture's scale factor does not apply.
    virtual void drawSource(GTexture* texture, GBlendMode blendMode, double sourceX, double sourceY, double sourceWidth,
                            double sourceHeight, double sourcePivotX, double sourcePivotY, double x, double y,
                            double scaleX = 1, double scaleY = 1, double rotation = 0, double red = 1, double green = 1,
                            double blue = 1, double alpha = 1, GFilter* filter = nullptr) = 0;

    /// Draws the texture through an affine transform; see `GMatrix`.
    virtual void drawMatrix(GTexture* texture, GBlendMode blendMode, double a, double b, double c, double d, double tx,
                            double ty, double red = 1, double green = 1, double blue = 1, double alpha = 1,
                            GFilter* filter = nullptr) = 0;

    /// Draws triangles. Both lists hold x, y pairs, three to a triangle; the UVs are fractions of the texture's region.
    virtual void drawPoly(GTexture* texture, GBlendMode blendMode, std::span<const double> vertices,
                          std::span<const double> uvs, double x, double y, double scaleX = 1, double scaleY = 1,
                          double rotation = 0, double red = 1, double green = 1, double blue = 1, double alpha = 1,
                          GFilter* filter = nullptr) = 0;

    // Runs of draws that a still subtree makes again as it made them in the last frame, which a context may make
    // again from what it kept of them without being given them (`host::Savings::repeatKeptRuns`). One that keeps
    // nothing of them gives `NO_RUN` for each.

    static constexpr std::uint32_t NO_RUN = UINT32_MAX;
    /// Begins a run of draws, which may nest in another; gives its number in this frame, or `NO_RUN`. With
    /// `filtersKept`, the caller keeps every filter that the run draws with alive for good, so that a run drawn
    /// through one can be made again.
    virtual std::uint32_t beginRun(bool /*filtersKept*/ = false) { return NO_RUN; }
    virtual void endRun(std::uint32_t /*run*/) {}
    /// Makes the last frame's run `last` again, where all that its draws depend on but the draws themselves is as it
    /// was, and gives the number of the run so made; else `NO_RUN`, and the caller makes the draws as ever.
    virtual std::uint32_t repeatRun(std::uint32_t /*last*/) { return NO_RUN; }
    /// Whether the run `now`, just ended, came out as the last frame's run `last` wherever `repeatRun` would have made
    /// that one again instead.
    virtual bool ranAsRepeated(std::uint32_t /*last*/, std::uint32_t /*now*/) const { return true; }

    GCallback0 onInitialized;
    /// With the error's text.
    GCallback1<std::string> onFailed;
    GCallback0 onInvalidated;
    /// With the new width and height.
    GCallback2<int, int> onResize;
    /// With the milliseconds since the last frame.
    GCallback1<double> onFrame;
    /// The pointer's state in each host update: an event type, and whether the button is down.
    GCallback2<std::string, bool> onMouse;
    /// Every mouse event, before the engine sees it.
    GCallback1<GMouseInput*> onMouseInput;
    GCallback1<GKeyboardInput*> onKeyboardInput;
    /// Gets the events that no listener of `onMouseInput` captured.
    Callback<GMouseInput*> z2d_onMouseInputInternal;
};

} // namespace duzeva::zentile
