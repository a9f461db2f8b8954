/*
 * Draws one pooled row of the trains list from two inputs that may come in either order: the
 * list's context and the row's item. setView has to come first, since the other steps use the
 * controls it maps; drawing then waits until both context and item are present. show picks the
 * train or free-slot path, starts the once-a-second tick and refreshes the state view. The list is
 * held weakly, so taps are forwarded only while it is alive, and destroy undoes the signal and
 * timer registrations before tearing down the hosted parts.
 */
#include "game/view/trains/management/TrainViewRendererController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/materials/MaterialUtils.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainUtil.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "game/view/trains/ITrainViewRendererDelegate.h"
#include "game/view/trains/TrainSlotDTO.h"
#include "game/view/trains/management/TrainMenuController.h"
#include "game/view/trains/management/TrainStateView.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/IAttributeRenderer.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "game/view/widgets/attributes/AttributeRowFormats.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Sort.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/layout/UILayout.h"
#include "ui/view/IView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

namespace {

/// At most this many cargo rows fit beside the train; gold counts twice, since its row is twice as wide.
constexpr int MAX_MATERIAL_ROWS = 4;
// Highest unit count at which an XP row is still added. Three ordinary materials make 3 units, so
// XP follows as a fourth row; gold with two others makes 2 + 1 + 1 = 4, and XP is left out.
constexpr int MAX_UNITS_BEFORE_XP = 3;
constexpr double TRAIN_SCALE = 0.62;
/// The gap between the tier badge and the set icon.
constexpr double SET_ICON_GAP = 15;

// Accepts null, because a control registered as optional may be absent from the view.
void hide(ui::IBaseControl* control) {
    if (control) {
        control->setVisible(false);
    }
}

// Does nothing for a container without a layout.
void measure(ui::ICanHaveChildren* container) {
    if (const auto layout = container->layout()) {
        layout->measure();
    }
}

} // namespace

// Each string has to match a control name in the row's view, as mapComponents fills the fields
// from this table. btnEditSend alone is declared optional, so code here must not use it without a
// null check; setData reaches it only through hide.
void TrainViewRendererController::describe(ClassBuilder<TrainViewRendererController>& c) {
    c.base<ui::BaseListController>()
        .component(&TrainViewRendererController::scWagonCount, "scWagonCount")
        .component(&TrainViewRendererController::lblWagonCount, "lblWagonCount")
        .component(&TrainViewRendererController::imgVerticalLine, "imgVerticalLine")
        .component(&TrainViewRendererController::scTrainPreview, "scTrainPreview")
        .component(&TrainViewRendererController::btnAddTrain, "btnAddTrain")
        .component(&TrainViewRendererController::btnSendIt, "btnSendIt")
        .component(&TrainViewRendererController::btnSpeedUp, "btnSpeedUp")
        .component(&TrainViewRendererController::btnCollect, "btnCollect")
        .component(&TrainViewRendererController::btnBonus, "btnBonus")
        .component(&TrainViewRendererController::btnSeeTrain, "btnSeeTrain")
        .component(&TrainViewRendererController::lblRemainingTime, "lblRemainingTime")
        .component(&TrainViewRendererController::imgChecked, "imgChecked")
        .component(&TrainViewRendererController::lblEmptySlot, "lblEmptySlot")
        .component(&TrainViewRendererController::imgSet, "imgSet")
        .component(&TrainViewRendererController::lgMaterials, "lgMaterials")
        .component(&TrainViewRendererController::btnEditSend, "btnEditSend")
        .component(&TrainViewRendererController::lblIdle, "lblIdle")
        .component(&TrainViewRendererController::btnTrainDetail, "btnTrainDetail")
        .component(&TrainViewRendererController::grpNotification, "grpNotification")
        .component(&TrainViewRendererController::lblNotification, "lblNotification")
        .component(&TrainViewRendererController::grpSlots, "grpSlots")
        .component(&TrainViewRendererController::lblSlots, "lblSlots")
        .component(&TrainViewRendererController::grpBackground, "grpBackground")
        .component(&TrainViewRendererController::imgMultiSlotBadge, "imgMultiSlotBadge")
        .component(&TrainViewRendererController::grpTrainInfo, "grpTrainInfo")
        .extension(OptionalControls{{"btnEditSend"}});
}

void TrainViewRendererController::setView(ui::IView* view) {
    BaseListController::setView(view);
    // Fills the control fields, so it has to run before btnTrainDetail is used on the next line
    // and before setContext or setData.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnTrainDetail->onTriggered().add(bound(this, &TrainViewRendererController::onTrainDetailTriggered));
    // The state view works on this same view, so controls such as btnSpeedUp and btnCollect are
    // reached both from here and from there.
    _trainStateView = make<TrainStateView>(view);
    _trainStateView->onAction().add(bound(this, &TrainViewRendererController::onTrainMenuControllerAction));
}

