/*
 * Shows one item in full: caption, colours, drawing, amounts, attribute panels and action buttons.
 * The owner registers its panels, then calls show, which stores the item and refreshes every part
 * in an order where later steps read what earlier ones set. The day and night and zoom toggles
 * only redraw the stored item. The other buttons, arrows included, are reported as action names
 * through a single signal, so the owner decides what they do. Before the view is dropped, destroy
 * has to undo the subscriptions and stop running work.
 */
#include "game/view/storage/preview/PreviewScreenViewZentile.h"

#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/Definition.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ExtensionDefinition.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/storage/preview/PreviewButtonsControllerZentile.h"
#include "game/view/storage/preview/TrainPreviewSpriteZentile.h"
#include "game/view/widgets/AttributesController.h"
#include "game/view/widgets/ItemCountDisplay.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "game/view/widgets/StampFade.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "game/view/widgets/attributes/RequirementsAttributesController.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/Button.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/control/scroller/Scroller.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

constexpr const char* TEXT = "text";
constexpr const char* PROFIT_INFO_DEFAULT = "SW64";
constexpr const char* PROFIT_INFO_ELECTRIC = "SW65";
constexpr const char* PROFIT_INFO_HYPERLOOP = "SW66";
constexpr const char* NIGHT_FILE = "_night.jpg";
constexpr const char* DAY_FILE = "_day.jpg";
/// Space between a locomotive's information, or the day and night toggle, and its drawing.
constexpr double INFO_GAP = 8;

// Falls back to the key itself when there is no localization service.
std::string text(const std::string& key) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key) : key;
}

// Electric and hyperloop locomotives have a profit text of their own; every other era shares the
// default one.
const char* profitInfoKey(const std::string& eraId) {
    if (eraId == LocomotiveEraId::ELECTRIC) {
        return PROFIT_INFO_ELECTRIC;
    }
    if (eraId == LocomotiveEraId::HYPERLOOP) {
        return PROFIT_INFO_HYPERLOOP;
    }
    return PROFIT_INFO_DEFAULT;
}

} // namespace

void PreviewScreenViewZentile::describe(ClassBuilder<PreviewScreenViewZentile>& c) {
    using T = PreviewScreenViewZentile;
    c.component(&T::btnBack, "btnBack")
        .component(&T::btnClose, "btnClose")
        .component(&T::grpCaption, "grpCaption")
        .component(&T::lblCaption, "lblCaption")
        .component(&T::grpLocomotiveInfo, "grpLocomotiveInfo")
        .component(&T::imgLocomotiveInfo, "imgLocomotiveInfo")
        .component(&T::lblEraInfo, "lblEraInfo")
        .component(&T::lblProfit, "lblProfit")
        .component(&T::lblProfitInfo, "lblProfitInfo")
        .component(&T::scAttributesBackground, "scAttributesBackground")
        .component(&T::grpThumbnail, "grpThumbnail")
        .component(&T::imgThumbnail, "imgThumbnail")
        .component(&T::scMoveHorizontal, "scMoveHorizontal")
        .component(&T::scMoveVertical, "scMoveVertical")
        .component(&T::scMove, "scMove")
        .component(&T::imgSet, "imgSet")
        .component(&T::imgMultiSlotBadge, "imgMultiSlotBadge")
        .component(&T::imgStamp, "imgStamp")
        .component(&T::lblCaptionInfo, "lblCaptionInfo")
        .component(&T::btnDayNight, "btnDayNight")
        .component(&T::btnZoom, "btnZoom")
        .component(&T::btnDownload, "btnDownload")
        .component(&T::scAttributes, "scAttributes")
        .component(&T::scAttributesReq, "scAttributesReq")
        .component(&T::btnNext, "btnNext")
        .component(&T::btnPrev, "btnPrev")
        .component(&T::btnEnd, "btnEnd")
        .component(&T::btnBegin, "btnBegin");
}

