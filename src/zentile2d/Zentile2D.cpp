/*
 * Runs the engine's one instance. `init` builds the root, context and registries; once the context
 * reports ready, its frames and input are hooked up. A frame updates first, then draws through the
 * registered cameras or the default one, and may end by reporting a resting pointer. Pointer input
 * goes to the captures, then to the cameras in reverse, or straight to the root if there are none,
 * and last to `onMouseInput`. The free functions give the scene graph its access to the instance,
 * which is made on first use.
 */
#include "zentile2d/Zentile2D.h"
#include "zentile2d/Zentile2DScene.h"

#include "host/FrameLoop.h"
#include "host/Savings.h"

#include "zentile2d/assets/GStaticAssetManager.h"
#include "zentile2d/components/GCameraController.h"
#include "zentile2d/context/GCamera.h"
#include "zentile2d/context/GContextConfig.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/input/GKeyboardInput.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/node/GKeptDraws.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/project/GParameters.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/text/GFontManager.h"
#include "zentile2d/textures/GTextureManager.h"
#include "zentile2d/transitions/GTransitionManager.h"
#include "zentile2d/tween/GTween.h"
#include "zentile2d/ui/skin/GUISkin.h"
#include "zentile2d/ui/skin/GUISkinManager.h"

#include <algorithm>

