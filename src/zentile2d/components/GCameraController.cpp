/*
 * Ties a camera to a node: being on the stage registers the controller with the scene, and being
 * removed or disposed takes it out again. `render` copies the node's world position and rotation
 * into the context camera and draws the scene root through it. Pointer input goes the other way:
 * `captureMouseInput` checks it against the camera's view, turns it into world coordinates, and
 * offers it to the listeners and then to the root. Both directions need the camera that `init`
 * makes.
 */
#include "zentile2d/components/GCameraController.h"

#include "zentile2d/Zentile2DScene.h"
#include "zentile2d/components/GCameraControllerForNodes.h"
#include "zentile2d/context/GCamera.h"
#include "zentile2d/context/GViewport.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTexture.h"

#include <cmath>

namespace duzeva::zentile {

// The controller keeps ownership. The result is null until `init` has run.
GCamera* contextCameraOf(const GCameraController& controller) {
    return controller.z2d_contextCamera;
}

void GCameraController::describe(ClassBuilder<GCameraController>& c) {
    c.base<GComponent>()
        .path("com.zentile2d.components.GCameraController")
        .property("mouseEnabled", &GCameraController::mouseEnabled);
}

void GCameraController::init() {
    z2d_contextCamera = make<GCamera>();
    // A node that is already on the stage registers at once instead of waiting for the signal. The
    // scene root is left out of this shortcut.
    if (node() != sceneRoot() && node()->isOnStage()) {
        z2d_onAddedToStage();
    }
    node()->onAddedToStage.add(bound(this, &GCameraController::z2d_onAddedToStage));
    node()->onRemovedFromStage.add(bound(this, &GCameraController::z2d_onRemovedFromStage));
}

// Runs while the node is still set, as `GComponent::z2d_dispose` clears it only afterwards. The
// callbacks are built anew here and are found in the signals because they compare equal to those
// added in `init`.
void GCameraController::onDispose() {
    z2d_onRemovedFromStage();
    if (viewport) {
        viewport->dispose();
    }
    if (node()) {
        node()->onAddedToStage.remove(bound(this, &GCameraController::z2d_onAddedToStage));
        node()->onRemovedFromStage.remove(bound(this, &GCameraController::z2d_onRemovedFromStage));
    }
}

void GCameraController::z2d_onAddedToStage() {
    addSceneCamera(this);
}

void GCameraController::z2d_onRemovedFromStage() {
    removeSceneCamera(this);
}

void GCameraController::setViewport(int width, int height, bool resize) {
    // The interface sets the same viewport again each time it checks its scale.
    if (viewport && viewport->renewIfUnchanged(z2d_contextCamera, node(), width, height, resize)) {
        return;
    }
    // The old viewport is disposed before its successor is made, as both work on the same camera
    // and node.
    if (viewport) {
        viewport->dispose();
    }
    viewport = make<GViewport>(z2d_contextCamera, node(), width, height, resize);
}

void GCameraController::render() {
    if (!node()->isActive()) {
        return;
    }
    GCamera& camera = *z2d_contextCamera;
    camera.x = node()->z2d_worldX;
    camera.y = node()->z2d_worldY;
    camera.rotation = node()->z2d_worldRotation;
    // Tested after the copy above, so a camera with an empty view still follows its node, though
    // it draws nothing.
    if (camera.normalizedViewWidth <= 0 || camera.normalizedViewHeight <= 0) {
        return;
    }

    IGContext& context = *sceneContext();
    context.setActiveCamera(&camera);
    // The earlier target is remembered and put back, so that drawing into a texture doesn't
    // redirect what is drawn after this camera.
    const Ref<GTexture> previousTarget = context.getRenderTarget();
    const bool redirects = renderTarget != nullptr;
    if (redirects) {
        context.setRenderTarget(renderTarget);
    }
    sceneRoot()->render(false, false, &camera, false, false);
    if (redirects) {
        context.setRenderTarget(previousTarget);
    }
}

// The camera stores its view as fractions of the stage: on a stage 800 wide, a normalized x and
// width of 0.5 give a view from 400 that is 400 wide.
GRectangle GCameraController::viewRectangle() const {
    const GRectangle& stage = sceneContext()->getStageViewRect();
    const GCamera& camera = *z2d_contextCamera;
    return {stage.width * camera.normalizedViewX, stage.height * camera.normalizedViewY,
            stage.width * camera.normalizedViewWidth, stage.height * camera.normalizedViewHeight};
}

// Takes the offset from the view's centre, turns it back by the node's rotation, divides by the
// zoom and adds the node's position. With a view of 800 by 600 at the origin, the node at (100,
// 50), zoom 2 and no rotation, (500, 300) is 100 right of the centre and gives (150, 50).
GPoint GCameraController::screenToWorld(const GPoint& screen) const {
    const GRectangle view = viewRectangle();
    const double dx = screen.x - view.x - view.width / 2;
    const double dy = screen.y - view.y - view.height / 2;
    const double cosine = std::cos(node()->z2d_worldRotation);
    const double sine = std::sin(node()->z2d_worldRotation);
    // `scaleX` serves as the zoom of both axes, and must not be 0 here.
    const double zoom = z2d_contextCamera->scaleX;
    return {(dx * cosine + dy * sine) / zoom + node()->z2d_worldX,
            (dy * cosine - dx * sine) / zoom + node()->z2d_worldY};
}

// Undoes `screenToWorld` in reverse order: zoom, then rotation, then the view's centre. In the
// same example (150, 50) becomes 100 pixels right of the centre, which is (500, 300) again.
GPoint GCameraController::worldToScreen(const GPoint& world) const {
    const GRectangle view = viewRectangle();
    const double zoom = z2d_contextCamera->scaleX;
    const double dx = (world.x - node()->z2d_worldX) * zoom;
    const double dy = (world.y - node()->z2d_worldY) * zoom;
    const double cosine = std::cos(node()->z2d_worldRotation);
    const double sine = std::sin(node()->z2d_worldRotation);
    return {dx * cosine - dy * sine + view.x + view.width / 2, dx * sine + dy * cosine + view.y + view.height / 2};
}

void GCameraController::captureMouseInput(GMouseInput* input) {
    if (z2d_capturedThisFrame || !node()->isActive()) {
        return;
    }
    // Set before the view is tested, so an input that misses the view also uses up this camera's
    // turn until the flag is cleared.
    z2d_capturedThisFrame = true;
    // An input marked `mouseOut` goes on even from outside the view.
    if (!input->mouseOut && !viewRectangle().contains(input->contextX, input->contextY)) {
        return;
    }
    const GPoint world = screenToWorld({input->contextX, input->contextY});
    input->worldX = world.x;
    input->worldY = world.y;
    input->camera = this;
    // Fetched before the listeners run, so the input goes to the root of that moment, whatever
    // they do to the scene.
    const Ref<GNode> root = sceneRoot();
    if (!input->captured) {
        onMouseInput.dispatch(input);
    }
    // The root gets the input even when it is already captured, and must heed the flag itself.
    root->captureMouseInput(input);
}

// The argument is evaluated first, so this class handles the prototype before its base does.
// `bindPrototype` goes the other way, base first.
Ref<GPrototype> GCameraController::getPrototype(GPrototype* prototype) {
    return GComponent::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, "GCameraController"));
}

void GCameraController::bindPrototype(GPrototype* prototype) {
    GComponent::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GCameraController");
}

} // namespace duzeva::zentile
