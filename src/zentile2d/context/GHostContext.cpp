/*
 * Turns the scene's draw calls into batched quads and polygons for the host's graphics, and the
 * host's frames and input into events for the scene. A draw is counted, added to the current
 * recording if there is one, and handed to the batcher with its paint; quads that lie wholly
 * outside the shown area are left out. Camera, mask and target changes flush the batcher before a
 * new projection is loaded, and loadProjection() keeps the shown area and the mask flag in step
 * with it. init() creates the batcher, so it must run before begin(), any draw or any camera
 * change. On a host update, the readers are advanced first, then the pointer is reported from
 * touch or mouse.
 */
#include "zentile2d/context/GHostContext.h"

#include "host/Clock.h"
#include "host/Savings.h"
#include "host/Window.h"
#include "runtime/Number.h"
#include "zentile2d/context/GCamera.h"
#include "zentile2d/context/GContextConfig.h"
#include "zentile2d/context/GContextRecording.h"
#include "zentile2d/context/GDefaultContextClass.h"
#include "zentile2d/context/GNativeHostContext.h"
#include "zentile2d/context/filters/GFilter.h"
#include "zentile2d/context/stats/GStats.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/input/GOldHostInput.h"
#include "zentile2d/input/GOverridableHostInput.h"
#include "zentile2d/node/GKeptDraws.h"
#include "zentile2d/project/GProject.h"
#include "zentile2d/textures/GTexture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace duzeva::zentile {

