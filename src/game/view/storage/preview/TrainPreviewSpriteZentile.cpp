/*
 * Builds a train or building drawing over a strip of ground, then sizes and scrolls the viewport
 * around it. Rendering first drops the old drawing, then sets the ground, whose height the layout
 * reads, and then makes the new drawing. Buildings are laid out at once, whereas a train waits for
 * its renderer's resize signal, since its size is known only then. Both routes end in
 * `updateView`, which works from the stored content and ground sizes. The frame listener that
 * turns the wheels is added with a train renderer and removed with it.
 */
#include "game/view/storage/preview/TrainPreviewSpriteZentile.h"

#include "core/time/AppTimer.h"
#include "game/core/ObjectType.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/definitions/BulkDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/TrainPartDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/train/TrainRenderData.h"
#include "game/view/gui/EngineElement.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/storage/preview/BuildableGUIElement.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/base/UITexture.h"
#include "ui/control/ITilingImage.h"
#include "ui/control/scroller/Scroller.h"
#include "ui/control/scroller/ScrollerDragging.h"
#include "ui/view/UIFactory.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

namespace {

// The same pair colours the horizontal scroller and the ground, so both change together between
// day and night.
constexpr int DAY_TINT = 0xFFFFFF;
constexpr int NIGHT_TINT = 0x444444;
/// Room that the preview's own controls take above a building.
constexpr double ZOOM_OUT_MARGIN = 210;
// Compared with a wagon's rail type; a locomotive's track is judged by its era instead.
constexpr const char* RAIL_MAGLEV = "2";
constexpr const char* RAIL_HYPERLOOP = "3";

// Decides only the ground under an item. Which drawing is made depends on the definition's class,
// in `renderDefinitionPreview`.
bool isBuildableType(const std::string& type) {
    return type == ObjectType::BUILDING || type == ObjectType::DECORATION || type == ObjectType::FLAG;
}

} // namespace

TrainPreviewSpriteZentile::TrainPreviewSpriteZentile(ui::UIFactory* uiFactory, ui::ICanHaveChildren* container,
                                                     ui::Scroller* horizontalScroller, ui::Scroller* verticalScroller)
    : _uiFactory(uiFactory),
      _container(container),
      _horizontalScroller(horizontalScroller),
      _verticalScroller(verticalScroller) {
    _horizontalScroller->setElastic(false);
    _horizontalScroller->onResized().add(bound(this, &TrainPreviewSpriteZentile::onScrollerResized));
    _verticalScroller->setElastic(false);
    // Kept for the life of this object, so the distance travelled carries on from one train to the
    // next.
    _trainRenderData = make<TrainRenderData>();
    const auto& framework = uiFactory->framework();
    _ground = framework->createImage();
    _previewContainer = framework->createGroup();
    _previewContainer->setBatchBreak(true);
    // The ground goes in before the drawing's group, so the drawing stands in front of it.
    _container->addChild(_ground);
    _container->addChild(_previewContainer);
}