namespace duzeva::zentile {
namespace {

/// Never freed, so the engine outlasts everything that may still reach for it at exit.
const Ref<Zentile2D>* instance = nullptr;
// True only while `getInstance` runs the constructor, which reports an error when it finds this
// false.
bool instantiable = false;

} // namespace

Zentile2D* Zentile2D::getInstance() {
    if (!instance) {
        instantiable = true;
        instance = new Ref<Zentile2D>(make<Zentile2D>());
        instantiable = false;
    }
    return *instance;
}

Zentile2D* sceneEngine() {
    return Zentile2D::getInstance();
}

const Ref<GNode>& sceneRoot() {
    return Zentile2D::getInstance()->root();
}

const Ref<IGContext>& sceneContext() {
    return Zentile2D::getInstance()->getContext();
}

GKeptDraws* sceneKeptDraws() {
    return host::Savings::current().keepStillDraws ? Zentile2D::getInstance()->z2d_keptDraws.get() : nullptr;
}

const GMatrix& sceneMatrix() {
    return Zentile2D::getInstance()->z2d_renderMatrix;
}

void pushSceneMatrix(const GMatrix& local) {
    Zentile2D::getInstance()->z2d_pushRenderMatrix(local);
}

void popSceneMatrix() {
    Zentile2D::getInstance()->z2d_popRenderMatrix();
}

void addSceneCamera(GCameraController* camera) {
    Zentile2D::getInstance()->z2d_addCameraController(camera);
}

void removeSceneCamera(GCameraController* camera) {
    Zentile2D::getInstance()->z2d_removeCameraController(camera);
}

Zentile2D::Zentile2D() : z2d_parameters(make<GParameters>()), z2d_keptDraws(make<GKeptDraws>()) {
    if (!instantiable) {
        GDebug::error("Can't instantiate singleton directly");
    }
}

void Zentile2D::init(GContextConfig* config) {
    if (!config) {
        GDebug::error("Invalid or null config specified.");
    }
    // The old root is disposed while the old context is still in place, so nodes that clean up can
    // still reach it.
    if (z2d_root) {
        z2d_root->dispose();
    }
    z2d_root = make<GNode>("root");
    z2d_cameras.clear();
    // What takes the pointer before the cameras belongs to a run of the engine, as the cameras do.
    z2d_pointerCaptures.clear();
    z2d_renderMatrix.identity();
    z2d_renderMatrixArray.clear();
    // Where the pointer was over an earlier context says nothing about this one.
    z2d_lastMouse.reset();
    GMouseInput::reserveCopies();

    if (z2d_context) {
        z2d_context->dispose();
    }
    z2d_contextConfig = config;
    z2d_context = config->createContext();
    // Listeners go on before `z2d_context->init()` at the end, so a context that reports from
    // within that call is still heard, and finds the registries below in place.
    z2d_context->onInitialized.add(bound(this, &Zentile2D::z2d_contextInitialized_handler));
    z2d_context->onFailed.add(bound(this, &Zentile2D::z2d_contextFailed_handler));
    z2d_context->onInvalidated.add(bound(this, &Zentile2D::z2d_contextInvalidated_handler));

    GPrototypeFactory::initializePrototypes();
    z2d_assetManager = make<GAssetManager>();
    GStaticAssetManager::setInstance(z2d_assetManager);
    GFontManager::init();
    GTextureManager::init(z2d_context);
    GUISkinManager::init();
    GUISkin::z2d_resetBatching();
    GTransitionManager::init();

    z2d_context->init();
}

void Zentile2D::z2d_contextInitialized_handler() {
    // Frames and input are connected only here, so none reaches the engine before its context is
    // ready.
    z2d_context->onFrame.add(bound(this, &Zentile2D::z2d_frame_handler));
    z2d_context->z2d_onMouseInputInternal = bound(this, &Zentile2D::z2d_contextMouseInput_handler);
    z2d_context->onKeyboardInput.add(bound(this, &Zentile2D::z2d_contextKeyboardInput_handler));
    z2d_initialized = true;
    onInitialized.dispatch();
}

void Zentile2D::dispose() {
    if (z2d_root) {
        z2d_root->dispose();
        z2d_root = nullptr;
    }
    onInitialized.removeAll();
    onFailed.removeAll();
    onPostRender.removeAll();
    onPreRender.removeAll();
    onUpdate.removeAll();
    onInvalidated.removeAll();
    onKeyboardInput.removeAll();
    onMouseInput.removeAll();
    onCameraAdded.removeAll();
    z2d_pointerCaptures.clear();
    if (z2d_context) {
        z2d_context->dispose();
        z2d_context = nullptr;
    }
    z2d_initialized = false;
}

void Zentile2D::z2d_frame_handler(double deltaTime) {
    // With `autoUpdateAndRender` off, the frame id and run time stand still too, and whoever
    // drives the engine calls `update` and `render`.
    if (autoUpdateAndRender) {
        ++z2d_currentFrameId;
        z2d_runTime += deltaTime;
        update(deltaTime);
        // The host may pass frames without drawing them, as a scripted wait does: the scene still moves on, and
        // what draws into textures of its own (the station's sprite sheets) still makes progress.
        if (const host::FrameLoop* frames = host::findService<host::FrameLoop>(); !frames || frames->isDrawing()) {
            render();
        } else {
            renderOffscreen();
        }
    }
    // A move since the last frame makes this frame skip the still report; the flag is then cleared
    // for the next one.
    if (!z2d_mouseMoveInputDetected && z2d_lastMouse) {
        reportStillMouse();
    }
    z2d_mouseMoveInputDetected = false;
}

void Zentile2D::update(double deltaTime) {
    // With a bound of 100, a frame of 250 ms advances tweens and listeners by 100, while the frame
    // handler has already added 250 to the run time.
    if (maxFrameTime != -1 && deltaTime > maxFrameTime) {
        deltaTime = maxFrameTime;
    }
    // This bounded sum is the clock that pointer input is stamped with.
    z2d_accumulatedDeltaTime += deltaTime;
    z2d_currentFrameDeltaTime = deltaTime;
    GTween::update(deltaTime);
    onUpdate.dispatch(z2d_currentFrameDeltaTime);
}

void Zentile2D::render(GCameraController* camera) {
    // A listener to the update may have disposed the engine.
    const Ref<IGContext> context = z2d_context;
    if (!context || !context->begin()) {
        return;
    }
    onPreRender.dispatch();
    // Called on the member itself, so the kept draws begin a new frame even where the saving is
    // off and `sceneKeptDraws` gives null.
    z2d_keptDraws->beginFrame();
    // A frame that an error cut short leaves its matrices behind.
    z2d_renderMatrix.identity();
    z2d_renderMatrixArray.clear();
    if (camera) {
        camera->render();
    } else {
        renderScene();
    }
    if (onPostRender.hasListeners()) {
        // Drawing the scene may have left another camera and target set, so both go back to the
        // defaults before the listeners draw.
        context->setActiveCamera(context->getDefaultCamera());
        context->setRenderTarget();
        onPostRender.dispatch();
    }
    context->end();
}

void Zentile2D::renderOffscreen() {
    // Holding the context here keeps it alive up to `end`, even if a listener disposes the engine.
    const Ref<IGContext> context = z2d_context;
    if (!context || !context->begin()) {
        return;
    }
    onPreRender.dispatch();
    context->end();
}

void Zentile2D::renderScene() {
    if (z2d_cameras.empty()) {
        z2d_root->render(false, false, z2d_context->getDefaultCamera(), false, false);
        return;
    }
    // The size is read again on each pass, so a camera removed while drawing can't leave the index
    // past the end.
    for (std::size_t i = 0; i < z2d_cameras.size(); ++i) {
        z2d_cameras[i]->render();
    }
}

void Zentile2D::z2d_pushRenderMatrix(const GMatrix& local) {
    // The parent's matrix is saved whole, so popping restores it exactly, with no inverse. If the
    // parent moves by 100 and the local matrix doubles, x = 5 becomes 10 and then 110.
    z2d_renderMatrixArray.push_back(z2d_renderMatrix);
    z2d_renderMatrix = local;
    z2d_renderMatrix.concat(z2d_renderMatrixArray.back());
}

void Zentile2D::z2d_popRenderMatrix() {
    if (!z2d_renderMatrixArray.empty()) {
        z2d_renderMatrix = z2d_renderMatrixArray.back();
        z2d_renderMatrixArray.pop_back();
    }
}

Ref<GCameraController> Zentile2D::getCamera(std::string_view id) const {
    const auto found = std::ranges::find_if(z2d_cameras, [id](const auto& camera) { return camera->id == id; });
    return found == z2d_cameras.end() ? nullptr : *found;
}

void Zentile2D::setCameraIndex(GCameraController* camera, int index) {
    // The range is checked first, so a bad index doesn't cost the camera its place. The index
    // counts after the removal: moving A to 2 in A, B, C gives B, C, A.
    if (index >= 0 && index < getCameraCount() && std::erase(z2d_cameras, camera) > 0) {
        z2d_cameras.emplace(z2d_cameras.begin() + index, camera);
    }
}

void Zentile2D::z2d_addCameraController(GCameraController* camera) {
    if (std::find(z2d_cameras.begin(), z2d_cameras.end(), camera) == z2d_cameras.end()) {
        z2d_cameras.emplace_back(camera);
        onCameraAdded.dispatch(camera);
    }
}

void Zentile2D::z2d_removeCameraController(GCameraController* camera) {
    std::erase(z2d_cameras, camera);
}

void Zentile2D::z2d_contextMouseInput_handler(GMouseInput* input) {
    // Without a root, before `init` or after `dispose`, the input is dropped, and captures and
    // listeners don't hear of it either.
    if (!z2d_root) {
        return;
    }
    input->time = z2d_accumulatedDeltaTime;
    const bool isMove = input->type == GMouseInputType::MOUSE_MOVE;
    if (isMove) {
        z2d_mouseMoveInputDetected = true;
        z2d_lastMouseOut = input->mouseOut;
    }
    // A press counts as well, so still reports can start from it even if no move came before.
    if (isMove || input->type == GMouseInputType::MOUSE_DOWN) {
        z2d_lastMouse = GPoint{input->contextX, input->contextY};
    }
    // The loop runs over a copy, because a capture may add or remove captures. One removed during
    // the loop still gets this input.
    for (const Callback<GMouseInput*>& capture : std::vector(z2d_pointerCaptures)) {
        capture(input);
    }
    if (z2d_cameras.empty()) {
        z2d_root->captureMouseInput(input);
    } else {
        routeThroughCameras(input);
    }
    onMouseInput.dispatch(input);
}

void Zentile2D::addPointerCapture(const Callback<GMouseInput*>& capture, bool first) {
    if (hasPointerCapture(capture)) {
        return;
    }
    z2d_pointerCaptures.insert(first ? z2d_pointerCaptures.begin() : z2d_pointerCaptures.end(), capture);
}

void Zentile2D::removePointerCapture(const Callback<GMouseInput*>& capture) {
    std::erase(z2d_pointerCaptures, capture);
}

bool Zentile2D::hasPointerCapture(const Callback<GMouseInput*>& capture) const {
    return std::find(z2d_pointerCaptures.begin(), z2d_pointerCaptures.end(), capture) != z2d_pointerCaptures.end();
}

void Zentile2D::routeThroughCameras(GMouseInput* input) {
    // This flag lets a camera that comes up twice refuse the second time, so it has to be cleared
    // for every input.
    for (const auto& camera : z2d_cameras) {
        camera->z2d_capturedThisFrame = false;
    }
    // Listeners may remove cameras. One that thereby comes up twice takes the input only once.
    for (std::size_t i = z2d_cameras.size(); i-- > 0;) {
        // With three cameras, if a listener to the first one served, at index 2, removes two,
        // index 1 is past the end and skipped, and index 0 is still served.
        if (i < z2d_cameras.size() && z2d_cameras[i]->mouseEnabled) {
            z2d_cameras[i]->captureMouseInput(input);
        }
    }
}

void Zentile2D::reportStillMouse() {
    // A pointer at rest is reported in every frame, so one event serves them all: nobody keeps the event past its
    // dispatch (receivers down the tree get clones), and it is set afresh each time and holds nothing in between.
    // It lives as long as the process.
    static const Ref<GMouseInput>& input =
        *new Ref<GMouseInput>(make<GMouseInput>(nullptr, nullptr, GMouseInputType::MOUSE_STILL, 0, 0));
    const auto [x, y] = *z2d_lastMouse;
    input->reset(z2d_context, z2d_context, GMouseInputType::MOUSE_STILL, x, y);
    input->contextX = input->worldX = x;
    input->contextY = input->worldY = y;
    input->mouseOut = z2d_lastMouseOut;
    // Takes the same way as real input. Being neither a move nor a press, it leaves the stored
    // position and the move flag alone.
    z2d_contextMouseInput_handler(input);
    input->release();
}

} // namespace duzeva::zentile
