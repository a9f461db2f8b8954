/*
 * Fills a popup from the package in the dialog's data: the gem count first and then, if the data
 * lists products, one item with its picture, name and amount. The handler on the button is added
 * in created, while init does the filling and picks the view's state. The item picture is
 * requested from the content service in showItems and given back in both deinit and destroy.
 * Pressing the button only answers ACTION_OK.
 */
#include "game/view/dialogs/purchase/BoughtPackageReceivedDialog.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/Definition.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/OrderPackageData.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/purchases/BoughtPackageReceivedDialogDTO.h"
#include "game/view/gui/OptionalControls.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

namespace duzeva::game {

// The two bonus labels are declared optional, which is why showItems tests them before use. The
// gem group, the amount label and the button are used without a test, so the view has to supply
// them.
void BoughtPackageReceivedDialog::describe(ClassBuilder<BoughtPackageReceivedDialog>& c) {
    c.base<BaseViewController>()
        .inject(&BoughtPackageReceivedDialog::definitionsDatabase)
        .view(&BoughtPackageReceivedDialog::_view, "paymentPopupViewXML")
        .component(&BoughtPackageReceivedDialog::grpGems, "grpGems")
        .component(&BoughtPackageReceivedDialog::lblAmount, "lblAmount")
        .component(&BoughtPackageReceivedDialog::imgBonusItem, "imgBonusItem")
        .component(&BoughtPackageReceivedDialog::lblBonusItem, "lblBonusItem")
        .component(&BoughtPackageReceivedDialog::lblBonusItemAmount, "lblBonusItemAmount")
        .component(&BoughtPackageReceivedDialog::btnConfirm, "btnConfirm")
        .extension(OptionalControls{{"lblBonusItem", "lblBonusItemAmount"}});
}

void BoughtPackageReceivedDialog::created() {
    BaseViewController::created();
    btnConfirm->onTriggered().add(bound(this, &BoughtPackageReceivedDialog::onOkTrigger));
}

void BoughtPackageReceivedDialog::init() {
    BaseViewController::init();
    const auto dto = as<BoughtPackageReceivedDialogDTO>(data());
    if (!dto || !dto->orderPackage) {
        return;
    }
    // With 0 gems the whole group is hidden; the label inside it still gets its text, so it never
    // keeps a number from earlier data.
    grpGems->setVisible(dto->gemsAmount() != 0);
    lblAmount->setText(core::NumberFormatUtil::toInteger(dto->gemsAmount()));
    if (dto->products.empty()) {
        // Set explicitly, so that a view left in the item state by earlier data does not go on
        // showing an item card.
        _view->setCurrentState(ui::View::DEFAULT_STATE_NAME);
        return;
    }
    _view->setCurrentState(STATE_ITEM);
    showItems(*dto->orderPackage);
}

void BoughtPackageReceivedDialog::showItems(const OrderPackageData& package) {
    // A package of secondary products alone still shows the first of them, rather than an empty card.
    Ref<Product> main = package.productMain();
    if (!main) {
        for (const auto& product : package.getProducts()) {
            // Gems are passed over because the gem group already shows them. For a list of gems,
            // item A and item B with no main product, A is chosen and the loop stops.
            if (product->productType() != ProductType::GEM) {
                main = product;
                break;
            }
        }
    }
    if (!main) {
        return;
    }
    const auto definition = definitionsDatabase->getDefinition(main->objectTypeId(), main->objectDefId());
    // Without a content service or a definition only the picture is skipped; the name and amount
    // below are still handled.
    if (const auto content = StaticContext::getContentResourceService(); content && definition) {
        content->resourcesContext()->loadSkinThumb(imgBonusItem, definition);
    }
    if (lblBonusItem) {
        lblBonusItem->setText(definition ? StaticContext::getLocalization()->getString(definition->nameLocaKey())
                                         : std::string());
    }
    if (lblBonusItemAmount) {
        lblBonusItemAmount->setText(core::NumberFormatUtil::toInteger(main->amount()));
        // An amount of 0 hides the label instead of showing a bare 0.
        lblBonusItemAmount->setVisible(main->amount() > 0);
    }
}

void BoughtPackageReceivedDialog::onOkTrigger() {
    answer(ActionResponder::ACTION_OK);
}

// Both deinit and destroy come here, so the picture is given back whichever of them runs.
void BoughtPackageReceivedDialog::releaseSkins() {
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->releaseSkin(imgBonusItem);
    }
}

void BoughtPackageReceivedDialog::deinit() {
    releaseSkins();
    BaseViewController::deinit();
}

void BoughtPackageReceivedDialog::destroy() {
    releaseSkins();
    BaseViewController::destroy();
}

} // namespace duzeva::game