// A train leaves this method without a layout, while every other definition is laid out before it
// returns.
void TrainPreviewSpriteZentile::renderDefinitionPreview(Definition* def, bool isDay, bool grayScale, bool scaled) {
    _horizontalScroller->setColor(isDay ? DAY_TINT : NIGHT_TINT);
    disposePreview();
    Ref<Definition> shown = def;
    // A bulk is previewed as the item it holds, so the ground and the drawing both follow that
    // inner item.
    if (const auto bulk = as<BulkDefinition>(def); bulk && bulk->hasBulkIdem()) {
        shown = bulk->getBulkItem();
    }
    updateGround(shown, isDay, scaled);

    if (const auto part = as<TrainPartDefinition>(shown)) {
        _trainRenderer = make<Train2DModelRenderer>(_uiFactory, isDay);
        _trainRenderer->setUseOffset(true);
        _trainScale = SCALE;
        _trainRenderer->setScale(_trainScale);
        _trainRenderer->setGrayScale(grayScale);
        // Connected before the locomotive or wagon is set, so a resize raised while setting it is
        // not missed.
        _trainRenderer->onResize().add(bound(this, &TrainPreviewSpriteZentile::onTrainPreviewResize));
        _contentHeight = _container->height();
        _contentWidth = SCALE * part->width();
        if (const auto loco = as<LocomotiveDefinition>(part)) {
            _trainRenderer->setLoco(loco);
        } else if (const auto wagon = as<WagonDefinition>(part)) {
            _trainRenderer->setWagon(wagon);
        }
        _previewContainer->addChild(_trainRenderer);
        // Starts the clock now; otherwise the first frame would count the time since the previous
        // train's last step and the wheels would jump.
        _lastFrameTime = static_cast<int>(core::AppTimer::getTimer());
        _uiFactory->framework()->addFrameListener(bound(this, &TrainPreviewSpriteZentile::onFrame));
        return;
    }
    if (const auto buildable = as<BuildableDefinition>(shown)) {
        const double s = scaled ? 2 : 1;
        // A building is drawn by an engine element, which only the scene graph's groups can hold; elsewhere its
        // room stays empty.
        if (const Ref element = engineElementOf(_previewContainer)) {
            _buildableGUI = make<BuildableGUIElement>(buildable, isDay, s);
            element->addChild(_buildableGUI);
        }
        // The height counts from the pivot, not the full picture: a pivot at 100 gives 200, or 400
        // when scaled.
        _contentHeight = s * SCALE * buildable->pivotY();
        _contentWidth = s * SCALE * buildable->width();
        updatePreviewDimensions();
        return;
    }
    // Nothing to draw: zero sizes keep the previous item's measurements out of the layout.
    _contentWidth = 0;
    _contentHeight = 0;
    updatePreviewDimensions();
}

// Sets two heights: that of the strip itself, and `_groundHeight`, the room the layout keeps for
// it. Hiding the strip does not give that room up.
void TrainPreviewSpriteZentile::updateGround(const Definition* definition, bool isDay, bool scaled) {
    const std::string type = definition ? definition->objectTypeId() : "";
    double height = GROUND_HEIGHT_TRAIN_DEFAULT;
    bool shown = false;
    if (isBuildableType(type)) {
        height = GROUND_HEIGHT_BUILDABLE;
        const auto* buildable = dynamic_cast<const BuildableDefinition*>(definition);
        // A building with a vertical offset gets no visible ground.
        shown = buildable && buildable->offsetY() == 0;
    } else if (type == ObjectType::LOCOMOTIVE) {
        // The casts here and for wagons are unchecked: they rely on these two type ids belonging
        // to train parts.
        const auto& era = static_cast<const TrainPartDefinition*>(definition)->eraId();
        height = era == LocomotiveEraId::MAGLEV || era == LocomotiveEraId::HYPERLOOP ? GROUND_HEIGHT_TRAIN_MAGLEV
                                                                                     : GROUND_HEIGHT_TRAIN_DEFAULT;
        shown = true;
    } else if (type == ObjectType::WAGON) {
        const auto rail = static_cast<const TrainPartDefinition*>(definition)->railType();
        height =
            rail == RAIL_MAGLEV || rail == RAIL_HYPERLOOP ? GROUND_HEIGHT_TRAIN_MAGLEV : GROUND_HEIGHT_TRAIN_DEFAULT;
        shown = true;
    }
    const auto texture = UITextureSkinFactory::getGroundSkin(_uiFactory, definition);
    const double textureHeight = texture ? texture->height() : height;
    _ground->setSkin(texture);
    _ground->setHeight(textureHeight);
    if (const Ref tiling = as<ui::ITilingImage>(_ground)) {
        tiling->setTiled(true);
    }
    _ground->setColor(isDay ? DAY_TINT : NIGHT_TINT);
    _ground->setVisible(shown);
    // Unless scaled, the layout keeps the fixed height whatever the texture's. With a texture of
    // 120 under a building, the strip's top stands 105 above the bottom and its last 15 fall below
    // the container.
    _groundHeight = scaled ? textureHeight : height;
}