// Maps the components first, since everything after it uses the mapped fields. Close, download and
// the four arrows are checked for null because a layout may leave them out; the other buttons must
// be present.
PreviewScreenViewZentile::PreviewScreenViewZentile(ui::NestedView* holder, ui::UIFactory* uiFactory,
                                                   IBuyValidationService* validationService)
    : _nestedView(holder), _uiFactory(uiFactory) {
    const auto& components = holder->componentsMap();
    ui::ViewFactory::mapComponents(this, components);
    _countDisplay = make<ItemCountDisplay>(components);
    _stampFade = make<StampFade>(imgStamp.get());
    // The widths are taken once, before any rows are fitted, so each later show fits against the
    // layout's own width and not against an already adjusted one.
    _attributesWidth = scAttributes->width();
    _requirementsWidth = scAttributesReq->width();
    using T = PreviewScreenViewZentile;
    btnBack->onTriggered().add(bound(this, &T::onBackButton));
    if (btnClose) {
        btnClose->onTriggered().add(bound(this, &T::onCloseButton));
    }
    btnDayNight->onTriggered().add(bound(this, &T::onDayNightTriggered));
    btnZoom->onTriggered().add(bound(this, &T::onZoomTriggered));
    if (btnDownload) {
        btnDownload->onTriggered().add(bound(this, &T::onDownloadTriggered));
    }
    _trainPreview = make<TrainPreviewSpriteZentile>(uiFactory, scMove, scMoveHorizontal, scMoveVertical);
    _setAndMultiSlotBadgeController = make<SetAndMultiSlotBadgeController>(uiFactory, imgSet, imgMultiSlotBadge, false);
    // The buttons controller gets the same components map as this view, so its controls are looked
    // up among this layout's components.
    _buttonsController = make<PreviewButtonsControllerZentile>(uiFactory, components, validationService);
    _buttonsController->onUseTriggered().add(bound(this, &T::onUseTriggered));
    _buttonsController->onSellTriggered().add(bound(this, &T::onSellTriggered));
    _buttonsController->onBuyTriggered().add(bound(this, &T::onBuyTrigger));
    // As on a shop card, a pack's amount and savings live in a view of their own inside the preview.
    const auto bulk = as<ui::NestedView>(components.get("cfcBulk"));
    _bulkAttributesController = make<BulkAttributesController>(bulk ? bulk->componentsMap() : components);
    const std::pair<Ref<ui::IHaveInteraction>, const char*> arrows[] = {{btnNext, PreviewScreenViewAction::NEXT},
                                                                        {btnPrev, PreviewScreenViewAction::PREV},
                                                                        {btnEnd, PreviewScreenViewAction::END},
                                                                        {btnBegin, PreviewScreenViewAction::BEGIN}};
    // All arrows share one handler shape, and each lambda keeps its own copy of the action name
    // because the table ends with the constructor.
    for (const auto& [arrow, action] : arrows) {
        if (arrow) {
            arrow->onTriggered().add(bound(this, [this, action = std::string(action)] { _onAction.dispatch(action); }));
        }
    }
}

void PreviewScreenViewZentile::addAttributesController(IAttributesController* controller) {
    _attributesControllers.emplace_back(controller);
}

// The controller is also added to the general list, so show updates it with the others. The
// separate reference is there to ask it for unmet requirements afterwards; registering another
// replaces that reference, but the earlier one stays in the list.
void PreviewScreenViewZentile::addRequaAttributesController(RequirementsAttributesController* controller) {
    addAttributesController(controller);
    _requirementsAttributesController = controller;
}

void PreviewScreenViewZentile::hideAllButtons() {
    _buttonsController->hideAllButtons();
}

// The amount display moves by the same distance, so it keeps its place relative to the toggle.
void PreviewScreenViewZentile::moveDayNight(double by) {
    btnDayNight->setY(btnDayNight->y() + by);
    _countDisplay->moveY(by);
}

