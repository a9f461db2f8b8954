/*
 * Draws one package of an offer as a list row, for gems or for a material, and passes a press of
 * its buy button to the popup. The popup, the view and the package arrive through three separate
 * setters, and the one that completes the set triggers `draw`. `draw` fills what both kinds of row
 * share, then leaves the product to the virtual `drawProduct`. The popup is held weakly, and its
 * deinited signal makes the row release its pictures.
 */
#include "game/view/popups/dezar/DezarRendererViewController.h"

#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/definitions/OrderPackageData.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/player/PackagesOffer.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/popups/OfferPictures.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/popups/dezar/IDezarRendererDelegate.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

// The best-value mark and the bonus label may be missing from a view, so both are checked for null
// before use.
void DezarRendererViewController::describe(ClassBuilder<DezarRendererViewController>& c) {
    c.base<ui::BaseListController>()
        .component(&DezarRendererViewController::btnBuy, "btnBuy")
        .component(&DezarRendererViewController::lblGemsCount, "lblGemsCount")
        .component(&DezarRendererViewController::lblBonusAmount, "lblBonusAmount")
        .component(&DezarRendererViewController::lblPrice, "lblPrice")
        .component(&DezarRendererViewController::imgBackground, "imgBackground")
        .component(&DezarRendererViewController::imgBestValue, "imgBestValue")
        .component(&DezarRendererViewController::imgGems, "imgGems")
        .extension(OptionalControls{{"imgBestValue", "lblBonusAmount"}});
}

void DezarRendererViewController::setContext(const Value& context) {
    BaseListController::setContext(context);
    // Detaches from the former popup first. Setting the same popup again therefore still leaves a
    // single listener, and a row moved to another popup no longer reacts to the old one.
    if (const auto old = _delegate.get()) {
        old->onDeinitedSignal().remove(bound(this, &DezarRendererViewController::deinit));
    }
    _delegate = as<IDezarRendererDelegate>(context.asObject());
    if (const auto popup = _delegate.get()) {
        // The rows let go of their pictures whenever the popup is hidden.
        popup->onDeinitedSignal().add(bound(this, &DezarRendererViewController::deinit));
    }
    if (_reference && view()) {
        draw();
    }
}

void DezarRendererViewController::setView(ui::IView* view) {
    BaseListController::setView(view);
    // Fills the button, label and picture fields from the view, so it has to come before the first
    // use of `btnBuy`.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnBuy->onTriggered().add(bound(this, &DezarRendererViewController::onBuyButtonTrigger));
    if (_reference && _delegate.get()) {
        draw();
    }
}

void DezarRendererViewController::setData(const Value& data) {
    BaseListController::setData(data);
    // The reference is kept even when the view or the popup is still to come; their setters then
    // do the drawing.
    _reference = as<PackageReference>(data.asObject());
    if (_reference && view() && _delegate.get()) {
        draw();
    }
}

void DezarRendererViewController::draw() {
    const OrderPackageData& package = *_reference->orderPackageData();
    loadOfferPicture(imgBackground, BACKGROUND_PICTURE);
    if (imgBestValue && package.packageCategory() == MAIN_CATEGORY) {
        loadOfferPicture(imgBestValue, BEST_VALUE_PICTURE);
    }
    // A package without a formatted price gets an empty label, which also wipes the price of the
    // row's previous package.
    lblPrice->setText(package.formattedPrice().value_or(""));
    drawProduct();
}

void DezarRendererViewController::drawProduct() {
    const OrderPackageData& package = *_reference->orderPackageData();
    if (package.icon()) {
        loadOfferPicture(imgGems, *package.icon());
    }
    const Ref<Product> gem = package.productGem();
    const double bonus = gem ? gem->bonusAmount() : 0;
    // The product's amount includes its bonus: 1200 gems with a bonus of 200 show as 1000 and 200.
    // Without a gem product the row shows "--" and a bonus of 0.
    lblGemsCount->setText(gem ? numberToPlainText(gem->amount() - bonus) : NOTHING);
    if (lblBonusAmount && view()) {
        view()->updateLocalizedProperty(lblBonusAmount.get(), "text", {Value(numberToPlainText(bonus))});
    }
}

void DezarRendererViewController::onBuyButtonTrigger() {
    // The popup may be gone by now, and then the press does nothing. The identifier goes along
    // with the package because the popup matches its entries by both.
    if (const auto popup = _delegate.get(); popup && _reference) {
        popup->onBuyPackageTriggered(_reference->orderPackageData(), _reference->packageIdentifier());
    }
}

// Drops the pictures but keeps the package and the popup, as it runs each time the popup hides and
// not just at the row's end.
void DezarRendererViewController::deinit() {
    releaseSkinOf(imgGems.get());
    releaseSkinOf(imgBackground.get());
    releaseSkinOf(imgBestValue.get());
}

void DezarRendererViewController::destroy() {
    deinit();
    // Null when the row never got a view.
    if (btnBuy) {
        btnBuy->onTriggered().remove(bound(this, &DezarRendererViewController::onBuyButtonTrigger));
    }
    if (const auto popup = _delegate.get()) {
        popup->onDeinitedSignal().remove(bound(this, &DezarRendererViewController::deinit));
    }
    BaseListController::destroy();
}

void DezarMaterialRendererViewController::describe(ClassBuilder<DezarMaterialRendererViewController>& c) {
    c.base<DezarRendererViewController>().component(&DezarMaterialRendererViewController::lblMaterialName,
                                                    "lblMaterialName");
}

// Replaces the gem version entirely, so neither the package's own icon nor the bonus is drawn.
// Looking up the material takes both a main product and a popup.
void DezarMaterialRendererViewController::drawProduct() {
    const Ref<Product> main = reference()->orderPackageData()->productMain();
    const auto popup = delegate();
    const Ref<Definition> material =
        main && popup ? popup->definitionsDatabase()->getDefinition(ObjectType::MATERIAL, main->objectDefId())
                      : nullptr;
    if (material && popup) {
        MaterialIcons::show(imgGems, popup->uiFactory(), material->id(), false);
    } else {
        // A reused row would otherwise keep the icon of its previous material.
        releaseSkinOf(imgGems.get());
    }
    // Name and amount fall back separately: 50 of a material without a definition shows "--" as
    // its name and still 50 as its amount.
    lblMaterialName->setText(material ? offerText(material->nameLocaKey()) : NOTHING);
    lblGemsCount->setText(main ? numberToPlainText(main->amount()) : NOTHING);
}

} // namespace duzeva::game