// Needs the content size and `_groundHeight` to be current. Each direction is judged by itself:
// content that fits takes the viewport's size, and other content gets padding and room to scroll.
void TrainPreviewSpriteZentile::updateView(bool scrollVertically, bool alignRight) {
    const double viewportWidth = _horizontalScroller->width();
    const double viewportHeight = _horizontalScroller->height();
    _previewContainer->setWidth(_contentWidth);
    _previewContainer->setHeight(_contentHeight);

    double totalWidth = viewportWidth;
    double x = 0;
    double shift = 0;
    // In a viewport 1000 wide, content of 940 fits (990 < 1000) and is centred at x 30. Content of
    // 950 does not, so the total becomes 1350 and the content starts at 200.
    if (!(_contentWidth + APPLY_PADDING_THRESHOLD < viewportWidth)) {
        totalWidth = _contentWidth + 2 * H_PADDING;
        x = H_PADDING;
        shift = alignRight ? _contentWidth / 2 : 0;
    }
    double totalHeight = viewportHeight;
    _allowZoomOut = false;
    // With content 600, ground 105 and a viewport 700 high, the total is 905. The drawing then
    // starts at 200 and the ground at 800, so both paddings lie above the drawing and none below
    // the ground.
    if (scrollVertically && !(_contentHeight + _groundHeight + APPLY_PADDING_THRESHOLD < viewportHeight)) {
        totalHeight = _contentHeight + _groundHeight + 2 * V_PADDING;
        _allowZoomOut = true;
    }

    _verticalScroller->setWidth(totalWidth);
    _ground->setWidth(totalWidth);
    _container->setWidth(totalWidth);
    _container->setHeight(totalHeight);
    if (_container->width() <= viewportWidth) {
        x = (viewportWidth - _contentWidth) / 2;
    }
    _previewContainer->setX(x);
    // The drawing's box ends where the ground begins. If it is taller than the room and may not
    // scroll, y turns negative and its top is cut off.
    _previewContainer->setY(totalHeight - (_groundHeight + _contentHeight));
    _ground->setX(0);
    _ground->setY(totalHeight - _groundHeight);

    // The bottom, with the ground, comes into view; across, the middle of the content.
    _verticalScroller->dragControl()->scrollTo(_verticalScroller->scrollPosition(), 0);
    // Rounded up so that a fractional last pixel can still be reached: 205.4 gives 206. The
    // maximum is set first because the position is then read from it.
    _verticalScroller->setMaxScrollPosition(static_cast<int>(std::ceil(totalHeight - _verticalScroller->height())));
    _verticalScroller->setScrollPosition(_verticalScroller->maxScrollPosition());
    _horizontalScroller->dragControl()->scrollTo(_horizontalScroller->scrollPosition(), 0);
    const int maxAcross = static_cast<int>(std::ceil(totalWidth - viewportWidth));
    _horizontalScroller->setMaxScrollPosition(maxAcross);
    _horizontalScroller->setScrollPosition(static_cast<int>(std::ceil(shift + maxAcross / 2.0)));
}

// May run twice for one resize. When `fitTrain` changes the scale, the renderer's resize signal
// leads back here, and that second pass finds the scale settled and does the layout.
void TrainPreviewSpriteZentile::updateTrainPreviewDimensions() {
    if (!_trainRenderer) {
        return;
    }
    if (fitTrain()) {
        // The drawing laid itself out again at its new scale, and that layout has been made.
        return;
    }
    _contentWidth = _trainRenderer->getTrainWidth();
    _trainRenderer->setWidth(_contentWidth);
    _trainRenderer->setHeight(_contentHeight);
    // Trains never scroll vertically; `fitTrain` deals with height by scaling instead.
    updateView(false, true);
}