// Replaces the current item and refreshes the whole view, ending with the view visible. The item
// must not be null and must have a definition.
void PreviewScreenViewZentile::show(BaseItemDTO* data) {
    _data = data;
    const auto& def = data->definition();
    const double infoHeight = grpLocomotiveInfo->height();
    if (const auto loco = as<LocomotiveDefinition>(def)) {
        const auto eraLevel = loco->eraLevelDef();
        // A locomotive without an era level gets an empty text, which also clears the one from the
        // previous item.
        lblEraInfo->setText(eraLevel ? eraLevel->getLocalizedName(StaticContext::getLocalization()) : "");
        lblProfit->setText(loco->getProfit());
        lblProfitInfo->setText(text(profitInfoKey(loco->eraId())));
        // The toggle sits below the locomotive's information while that shows, and returns when it hides.
        if (!grpLocomotiveInfo->visible() && infoHeight > btnDayNight->y()) {
            // The visibility check keeps the shift from adding up. With information 60 high and
            // the toggle at 10, the first locomotive moves it to 70, and a second one leaves it
            // there because the information is already visible.
            moveDayNight(infoHeight);
        }
        grpLocomotiveInfo->setVisible(true);
        imgLocomotiveInfo->setColor(UITextureSkinFactory::getItemInfoColor(def));
    } else {
        // Reverses the shift before the information is hidden, as the check reads its old
        // visibility. With the toggle at 70 and a height of 60 it goes back to 10.
        if (grpLocomotiveInfo->visible() && infoHeight < btnDayNight->y()) {
            moveDayNight(-infoHeight);
        }
        grpLocomotiveInfo->setVisible(false);
    }

    grpCaption->setSkin(UITextureSkinFactory::getItemHeaderTextureSkin(_uiFactory, def));
    scMoveHorizontal->setSkin(UITextureSkinFactory::getItemBackgroundTextureSkin(_uiFactory, def));
    scAttributesBackground->setColor(UITextureSkinFactory::getItemBackgroundColor(def));
    _nestedView->setCurrentState(data->isBulk() ? BULK_STATE : DEFAULT_STATE);
    _nestedView->updateLocalizedProperty(lblCaption.object(), TEXT, {Value(data->localizedName())});
    lblCaptionInfo->setText(data->captionInfo());

    const bool zoom = _trainPreview->allowZoomOut(def);
    btnZoom->setVisible(zoom);
    // Where zooming out is not allowed the toggle is hidden but selected, so render draws zoomed
    // in. Where it is allowed, each show starts unselected, which also resets a zoom the player
    // had chosen.
    btnZoom->setSelected(!zoom);
    const bool dayNight = _trainPreview->allowDayNight(def);
    btnDayNight->setVisible(dayNight);
    // An item without a night view is drawn by day, since the player could not switch back with
    // the toggle hidden. Between items that allow both, the choice is kept.
    if (!dayNight) {
        btnDayNight->setSelected(false);
    }

    const auto content = contentResources();
    // Extensions exist as two definition types, and both are shown by a thumbnail.
    if (as<ExtensionDefinition>(def) || as<ExtensionDefinition2>(def)) {
        grpThumbnail->setVisible(true);
        if (content) {
            content->loadSkinThumb(imgThumbnail, def);
        }
    } else {
        grpThumbnail->setVisible(false);
        if (content) {
            // The thumbnail of an earlier extension is let go, so a hidden image does not hold on
            // to its skin.
            content->releaseSkin(imgThumbnail);
        }
    }
    // A locomotive stands below its information, which lies over the top of the strip, and clear of the toggle.
    _trainPreview->setTrainTop(
        grpLocomotiveInfo->visible()
            ? std::optional<double>(grpLocomotiveInfo->y() + infoHeight - scMoveHorizontal->y() + INFO_GAP)
            : std::nullopt);
    // The corner is the toggle's lower right end, measured from the strip and widened by the gap.
    // A toggle at x 10 with width 40 over a strip at x 0 gives 10 + 40 - 0 + 8 = 58.
    _trainPreview->setTrainCorner(
        btnDayNight->visible() ? std::optional<TrainPreviewSpriteZentile::Corner>(
                                     {btnDayNight->x() + btnDayNight->width() - scMoveHorizontal->x() + INFO_GAP,
                                      btnDayNight->y() + btnDayNight->height() - scMoveHorizontal->y() + INFO_GAP})
                               : std::nullopt);
    // Drawing waits until here because it reads both toggles and has to respect the top and corner
    // just set.
    render();
    updateStorageInfo();
    _setAndMultiSlotBadgeController->updateBaseItem(data);
    // Panels are updated before their rows are fitted and before the requirements are queried, as
    // both depend on the new item's content.
    for (const auto& panel : _attributesControllers) {
        panel->update(data);
    }
    ZentileUIFactory::fitRows(scAttributes, _attributesWidth);
    ZentileUIFactory::fitRows(scAttributesReq, _requirementsWidth);
    // Without a requirements panel nothing counts as unmet, so the item is not locked.
    const bool invalid = _requirementsAttributesController && _requirementsAttributesController->isInvalid();
    _buttonsController->update(data, invalid);
    _bulkAttributesController->update(data);
    _nestedView->setVisible(true);
}

// Redraws only the picture from the stored item and the two toggles, and does nothing before the
// first show. The day and night toggle is selected for night, hence the negation.
void PreviewScreenViewZentile::render() {
    if (!_data) {
        return;
    }
    _trainPreview->renderDefinitionPreview(_data->definition(), !btnDayNight->selected(), false, btnZoom->selected());
}

void PreviewScreenViewZentile::updateStorageInfo() {
    // A price definition marks an item on offer, which counts its total amount; a stored item
    // counts what lies in storage.
    const double amount = _data->priceDefinition() ? _data->amountTotal() : _data->amountInStorage();
    _countDisplay->update(amount, _data->amountForGems(), _data->excludeFromStorageCapacity);
}

// Repeats show for the stored item, for example after its amounts changed. As hide keeps that
// item, calling this on a hidden view makes it visible again.
void PreviewScreenViewZentile::update() {
    if (_data) {
        // The extra reference keeps the item alive while show assigns the field that holds it.
        show(Ref<BaseItemDTO>(_data));
    }
}

void PreviewScreenViewZentile::hide() {
    _nestedView->setVisible(false);
    // Nothing is drawn while hidden, so nothing is held for it: the next show draws anew.
    _trainPreview->disposePreview();
}

bool PreviewScreenViewZentile::isShowed() const {
    return _nestedView->visible();
}

