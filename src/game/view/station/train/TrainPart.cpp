/*
 * Shows one locomotive or wagon, from loading its package to drawing its pictures. `setup` asks
 * for the package and leaves a placeholder until `createGraphics` builds the part's own structure
 * and controllers on the shared data. In each frame `updateAnims` moves the wheels, pantograph and
 * animations, `ready` settles what is to be drawn and whether it differs from the frame before,
 * and `draw` then sends it to the context. `dispose` resets the part and puts it in a pool, from
 * which `createOrGetCached` takes it again. Drawing uses shared scratch objects, so parts are
 * drawn one after another.
 */
#include "game/view/station/train/TrainPart.h"

#include "core/resources/ResourceHandle.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/WagonType.h"
#include "game/definitions/structure/AnimationController.h"
#include "game/definitions/structure/Structure.h"
#include "game/definitions/structure/VisibilityController.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/train/TrainRenderData.h"
#include "game/services/content/MVResourceBuilder.h"
#include "game/services/content/StructureLoaderData.h"
#include "runtime/Number.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/context/filters/GColorMatrixFilter.h"
#include "zentile2d/geom/GMatrix.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/textures/GTextureAtlas.h"

#include <bit>
#include <cmath>
#include <numbers>

namespace duzeva::game {

using namespace zentile;

namespace {

// These names are looked up in the structure's data, so their spelling has to match it, `troley`
// included.
constexpr const char* WHEEL = "wheel";
constexpr const char* PANTOGRAPH = "troley";
constexpr const char* MAT_FULL = "mat_full";
constexpr const char* MAT_EMPTY = "mat_empty";
constexpr const char* PEOPLE_FULL = "people_full";
constexpr const char* POST_FULL = "post_full";
constexpr const char* LIGHT_EMPTY = "lightEmpty";
constexpr const char* LIGHT_FULL = "lightFull";
constexpr const char* LIGHT = "light";
constexpr const char* PARTICLE = "particle";

/// Started this long ago, a one-shot animation shows its last frame at once.
constexpr double ANIMATION_SKIP_MS = 100000;
/// The dimming of a placeholder at night.
constexpr double NIGHT_PLACEHOLDER_TINT = 0.3;

/// A picture of a structure node in the structure's space: sized from the texture to the symbol, turned with the
/// node, and centred on the symbol.
GMatrix placementOf(const SNode& node, const SSymbol& symbol, const GTexture& texture) {
    double textureWidth = texture.width();
    double textureHeight = texture.height();
    if (texture.rotate) {
        std::swap(textureWidth, textureHeight);
    }
    const GPoint centre = node.localToWorld(symbol.width * 0.5 + symbol.offsetX, symbol.height * 0.5 + symbol.offsetY);
    GMatrix matrix;
    // Scale, turn and move must come in this order, so that the picture turns about its own centre
    // before it is moved. A symbol 50 wide with a texture 100 wide, on a node scaled by 2, gives
    // 50 / 100 * 2 = 1.
    matrix.scale(symbol.width / textureWidth * node.worldScaleX(), symbol.height / textureHeight * node.worldScaleY());
    matrix.rotate(node.worldRotationXRad() - (texture.rotate ? std::numbers::pi / 2 : 0));
    matrix.translate(centre.x, centre.y);
    return matrix;
}

// The vector is never deleted, so it stays usable while other static objects are destroyed at
// exit.
std::vector<Ref<TrainPart>>& freeParts() {
    static auto* const parts = new std::vector<Ref<TrainPart>>();
    return *parts;
}

// The scratch objects of drawing: one part is drawn at a time.
GMatrix sHelperMatrix;
GRectangle sHelperRect;

/// Counts the times that a part set the textures of its package's symbols, which every part of the package shares.
std::uint64_t sSymbolTexturesSet = 0;

} // namespace

const std::vector<std::string>& TrainPart::visibilityParts() {
    static const std::vector<std::string> parts = {MAT_EMPTY,   MAT_FULL,   PEOPLE_FULL, POST_FULL,
                                                   LIGHT_EMPTY, LIGHT_FULL, LIGHT,       PARTICLE};
    return parts;
}

// One filter for all parts: a change to its matrix shows on every highlighted part.
GColorMatrixFilter* TrainPart::highlightFilter() {
    static const auto* const filter = new Ref<GColorMatrixFilter>(make<GColorMatrixFilter>());
    return *filter;
}

// Each channel becomes 0.3 of the source's green and 0.4 of its alpha; alpha stays.
GColorMatrixFilter* TrainPart::grayScaleFilter() {
    static const auto* const filter = [] {
        auto* result = new Ref<GColorMatrixFilter>(make<GColorMatrixFilter>());
        std::vector<double> matrix(20, 0.0);
        // The matrix has four rows of five: red, green, blue and alpha results, each from the four
        // source channels and a constant. The rows start at 0, 5, 10 and 15, so 18 is alpha from
        // alpha. An opaque pixel with green 0.5 becomes 0.15 + 0.4 = 0.55 in each colour.
        for (const int row : {0, 5, 10}) {
            matrix[row + 1] = 0.3;
            matrix[row + 3] = 0.4;
        }
        matrix[18] = 1;
        (*result)->setMatrix(matrix);
        return result;
    }();
    return *filter;
}

// A part from the pool has been reset by `dispose`, so it is as blank as a new one and needs
// `setup` before use.
Ref<TrainPart> TrainPart::createOrGetCached() {
    auto& parts = freeParts();
    if (parts.empty()) {
        return make<TrainPart>();
    }
    Ref<TrainPart> part = std::move(parts.back());
    parts.pop_back();
    classOf<TrainPart>().countPooled(-1);
    return part;
}

const std::vector<Ref<TrainPart>>& TrainPart::pool() {
    return freeParts();
}

void TrainPart::setup(TrainPartDefinition* definition, ITrainPartOwner* zentileTrain, Completion onComplete) {
    _complete = std::move(onComplete);
    _def = definition;
    _zentileTrain = zentileTrain;

    // Sizes are kept at twice the size shown, and `getBounds` halves them. Until the structure is
    // measured, the bounds are therefore as wide as the definition says.
    _width = 2.0 * definition->width();
    _height = 0;
    _offsetY = definition->offsetY();
    const auto content = StaticContext::getContentResourceService();
    if (!content) {
        // Before the content has started, the part takes its place and draws nothing.
        return;
    }
    _resourceHandle = content->getZentileStructure(definition, zentileTrain->isDay());
    _resourceHandle->detain(this);
    if (_resourceHandle->isReady()) {
        // A package that is already loaded completes the part here, so `onComplete` may be called
        // before `setup` returns.
        onResourceComplete(_resourceHandle);
        return;
    }
    _resourceHandle->addOnCompletePromise(bound(this, &TrainPart::onResourceComplete));
    _placeholderTexture =
        content->getPlaceholder(definition->objectTypeId() == ObjectType::LOCOMOTIVE ? "loco" : "wagon");
    _height = _placeholderTexture ? _placeholderTexture->height() : 0;
}

void TrainPart::onResourceComplete(core::ResourceHandle* handle) {
    // Parts are reused, so a call for a handle that the part no longer holds is ignored.
    if (handle != _resourceHandle) {
        return;
    }
    if (handle->isReady()) {
        _struct = MVResourceBuilder::getStructureLoaderData(handle->resource());
    }
    if (!_struct || !_struct->structureData || !_struct->textureAtlas2) {
        // The part stays a placeholder, and its train never hears of it.
        _struct = nullptr;
        releaseHandle();
        return;
    }
    createGraphics();
}

// The member is cleared first, so a second call does nothing. After success the handle is kept
// until `dispose`, because the part goes on using the package's data and atlas.
void TrainPart::releaseHandle() {
    if (const auto handle = std::exchange(_resourceHandle, nullptr)) {
        handle->onCompleteRemove(bound(this, &TrainPart::onResourceComplete));
        handle->release(this);
    }
}

void TrainPart::createGraphics() {
    // The data is shared, but each part has its own structure on it, so parts of one package can
    // show different frames.
    _structure = make<Structure>(_struct->structureData);
    _structure->update();
    _textureAtlas = _struct->textureAtlas2;

    // The symbols are shared by every part of this package, so each of them sets the same pictures.
    auto& symbols = _struct->structureData->symbols;
    const std::string prefix = _textureAtlas->z2d_id + "_";
    for (const auto& node : _structure->nodes()) {
        if (node->renderDataKey == SNodeRecord::NONE) {
            continue;
        }
        // The two lists share their indices: one holds what `draw` reads, the other what
        // `placePictures` needs to work it out. Entries must be added in pairs.
        _pictures.emplace_back();
        _pictureSources.push_back({.node = node, .symbol = node->renderDataKey});
        SSymbol& symbol = symbols.at(node->renderDataKey);
        // Subtextures are named after their atlas: with the atlas id "a" and the bitmap key 7, the
        // name is "a_7".
        symbol.renderObject = _textureAtlas->getSubTexture(prefix + std::to_string(symbol.bitmapKey));
    }
    // Tells every part, through `ready`, to compare its textures with the symbols again.
    ++sSymbolTexturesSet;

    _animation = make<AnimationController>(_structure);
    _wheels = _animation->group(WHEEL);
    _pantograph = _animation->group(PANTOGRAPH);
    // Without a wheel group the distance is 0, which keeps `updateAnims` away from the null
    // `_wheels`.
    _wheelTurnDist = _wheels ? _def->turnDist() : 0;
    _hasPantograph = static_cast<bool>(_pantograph);
    _wheelsFrame = _wheels ? _wheels->currentFrame() : 0;
    _pantographFrame = _pantograph ? _pantograph->currentFrame() : 0;
    _visibility = make<VisibilityController>(_structure, visibilityParts());
    _animation->setAnimation(AnimationController::DEFAULT, TrainRenderData::currentTime);
    _animating = true;
    // `setIsFull` may have been called while the package was loading and could only store the
    // state. It is applied here, at its last frame, so that a full wagon does not play its
    // loading.
    updateVisual(true);

    sHelperMatrix.identity();
    Structure::getBounds(_structure, sHelperRect, sHelperMatrix);
    _width = sHelperRect.width;
    _height = sHelperRect.height;

    // Set before the callback, so that the callback already sees a complete part.
    _isCompleted = true;
    if (_complete) {
        _complete(this);
    }
}

std::vector<Ref<SNode>> TrainPart::getParticleNodes() const {
    return _visibility ? _visibility->getNodes(PARTICLE) : std::vector<Ref<SNode>>();
}

void TrainPart::updateAnims(const TrainRenderData& renderData) {
    if (!_visible || !_structure) {
        return;
    }
    // A turn distance of 0 leaves the wheels where they are. A group asked for the frame that it shows does nothing,
    // which is asked here without reading the group.
    if (_wheelTurnDist > 0) {
        // With a turn distance of 200, a train that is 50 from its start has made a quarter of a
        // turn.
        const double turns = (renderData.travelX - renderData.startPos) / _wheelTurnDist;
        if (const int frame = ceilToInt(turns * TURN_DIST_CONST); frame != _wheelsFrame) {
            _wheels->setFrame(frame);
            // Read back from the group, so that the next comparison is with the frame it really
            // holds, even if it did not keep the number as given.
            _wheelsFrame = _wheels->currentFrame();
        }
    }
    if (_hasPantograph) {
        if (const int frame = ceilToInt(renderData.pantographFrame); frame != _pantographFrame) {
            _pantograph->setFrame(frame);
            _pantographFrame = _pantograph->currentFrame();
        }
    }
    if (_animating) {
        _animation->update(TrainRenderData::currentTime);
        // Once the animation has ended, later frames skip the controller until `startAnimation`
        // sets the flag again.
        _animating = _animation->isAnimating();
    }
}

void TrainPart::setIsFull(bool isFull, bool ignoreAnimation) {
    // Without this test, repeating the same state would start the loading animation over again.
    if (isFull == _isFull) {
        return;
    }
    _isFull = isFull;
    updateVisual(ignoreAnimation);
}

// Needs the controller to exist; `updateVisual` checks that before it calls here.
void TrainPart::setVisibility(const char* group, bool visible) {
    _visibility->setVisibility(group, visible);
}

void TrainPart::startAnimation(const char* name, double startTime) {
    _animation->setAnimation(name, startTime);
    _animating = true;
}

// A node whose name holds several group names takes the state of the last group that changed, so the order of the
// calls matters: "lightEmpty" also holds "light".
void TrainPart::updateVisual(bool ignoreAnim) {
    // A locomotive has no full or empty state and stops here, as does a wagon whose structure is
    // not built yet.
    const auto wagon = as<WagonDefinition>(_def.get());
    if (!wagon || !_visibility) {
        return;
    }
    const double t = ignoreAnim ? TrainRenderData::currentTime - ANIMATION_SKIP_MS : TrainRenderData::currentTime;
    const bool full = _isFull;
    const std::string& type = wagon->wagonType();
    if (type == WagonType::CARGO || type == WagonType::XP) {
        setVisibility(MAT_FULL, full);
        setVisibility(MAT_EMPTY, !full);
        startAnimation(full ? MAT_FULL : MAT_EMPTY, t);
        startAnimation(full ? LIGHT_FULL : LIGHT_EMPTY, t);
    } else if (type == WagonType::PASSENGER_AND_MAIL) {
        setVisibility(POST_FULL, full);
        setVisibility(PEOPLE_FULL, full);
    }
    // For an empty wagon, the first call also hides the nodes of "lightEmpty", and the last one
    // shows them again. With `LIGHT` at the end, they would stay hidden.
    setVisibility(LIGHT, full);
    setVisibility(LIGHT_FULL, full);
    setVisibility(LIGHT_EMPTY, !full);
}

// Keeps the place both in scaled units for drawing and in unscaled ones for the bounds, so
// `worldScale` must not be 0. With `posY` 100, an offset of 10 and a scale of 2, `_y` is 110 and
// `_yReal` is 55.
void TrainPart::setPosition(double posX, double posY, double worldScale) {
    _x = posX;
    _y = posY + _offsetY * worldScale * 0.5;
    _xReal = _x / worldScale;
    _yReal = _y / worldScale;
}

// The part stands on `_yReal`: with a height of 120 and `_yReal` 300, the rectangle runs from 240
// to 300.
void TrainPart::getBounds(GRectangle& rect) const {
    rect.x = _xReal;
    rect.y = _yReal - _height * 0.5;
    rect.width = _width * 0.5;
    rect.height = _height * 0.5;
}

void TrainPart::renderPlaceholder(double worldX, double worldY, double scale) {
    if (!_placeholderTexture || !_def) {
        return;
    }
    // With a definition width of 100, a scale of 0.5 and a placeholder 80 wide, the centre lies 50
    // to the right and the horizontal scale is 200 / 80 * 0.5 = 1.25, which makes it 100 wide.
    const double definitionWidth = _def->width();
    const double placeholderHeight = _placeholderTexture->height();
    const double tint = _zentileTrain->isDay() ? 1 : NIGHT_PLACEHOLDER_TINT;
    // The engine draws a texture centred on its point: this one spans twice the definition's width from x.
    Zentile2D::getInstance()->getContext()->draw(
        _placeholderTexture, GBlendMode::NORMAL, std::ceil(definitionWidth * scale) + _x + worldX,
        worldY - std::ceil(placeholderHeight * 0.5 * scale), 2 * definitionWidth / _placeholderTexture->width() * scale,
        scale, 0, tint, tint, tint, 1);
}

void TrainPart::render(double worldX, double worldY, double scale, bool useOffset, double bonusOffset) {
    // Frame 0 stands for drawing outside the count of frames, so the answer of `ready` means
    // nothing here.
    ready(worldX, worldY, scale, useOffset, bonusOffset, 0);
    draw();
}

bool TrainPart::ready(double worldX, double worldY, double scale, bool useOffset, double bonusOffset,
                      std::uint32_t frame) {
    const Drawn before = _ready;
    // The answer can be true only for consecutive frames: after frame 7, a call for 8 may find
    // nothing changed, but a call for 9 reports a change, since the part was not readied in
    // between.
    const bool readiedBefore = frame != 0 && _readyFrame + 1 == frame;
    _readyFrame = frame;
    _ready = {};
    const Ref<ITrainPartOwner> train = _zentileTrain.get();
    if (!_visible || !train || train->alpha() == 0) {
        return readiedBefore && before.kind == Drawn::Kind::Nothing;
    }
    // Here x is passed without `_x`, which `renderPlaceholder` adds itself; for pictures it is
    // added below. Adding it in both places would shift the part twice.
    if (!_structure) {
        // The placeholder is drawn as ever.
        _ready = {.kind = Drawn::Kind::Placeholder, .x = worldX, .y = worldY, .scale = scale};
        return false;
    }
    // Must run before the revision is read, so that this frame's changes to the nodes are seen.
    _structure->update();
    GFilter* filter = nullptr;
    // Gray scale wins over the highlight, as a picture takes a single filter.
    if (train->isGrayScale()) {
        filter = grayScaleFilter();
    } else if (_highlight) {
        filter = highlightFilter();
    }
    // Pictures are placed again only after a node changed or some part set textures. Moving,
    // scaling or fading the whole train leaves the kept placements valid, since `draw` applies
    // those itself.
    const bool placed = _placedRevision != _structure->revision() || _texturesSetAt != sSymbolTexturesSet;
    if (placed) {
        placePictures();
    }
    const double offset = useOffset ? _offsetY * scale * 2 : 0;
    _ready = {.kind = Drawn::Kind::Pictures,
              .x = _x + worldX,
              .y = worldY + bonusOffset + offset,
              .scale = scale,
              .alpha = train->alpha(),
              .filter = filter};
    // Placed anew, a picture may have moved, shown or hidden, or taken another texture.
    return readiedBefore && !placed && _ready == before;
}

// Draws what the last `ready` settled, and returns the number of draws, with a placeholder counted
// as one.
std::uint32_t TrainPart::draw() {
    if (_ready.kind == Drawn::Kind::Placeholder) {
        renderPlaceholder(_ready.x, _ready.y, _ready.scale);
        return 1;
    }
    if (_ready.kind != Drawn::Kind::Pictures) {
        return 0;
    }
    IGContext& context = *Zentile2D::getInstance()->getContext();
    const double scale = _ready.scale;
    std::uint32_t draws = 0;
    for (const Picture& picture : _pictures) {
        if (!picture.drawn) {
            continue;
        }
        // What follows the kept placement is the same steps on the same values as before, so the corners come out
        // as they would from the whole matrix worked out afresh.
        sHelperMatrix = picture.matrix;
        // Works on a copy, so the kept matrix stays in the structure's space and can serve the
        // next frame at another place or scale.
        sHelperMatrix.scale(scale, scale);
        sHelperMatrix.translate(_ready.x, _ready.y);
        context.drawMatrix(picture.drawn, GBlendMode::NORMAL, sHelperMatrix.a, sHelperMatrix.b, sHelperMatrix.c,
                           sHelperMatrix.d, sHelperMatrix.tx, sHelperMatrix.ty, 1, 1, 1, _ready.alpha * picture.alpha,
                           _ready.filter);
        ++draws;
    }
    return draws;
}

bool TrainPart::Drawn::operator==(const Drawn& other) const {
    // Compares bits and not values: 0 and -0 count as different, and a NaN equals itself if its
    // bits are the same.
    return kind == other.kind && std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(other.x) &&
           std::bit_cast<std::uint64_t>(y) == std::bit_cast<std::uint64_t>(other.y) &&
           std::bit_cast<std::uint64_t>(scale) == std::bit_cast<std::uint64_t>(other.scale) &&
           std::bit_cast<std::uint64_t>(alpha) == std::bit_cast<std::uint64_t>(other.alpha) && filter == other.filter;
}

// A picture is worked out again where the structure's nodes moved since, or where its symbol's texture is another; one
// whose symbol has no texture draws nothing.
void TrainPart::placePictures() {
    const bool moved = _placedRevision != _structure->revision();
    _placedRevision = _structure->revision();
    _texturesSetAt = sSymbolTexturesSet;
    const auto& symbols = _struct->structureData->symbols;
    for (std::size_t index = 0; index < _pictures.size(); ++index) {
        PictureSource& source = _pictureSources[index];
        GTexture* texture = symbols[source.symbol].renderObject;
        // When only the texture count has changed, a picture whose texture is still the same
        // object keeps its placement.
        if (!moved && texture == source.texture) {
            continue;
        }
        source.texture = texture;
        Picture& picture = _pictures[index];
        // Cleared first, so that a picture without a texture or on a hidden node is skipped by
        // `draw`.
        picture.drawn = nullptr;
        if (!texture) {
            continue;
        }
        const SNode& node = *source.node;
        picture.matrix = placementOf(node, symbols[source.symbol], *texture);
        picture.alpha = node.worldAlpha();
        if (node.worldVisible()) {
            picture.drawn = texture;
        }
    }
}

// Every field goes back to its starting value, because the next user gets this same object; a
// field added to the class needs a reset here too. Call it once per use: a second call would put
// the part in the pool twice, and two trains would then share it.
void TrainPart::dispose() {
    _complete = {};
    _isCompleted = false;
    releaseHandle();
    _animation = nullptr;
    _wheels = nullptr;
    _pantograph = nullptr;
    _visibility = nullptr;
    _def = nullptr;
    _struct = nullptr;
    _structure = nullptr;
    _textureAtlas = nullptr;
    _placeholderTexture = nullptr;
    _zentileTrain = nullptr;
    _pictures = {};
    _pictureSources = {};
    _placedRevision = 0;
    _texturesSetAt = 0;
    _ready = {};
    _readyFrame = 0;
    _offsetY = 0;
    _wheelTurnDist = 0;
    _wheelsFrame = 0;
    _pantographFrame = 0;
    _hasPantograph = false;
    _animating = false;
    _x = _y = _xReal = _yReal = 0;
    _width = _height = 0;
    _visible = true;
    _highlight = false;
    _isFull = false;
    // The pool takes a reference of its own, so the part outlives its owner's.
    freeParts().emplace_back(this);
    classOf<TrainPart>().countPooled(1);
}

} // namespace duzeva::game