bool TrainPreviewSpriteZentile::fitTrain() {
    if (!_trainTop && !_trainCorner) {
        return false;
    }
    // The drawing's size at scale 1: both grow in step with the scale.
    const double width = _trainRenderer->getTrainWidth() / _trainScale;
    const double height = _trainRenderer->getTrainHeight() / _trainScale;
    if (width <= 0 || height <= 0) {
        // Its pictures have not arrived yet.
        return false;
    }
    const double viewportWidth = _horizontalScroller->width();
    // The y of the rails in the viewport: 600 high with a ground of 34 gives 566.
    const double rail = _horizontalScroller->height() - _groundHeight;
    // Starting from `SCALE` and only taking minimums means a small train is never enlarged beyond
    // it.
    double fit = SCALE;
    // With the rails at 566, a top of 100 and a height of 300, the scale drops to 466 / 300, about
    // 1.55. A top at or below the rails is ignored, as it would give no usable scale.
    if (_trainTop && rail - *_trainTop > 0) {
        fit = std::min(fit, (rail - *_trainTop) / height);
    }
    if (_trainCorner) {
        const bool centred = width * fit + APPLY_PADDING_THRESHOLD < viewportWidth;
        const bool under = rail - height * fit < _trainCorner->bottom;
        const bool beside = (viewportWidth - width * fit) / 2 < _trainCorner->right;
        // All three must hold for an overlap. Take a viewport 1000 wide, rails at 566, a train of
        // 400 by 250 at scale 2 and a corner of 150 by 90: it is centred, its top at 66 is above
        // 90, and its left edge at 100 is short of 150.
        if (centred && under && beside) {
            const double passing = (viewportWidth - 2 * _trainCorner->right) / width;
            const double below = (rail - _trainCorner->bottom) / height;
            // The larger scale shrinks the train least. In that example passing beside allows 1.75
            // and staying below allows 1.904, so 1.904 is taken.
            if (const double clear = std::max(passing, below); clear > 0) {
                fit = std::min(fit, clear);
            }
        }
    }
    // The tolerance ends the repeated layout: without it, rounding in the measured size could keep
    // changing the scale.
    if (std::abs(fit - _trainScale) < 1e-6) {
        return false;
    }
    // Stored before the renderer is told, because the layout that `setScale` sets off divides the
    // measured size by this value.
    _trainScale = fit;
    _trainRenderer->setScale(_trainScale);
    return true;
}

void TrainPreviewSpriteZentile::updatePreviewDimensions() {
    updateView(true, false);
}

bool TrainPreviewSpriteZentile::allowZoomOut(const Definition* def) const {
    const auto* buildable = dynamic_cast<const BuildableDefinition*>(def);
    if (!buildable) {
        return false;
    }
    // Measures the building at its doubled size. At a height of 120 that is 50 + 480 + 210 = 740,
    // so a viewport 700 high offers the zoom and one of 740 does not.
    return APPLY_PADDING_THRESHOLD + 2 * SCALE * buildable->height() + ZOOM_OUT_MARGIN > _horizontalScroller->height();
}

bool TrainPreviewSpriteZentile::allowDayNight(const Definition* def) const {
    return dynamic_cast<const BuildableDefinition*>(def) || dynamic_cast<const TrainPartDefinition*>(def);
}

void TrainPreviewSpriteZentile::exportCurrentGraphics(const std::string& /*fileName*/) {}

void TrainPreviewSpriteZentile::onTrainPreviewResize() {
    updateTrainPreviewDimensions();
}

void TrainPreviewSpriteZentile::onScrollerResized(ui::IBaseControl* /*scroller*/) {
    updateTrainPreviewDimensions();
    updatePreviewDimensions();
}

void TrainPreviewSpriteZentile::onFrame() {
    if (!_trainRenderer) {
        return;
    }
    const int now = static_cast<int>(core::AppTimer::getTimer());
    // A clock that goes backwards counts as no time passed, so the wheels never turn back.
    const int elapsed = std::max(now - _lastFrameTime, 0);
    const auto loco = _trainRenderer->getLocoDefinition();
    const double speed = loco ? loco->speed() : WAGON_SPEED;
    // At a speed of 120, a step of 50 adds 6 to the distance.
    _trainRenderData->travelX += elapsed * speed / 1000;
    _trainRenderer->updateAnims(*_trainRenderData);
    _lastFrameTime = now;
}

// Can be called repeatedly, as the pointers are cleared. The listener goes before the renderer it
// would update.
void TrainPreviewSpriteZentile::disposePreview() {
    if (_trainRenderer) {
        _uiFactory->framework()->removeFrameListener(bound(this, &TrainPreviewSpriteZentile::onFrame));
        _trainRenderer->dispose();
        _trainRenderer = nullptr;
    }
    if (_buildableGUI) {
        _buildableGUI->dispose();
        _buildableGUI = nullptr;
    }
}

void TrainPreviewSpriteZentile::dispose() {
    if (_ground) {
        _ground->dispose();
    }
    // The scroller belongs to the screen, so the listener added in the constructor has to be taken
    // off here.
    _horizontalScroller->onResized().remove(bound(this, &TrainPreviewSpriteZentile::onScrollerResized));
    disposePreview();
}

} // namespace duzeva::game
