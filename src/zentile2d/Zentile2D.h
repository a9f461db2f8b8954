#pragma once

#include "zentile2d/callbacks/GCallback.h"
#include "zentile2d/geom/GMatrix.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duzeva::zentile {

class GAssetManager;
class GCameraController;
class GContextConfig;
class GKeptDraws;
class GKeyboardInput;
class GMouseInput;
class GNode;
class GParameters;
class IGContext;

/// The engine, one for the whole process. It owns the context and the root of the scene graph, turns each of the
/// context's frames into one update and one render, and routes input through the cameras. All times are milliseconds.
class Zentile2D final : public virtual Object {
public:
    static constexpr const char* VERSION = "1.2";
    static constexpr const char* BUILD = "7c1e4b09d2a85f36b0e9a4471dc3582f";
    static constexpr const char* DATE = "2026-12-26 12:00:00";

    static Zentile2D* getInstance();

    /// An error for anyone but `getInstance`.
    Zentile2D();

    /// Starts afresh, with a new root, context and registries. Listeners to the engine's own signals stay.
    void init(GContextConfig* config);
    bool isInitialized() const { return z2d_initialized; }
    /// Disposes the root and the context, and drops all listeners. `init` may follow.
    void dispose();

    /// Advances the tweens, then dispatches `onUpdate`.
    void update(double deltaTime);
    /// Draws a frame through one camera, or through all that are registered, or else through the context's own.
    void render(GCameraController* camera = nullptr);

    /// These three are null until `init`.
    const Ref<GNode>& root() const { return z2d_root; }
    const Ref<IGContext>& getContext() const { return z2d_context; }
    const Ref<GAssetManager>& getAssetManager() const { return z2d_assetManager; }
    const Ref<GParameters>& getParameters() const { return z2d_parameters; }

    int getCurrentFrameId() const { return z2d_currentFrameId; }
    /// The sum of all frame times, without the bound of `maxFrameTime`.
    double getRunTime() const { return z2d_runTime; }
    double getCurrentFrameDeltaTime() const { return z2d_currentFrameDeltaTime; }

    // Cameras draw first to last, and get input last to first.

    int getCameraCount() const { return static_cast<int>(z2d_cameras.size()); }
    /// The first of that id, or null.
    Ref<GCameraController> getCamera(std::string_view id) const;
    /// Ignores an index outside the list, and a camera that is not in it.
    void setCameraIndex(GCameraController* camera, int index);
    /// A camera calls these two itself, as its node enters and leaves the stage.
    void z2d_addCameraController(GCameraController* camera);
    void z2d_removeCameraController(GCameraController* camera);

    /// Offered every pointer input before the cameras, in order. One that takes the input sets its `captured`, and the
    /// scene's GUIs then take nothing; `onMouseInput` still follows. `init` and `dispose` drop them all.
    void addPointerCapture(const Callback<GMouseInput*>& capture, bool first = false);
    void removePointerCapture(const Callback<GMouseInput*>& capture);
    bool hasPointerCapture(const Callback<GMouseInput*>& capture) const;

    /// Saves the render matrix, and makes it go through a node's local matrix first.
    void z2d_pushRenderMatrix(const GMatrix& local);
    void z2d_popRenderMatrix();

    /// Whether the context's frames call `update` and `render`.
    bool autoUpdateAndRender = true;
    /// The most time that one update passes on; -1 for no bound.
    int maxFrameTime = -1;
    /// The world transform of the node being drawn, in matrix mode.
    GMatrix z2d_renderMatrix;

    GCallback0 onInitialized;
    /// With the context's error text.
    GCallback1<std::string> onFailed;
    GCallback0 onInvalidated;
    /// With the frame's time.
    GCallback1<double> onUpdate;
    GCallback0 onPreRender;
    /// Listeners draw on the screen, through the default camera.
    GCallback0 onPostRender;
    GCallback1<GKeyboardInput*> onKeyboardInput;
    /// After the scene graph has had the input.
    GCallback1<GMouseInput*> onMouseInput;
    GCallback1<GCameraController*> onCameraAdded;

private:
    void z2d_contextInitialized_handler();
    void z2d_contextFailed_handler(const std::string& error) { onFailed.dispatch(error); }
    void z2d_contextInvalidated_handler() { onInvalidated.dispatch(); }
    void z2d_frame_handler(double deltaTime);
    void z2d_contextMouseInput_handler(GMouseInput* input);
    void z2d_contextKeyboardInput_handler(GKeyboardInput* input) { onKeyboardInput.dispatch(input); }
    void renderScene();
    /// A frame that the host leaves undrawn: only the work before the scene, which draws into textures of its own.
    void renderOffscreen();
    void routeThroughCameras(GMouseInput* input);
    void reportStillMouse();

    bool z2d_initialized = false;
    int z2d_currentFrameId = 0;
    double z2d_runTime = 0;
    double z2d_accumulatedDeltaTime = 0;
    double z2d_currentFrameDeltaTime = 0;

    bool z2d_mouseMoveInputDetected = false;
    std::optional<GPoint> z2d_lastMouse;
    bool z2d_lastMouseOut = false;

    Ref<GAssetManager> z2d_assetManager;
    Ref<GNode> z2d_root;
    Ref<IGContext> z2d_context;
    Ref<GContextConfig> z2d_contextConfig;
    Ref<GParameters> z2d_parameters;
    std::vector<Ref<GCameraController>> z2d_cameras;
    std::vector<Callback<GMouseInput*>> z2d_pointerCaptures;
    std::vector<GMatrix> z2d_renderMatrixArray;

public:
    /// Read through `sceneKeptDraws`.
    Ref<GKeptDraws> z2d_keptDraws;
};

} // namespace duzeva::zentile
