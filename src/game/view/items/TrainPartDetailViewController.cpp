/*
 * Fills one row of a train's detail from the part it is given, and lets go of the row's picture
 * and attributes when the screen or the row ends. The view is mapped first, then the context
 * builds the helpers that draw attributes and badge into the mapped controls, and after that each
 * new part is drawn over the last one. Both ways of ending run through the same release step.
 */
#include "game/view/items/TrainPartDetailViewController.h"

#include "game/core/Config.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/TrainPartDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/view/gui/IViewControllerDelegate.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "game/view/widgets/attributes/StorageAttributesController.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

constexpr const char* TEXT = "text";

} // namespace

void TrainPartDetailViewController::describe(ClassBuilder<TrainPartDetailViewController>& c) {
    using T = TrainPartDetailViewController;
    c.base<ui::BaseListController>()
        .component(&T::imgHeader, "imgHeader")
        .component(&T::imgBackground, "imgBackground")
        .component(&T::lblCaption, "lblCaption")
        .component(&T::imgItem, "imgItem")
        .component(&T::lgAttributes, "lgAttributes")
        .component(&T::lblItemCount, "lblItemCount")
        .component(&T::imgSet, "imgSet")
        .component(&T::lblCaptionProfit, "lblCaptionProfit");
}

void TrainPartDetailViewController::setContext(const Value& context) {
    BaseListController::setContext(context);
    const auto delegate = cast<IViewControllerDelegate>(context.asObject());
    // The member holds the screen weakly, so a row does not keep it alive; setData has to lock it
    // again before each use.
    _listContext = delegate;
    delegate->onDeinitedSignal().add(bound(this, &TrainPartDetailViewController::deinit));
    ui::UIFactory* factory = delegate->uiFactory();
    // lgAttributes here and imgSet below are handed on as they stand now, and they are filled in
    // setView, so the view has to be set before the context.
    const auto rows = make<AttributeRendererFactory>(make<ZentileUIFactory>(factory, lgAttributes));
    _attributesController = make<StorageAttributesController>(factory, rows, !ui::ViewFactory::isMobile());
    _setAndMultiSlotBadgeController = make<SetAndMultiSlotBadgeController>(factory, imgSet, nullptr, true);
}

void TrainPartDetailViewController::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    // Measured once, before setData adds attribute rows, so that each later fit starts from the
    // drawn width and not from one that earlier rows have stretched.
    _attributesWidth = lgAttributes->width();
}

void TrainPartDetailViewController::setData(const Value& data) {
    BaseListController::setData(data);
    const auto row = data.isObject() ? as<TrainPartDTO>(data.asObject()) : nullptr;
    const auto delegate = _listContext.lock();
    // Data of another type, or a screen that is gone, leaves the row as it was last drawn.
    if (!row || !delegate) {
        return;
    }
    const auto& definition = row->definition();
    const auto localization = StaticContext::getLocalization();
    std::string caption = localization ? localization->getString(definition->nameLocaKey()) : definition->nameLocaKey();
    // With ids switched on, a part named "Wagon" with the id "w12" reads "Wagon (w12)".
    if (Config::SHOW_IDS) {
        caption += " (" + definition->id() + ")";
    }
    lblCaption->setText(caption);
    if (const auto content = contentResources()) {
        content->loadSkinThumb(imgItem, definition);
    }
    lblCaptionProfit->setText(row->itemDto()->trainTypeText().value_or(""));
    _attributesController->update(row->itemDto());
    // Has to follow the update, which brings in the rows that are to be fitted.
    ZentileUIFactory::fitRows(lgAttributes, _attributesWidth);
    view()->updateLocalizedProperty(lblItemCount.object(), TEXT, {Value(std::to_string(row->count()))});
    _setAndMultiSlotBadgeController->updateBaseItem(row->itemDto());
    ui::UIFactory* factory = delegate->uiFactory();
    imgHeader->setSkin(UITextureSkinFactory::getItemHeaderTextureSkin(factory, definition));
    imgBackground->setSkin(UITextureSkinFactory::getItemBackgroundTextureSkin(factory, definition));
}

// Can run twice for one row, first when the screen closes and then on destroy. The attributes
// controller is still null if no context was ever set.
void TrainPartDetailViewController::release() {
    if (const auto content = contentResources()) {
        content->releaseSkin(imgItem);
    }
    if (_attributesController) {
        _attributesController->clear();
    }
}

void TrainPartDetailViewController::deinit() {
    release();
}

void TrainPartDetailViewController::destroy() {
    // Runs before the base class tears the row down, while imgItem is still in place.
    release();
    BaseListController::destroy();
}

} // namespace duzeva::game
