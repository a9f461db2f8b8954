/*
 * Turns a slider and two step buttons into an amount, and shows the price for that amount. All
 * changes meet in setCurrentValue(), which clamps the amount and redraws the count, the material
 * totals and the progress text. init() takes the item, the price and the bounds from the view
 * data, which it keeps for later. On confirmation the amount is written back into that same data
 * before the answer goes out, so the opener must read it from there.
 */
#include "game/view/dialogs/buy/BuyMoreDialog.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/Definition.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/shop/ShopViewData.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/gui/OptionalControls.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

// imgItem and lblLimit are listed as optional controls, which is why the code tests them for null
// before use. The numbered price controls are missing from this list because created() looks them
// up by name.
void BuyMoreDialog::describe(ClassBuilder<BuyMoreDialog>& c) {
    c.base<BaseViewController>()
        .view(&BuyMoreDialog::_view, "buyItemSlider")
        .component(&BuyMoreDialog::btnClose, "btnClose")
        .component(&BuyMoreDialog::btnBuy, "btnBuy")
        .component(&BuyMoreDialog::btnPlus, "btnPlus")
        .component(&BuyMoreDialog::btnMinus, "btnMinus")
        .component(&BuyMoreDialog::imgItem, "imgItem")
        .component(&BuyMoreDialog::lblItemCountToBuy, "lblItemCountToBuy")
        .component(&BuyMoreDialog::lblName, "lblName")
        .component(&BuyMoreDialog::lblProgress, "lblProgress")
        .component(&BuyMoreDialog::lblLimit, "lblLimit")
        .component(&BuyMoreDialog::sldAmount, "sldAmount")
        .extension(OptionalControls{{"imgItem", "lblLimit"}});
}

void BuyMoreDialog::created() {
    BaseViewController::created();
    for (std::size_t i = 0; i < SHOWN_MATERIALS; ++i) {
        // The names run from imgMaterial0 to imgMaterial2 and from lblNumber0 to lblNumber2. They
        // must match the view, and later uses test each entry for null.
        imgMaterials[i] = _view->component<ui::IHaveSkin>("imgMaterial" + std::to_string(i));
        lblNumbers[i] = _view->component<ui::IHaveText>("lblNumber" + std::to_string(i));
    }
    sldAmount->onValueChanged().add(bound(this, &BuyMoreDialog::onSliderChange));
    btnPlus->onTriggered().add(bound(this, &BuyMoreDialog::onBtnPlusTriggered));
    btnMinus->onTriggered().add(bound(this, &BuyMoreDialog::onBtnMinusTriggered));
    btnClose->onTriggered().add(bound(this, &BuyMoreDialog::onCloseTriggerd));
    btnBuy->onTriggered().add(bound(this, &BuyMoreDialog::onSellConfirmTriggerd));
}

void BuyMoreDialog::init() {
    BaseViewController::init();
    _viewData = as<BuyMoreDialogViewData>(data());
    // Later steps read the item and the price without further checks, so both must be present
    // before any of them runs.
    if (!_viewData || !_viewData->itemDefinition || !_viewData->priceDef) {
        return;
    }
    const auto content = StaticContext::getContentResourceService();
    lblName->setText(StaticContext::getLocalization()->getString(_viewData->itemDefinition->nameLocaKey()));
    if (imgItem && content) {
        content->resourcesContext()->loadSkinThumb(imgItem, _viewData->itemDefinition);
    }
    const auto& ids = _viewData->priceDef->getMaterialIds();
    // The loop stops at the shorter of the two lists. With four materials in the price only the
    // first three get an icon, and with two the third slot is left alone.
    for (std::size_t i = 0; i < SHOWN_MATERIALS && i < ids.size(); ++i) {
        if (!imgMaterials[i]) {
            continue;
        }
        if (content) {
            content->resourcesContext()->loadMaterialIcon(imgMaterials[i], _uiFactory, ids[i], true);
        } else {
            imgMaterials[i]->setSkin(_uiFactory->getTexture(MaterialIcons::getTextureId(ids[i], true)));
        }
    }
    // The view's state follows the number of materials: three or more give THREE, two give TWO,
    // and one or none gives the default.
    if (ids.size() >= 3) {
        _view->setCurrentState(STATE_THREE_MATERIALS);
    } else if (ids.size() == 2) {
        _view->setCurrentState(STATE_TWO_MATERIALS);
    } else {
        _view->setCurrentState(STATE_ONE_MATERIAL);
    }
    // The maximum and the step must be set before the limit text and the slider are touched.
    // limitText() prints the maximum, and a slider change clamps against it.
    _maxValue = _viewData->maxCount;
    _valueStep = _viewData->stepValue();
    if (lblLimit) {
        lblLimit->setText(limitText());
    }
    sldAmount->setMin(1);
    sldAmount->setMax(_maxValue);
    sldAmount->setValue(_valueStep);
    // Called directly so that the count, the totals and the progress text are drawn even if
    // setting the slider's value raised no change.
    onSliderChange();
}