namespace {

using Batcher = GNativeHostContext;
using host::BlendFactor;

// What the drawn colour and the colour already in the target are each multiplied by when they are
// blended.
struct BlendFactors {
    BlendFactor source;
    BlendFactor destination;
};

[[gnu::always_inline]] inline BlendFactors blendFactorsOf(GBlendMode mode, bool premultiplied) {
    using enum host::BlendFactor;
    switch (mode) {
    case GBlendMode::NONE:
        return {One, Zero};
    case GBlendMode::ADD:
        return premultiplied ? BlendFactors{One, One} : BlendFactors{SrcAlpha, DstAlpha};
    case GBlendMode::MULTIPLY:
        return {DstColor, OneMinusSrcAlpha};
    case GBlendMode::SCREEN:
        return premultiplied ? BlendFactors{One, OneMinusSrcColor} : BlendFactors{SrcAlpha, One};
    case GBlendMode::ERASE:
        return {Zero, OneMinusSrcAlpha};
    case GBlendMode::NORMAL:
        break;
    }
    // Reached by NORMAL through its break, and by a value that no case names.
    return {premultiplied ? One : SrcAlpha, OneMinusSrcAlpha};
}

/// One of the batcher's or the host's records of floats, from our doubles.
template <class Record, class... Doubles>
Record narrowed(Doubles... values) {
    // The casts are needed because brace initialisation refuses to narrow a double that is not a
    // constant. The values fill the record's members in order, so the arguments must follow their
    // declaration.
    return {static_cast<float>(values)...};
}

/// A disposed texture has no pixels any more, and draws nothing.
[[gnu::always_inline]] inline bool isDrawable(const GTexture* texture) {
    // Null is a caller's mistake and throws, while a disposed texture just makes the draw return
    // early.
    if (!texture) {
        throw NullException("Cannot draw a null texture");
    }
    return texture->z2d_nativeTexture != nullptr;
}

[[gnu::always_inline]] inline Batcher::Paint paintOf(const GTexture& texture, GBlendMode blendMode,
                                                     const host::Color& color, GFilter* filter) {
    // The factors and the paint's own flag must come from the same texture, or the blend would not
    // fit its pixels. The region set here is the texture's own; drawSource() replaces it.
    const BlendFactors factors = blendFactorsOf(blendMode, texture.premultiplied);
    return {
        .texture = texture.z2d_nativeTexture,
        .srcBlendMode = factors.source,
        .dstBlendMode = factors.destination,
        .filter = filter,
        .premultiplied = texture.premultiplied,
        .color = color,
        .region = narrowed<Batcher::Region>(texture.z2d_u, texture.z2d_v, texture.z2d_uScale, texture.z2d_vScale),
    };
}

Batcher::Quad quadOf(const GTexture& texture) {
    return narrowed<Batcher::Quad>(texture.width(), texture.height(), texture.pivotX(), texture.pivotY());
}

/// How far past the edges of the clip space a quad must lie to be left out: a fiftieth of the view, so that
/// rounding in the corners that the batcher computes in single precision cannot bring it back in.
constexpr double SHOWN_MARGIN = 1.02;

/// What the projection maps into the clip space, grown by the margin; none for one that does not map the plane
/// straight onto the screen.
std::optional<GRectangle> shownAreaOf(const GMatrix3D& projection) {
    const auto& m = projection.rawData;
    // Clip x = m0 x + m4 y + m12, clip y = m1 x + m5 y + m13, with w = 1.
    if (m[3] != 0 || m[7] != 0 || m[15] != 1) {
        return std::nullopt;
    }
    // Widened to double before multiplying, as the entries of a large view are small and their
    // products smaller still. A zero or non-finite determinant has no usable inverse, and then no
    // quad is left out.
    const double determinant = double{m[0]} * m[5] - double{m[4]} * m[1];
    if (!std::isfinite(determinant) || determinant == 0) {
        return std::nullopt;
    }
    // Starts as an inside-out box, so that the first corner sets all four sides.
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    // Takes the four corners of the widened clip square back through the inverse and keeps the box
    // around them, which also covers a turned camera. With m0 = 0.0025, m4 = 0 and m12 = -1, an
    // 800 wide view, x runs from (-1.02 + 1) / 0.0025 = -8 to (1.02 + 1) / 0.0025 = 808.
    for (const double clipX : {-SHOWN_MARGIN, SHOWN_MARGIN}) {
        for (const double clipY : {-SHOWN_MARGIN, SHOWN_MARGIN}) {
            const double dx = clipX - m[12];
            const double dy = clipY - m[13];
            const double x = (m[5] * dx - m[4] * dy) / determinant;
            const double y = (m[0] * dy - m[1] * dx) / determinant;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return GRectangle{left, top, right - left, bottom - top};
}

/// The box that a quad of that size and pivot placed at (x, y), scaled and turned, stays within.
struct Reach {
    double left;
    double top;
    double right;
    double bottom;
};

[[gnu::always_inline]] inline Reach reachOf(double width, double height, double pivotX, double pivotY, double x,
                                            double y, double scaleX, double scaleY, double rotation) {
    // Offsets of the quad's sides from the placed point, after scaling. A negative scale swaps
    // left with right or top with bottom, hence the min and max below.
    const double left = (-width / 2 - pivotX) * scaleX;
    const double right = (width / 2 - pivotX) * scaleX;
    const double top = (-height / 2 - pivotY) * scaleY;
    const double bottom = (height / 2 - pivotY) * scaleY;
    if (rotation == 0) {
        return {x + std::min(left, right), y + std::min(top, bottom), x + std::max(left, right),
                y + std::max(top, bottom)};
    }
    // Turned about the point, no corner goes further from it than the sum of its two offsets.
    const double radius = std::max(std::abs(left), std::abs(right)) + std::max(std::abs(top), std::abs(bottom));
    return {x - radius, y - radius, x + radius, y + radius};
}

/// A viewport has whole pixels; a projection made for a fractional one would stretch the picture.
GRectangle snappedToPixels(const GRectangle& rect) {
    // The edges are rounded and the size taken from them, so that rectangles sharing an edge still
    // share it afterwards. From x = 0.4 and width 10.3, the edges 0.4 and 10.7 become 0 and 11, a
    // width of 11, where rounding the width alone would give 10.
    const double left = roundHalfUp(rect.left());
    const double top = roundHalfUp(rect.top());
    return {left, top, roundHalfUp(rect.right()) - left, roundHalfUp(rect.bottom()) - top};
}

void setHostViewport(const GRectangle& rect) {
    host::graphics().setViewport(narrowed<host::Rect>(rect.x, rect.y, rect.width, rect.height));
}

/// The event that one host update stands for.
struct PointerState {
    const char* type;
    bool buttonDown;
};

PointerState stateOfTouch(const host::Touch& touch) {
    switch (touch.phase) {
    case host::TouchPhase::Began:
        return {GMouseInputType::MOUSE_DOWN, true};
    // A cancelled touch counts as a release too, so that the button does not stay down after it.
    case host::TouchPhase::Ended:
    case host::TouchPhase::Canceled:
        return {GMouseInputType::MOUSE_UP, false};
    case host::TouchPhase::Moved:
    case host::TouchPhase::Stationary:
        break;
    }
    // A finger that rests is reported as a move with the button down; z2d_mouse_handler() drops it
    // if the position is the same as before.
    return {GMouseInputType::MOUSE_MOVE, true};
}

PointerState stateOfMouse(const IGHostInput& input) {
    // The press and the release are asked for before the held state, since the last line can only
    // tell a move with the button held from one without.
    if (input.getMouseButtonDown(0)) {
        return {GMouseInputType::MOUSE_DOWN, true};
    }
    if (input.getMouseButtonUp(0)) {
        return {GMouseInputType::MOUSE_UP, false};
    }
    return {GMouseInputType::MOUSE_MOVE, input.getMouseButton(0)};
}

} // namespace

const Class& defaultContextClass() {
    return classOf<GHostContext>();
}

void GHostContext::describe(ClassBuilder<GHostContext>& c) {
    c.constructor<GContextConfig*>();
}

// The config is read in the initialiser list, so it must not be null. The stage is read through
// _config, which therefore has to stay declared before z2d_nativeStage in the class. A missing
// stage is only logged here, but init() needs one.
GHostContext::GHostContext(GContextConfig* config)
    : _config(config), z2d_nativeStage(_config->nativeStage), z2d_hostInputType(config->hostInputType) {
    if (!z2d_nativeStage) {
        GDebug::error("You need to specify nativeStage in the config.");
    }
    z2d_defaultCamera = make<GCamera>();
    centerDefaultCamera();
    z2d_stats = make<GStats>();
}

GHostContext::~GHostContext() = default;

bool GHostContext::hasFeature(GContextFeature feature) const {
    return feature == GContextFeature::RECTANGLE_MASKING;
}

const GRectangle& GHostContext::getStageViewRect() const {
    return _config->viewRect;
}

Ref<GProject> GHostContext::getNativeStage() const {
    return z2d_nativeStage.lock();
}

void GHostContext::init() {
    // Read here so that the first frame's delta counts from init() rather than from zero.
    z2d_currentTime = host::clock().elapsedMs();
    z2d_nativeContext = make<Batcher>(_config->maxBatchSize);
    z2d_nativeStage->onFrame.add(bound(this, &GHostContext::z2d_enterFrame_handler));
    z2d_nativeStage->onUpdate.add(bound(this, &GHostContext::z2d_update_handler));
    // Dispatched last, so listeners find the batcher made and both handlers bound.
    onInitialized.dispatch();
}

void GHostContext::dispose() {
    // A next-frame callback that is still waiting is dropped without being run.
    z2d_nextFrameCallback = nullptr;
    z2d_onMouseInputInternal = nullptr;
    unbindAll();
}

void GHostContext::resize(const GRectangle& rect) {
    // Written into the config, where getStageViewRect() reads it, so it must come before the
    // camera is centred. The projection in use is not touched: the new size takes effect at the
    // next setActiveCamera(), such as the one in begin().
    _config->viewRect = rect;
    centerDefaultCamera();
    onResize.dispatch(toInt(rect.width), toInt(rect.height));
}

// Puts the stage's top left corner at the origin of the scene: an 800 by 600 view centres the
// camera on (400, 300). applyMask() relies on this position as half the stage's size.
void GHostContext::centerDefaultCamera() {
    z2d_defaultCamera->x = getStageViewRect().width / 2;
    z2d_defaultCamera->y = getStageViewRect().height / 2;
}

void GHostContext::z2d_enterFrame_handler() {
    const double now = host::clock().elapsedMs();
    // The exchange stores the new time and yields the old one, so delta is the milliseconds since
    // the last frame or since init().
    const double delta = now - std::exchange(z2d_currentTime, now);
    z2d_stats->render(this);
    // Taken out before it is called, so that a callback may ask for another next frame without its
    // request being wiped afterwards.
    if (const Callback<> callback = std::exchange(z2d_nextFrameCallback, nullptr)) {
        callback();
    }
    onFrame.dispatch(delta);
}

bool GHostContext::begin() {
    // A frame that ended in an exception may have left its mask on.
    z2d_activeMaskRect.reset();
    z2d_stats->clear();
    z2d_nativeContext->beginFrame();
    // Comes after beginFrame(), as changing the camera flushes and breaks runs on the batcher.
    setActiveCamera(z2d_defaultCamera);
    host::graphics().clear(z2d_backgroundColor);
    return true;
}

void GHostContext::end() {
    flushRenderer();
}

// What is batched gets drawn under the host's state at this moment, so this must be called before
// the viewport, projection or target changes.
void GHostContext::flushRenderer() {
    z2d_nativeContext->FlushRenderer();
}

bool GHostContext::setActiveCamera(GCamera* camera) {
    ++GKeptDraws::contextCalls;
    if (GContextRecording* const recording = GContextRecording::current()) {
        // A camera change cannot be replayed, so it spoils the recording, even when the view is
        // empty and the call returns false.
        recording->addOther();
    }
    const GCamera& view = *Ref(camera);
    const double stageWidth = getStageViewRect().width;
    const double stageHeight = getStageViewRect().height;
    const double width = stageWidth * view.normalizedViewWidth;
    const double height = stageHeight * view.normalizedViewHeight;
    // Returns before anything is changed, so the camera, viewport and projection of before stay in
    // use.
    if (width <= 0 || height <= 0) {
        return false;
    }

    flushRenderer();
    z2d_nativeContext->breakRuns();
    z2d_activeCamera = camera;
    // The normalised view counts y from the top and the viewport from the bottom. The upper half
    // of a 600 high stage, y 0 and height 0.5, starts at 600 * (1 - 0) - 300 = 300.
    z2d_activeViewRect.setTo(toInt(stageWidth * view.normalizedViewX),
                             toInt(stageHeight * (1 - view.normalizedViewY) - height), toInt(width), toInt(height));

    GProjectionMatrix projection;
    projection.ortho(stageWidth, stageHeight);
    // The steps are prepended, so a point goes through them from the last to the first: relative
    // to the camera, scaled, turned, then moved to the view's middle. Dividing by the normalised
    // size makes up for a projection of the whole stage squeezed into a part of it: with a stage
    // of 800 and a view of 0.5, 800 units fall on 400 pixels, and a scale of 2 makes a unit a
    // pixel again.
    projection.prependTranslation(z2d_activeViewRect.width * 0.5 / view.normalizedViewWidth,
                                  z2d_activeViewRect.height * 0.5 / view.normalizedViewHeight, 0);
    projection.prependRotation(view.rotation * 180 / std::numbers::pi, {0, 0, 1});
    projection.prependScale(view.scaleX / view.normalizedViewWidth, view.scaleY / view.normalizedViewHeight, 1);
    projection.prependTranslation(-view.x, -view.y, 0);
    loadProjection(projection);
    z2d_nativeContext->setPixelsPerUnit(view.scaleX, view.scaleY);
    setHostViewport(z2d_activeViewRect);
    return true;
}

/// Drawing into a texture may start before any frame has chosen a camera.
GCamera* GHostContext::currentCamera() const {
    return z2d_activeCamera ? z2d_activeCamera : z2d_defaultCamera;
}

// Every change of projection in this class comes through here, as the shown area and the mask flag
// are only right for the projection they were set with. Clearing the flag makes setMaskRect()
// apply a mask again even if it equals the active one.
void GHostContext::loadProjection(const GProjectionMatrix& projection) {
    host::graphics().setProjection(projection.rawData);
    _maskIsLoaded = false;
    _shownArea = host::Savings::current().unseenQuadsLeftOut ? shownAreaOf(projection) : std::nullopt;
    z2d_nativeContext->setShownArea(_shownArea);
}

bool GHostContext::isUnseen(double left, double top, double right, double bottom) const {
    // Without a known area nothing counts as unseen, which is also how the saving is switched off.
    if (!_shownArea) {
        return false;
    }
    // NaN compares false, so a quad of NaN corners is handed on as before.
    return right < _shownArea->left() || left > _shownArea->right() || bottom < _shownArea->top() ||
           top > _shownArea->bottom();
}

// Recorded before the early return, so the recording holds the call even where the mask was
// already in place and a replay may find it otherwise.
void GHostContext::setMaskRect(const std::optional<GRectangle>& maskRect) {
    ++GKeptDraws::contextCalls;
    if (GContextRecording* const recording = GContextRecording::current()) {
        recording->addMaskRect(maskRect);
    }
    // Removing a mask calls setActiveCamera(), which would spoil the recording that has just taken
    // this very call.
    const GContextRecording::Paused ownCalls;
    // The active mask is the one already cut to the view, so a mask reaching past the view is
    // applied again when repeated, while the cut one handed back is recognised. With no mask
    // wanted and none active, the flag does not matter.
    if (maskRect == z2d_activeMaskRect && (!maskRect || _maskIsLoaded)) {
        return;
    }
    z2d_nativeContext->breakRuns();
    if (maskRect) {
        applyMask(*maskRect);
        return;
    }
    z2d_activeMaskRect.reset();
    // Brings back the camera's full projection in place of the one that covered the mask alone.
    setActiveCamera(currentCamera());
    setHostViewport(z2d_activeViewRect);
}

void GHostContext::applyMask(const GRectangle& mask) {
    // The quads batched so far belong to the old clipping and must be drawn before it changes.
    flushRenderer();
    const GCamera& camera = *currentCamera();
    const GRectangle& view = z2d_activeViewRect;
    const double cameraX = camera.x * camera.scaleX;
    const double cameraY = camera.y * camera.scaleY;
    // The part of the scaled scene that the view shows. For a camera at (400, 300), a scale of 1
    // and an 800 by 600 view it is (0, 0, 800, 600).
    const GRectangle seen{cameraX - view.width * 0.5, cameraY - view.height * 0.5, view.width, view.height};

    // Kept in the caller's space, since callers nest their masks in it and hand it back afterwards.
    const GRectangle shown = seen.intersection(mask);
    z2d_activeMaskRect = shown;
    const GRectangle clip =
        snappedToPixels({shown.x - seen.x + view.x, shown.y - seen.y + view.y, shown.width, shown.height});

    // The clipping is done by the viewport, so the projection covers the mask alone.
    GProjectionMatrix projection;
    projection.ortho(clip.width, clip.height);
    // Moves the mask's corner to the corner of the small projection. With an 800 wide stage, the
    // default camera and a mask at x = 100, the shift is 400 - 100 - 400 = -100, so a point at 100
    // lands on 0.
    projection.prependTranslation(z2d_defaultCamera->x - clip.x - cameraX, z2d_defaultCamera->y - clip.y - cameraY, 0);
    projection.prependScale(camera.scaleX, camera.scaleY, 1);
    loadProjection(projection);
    z2d_nativeContext->setPixelsPerUnit(camera.scaleX, camera.scaleY);
    // Turned over for a viewport counted from the bottom: a mask at y = 50 and 100 high in a 600
    // high view starts at 600 - 50 - 100 = 450.
    setHostViewport({clip.x, view.height - clip.y - clip.height, clip.width, clip.height});
    // Must follow loadProjection(), which clears the flag.
    _maskIsLoaded = true;
}

// A null texture goes back to the screen. The transform has no effect beyond the warning, and
// clear is looked at only when there is a texture.
void GHostContext::setRenderTarget(GTexture* texture, const std::optional<GMatrix3D>& transform, bool clear) {
    ++GKeptDraws::contextCalls;
    if (GContextRecording* const recording = GContextRecording::current()) {
        recording->addOther();
    }
    if (transform) {
        GDebug::warning("Transform on render target not supported yet.");
    }
    if (texture != z2d_renderTarget) {
        flushRenderer();
    }
    z2d_nativeContext->breakRuns();
    z2d_renderTarget = texture;
    if (!texture) {
        // What is batched was drawn under the viewport that the host is about to forget.
        flushRenderer();
        host::graphics().setRenderTarget(nullptr);
        // The projection of the texture is still loaded at this point, so the camera is set again
        // to load its own and the viewport.
        setActiveCamera(currentCamera());
        return;
    }

    host::graphics().setRenderTarget(texture->z2d_nativeTexture);
    texture->z2d_initializedRenderTarget = true;
    if (clear) {
        host::graphics().clear({0, 0, 0, 0});
    }
    // Sized by the native texture rather than by the camera, so that drawing into it goes by its
    // own pixels, with one pixel to a unit. This also drops the loaded mask flag.
    loadProjection(GProjectionMatrix().orthoRtt(texture->z2d_nativeWidth, texture->z2d_nativeHeight));
    z2d_nativeContext->setPixelsPerUnit(1, 1);
}

// The call is recorded before the tests for a disposed texture and for the shown area, because
// both may come out differently when it is made again.
void GHostContext::draw(GTexture* texture, GBlendMode blendMode, double x, double y, double scaleX, double scaleY,
                        double rotation, double red, double green, double blue, double alpha, GFilter* filter) {
    ++GKeptDraws::contextCalls;
    if (GContextRecording* const recording = GContextRecording::current()) {
        recording->addDraw(texture, blendMode, std::array{x, y, scaleX, scaleY, rotation, red, green, blue, alpha},
                           filter);
    }
    if (!isDrawable(texture)) {
        return;
    }
    const Reach reach = reachOf(texture->width(), texture->height(), texture->pivotX(), texture->pivotY(), x, y, scaleX,
                                scaleY, rotation);
    if (isUnseen(reach.left, reach.top, reach.right, reach.bottom)) {
        // The batcher is told of the quad left out, rather than the draw just returning.
        z2d_nativeContext->passUnseen();
        return;
    }
    const auto paint = paintOf(*texture, blendMode, narrowed<host::Color>(red, green, blue, alpha), filter);
    z2d_nativeContext->Draw(paint, quadOf(*texture), narrowed<Batcher::Placement>(x, y, scaleX, scaleY, rotation));
}

void GHostContext::drawSource(GTexture* texture, GBlendMode blendMode, double sourceX, double sourceY,
                              double sourceWidth, double sourceHeight, double sourcePivotX, double sourcePivotY,
                              double x, double y, double scaleX, double scaleY, double rotation, double red,
                              double green, double blue, double alpha, GFilter* filter) {
    ++GKeptDraws::contextCalls;
    if (GContextRecording* const recording = GContextRecording::current()) {
        recording->addDrawSource(texture, blendMode,
                                 std::array{sourceX, sourceY, sourceWidth, sourceHeight, sourcePivotX, sourcePivotY, x,
                                            y, scaleX, scaleY, rotation, red, green, blue, alpha},
                                 filter);
    }
    if (!isDrawable(texture)) {
        return;
    }
    const Reach reach = reachOf(sourceWidth, sourceHeight, sourcePivotX, sourcePivotY, x, y, scaleX, scaleY, rotation);
    if (isUnseen(reach.left, reach.top, reach.right, reach.bottom)) {
        z2d_nativeContext->passUnseen();
        return;
    }
    auto paint = paintOf(*texture, blendMode, narrowed<host::Color>(red, green, blue, alpha), filter);
    // Turns source pixels into fractions of the whole GPU texture: a source at 64 and 32 wide in a
    // texture of 256 gives 0.25 and 0.125. It replaces the texture's own region, so the source is
    // counted from the corner of the GPU texture.
    paint.region =
        narrowed<Batcher::Region>(sourceX / texture->z2d_gpuWidth, sourceY / texture->z2d_gpuHeight,
                                  sourceWidth / texture->z2d_gpuWidth, sourceHeight / texture->z2d_gpuHeight);
    z2d_nativeContext->Draw(paint, narrowed<Batcher::Quad>(sourceWidth, sourceHeight, sourcePivotX, sourcePivotY),
                            narrowed<Batcher::Placement>(x, y, scaleX, scaleY, rotation));
}

void GHostContext::drawMatrix(GTexture* texture, GBlendMode blendMode, double a, double b, double c, double d,
                              double tx, double ty, double red, double green, double blue, double alpha,
                              GFilter* filter) {
    ++GKeptDraws::contextCalls;
    if (GContextRecording* const recording = GContextRecording::current()) {
        recording->addDrawMatrix(texture, blendMode, std::array{a, b, c, d, tx, ty, red, green, blue, alpha}, filter);
    }
    if (!isDrawable(texture)) {
        return;
    }
    // The corners run from the centre less the pivot by half the size each way, through the matrix.
    const double centreX = tx - a * texture->pivotX() - c * texture->pivotY();
    const double centreY = ty - b * texture->pivotX() - d * texture->pivotY();
    const double halfWidth = texture->width() / 2;
    const double halfHeight = texture->height() / 2;
    // Absolute values give the box for any turn, skew or mirroring. A 100 by 50 texture turned a
    // quarter (a = 0, b = 1, c = -1, d = 0) reaches 25 across and 50 down.
    const double reachX = std::abs(a) * halfWidth + std::abs(c) * halfHeight;
    const double reachY = std::abs(b) * halfWidth + std::abs(d) * halfHeight;
    if (isUnseen(centreX - reachX, centreY - reachY, centreX + reachX, centreY + reachY)) {
        z2d_nativeContext->passUnseen();
        return;
    }
    const auto paint = paintOf(*texture, blendMode, narrowed<host::Color>(red, green, blue, alpha), filter);
    z2d_nativeContext->DrawMatrix(paint, quadOf(*texture), {a, b, c, d, tx, ty});
}

void GHostContext::drawPoly(GTexture* texture, GBlendMode blendMode, std::span<const double> vertices,
                            std::span<const double> uvs, double x, double y, double scaleX, double scaleY,
                            double rotation, double red, double green, double blue, double alpha, GFilter* filter) {
    ++GKeptDraws::contextCalls;
    if (GContextRecording* const recording = GContextRecording::current()) {
        recording->addDrawPoly(texture, blendMode, vertices, uvs,
                               std::array{x, y, scaleX, scaleY, rotation, red, green, blue, alpha}, filter);
    }
    if (!isDrawable(texture)) {
        return;
    }
    // No reach is worked out for a polygon, so it goes to the batcher even when it lies wholly
    // outside the view.
    const auto paint = paintOf(*texture, blendMode, narrowed<host::Color>(red, green, blue, alpha), filter);
    z2d_nativeContext->DrawPoly(paint, vertices, uvs, narrowed<Batcher::Placement>(x, y, scaleX, scaleY, rotation));
}

// The batcher keeps the runs. Changing the camera, the clipping or the target breaks them, as the
// draws on either side no longer share the same state.
std::uint32_t GHostContext::beginRun(bool filtersKept) {
    return z2d_nativeContext->beginRun(filtersKept);
}

void GHostContext::endRun(std::uint32_t run) {
    z2d_nativeContext->endRun(run);
}

// A run's draws made while a recording is kept are recorded as they are made, which a run made again is not.
std::uint32_t GHostContext::repeatRun(std::uint32_t last) {
    return GContextRecording::current() ? NO_RUN : z2d_nativeContext->repeatRun(last);
}

bool GHostContext::ranAsRepeated(std::uint32_t last, std::uint32_t now) const {
    return z2d_nativeContext->batchedAsRepeated(last, now);
}

Ref<IGHostInput> GHostContext::getHostInput(std::optional<GHostInputType> inputType) {
    if (!inputType) {
        inputType = z2d_hostInputType;
    }
    if (!inputType) {
        throw Exception("Create $inputType input handler isn't supported (yet)");
    }
    // Indexing adds an empty slot for a type asked for the first time, and the reference lets the
    // new reader be stored straight into it. Later calls get the same reader back.
    Ref<IGHostInput>& reader = z2d_inputsMap[*inputType];
    if (reader) {
        return reader;
    }
    if (inputType == GHostInputType::OLD) {
        reader = make<GOldHostInput>();
    } else {
        reader = make<GOverridableHostInput>();
    }
    return reader;
}

void GHostContext::z2d_update_handler() {
    // Asked for before the loop, so that the default reader exists and is advanced in this update
    // too, before its state is read.
    const Ref<IGHostInput> input = getHostInput();
    for (const auto& [type, reader] : z2d_inputsMap) {
        reader->advance();
    }
    const bool followsTouch = USE_TOUCHES_WITH_PRIORITY && input->getTouchCount() > 0;
    const PointerState state = followsTouch ? stateOfTouch(input->getTouch(0)) : stateOfMouse(*input);
    reportMouse(state.type, state.buttonDown);
    // The wheel is a report of its own after the pointer's, so one update may dispatch two events.
    if (input->getMouseScrollDelta().y != 0) {
        reportMouse(GMouseInputType::MOUSE_WHEEL, state.buttonDown);
    }
}

// The scene's handler goes first. It may drop a move that went nowhere, but onMouse is still
// dispatched for it.
void GHostContext::reportMouse(const std::string& type, bool buttonDown) {
    z2d_mouse_handler(type, buttonDown);
    onMouse.dispatch(type, buttonDown);
}

void GHostContext::z2d_mouse_handler(const std::string& type, bool buttonDown) {
    const Ref<IGHostInput> input = getHostInput();
    const host::Vector2 position = input->getTouchCount() > 0 ? input->getTouch(0).position : input->getMousePosition();
    // The position is stored only for moves, as the type is tested first. A press at a new place
    // does not update it, so the move that follows there is still reported.
    if (type == GMouseInputType::MOUSE_MOVE && std::exchange(_lastMousePosition, position) == position) {
        return;
    }

    const double x = position.x - getStageViewRect().x;
    // The host counts y from the bottom of the window, the scene from the top: in a 600 high
    // window with the view at 0, a host y of 450 becomes 150.
    const double y = host::window().height() - static_cast<double>(position.y) - getStageViewRect().y;
    // The pointer is reported once or twice a frame, so one event serves every report: nobody keeps it past its
    // dispatch, as receivers down the tree get clones. A report made while another is on its way gets its own.
    const bool nested = std::exchange(_reporting, true);
    if (!_reportedInput) {
        _reportedInput = make<GMouseInput>(this, this, type, x, y);
    }
    const Ref<GMouseInput> event = nested ? make<GMouseInput>(this, this, type, x, y) : _reportedInput;
    // Fills in the shared event afresh, since finish() released it after its last report.
    event->reset(this, this, type, x, y);
    event->contextX = event->worldX = x;
    event->contextY = event->worldY = y;
    event->buttonDown = buttonDown;
    event->delta = toInt(input->getMouseScrollDelta().y);

    // The event lets go of this context between reports, or the two would hold each other.
    const auto finish = [&] {
        // Puts back the value found on entry: a nested report leaves the flag set for the outer
        // one, which clears it when it ends.
        _reporting = nested;
        event->release();
    };
    try {
        onMouseInput.dispatch(event);
        // The internal listener is passed over once a receiver of onMouseInput has captured the
        // event.
        if (!event->captured && z2d_onMouseInputInternal) {
            z2d_onMouseInputInternal(event);
        }
    } catch (...) {
        // Without this, a throwing listener would leave the flag set, so every later report would
        // make its own event, and the shared one would go on holding this context.
        finish();
        throw;
    }
    finish();
}

} // namespace duzeva::zentile
