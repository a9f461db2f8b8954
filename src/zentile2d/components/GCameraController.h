#pragma once

#include "zentile2d/callbacks/GCallback.h"
#include "zentile2d/components/GComponent.h"
#include "zentile2d/geom/GPoint.h"
#include "zentile2d/geom/GRectangle.h"

namespace duzeva::zentile {

class GCamera;
class GMouseInput;
class GTexture;
class GViewport;

/// Makes its node a camera. While the node is on the stage, the engine draws the whole scene as seen from there, and
/// hands the pointer input inside the camera's view back to the scene in world coordinates.
class GCameraController : public GComponent {
public:
    static void describe(ClassBuilder<GCameraController>& c);

    void init() override;
    virtual void render();
    virtual void captureMouseInput(GMouseInput* input);

    /// The world point that shows at a point of the stage.
    GPoint screenToWorld(const GPoint& screen) const;
    /// The point of the stage where a world point shows; the inverse of `screenToWorld`.
    GPoint worldToScreen(const GPoint& world) const;
    /// Zooms and moves the camera so that this design size fits its view; with `resize`, also after the stage changes.
    void setViewport(int width, int height, bool resize = true);

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    /// For `Zentile2D::getCamera`.
    std::string id;
    bool mouseEnabled = true;
    /// Takes the picture in place of the screen.
    Ref<GTexture> renderTarget;
    Ref<GViewport> viewport;
    /// Holds the zoom, the group and the part of the stage. Its position and rotation follow the node.
    Ref<GCamera> z2d_contextCamera;
    /// The camera has taken the input that is being routed.
    bool z2d_capturedThisFrame = false;

    /// The camera's inputs that nothing has captured yet, before the scene gets them.
    GCallback1<GMouseInput*> onMouseInput;

protected:
    void onDispose() override;

private:
    void z2d_onAddedToStage();
    void z2d_onRemovedFromStage();
    /// In pixels of the stage.
    GRectangle viewRectangle() const;
};

} // namespace duzeva::zentile