void BuyMoreDialog::onSliderChange() {
    setCurrentValue(sldAmount->value());
}

void BuyMoreDialog::onBtnPlusTriggered() {
    // The step is added to the present amount and the clamp does the rest. With a step of 5 and a
    // maximum of 12, pressing plus at 10 asks for 15 and gets 12; pressing minus from there gives
    // 7.
    setCurrentValue(_currentValue + _valueStep, true);
}

void BuyMoreDialog::onBtnMinusTriggered() {
    setCurrentValue(_currentValue - _valueStep, true);
}

void BuyMoreDialog::setCurrentValue(double newValue, bool updateSlider) {
    // The upper bound is taken first, so that a maximum below one still leaves one.
    _currentValue = std::max(1.0, std::min(newValue, _maxValue));
    if (updateSlider) {
        const auto listener = bound(this, &BuyMoreDialog::onSliderChange);
        // The listener is taken off while the slider is moved, as it would otherwise call back
        // into this method. Removal works by building the same binding again, so it has to name
        // the same object and method as in created().
        sldAmount->onValueChanged().remove(listener);
        sldAmount->setValue(_currentValue);
        sldAmount->onValueChanged().add(listener);
    }
    lblItemCountToBuy->setText(core::NumberFormatUtil::toInteger(_currentValue));
    // The slider and the buttons are bound from created() on, so this can run when init() stopped
    // early for want of data or a price.
    if (_viewData && _viewData->priceDef) {
        const auto& ids = _viewData->priceDef->getMaterialIds();
        for (std::size_t i = 0; i < SHOWN_MATERIALS && i < ids.size(); ++i) {
            if (lblNumbers[i]) {
                // Each label shows the total and not the unit price: 4 items at 25 of a material
                // give 100.
                const double total = _currentValue * _viewData->priceDef->getMaterialAmount(ids[i]);
                lblNumbers[i]->setText(core::NumberFormatUtil::toInteger(total));
            }
        }
    }
    _view->updateLocalizedProperty(lblProgress, "text",
                                   {Value(numberToPlainText(_currentValue)), Value(numberToPlainText(_maxValue))});
}

// Reads the view data unchecked, so it may be called only after init() has tested it. Apart from
// None, each reason picks a text that receives the maximum as its value.
std::string BuyMoreDialog::limitText() const {
    const char* key = nullptr;
    switch (_viewData->limit) {
    case BuyMoreLimit::None:
        return {};
    case BuyMoreLimit::Shop:
        key = "BUY_MORE_LIMIT_SHOP";
        break;
    case BuyMoreLimit::Item:
        key = "BUY_MORE_LIMIT_ITEM";
        break;
    case BuyMoreLimit::Storage:
        key = "BUY_MORE_LIMIT_STORAGE";
        break;
    case BuyMoreLimit::Materials:
        key = "BUY_MORE_LIMIT_MATERIALS";
        break;
    case BuyMoreLimit::FlagPlaces:
        key = "BUY_MORE_LIMIT_FLAGS";
        break;
    }
    return StaticContext::getLocalization()->getString(key, {Value(core::NumberFormatUtil::toInteger(_maxValue))});
}

void BuyMoreDialog::onSellConfirmTriggerd() {
    if (_viewData) {
        // The slider can leave a fraction in the amount, and it is rounded up: 2.3 is bought as 3.
        // The write must come before the answer, because the opener acts on the result once it
        // hears yes.
        _viewData->resultValue = static_cast<int>(std::ceil(_currentValue));
    }
    answer(ActionResponder::ACTION_YES);
}

// Closes through the responder instead of answering, and leaves resultValue untouched.
void BuyMoreDialog::onCloseTriggerd() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

// Runs from both deinit() and destroy(), so it must bear being called twice. The picture is
// returned through the resources context it was loaded from; without the content service it is
// simply cleared.
void BuyMoreDialog::releaseSkins() {
    if (!imgItem) {
        return;
    }
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->releaseSkin(imgItem);
    } else {
        imgItem->setSkin(nullptr);
    }
}

void BuyMoreDialog::deinit() {
    releaseSkins();
    BaseViewController::deinit();
}

void BuyMoreDialog::destroy() {
    releaseSkins();
    _viewData = nullptr;
    BaseViewController::destroy();
}

} // namespace duzeva::game
