#pragma once

#include "zentile2d/context/GProjectionMatrix.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/input/IGHostInput.h"

#include <map>

namespace duzeva::zentile {

class GContextConfig;
class GNativeHostContext;
class IGStats;

/// The rendering context on the host: it takes frames and pointer state from the boot component, keeps the host's
/// projection, viewport and target, and hands all drawing to the batcher.
class GHostContext : public IGContext {
public:
    static void describe(ClassBuilder<GHostContext>& c);

    explicit GHostContext(GContextConfig* config);
    ~GHostContext() override;

    bool hasFeature(GContextFeature feature) const override;
    const GRectangle& getStageViewRect() const override;
    Ref<GProject> getNativeStage() const override;

    void init() override;
    void dispose() override;
    void resize(const GRectangle& rect) override;
    bool begin() override;
    void end() override;

    /// Draws what has been batched so far.
    void flushRenderer();

    Ref<GCamera> getDefaultCamera() const override { return z2d_defaultCamera; }
    Ref<GCamera> getActiveCamera() const override { return z2d_activeCamera; }
    bool setActiveCamera(GCamera* camera) override;

    std::optional<GRectangle> getMaskRect() const override { return z2d_activeMaskRect; }
    void setMaskRect(const std::optional<GRectangle>& maskRect) override;

    void clearStencil() override {}
    void renderToStencil(int) override {}
    void renderToColor(int) override {}

    Ref<GTexture> getRenderTarget() const override { return z2d_renderTarget; }
    std::optional<GMatrix3D> getRenderTargetMatrix() const override { return std::nullopt; }

    /// A transform is ignored with a warning.
    void setRenderTarget(GTexture* texture = nullptr, const std::optional<GMatrix3D>& transform = {},
                         bool clear = false) override;

    void draw(GTexture* texture, GBlendMode blendMode, double x, double y, double scaleX = 1, double scaleY = 1,
              double rotation = 0, double red = 1, double green = 1, double blue = 1, double alpha = 1,
              GFilter* filter = nullptr) override;
    void drawSource(GTexture* texture, GBlendMode blendMode, double sourceX, double sourceY, double sourceWidth,
                    double sourceHeight, double sourcePivotX, double sourcePivotY, double x, double y,
                    double scaleX = 1, double scaleY = 1, double rotation = 0, double red = 1, double green = 1,
                    double blue = 1, double alpha = 1, GFilter* filter = nullptr) override;
    void drawMatrix(GTexture* texture, GBlendMode blendMode, double a, double b, double c, double d, double tx,
                    double ty, double red = 1, double green = 1, double blue = 1, double alpha = 1,
                    GFilter* filter = nullptr) override;
    void drawPoly(GTexture* texture, GBlendMode blendMode, std::span<const double> vertices,
                  std::span<const double> uvs, double x, double y, double scaleX = 1, double scaleY = 1,
                  double rotation = 0, double red = 1, double green = 1, double blue = 1, double alpha = 1,
                  GFilter* filter = nullptr) override;

    std::uint32_t beginRun(bool filtersKept = false) override;
    void endRun(std::uint32_t run) override;
    std::uint32_t repeatRun(std::uint32_t last) override;
    bool ranAsRepeated(std::uint32_t last, std::uint32_t now) const override;

    /// The input reader of that kind, or of the configured one. Each is made on first use.
    Ref<IGHostInput> getHostInput(std::optional<GHostInputType> inputType = {});

    void gotFocus() override {}
    void lostFocus() override {}

    /// While a finger is down, it drives the events instead of the mouse button.
    bool USE_TOUCHES_WITH_PRIORITY = false;
    /// Called once, at the start of the next frame.
    Callback<> z2d_nextFrameCallback;
    host::Color z2d_backgroundColor{0, 0, 0, 1};

private:
    void z2d_enterFrame_handler();
    void z2d_update_handler();
    void z2d_mouse_handler(const std::string& type, bool buttonDown);
    void reportMouse(const std::string& type, bool buttonDown);

    void centerDefaultCamera();
    GCamera* currentCamera() const;
    void applyMask(const GRectangle& mask);
    void loadProjection(const GProjectionMatrix& projection);
    /// Whether a quad that covers at most the box from (`left`, `top`) to (`right`, `bottom`), in the units that
    /// draws are given in, lies wholly outside what the loaded projection shows, so that drawing it changes no pixel.
    bool isUnseen(double left, double top, double right, double bottom) const;

    Ref<GContextConfig> _config;
    Weak<GProject> z2d_nativeStage;
    Ref<GNativeHostContext> z2d_nativeContext;
    Ref<IGStats> z2d_stats;
    /// The host's time at the last frame, in milliseconds.
    double z2d_currentTime = 0;

    Ref<GCamera> z2d_defaultCamera;
    Ref<GCamera> z2d_activeCamera;
    /// The active camera's viewport, from the screen's bottom left corner.
    GRectangle z2d_activeViewRect;
    std::optional<GRectangle> z2d_activeMaskRect;
    /// A change of camera or target takes the clipping away from the host, though the mask is still remembered.
    bool _maskIsLoaded = false;
    /// What the loaded projection shows, grown by a margin, in the units that draws are given in; none where that
    /// is not known, and then every quad is drawn.
    std::optional<GRectangle> _shownArea;
    Ref<GTexture> z2d_renderTarget;

    std::optional<GHostInputType> z2d_hostInputType;
    std::map<GHostInputType, Ref<IGHostInput>> z2d_inputsMap;
    /// Where the last move that was passed on went to.
    std::optional<host::Vector2> _lastMousePosition;
    /// The event that each report of the pointer is made into, unless a report comes while one is on its way.
    Ref<GMouseInput> _reportedInput;
    bool _reporting = false;
};

} // namespace duzeva::zentile