// Builds everything that needs the list's UI factory, then draws if an item is already waiting.
// Needs setView to have run, for the preview's size, the materials group and the menu's view.
void TrainViewRendererController::setContext(const Value& context) {
    BaseListController::setContext(context);
    const auto delegate = cast<ITrainViewRendererDelegate>(context.asObject());
    // Kept as a weak reference, which is why each later use fetches it again and the tap handlers
    // check it for null.
    _listContext = delegate;
    delegate->onInitedSignal().add(bound(this, &TrainViewRendererController::init));
    delegate->onDeinitedSignal().add(bound(this, &TrainViewRendererController::deinit));
    _materialsFactory = make<AttributeRendererFactory>(make<ZentileUIFactory>(delegate->uiFactory(), lgMaterials));

    _trainRenderer = make<Train2DModelRenderer>(delegate->uiFactory());
    _trainRenderer->setUseOffset(true);
    // A long train is drawn smaller rather than past the edge of its row.
    _trainRenderer->setAutoScale(true);
    // The renderer takes its size from the preview once, here; a later change of the preview's
    // size is not passed on by this class.
    _trainRenderer->setWidth(scTrainPreview->width());
    _trainRenderer->setHeight(scTrainPreview->height());
    _trainRenderer->setScale(TRAIN_SCALE);
    scTrainPreview->addChild(_trainRenderer);

    _trainMenuController = make<TrainMenuController>(delegate, view());
    // The menu and the state view share one handler, so the list gets their actions through the
    // same call.
    _trainMenuController->onAction().add(bound(this, &TrainViewRendererController::onTrainMenuControllerAction));
    // The list may hand over an item before its context.
    if (_hasData) {
        show();
    }
}

// Reached both from the list's signal and from show, so the tick also starts for a row whose list
// had announced its start earlier.
void TrainViewRendererController::init() {
    Timers::instance()->addEverySecond(bound(this, &TrainViewRendererController::onUpdateTimerTrigger));
}

void TrainViewRendererController::deinit() {
    Timers::instance()->removeEverySecond(bound(this, &TrainViewRendererController::onUpdateTimerTrigger));
}

// Only the state view changes with time; the train, cargo and badges stay as they are until the
// next setData.
void TrainViewRendererController::onUpdateTimerTrigger(double /*deltaTime*/) {
    _trainStateView->update();
}

// Passes the action and uid on unchanged, so the empty uid of a free slot's add button reaches the
// list too. Once the list is gone the tap is dropped.
void TrainViewRendererController::onTrainMenuControllerAction(std::string action, std::string trainUId) {
    if (const auto delegate = _listContext.get()) {
        delegate->onTrainMenuControllerAction(action, trainUId);
    }
}

void TrainViewRendererController::onTrainDetailTriggered() {
    if (const auto delegate = _listContext.get(); delegate && _currentDTO) {
        delegate->onTrainDetailTriggered(_currentDTO);
    }
}

// Resets the row for its next item. An item that yields no TrainSlotDTO leaves _currentDTO null,
// which stands for a free slot throughout this class.
void TrainViewRendererController::setData(const Value& data) {
    BaseListController::setData(data);
    _currentDTO = as<TrainSlotDTO>(data.asObject());
    // A reused row still has the last item's controls showing, so these start hidden and the
    // drawing code turns on what applies. The casts give the braced list the single element type
    // it needs.
    for (ui::IBaseControl* control :
         {static_cast<ui::IBaseControl*>(scWagonCount.get()), static_cast<ui::IBaseControl*>(btnAddTrain.get()),
          static_cast<ui::IBaseControl*>(btnSendIt.get()), static_cast<ui::IBaseControl*>(btnSpeedUp.get()),
          static_cast<ui::IBaseControl*>(btnBonus.get()), static_cast<ui::IBaseControl*>(btnCollect.get()),
          static_cast<ui::IBaseControl*>(btnSeeTrain.get()), static_cast<ui::IBaseControl*>(lblRemainingTime.get()),
          static_cast<ui::IBaseControl*>(imgChecked.get()), static_cast<ui::IBaseControl*>(lblEmptySlot.get()),
          static_cast<ui::IBaseControl*>(imgSet.get()), static_cast<ui::IBaseControl*>(btnEditSend.get()),
          static_cast<ui::IBaseControl*>(lblIdle.get())}) {
        hide(control);
    }
    btnTrainDetail->setVisible(_currentDTO != nullptr);
    imgVerticalLine->setVisible(_currentDTO != nullptr);
    // A separate flag is needed because a null DTO is a valid item: without it setContext could
    // not tell a free slot from a row that has had no item yet.
    _hasData = true;
    // Without a context the item is only stored, and setContext draws it later.
    if (_listContext.get()) {
        show();
    }
}