// Expects a zero-based index and the number of items. At index 0 of 3 only next and end are
// enabled, at index 2 of 3 only previous and begin, and a single item disables all four.
void PreviewScreenViewZentile::showArrows(int index, int max) {
    const bool forward = index + 1 < max;
    const bool back = index > 0;
    for (const auto& [arrow, enabled] : {std::pair{btnNext, forward}, std::pair{btnEnd, forward},
                                         std::pair{btnPrev, back}, std::pair{btnBegin, back}}) {
        if (arrow) {
            arrow->setEnabled(enabled);
        }
    }
    // Disabled arrows stay visible, so the row of buttons does not change while browsing.
    for (const auto& arrow : {btnNext, btnPrev, btnEnd, btnBegin}) {
        if (arrow) {
            arrow->setVisible(true);
        }
    }
}

// Turns an arrow's action into a list index, and gives nothing for actions that do not navigate,
// such as BACK or SELL. The result is not limited to the list: NEXT at index 2 of 3 gives 3, and
// END in an empty list gives -1.
std::optional<int> PreviewScreenViewZentile::navigationTarget(const std::string& action, int index, int length) {
    if (action == PreviewScreenViewAction::BEGIN) {
        return 0;
    }
    if (action == PreviewScreenViewAction::END) {
        return length - 1;
    }
    if (action == PreviewScreenViewAction::NEXT) {
        return index + 1;
    }
    if (action == PreviewScreenViewAction::PREV) {
        return index - 1;
    }
    return std::nullopt;
}

// Looks for the stored item object itself in the list. Without an item or a list the answer is -1,
// which scrollToCurrent takes as nothing to scroll to.
int PreviewScreenViewZentile::currentIndexIn(const ui::ListProvider* provider) const {
    return _data && provider ? provider->getItemIndex(Value(static_cast<const Object*>(_data.get()))) : -1;
}

void PreviewScreenViewZentile::scrollToCurrent(ui::ListControl* list) const {
    // The list is left where it is unless the preview is open.
    if (!isShowed()) {
        return;
    }
    const int index = currentIndexIn(list->dataProvider());
    if (index >= 0) {
        list->scrollToItem(index, 0, ui::ListControl::CENTER);
    }
}

void PreviewScreenViewZentile::hideArrows() {
    for (const auto& arrow : {btnNext, btnPrev, btnEnd, btnBegin}) {
        if (arrow) {
            arrow->setVisible(false);
        }
    }
}

void PreviewScreenViewZentile::onBackButton() {
    _onAction.dispatch(PreviewScreenViewAction::BACK);
}

void PreviewScreenViewZentile::onCloseButton() {
    _onAction.dispatch(PreviewScreenViewAction::CLOSE);
}

// Only the drawing depends on this toggle, so a redraw is enough and the panels are left alone.
void PreviewScreenViewZentile::onDayNightTriggered() {
    render();
}

void PreviewScreenViewZentile::onZoomTriggered() {
    render();
}

void PreviewScreenViewZentile::onDownloadTriggered() {
    if (!_data) {
        return;
    }
    // The file name joins the item's localized name and the time of day: an item called Depot with
    // the toggle selected is exported as Depot_night.jpg.
    const std::string name =
        text(_data->definition()->nameLocaKey()) + (btnDayNight->selected() ? NIGHT_FILE : DAY_FILE);
    _trainPreview->exportCurrentGraphics(name);
}

void PreviewScreenViewZentile::onBuyTrigger() {
    // The action is dispatched first, so the refresh that follows shows whatever its listeners
    // have already changed, such as the amount or the price button.
    _onAction.dispatch(PreviewScreenViewAction::BUY);
    update();
}

void PreviewScreenViewZentile::onSellTriggered() {
    _onAction.dispatch(PreviewScreenViewAction::SELL);
}

void PreviewScreenViewZentile::onUseTriggered() {
    _onAction.dispatch(PreviewScreenViewAction::USE);
}

void PreviewScreenViewZentile::showPurchaseAnimation() {
    _stampFade->play();
}

void PreviewScreenViewZentile::destroy() {
    // The buttons controller is cleared after its disposal, so this block runs only once. The
    // three handlers are removed with the same bound methods that the constructor added.
    if (_buttonsController) {
        using T = PreviewScreenViewZentile;
        _buttonsController->onUseTriggered().remove(bound(this, &T::onUseTriggered));
        _buttonsController->onSellTriggered().remove(bound(this, &T::onSellTriggered));
        _buttonsController->onBuyTriggered().remove(bound(this, &T::onBuyTrigger));
        _buttonsController->dispose();
        _buttonsController = nullptr;
    }
    if (_trainPreview) {
        _trainPreview->dispose();
    }
    // A stamp animation that is still running is stopped before the listeners are dropped, and
    // from then on no action reaches the former owner.
    _stampFade->cancel();
    _onAction.removeAll();
}

} // namespace duzeva::game
