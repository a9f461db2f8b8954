/*
 * Shows the gains or costs of a train as a floating bubble with a name, a badge and rows of
 * amounts, and moves and fades it over time. A user takes a bubble, fills it through the chained
 * setters, calls render to build the rows, and places it with setPosition or one of the animate
 * methods. render also subscribes onFrame, which runs the animation and closes the bubble at its
 * end. close resets the bubble and gives it back to its service for reuse, while dispose ends it
 * for good. Everything set between two uses is therefore state that reset has to put back.
 */
#include "game/view/tooltip/ProfitTooltipController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/util/Equation.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/station/IProfitTooltipService.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainTooltipData.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/root/RootGUIContext.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "runtime/Exception.h"
#include "runtime/Sort.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UITexture.h"
#include "ui/describe/ViewDescriptor.h"
#include "ui/layout/UILayout.h"
#include "ui/layout/UILayoutData.h"
#include "ui/util/UIUtils.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/GCameraController.h"

namespace duzeva::game {

namespace {

constexpr double FADE_IN_SECONDS = 0.5;
constexpr double FADE_OUT_DELAY_SECONDS = 1.5;
constexpr double MOVE_SECONDS = 2;
constexpr double FADE_OUT_SECONDS = 0.5;

std::string text(const std::string& key, const std::vector<Value>& values = {}) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key, values) : key;
}

// A missing container, or one without a layout, is passed over.
void measure(ui::ICanHaveChildren* container) {
    if (const auto layout = container ? container->layout() : nullptr) {
        layout->measure();
    }
}

// Each row is as wide as its text, so the rows are measured before the column that holds them.
void measureRows(ui::ICanHaveChildren* container) {
    for (int i = 0; container && i < container->numChildren(); ++i) {
        // A child that is not a container becomes null in the cast, and measure skips it.
        measure(as<ui::ICanHaveChildren>(container->getChildAt(i).get()));
    }
}

} // namespace

// A dispatch cost looks like the default bubble. An unknown type gives no state, and render then
// asks the view for the state with the empty name.
std::optional<std::string> ProfitTooltipController::stateOfProfitType(int profitType) {
    switch (profitType) {
    case TrainTooltipData::TYPE_DEFAULT:
    case TrainTooltipData::TYPE_DISPATCH_COST:
        return STATE_DEFAULT;
    case TrainTooltipData::TYPE_TOTAL:
        return STATE_TOTAL;
    case TrainTooltipData::TYPE_IT:
        return STATE_IT;
    case TrainTooltipData::TYPE_MUSEUM:
        return STATE_MUSEUM;
    case TrainTooltipData::TYPE_RESEND:
        return STATE_RESEND;
    case TrainTooltipData::TYPE_RESEND_WARNING:
        return STATE_RESEND_WARNING;
    default:
        return std::nullopt;
    }
}