// Needs a live list context, as both drawing paths use the delegate unchecked; setContext has just
// stored it and setData tests for it.
void TrainViewRendererController::show() {
    if (_currentDTO) {
        showTrain();
    } else {
        showEmptySlot();
    }
    // The list may make its rows only once its owner is shown, after the owner's start has been announced.
    init();
    // Runs after the slot has been handed over, and fills in the time-dependent part at once
    // rather than at the next tick.
    _trainStateView->update();
}

// Draws the cargo first, then fills the DTO, hands it to the two hosted parts, and sets the badges
// before measuring the layout.
void TrainViewRendererController::showTrain() {
    const auto delegate = _listContext.get();
    const Ref<TrainModel> train = _currentDTO->trainModel();
    _trainRenderer->clear();
    // The width is rounded up to a whole number, so a preview 240.5 wide is passed as 241.
    _trainRenderer->setTrain(train, static_cast<int>(std::ceil(scTrainPreview->width())));

    // The type decides what the cargo rows mean: a depot train and an idle IT train show capacity,
    // an IT train in another state shows its load with profit, and a local train shows its real
    // load.
    const std::string& type = train->trainType();
    if (type == TrainType::DEPOT) {
        showLoadedMaterialsList(*_currentDTO->maxTrainCapacity());
    } else if (type == TrainType::IT) {
        if (train->state() == TrainState::IT_IDLE) {
            showLoadedMaterialsList(*_currentDTO->maxTrainCapacity());
        } else if (const auto& load = train->getITTrainLoadWithProfit()) {
            showLoadedMaterialsList(*load);
        } else {
            // No load to show, so the rows left by the previous item have to be removed
            // explicitly.
            _materialsFactory->clear();
        }
    } else if (type == TrainType::LOCAL) {
        const auto load = train->calculateRealLoad();
        if (load && !load->isEmpty()) {
            showLoadedMaterialsList(*load);
        } else {
            // An empty train shows what it would carry, without amounts.
            _materialsFactory->clear();
            // This path creates a row for each material id, without the row limit that
            // showLoadedMaterialsList applies.
            for (const std::string& materialId : TrainUtil::getMaterialIds(train)) {
                AttributeRowFormats::loadMaterialIcon(
                    *_materialsFactory->create(AttributeRendererId::MANAGEMENT_TRAIN_MATERIAL_AMOUNT, {{Value("")}}),
                    delegate->uiFactory(), materialId);
            }
            if (TrainUtil::hasXpWagon(train)) {
                _materialsFactory->create(AttributeRendererId::MANAGEMENT_TRAIN_MATERIAL_AMOUNT, {{Value("")}})
                    ->setIcon(MaterialIcons::getTextureId(ObjectType::XP, true));
            }
        }
    }

    const auto locomotive = train->getLocoDefinition();
    // The two values fill the localized text in this order, wagons then power: 5 wagons behind a
    // locomotive of power 8 give "5" and "8". Without a locomotive definition the power reads 0.
    view()->updateLocalizedProperty(
        lblWagonCount, "text",
        {Value(std::to_string(train->numWagons())), Value(std::to_string(locomotive ? locomotive->power() : 0))});
    scWagonCount->setVisible(true);

    // These values are set before the DTO goes to the state view and the menu below, so that both
    // receive it already filled in for this drawing.
    _currentDTO->setDestinationManager(delegate->getDestinationManager());
    const auto playerExtensions = delegate->getExtensionsModel()->getExtensionModel(ObjectType::PLAYER);
    // Resending needs the player's extension model to exist and to have an extension affecting
    // "allow_resend"; if either is missing it is set to false.
    _currentDTO->setResendAvailable(playerExtensions && playerExtensions->hasExtensionAffecting("allow_resend"));
    _currentDTO->setHasEnoughtMaterials(MaterialUtils::hasEnoughtMaterials(train, delegate->getMaterialsModel()));

    _trainStateView->updateSlot(_currentDTO);
    _trainMenuController->update(_currentDTO);

    grpNotification->setVisible(_currentDTO->filterCount > 0);
    lblNotification->setText(std::to_string(_currentDTO->filterCount));

    const auto eraLevel = locomotive ? locomotive->eraLevelDef() : nullptr;
    // A missing locomotive or era level counts as level 0, which hides the tier badge and the slot
    // count just as level 1 does.
    const int level = eraLevel ? eraLevel->level() : 0;
    grpBackground->setSkin(UITextureSkinFactory::getItemBackgroundTextureSkin(delegate->uiFactory(), locomotive, true));
    imgMultiSlotBadge->setVisible(level > 1);
    imgMultiSlotBadge->setSkin(delegate->uiFactory()->getTexture(UITextureSkinFactory::getLocoTierSkinId(level, true)));
    grpSlots->setVisible(level > 1);
    if (level > 1) {
        // A level above 1 can only have come from eraLevel, so the pointer is not null here.
        lblSlots->setText(std::to_string(eraLevel->slotOccupation()));
    }
    // With the badge at x 10 and 40 wide, level 2 puts the set icon at 10 + 40 + 15 = 65; at level
    // 1 the badge is hidden and the icon takes its place at 10.
    imgSet->setX(imgMultiSlotBadge->x() + (level >= 2 ? imgMultiSlotBadge->width() + SET_ICON_GAP : 0));
    imgSet->setVisible(_currentDTO->isSet());

    // Comes last, once the cargo rows and texts that affect the layout have been set.
    measure(lgMaterials);
    measure(grpTrainInfo);
}

