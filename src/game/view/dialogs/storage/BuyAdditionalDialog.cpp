/*
 * Shows up to two ways to pay for one extension and writes the chosen price's id into the shared
 * data before answering. `created` wraps the two nested views in buttons that last as long as the
 * dialog, and `init` refills them from `_dto`. The two price pointers decide nearly everything:
 * the view's state, which option is visible and whether a lock is worked out for it. `_dto`
 * carries data both ways, prices in and `resultPriceId` out.
 */
#include "game/view/dialogs/storage/BuyAdditionalDialog.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/shop/ShopViewData.h"
#include "game/view/widgets/MaterialsButton.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {
/// "Needs level %s", over an option that the player's level does not reach yet.
constexpr const char* LEVEL_LOCK_KEY = "QM16";
} // namespace

void BuyAdditionalDialog::describe(ClassBuilder<BuyAdditionalDialog>& c) {
    c.base<BaseViewController>()
        .view(&BuyAdditionalDialog::_view, "fullStorageWarningViewXML")
        .component(&BuyAdditionalDialog::btnClose, "btnClose")
        .component(&BuyAdditionalDialog::cfcBuyForGems, "cfcBuyForGems")
        .component(&BuyAdditionalDialog::cfcBuyForMaterial, "cfcBuyForMaterial")
        .component(&BuyAdditionalDialog::scLockedGems, "scLockedGems")
        .component(&BuyAdditionalDialog::lblLevelGems, "lblLevelGems")
        .component(&BuyAdditionalDialog::scLockedMaterial, "scLockedMaterial")
        .component(&BuyAdditionalDialog::lblLevelMaterial, "lblLevelMaterial");
}

void BuyAdditionalDialog::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &BuyAdditionalDialog::onBtnClose));
    _buyForGems = make<MaterialsButton>(cfcBuyForGems, _uiFactory, nullptr, nullptr);
    _buyForGems->onTriggered().add(bound(this, &BuyAdditionalDialog::onBuyForGems));
    _buyForMaterials = make<MaterialsButton>(cfcBuyForMaterial, _uiFactory, nullptr, nullptr);
    _buyForMaterials->onTriggered().add(bound(this, &BuyAdditionalDialog::onBuyForMaterials));
}

void BuyAdditionalDialog::init() {
    BaseViewController::init();
    _dto = as<BuyAdditionalDialogDTO>(data());
    // With data of another kind `_dto` is null: nothing is refilled, and both buy handlers return
    // without answering, which leaves closing as the only answer.
    if (!_dto) {
        return;
    }
    const int defaultColor = ui::ViewFactory::isMobile() ? MOBILE_PRICE_COLOR : DESKTOP_PRICE_COLOR;
    const PriceDefinition* materialPrice = _dto->materialPriceData;
    const PriceDefinition* gemsPrice = _dto->gemsPriceData;
    // Only the gems price picks the state. A missing material price is handled by hiding that
    // option at the end.
    if (gemsPrice) {
        _view->changeStateToDefault();
    } else {
        _view->setCurrentState(STATE_ONE);
    }
    // An option without a price shows no lock either, whatever an earlier showing left.
    scLockedMaterial->setVisible(false);
    scLockedGems->setVisible(false);
    // An option without a price is not updated and may still hold earlier contents, which is
    // harmless because it is hidden below.
    if (materialPrice) {
        const bool locked = showLock(*materialPrice, scLockedMaterial, lblLevelMaterial);
        _buyForMaterials->update(materialPrice, _dto->materialsMissing, _dto->ownerMaterials, false, locked,
                                 defaultColor);
    }
    if (gemsPrice) {
        const bool locked = showLock(*gemsPrice, scLockedGems, lblLevelGems);
        _buyForGems->update(gemsPrice, nullptr, _dto->ownerMaterials, true, locked, defaultColor);
    }
    // Visibility follows the prices themselves, so with a gems price alone the view is in its
    // default state and the material option is still hidden.
    cfcBuyForMaterial->setVisible(materialPrice != nullptr);
    cfcBuyForGems->setVisible(gemsPrice != nullptr);
}

bool BuyAdditionalDialog::showLock(const PriceDefinition& price, ui::IBaseControl* lock, ui::IHaveText* level) {
    // The price's level itself is enough: for a price of level 12, a player at level 11 sees the
    // lock and one at level 12 does not. The label is written either way; only the lock's
    // visibility depends on the result.
    const bool locked = _dto->playerLevel < price.level();
    lock->setVisible(locked);
    level->setText(StaticContext::getLocalization()->getString(LEVEL_LOCK_KEY, {Value(std::to_string(price.level()))}));
    return locked;
}

void BuyAdditionalDialog::onBuyForMaterials() {
    if (!_dto) {
        return;
    }
    // Written before answering, so that whoever handles the "yes" already finds the id in the
    // data. The answer alone does not tell the two options apart.
    _dto->resultPriceId = _dto->materialPriceId();
    answer(ActionResponder::ACTION_YES);
}

void BuyAdditionalDialog::onBuyForGems() {
    if (!_dto) {
        return;
    }
    _dto->resultPriceId = _dto->gemsPriceId();
    answer(ActionResponder::ACTION_YES);
}

void BuyAdditionalDialog::onBtnClose() {
    answer(ActionResponder::ACTION_CLOSE);
}

void BuyAdditionalDialog::destroy() {
    // Drops the reference to the opener's data; the buy handlers check for this null.
    _dto = nullptr;
    BaseViewController::destroy();
}

} // namespace duzeva::game