// Compares the ids as text and not as numbers, so "10" comes before "9". The result is -1, 0 or 1.
int ProfitTooltipController::sortMaterialById(const std::string& a, const std::string& b) {
    const int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Only gains need a sign added here: 5 becomes "+5", a loss keeps the sign that the number
// formatting gives it, and zero is written without one.
std::string ProfitTooltipController::formatAmount(double amount) {
    if (amount == 0) {
        return "0";
    }
    const std::string whole = core::NumberFormatUtil::toInteger(amount);
    return amount > 0 ? "+" + whole : whole;
}

void ProfitTooltipController::showControl(ui::IBaseControl* control, bool show) {
    if (control) {
        control->setVisible(show);
    }
}

ProfitTooltipController::ProfitTooltipController(IProfitTooltipService* profitTooltipService, ui::UIFactory* factory)
    : _factory(factory), _profitTooltipService(profitTooltipService) {
    _view = factory->createDescriptor(VIEW)->instantiateView();
    _fcSet = _view->component<ui::IBaseControl>("imgSet");
    _imgMultiSlotBadge = _view->component<ui::IHaveSkin>("imgMultiSlotBadge");
    _imgBottom = _view->component<ui::IBaseControl>("imgBottom");
    _scAttributes = _view->component<ui::ICanHaveChildren>("scAttributes");
    _grpRoot = _view->component<ui::IBaseControl>("mainRoot");
    _grpOther = _view->component<ui::IBaseControl>("grpOther");
    _scRoot = _view->component<ui::ICanHaveChildren>("scRoot");
    _lblName = _view->component<ui::IHaveText>("lblName");
    // The rows that this factory creates are placed in scAttributes, so clearing the factory is
    // what empties the bubble.
    _attributeRendererFactory =
        make<AttributeRendererFactory>(make<ZentileUIFactory>(factory, _scAttributes.get()).get());
    _view->root()->setBatchBreak(true);
    // Comes last because reset already uses the view and the row factory. It leaves a new bubble
    // in the same state as one that has been closed.
    reset();
}

// Takes over type, profit, set, era and friend name in one go and always hides the post material.
// A setter called after this one can still change a single value; the negative ids and the bottom
// icon are not touched.
ProfitTooltipController& ProfitTooltipController::setTrainTooltipData(const TrainTooltipData* data) {
    _state = stateOfProfitType(data->profitType);
    _hidePost = true;
    _profit = data->profit;
    _isTrainSet = data->isSet;
    _eraLevel = data->eraLevel;
    _friendName = data->friendName;
    return *this;
}

ProfitTooltipController& ProfitTooltipController::setProfit(MaterialsAndXpLoad* profit) {
    _profit = profit;
    return *this;
}

ProfitTooltipController& ProfitTooltipController::setNegativeMaterialIds(std::vector<std::string> ids) {
    _negativeMaterialIds = std::move(ids);
    return *this;
}

ProfitTooltipController& ProfitTooltipController::setProfitType(int profitType) {
    _state = stateOfProfitType(profitType);
    return *this;
}

ProfitTooltipController& ProfitTooltipController::setHidePost(bool hidePost) {
    _hidePost = hidePost;
    return *this;
}

ProfitTooltipController& ProfitTooltipController::setBottomIcon(bool hasBottomIcon) {
    _hasBottomIcon = hasBottomIcon;
    return *this;
}

// Ties the group to one edge, with 0 there and not-a-number on the other so that it no longer
// counts. An edge that is not in use differs from 0 as well, so the test skips the work only when
// the group is already tied to the wanted edge.
void ProfitTooltipController::alignToTop(bool value) {
    const auto layoutData = _grpOther ? _grpOther->layoutData() : nullptr;
    if (!layoutData) {
        return;
    }
    if (value && layoutData->top() != 0) {
        layoutData->setTop(0);
        layoutData->setBottom(NOT_A_NUMBER);
    } else if (!value && layoutData->bottom() != 0) {
        layoutData->setBottom(0);
        layoutData->setTop(NOT_A_NUMBER);
    }
}

bool ProfitTooltipController::isNegativeMaterial(const std::string& materialId) const {
    return std::ranges::find(_negativeMaterialIds, materialId) != _negativeMaterialIds.end();
}

// The color of ordinary rows; materials listed as negative are drawn red in render whatever the
// state.
std::uint32_t ProfitTooltipController::baseColor() const {
    return _state == STATE_IT ? COLOR_GREY : COLOR_WHITE;
}

void ProfitTooltipController::addValueRow(const std::string& value, const std::string& iconTextureId,
                                          std::uint32_t color) {
    auto& row = *_attributeRendererFactory->create(AttributeRendererId::ATT_PB_GENERIC_VALUE_ICON);
    row.setRawValue(value).setRawColor(static_cast<int>(color));
    // An empty texture id leaves the row with its text alone.
    if (!iconTextureId.empty()) {
        row.setIcon(iconTextureId);
    }
    ++_rowCount;
}

int ProfitTooltipController::rowCount() const {
    return _rowCount;
}

void ProfitTooltipController::render() {
    // The profit has to be set before render, through setProfit or setTrainTooltipData.
    if (!_profit) {
        throw Exception("Missing profit!");
    }
    _view->setCurrentState(_state.value_or(""));
    showControl(_fcSet, _isTrainSet);
    showControl(_imgBottom, _hasBottomIcon);
    if (_imgMultiSlotBadge) {
        // Levels without a tier have no badge.
        const std::string badge = UITextureSkinFactory::getLocoTierSkinId(_eraLevel, true);
        _imgMultiSlotBadge->setSkin(badge.empty() ? nullptr : _factory->getTexture(badge).get());
    }
    // Old rows go first, so that rendering the same bubble twice does not pile them up.
    _attributeRendererFactory->clear();
    _rowCount = 0;

    // A friend's name takes precedence over the titles that belong to the states.
    if (!_friendName.empty()) {
        _lblName->setText(_friendName);
    } else if (_state == STATE_TOTAL || _state == STATE_MUSEUM) {
        _lblName->setText(text("PS13"));
    } else if (_state == STATE_RESEND || _state == STATE_RESEND_WARNING) {
        _lblName->setText(text("COL316"));
    }

    const std::uint32_t color = baseColor();
    if (_state == STATE_MUSEUM) {
        // The museum's row carries a fixed text where the other rows have an amount.
        addValueRow("+ " + text("MNT022"), MaterialIcons::getTextureId(MaterialId::_MUSEUM, true), color);
    }
    // Whistles and experience get a row only when they are not zero, but losses do count, since
    // the test is for inequality.
    if (_profit->whistles() != 0) {
        addValueRow(formatAmount(_profit->whistles()), MaterialIcons::getTextureId(MaterialId::_WHISTLE, true), color);
    }
    if (_profit->xp() != 0) {
        addValueRow(formatAmount(_profit->xp()), MaterialIcons::getTextureId(MaterialId::_XP, true), color);
    }

    std::vector<std::string> ids = _profit->getMaterialIds();
    // Sorting makes the order of the rows depend on the ids alone and not on how the profit stores
    // them. It also settles which materials fall within the limit below.
    stableSort(ids, &ProfitTooltipController::sortMaterialById);
    const int count = std::min(static_cast<int>(ids.size()), MAX_MATERIAL_ROWS);
    const auto resources = StaticContext::getContentResourceService()
                               ? StaticContext::getContentResourceService()->resourcesContext()
                               : nullptr;
    for (int i = 0; i < count; ++i) {
        const std::string& id = ids[static_cast<std::size_t>(i)];
        // A skipped id still takes up one of the places.
        if ((id == MaterialId::POST && _hidePost) || id == MaterialId::PEOPLE) {
            continue;
        }
        auto& row = *_attributeRendererFactory->create(AttributeRendererId::ATT_PB_GENERIC_VALUE_ICON);
        row.setRawValue(formatAmount(_profit->getMaterialAmount(id)))
            .setRawColor(static_cast<int>(isNegativeMaterial(id) ? COLOR_RED : color));
        // The icon may come from the content, and show once it has loaded.
        if (resources) {
            resources->loadMaterialIconRenderer(&row, _factory, id, true);
        } else {
            row.setIcon(MaterialIcons::getTextureId(id, true));
        }
        ++_rowCount;
    }
    // What lies beyond the limit is summed up in one closing row: with three ids more than the
    // limit, the text receives 3.
    if (const int rest = static_cast<int>(ids.size()) - count; rest > 0) {
        _attributeRendererFactory->create(AttributeRendererId::ATT_PB_GENERIC)
            ->setRawValue(text("IGH84", {std::to_string(rest)}))
            .setRawColor(static_cast<int>(color));
        ++_rowCount;
    }

    // Measured from the inside outward, since each container's size depends on what it holds: the
    // rows, their column, then the containers around it.
    measureRows(_scAttributes);
    measure(_scAttributes);
    measure(_scRoot);
    measure(as<ui::ICanHaveChildren>(_grpOther.get()));
    // From the next frame on, onFrame closes a bubble that has not been placed. A caller must
    // therefore call setPosition or animate right after render.
    zentile::Zentile2D::getInstance()->onUpdate.add(bound(this, &ProfitTooltipController::onFrame));
}

// Placing the bubble is what makes it valid for onFrame. The point is also kept as the start from
// which the animation computes its path.
void ProfitTooltipController::setPosition(double x, double y) {
    _startX = x;
    _startY = y;
    const auto root = _view->root();
    root->setX(x);
    root->setY(y);
    _isValid = true;
    root->setVisible(true);
    root->setAlpha(1);
}

void ProfitTooltipController::animate(zentile::GPoint point, double moveDistance) {
    setPosition(point.x, point.y);
    // Must follow setPosition, which makes the bubble fully opaque; otherwise it would flash up
    // before fading in.
    _view->root()->setAlpha(0);
    // The distance is a change in y and not a target: from y 200 with a distance of -50 the bubble
    // ends at 150.
    _moveDistance = moveDistance;
    _totalTime = 0;
    _fadeInTime = FADE_IN_SECONDS;
    _fadeOutDelay = FADE_OUT_DELAY_SECONDS;
    _moveTime = MOVE_SECONDS;
    _fadeOutTime = FADE_OUT_SECONDS;
    _isTimed = true;
}

void ProfitTooltipController::animateFromWorldPoint(zentile::GPoint worldPoint, double moveDistance) {
    // A point of the scene shows where the station's camera puts it on the stage; without that camera, the scene is
    // taken to lie on the stage as it is.
    const auto camera = zentile::Zentile2D::getInstance()->getCamera(RootGUIContext::STATION_CAMERA_ID);
    const zentile::GPoint stagePoint = camera ? camera->worldToScreen(worldPoint) : worldPoint;
    // Two conversions in a row: the camera takes the scene's point to the stage, and worldToUI
    // takes the stage's point to the coordinates in which the view is placed.
    animate(ui::UIUtils::worldToUI(_factory->framework(), stagePoint), moveDistance);
}

// A bubble that nobody placed closes; a still one needs no more frames.
void ProfitTooltipController::onFrame(double deltaTime) {
    if (!_isValid) {
        close();
        return;
    }
    if (!_isTimed) {
        zentile::Zentile2D::getInstance()->onUpdate.remove(bound(this, &ProfitTooltipController::onFrame));
        return;
    }
    // The frame time comes in milliseconds, while the phases are in seconds.
    _totalTime += deltaTime / 1000;
    const double t = _totalTime;
    const auto root = _view->root();
    if (t <= _fadeInTime) {
        root->setAlpha(Equation::easeOutQuad(t, 0, 1, _fadeInTime));
    }
    root->setX(_startX);
    // The place is computed from the start and the total time, not added up frame by frame, so
    // uneven frames cause no drift. With a movement of 2 seconds, half the distance is covered
    // after 1.
    root->setY(Equation::linear(t, _startY, _moveDistance, _moveTime));
    if (t >= _fadeOutDelay && _autoClose) {
        // Opacity falls from 1 by 1 over the fade-out: at 1.75 seconds, 0.25 of 0.5 has passed and
        // it stands at 0.5.
        root->setAlpha(Equation::linear(t - _fadeOutDelay, 1, -1, _fadeOutTime));
    }
    if (t >= _moveTime) {
        if (_autoClose) {
            close();
        } else {
            // A bubble that does not close by itself stays where the movement ended, and the next
            // frame removes its subscription.
            _isTimed = false;
        }
    }
}

// The negative ids are forgotten too, so that a bubble from the pool shows no red rows of its last user.
void ProfitTooltipController::reset() {
    zentile::Zentile2D::getInstance()->onUpdate.remove(bound(this, &ProfitTooltipController::onFrame));
    _attributeRendererFactory->clear();
    _rowCount = 0;
    _view->root()->setVisible(false);
    _isTrainSet = false;
    _eraLevel = 1;
    // A bubble starts with its bottom icon, so a user who wants none must turn it off each time.
    _hasBottomIcon = true;
    _hidePost = false;
    _friendName.clear();
    _negativeMaterialIds.clear();
    _isValid = false;
    _isTimed = false;
    _autoClose = true;
    _state = STATE_DEFAULT;
    alignToTop(false);
}

// A bubble that ended with its game stays ended, whoever closes it after.
void ProfitTooltipController::close() {
    // A bubble already in the pool must not be returned a second time, or two users could be given
    // the same one. The missing view marks one that has been disposed of.
    if (_isPooled || !_view) {
        return;
    }
    reset();
    // The service is not kept alive by its bubbles; if it is gone, the bubble is merely reset.
    if (const auto service = _profitTooltipService.lock()) {
        service->returnToPool(this);
    }
}

void ProfitTooltipController::dispose() {
    if (!_view) {
        return;
    }
    // Has to run while the view is still there, since reset hides its root and changes its layout.
    reset();
    // The field is emptied before the view is disposed of, so a close or dispose that comes in
    // meanwhile finds no view and returns at once.
    if (const auto view = std::exchange(_view, nullptr)) {
        view->dispose();
    }
    _attributeRendererFactory->destroy();
    unbindAll();
}

} // namespace duzeva::game