// Replaces the cargo rows with the given amounts, for loads and capacities alike. An empty load
// with no XP leaves the area blank.
void TrainViewRendererController::showLoadedMaterialsList(const MaterialsAndXpLoad& sumMaterials) {
    _materialsFactory->clear();
    std::vector<std::string> ids = sumMaterials.getMaterialIds();
    // Sorting comes before the cut to MAX_MATERIAL_ROWS, so the order also decides which materials
    // are dropped: with six ids, the last two after sorting get no row.
    stableSort(ids, [](const std::string& a, const std::string& b) { return MaterialId::sortMaterialById(a, b); });
    const auto delegate = _listContext.get();
    // Counts width rather than rows and is used only for the XP decision below; the loop's own
    // limit counts ids.
    int units = 0;
    const int shown = std::min(static_cast<int>(ids.size()), MAX_MATERIAL_ROWS);
    for (int i = 0; i < shown; ++i) {
        const std::string& materialId = ids[static_cast<std::size_t>(i)];
        const auto row = _materialsFactory->create(
            AttributeRendererId::MANAGEMENT_TRAIN_MATERIAL_AMOUNT,
            {{Value(core::NumberFormatUtil::toInteger(sumMaterials.getMaterialAmount(materialId)))}});
        AttributeRowFormats::loadMaterialIcon(*row, delegate->uiFactory(), materialId);
        if (materialId == MaterialId::GOLD) {
            row->setWidthScale(2);
            units += 2;
        } else {
            units += 1;
        }
    }
    if (units <= MAX_UNITS_BEFORE_XP && sumMaterials.xp() > 0) {
        _materialsFactory
            ->create(AttributeRendererId::MANAGEMENT_TRAIN_MATERIAL_AMOUNT,
                     {{Value(core::NumberFormatUtil::toInteger(sumMaterials.xp()))}})
            ->setIcon(MaterialIcons::getTextureId(ObjectType::XP, true));
    }
}

// The counterpart of showTrain for a null item. It has to hide the slot count, tier badge and
// notification itself, because setData does not reset them.
void TrainViewRendererController::showEmptySlot() {
    const auto delegate = _listContext.get();
    lblEmptySlot->setVisible(true);
    btnAddTrain->setVisible(true);
    // Null makes the state view let go of the train that this pooled row showed before.
    _trainStateView->updateSlot(nullptr);
    _trainMenuController->emptySlot();
    _trainRenderer->clear();
    _materialsFactory->clear();
    grpBackground->setSkin(UITextureSkinFactory::getItemBackgroundTextureSkin(delegate->uiFactory(), nullptr));
    grpSlots->setVisible(false);
    imgMultiSlotBadge->setVisible(false);
    grpNotification->setVisible(false);
}

void TrainViewRendererController::destroy() {
    // Done regardless of the list, since show starts the tick itself and the list may be gone
    // without having signalled its end.
    Timers::instance()->removeEverySecond(bound(this, &TrainViewRendererController::onUpdateTimerTrigger));
    if (const auto delegate = _listContext.get()) {
        delegate->onInitedSignal().remove(bound(this, &TrainViewRendererController::init));
        delegate->onDeinitedSignal().remove(bound(this, &TrainViewRendererController::deinit));
    }
    // These parts exist only if setContext, or setView for the state view, has run, so a row
    // destroyed early skips them.
    if (_materialsFactory) {
        _materialsFactory->destroy();
    }
    if (_trainRenderer) {
        _trainRenderer->dispose();
    }
    if (_trainStateView) {
        _trainStateView->destroy();
    }
    if (_trainMenuController) {
        _trainMenuController->destroy();
    }
    // The base goes last, after the parts that work on the row's view have been torn down.
    BaseListController::destroy();
}

} // namespace duzeva::game
