/*
 * Shows the possible contents of a depot as a list, with a renderer that draws one item per row.
 * The dialog gives the list its renderer class and passes itself as the context in created(), then
 * supplies the items in init(). Each renderer takes its factory from that context and listens for
 * the dialog's deinit signal, which is how the rows let go of their pictures when the dialog
 * closes.
 */
#include "game/view/dialogs/mysterydepot/PreviewMysteryDepotDialog.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/MysteryDepotDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/shop/ShopViewData.h"
#include "game/view/gui/IViewControllerDelegate.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributesController.h"
#include "game/view/widgets/ListArrows.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/IView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void PreviewMysteryDepotDialog::describe(ClassBuilder<PreviewMysteryDepotDialog>& c) {
    c.base<BaseViewController>()
        .view(&PreviewMysteryDepotDialog::_view, "mysteryDepotCratesView_xml")
        .component(&PreviewMysteryDepotDialog::btnClose, "btnClose")
        .component(&PreviewMysteryDepotDialog::btnBack, "btnBack")
        .component(&PreviewMysteryDepotDialog::lblCaption, "lblCaption")
        .component(&PreviewMysteryDepotDialog::listMysteryDepotCrates, "listMysteryDepotCrates")
        .component(&PreviewMysteryDepotDialog::btnBegin, "btnBegin")
        .component(&PreviewMysteryDepotDialog::btnEnd, "btnEnd")
        .component(&PreviewMysteryDepotDialog::btnNext, "btnNext")
        .component(&PreviewMysteryDepotDialog::btnPrev, "btnPrev")
        .extension(OptionalControls{{"btnClose", "btnBack", "btnBegin", "btnEnd", "btnNext", "btnPrev"}});
}

void PreviewMysteryDepotDialog::created() {
    BaseViewController::created();
    // Either button may be missing from a layout, and both close the dialog in the same way.
    for (const auto& button : {btnBack, btnClose}) {
        if (button) {
            button->onTriggered().add(bound(this, &PreviewMysteryDepotDialog::onBtnClose));
        }
    }
    listMysteryDepotCrates->setControlClass(&classOf<PreviewMysteryDepotRenderer>());
    listMysteryDepotCrates->setRendererContext(Value(static_cast<const Object*>(this)));
    if (btnNext && btnPrev && btnEnd && btnBegin) {
        // The buttons keep the look that the view gives them.
        _arrows = make<ListControlArrows>(listMysteryDepotCrates, btnNext, btnPrev, btnEnd, btnBegin);
    }
}

// Data of another kind leaves the caption and the list untouched.
void PreviewMysteryDepotDialog::init() {
    BaseViewController::init();
    const auto preview = as<MysteryDepotPreviewDTO>(data());
    if (!preview) {
        return;
    }
    lblCaption->setText(preview->nameLocalized);
    std::vector<Value> rows;
    for (const auto& item : preview->items) {
        // Rows travel as plain Object pointers; the renderer's setData() casts them back to
        // BaseItemDTO.
        rows.emplace_back(static_cast<const Object*>(item.get()));
    }
    listMysteryDepotCrates->setDataProvider(ui::ListProvider::createFrom(std::move(rows)));
}

void PreviewMysteryDepotDialog::destroy() {
    if (_arrows) {
        _arrows->dispose();
        _arrows = nullptr;
    }
    BaseViewController::destroy();
}

void PreviewMysteryDepotDialog::onBtnClose() {
    answer(ActionResponder::ACTION_CLOSE);
}

void PreviewMysteryDepotRenderer::describe(ClassBuilder<PreviewMysteryDepotRenderer>& c) {
    c.base<ui::BaseListController>()
        .component(&PreviewMysteryDepotRenderer::lgAttributes, "lgAttributes")
        .component(&PreviewMysteryDepotRenderer::lblCaption, "lblCaption")
        .component(&PreviewMysteryDepotRenderer::lblCaptionProfit, "lblCaptionProfit")
        .component(&PreviewMysteryDepotRenderer::imgItem, "imgItem")
        .component(&PreviewMysteryDepotRenderer::lblChance, "lblChance")
        .component(&PreviewMysteryDepotRenderer::imgRibbon, "imgRibbon");
}

// The attribute controller needs both the dialog's factory and the mapped lgAttributes, so
// setView() has to have run before this for rows to be made. It is created once and kept if the
// context is set again. Without a dialog there is neither a signal to listen to nor a factory, and
// attribute rows are left out.
void PreviewMysteryDepotRenderer::setContext(const Value& context) {
    BaseListController::setContext(context);
    const auto dialog = as<IViewControllerDelegate>(context.asObject());
    // Held weakly, so a row does not keep its dialog alive; the link is tested again before each
    // use.
    _listContext = dialog;
    if (!dialog) {
        return;
    }
    dialog->onDeinitedSignal().add(bound(this, &PreviewMysteryDepotRenderer::deinit));
    if (!_itemAttributesController && lgAttributes) {
        _itemAttributesController = make<AttributesController>(
            dialog->uiFactory(),
            make<AttributeRendererFactory>(make<ZentileUIFactory>(dialog->uiFactory(), lgAttributes)));
    }
}

void PreviewMysteryDepotRenderer::setView(ui::IView* view) {
    BaseListController::setView(view);
    // Mapping fills the control fields by name from the row's own view, so none of them may be
    // used before this point.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    // Taken before any rows are fitted, so each item is fitted to the width of the layout.
    _attributesWidth = lgAttributes ? lgAttributes->width() : 0;
}

// Anything other than a BaseItemDTO leaves the row as it was. For an item, the attribute rows are
// updated first and then fitted, since fitting works on the rows that are present.
void PreviewMysteryDepotRenderer::setData(const Value& data) {
    BaseListController::setData(data);
    const auto item = as<BaseItemDTO>(data.asObject());
    if (!item) {
        return;
    }
    lblCaption->setText(item->localizedName());
    // An item without this text gets an empty label, which also clears what the row showed for an
    // earlier item.
    lblCaptionProfit->setText(item->trainTypeText().value_or(""));
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadSkinThumb(imgItem, item->definition());
    }
    if (const auto reward = as<MysteryDepotContentDefinition>(item->customData().asObject())) {
        lblChance->setText(StaticContext::getLocalization()->getString(reward->rarityLocaKey()));
        // The ribbon texture comes from the dialog's factory, so it is skipped once the dialog is
        // gone, while the rarity text is still set.
        if (const Ref<IViewControllerDelegate> dialog = _listContext.get()) {
            imgRibbon->setSkin(dialog->uiFactory()->getTexture(reward->rarityIconName()));
        }
    }
    if (_itemAttributesController) {
        _itemAttributesController->update(item);
        ZentileUIFactory::fitRows(lgAttributes, _attributesWidth);
    }
}

// Can run twice, on the dialog's signal and again from destroy(), so the controller is only
// cleared here and not dropped.
void PreviewMysteryDepotRenderer::deinit() {
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->releaseSkin(imgItem);
    }
    if (_itemAttributesController) {
        _itemAttributesController->clear();
    }
}

// The picture and rows are let go while the controller and the controls are still there, then the
// controller is dropped and the base class finishes.
void PreviewMysteryDepotRenderer::destroy() {
    deinit();
    _itemAttributesController = nullptr;
    BaseListController::destroy();
}

} // namespace duzeva::game
