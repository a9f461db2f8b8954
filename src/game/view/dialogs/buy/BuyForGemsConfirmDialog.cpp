/*
 * Shows what a purchase will cost and passes the player's decision to the opener. created() ties
 * the three buttons to their handlers, and init() fills the icon, the amount and the name from a
 * BuyForGemsConfirmDTO. Each button then ends in answer() with its own code, so the opener can
 * tell a refusal from a plain closing.
 */
#include "game/view/dialogs/buy/BuyForGemsConfirmDialog.h"

#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/shop/ShopViewData.h"
#include "game/services/content/MaterialIcons.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

namespace duzeva::game {

namespace {
/// The key of the gem's name, which needs no definition.
constexpr const char* GEM_NAME_KEY = "MAN002";
} // namespace

void BuyForGemsConfirmDialog::describe(ClassBuilder<BuyForGemsConfirmDialog>& c) {
    c.base<BaseViewController>()
        .inject(&BuyForGemsConfirmDialog::definitionsDatabase)
        .view(&BuyForGemsConfirmDialog::_view, "purchaseConfirmationViewXML")
        .component(&BuyForGemsConfirmDialog::lblAmount, "lblAmount")
        .component(&BuyForGemsConfirmDialog::lblInfoText, "lblInfoText")
        .component(&BuyForGemsConfirmDialog::lblInfoTextQuestion, "lblInfoTextQuestion")
        .component(&BuyForGemsConfirmDialog::imgItem, "imgItem")
        .component(&BuyForGemsConfirmDialog::btnClose, "btnClose")
        .component(&BuyForGemsConfirmDialog::btnCancel, "btnCancel")
        .component(&BuyForGemsConfirmDialog::btnConfirm, "btnConfirm");
}

void BuyForGemsConfirmDialog::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &BuyForGemsConfirmDialog::onBtnClose));
    btnCancel->onTriggered().add(bound(this, &BuyForGemsConfirmDialog::onBtnCancel));
    btnConfirm->onTriggered().add(bound(this, &BuyForGemsConfirmDialog::onBtnConfirm));
}

void BuyForGemsConfirmDialog::init() {
    BaseViewController::init();
    const auto dto = as<BuyForGemsConfirmDTO>(data());
    // Without the expected data the labels and the icon stay as they are, but the buttons, bound
    // in created(), still answer.
    if (!dto) {
        return;
    }
    const auto localization = StaticContext::getLocalization();
    std::string name;
    // The gem is handled first because its name comes from a fixed key; every other material is
    // looked up in the definitions.
    if (dto->materialId == MaterialId::GEM) {
        name = localization->getString(GEM_NAME_KEY);
    } else if (const auto def = definitionsDatabase->getDefinition(ObjectType::MATERIAL, dto->materialId)) {
        // When no definition is found, the name stays empty and the dialog still shows the amount.
        name = localization->getString(def->nameLocaKey());
    }
    if (const auto content = StaticContext::getContentResourceService()) {
        // The icon is loaded through the content service when there is one; otherwise the view's
        // own factory supplies a texture by the material's id. Both calls pass false as the last
        // argument and must agree on it to ask for the same kind of icon.
        content->resourcesContext()->loadMaterialIcon(imgItem, _uiFactory, dto->materialId, false);
    } else {
        imgItem->setSkin(_uiFactory->getTexture(MaterialIcons::getTextureId(dto->materialId, false)));
    }
    _view->updateLocalizedProperty(lblAmount, "text", {Value(numberToPlainText(dto->amount))});
    // The name goes to both the statement and the question, so the two texts cannot speak of
    // different materials.
    _view->updateLocalizedProperty(lblInfoText, "text", {Value(name)});
    _view->updateLocalizedProperty(lblInfoTextQuestion, "text", {Value(name)});
}

void BuyForGemsConfirmDialog::destroy() {
    BaseViewController::destroy();
}

void BuyForGemsConfirmDialog::onBtnConfirm() {
    answer(ActionResponder::ACTION_YES);
}

void BuyForGemsConfirmDialog::onBtnCancel() {
    answer(ActionResponder::ACTION_NO);
}

void BuyForGemsConfirmDialog::onBtnClose() {
    answer(ActionResponder::ACTION_CLOSE);
}

} // namespace duzeva::game
