/*
 * Sells a chosen amount of one material and can then offer to share the sale. showData fills the
 * view from the dialog's data and sets the slider's range; every change of the slider comes back
 * through onSliderChange, which rewrites the amount and the coins. Selling dispatches a
 * MaterialsEvent, then either closes or switches the view to its publish state. The slider's value
 * is the only record of the chosen amount, and the time of the sale is kept in a field so that the
 * share carries the same one.
 */
#include "game/view/dialogs/sell/SellMaterialDialog.h"

#include "core/util/NumberFormatUtil.h"
#include "game/controller/social/GetWallpostDataMessage.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/materials/MaterialEvents.h"
#include "game/model/materials/MaterialUtils.h"
#include "game/model/materials/MaterialViewData.h"
#include "game/model/social/ISocialService.h"
#include "game/model/social/ShareData.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/gui/OptionalControls.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

#include <cmath>

namespace duzeva::game {

namespace {
// Turns the server time into the seconds that the sale event and the share carry.
constexpr double MS_PER_SECOND = 1000;
} // namespace

// The publish button is the one optional control, and its presence decides the flow: a view
// without it closes straight after a sale.
void SellMaterialDialog::describe(ClassBuilder<SellMaterialDialog>& c) {
    c.base<BaseViewController>()
        .inject(&SellMaterialDialog::_materialsModel)
        .inject(&SellMaterialDialog::_socialService)
        .inject(&SellMaterialDialog::_timeService)
        .view(&SellMaterialDialog::_view, "sellSliderScreenView_sliderModelViewXML")
        .component(&SellMaterialDialog::btnClose, "btnClose")
        .component(&SellMaterialDialog::lblTotalCount, "lblTotalCount")
        .component(&SellMaterialDialog::imgItemSmall, "imgItemSmall")
        .component(&SellMaterialDialog::imgItemIcon, "imgItemIcon")
        .component(&SellMaterialDialog::lblCaptionLeft, "lblCaptionLeft")
        .component(&SellMaterialDialog::btnSell, "btnSell")
        .component(&SellMaterialDialog::btnPublish, "btnPublish")
        .component(&SellMaterialDialog::lblItemCountToSell, "lblItemCountToSell")
        .component(&SellMaterialDialog::lblCoinsCount, "lblCoinsCount")
        .component(&SellMaterialDialog::lblText, "lblText")
        .component(&SellMaterialDialog::btnMinus, "btnMinus")
        .component(&SellMaterialDialog::btnPlus, "btnPlus")
        .component(&SellMaterialDialog::sldAmount, "sldAmount")
        .extension(OptionalControls{{"btnPublish"}});
}

void SellMaterialDialog::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &SellMaterialDialog::onBtnClose));
    btnSell->onTriggered().add(bound(this, &SellMaterialDialog::onSellTriggered));
    if (btnPublish) {
        btnPublish->onTriggered().add(bound(this, &SellMaterialDialog::onPublishTriggered));
    }
    sldAmount->onValueChanged().add(bound(this, &SellMaterialDialog::onSliderChange));
    btnPlus->onTriggered().add(bound(this, &SellMaterialDialog::onValuePlus));
    btnMinus->onTriggered().add(bound(this, &SellMaterialDialog::onValueMinus));
}

void SellMaterialDialog::init() {
    BaseViewController::init();
    _dialogData = as<SellMaterialDialogViewData>(data());
    showData();
}

void SellMaterialDialog::showData() {
    // Reset before the data is checked, so that a dialog last left in the publish state starts
    // again with the selling controls even if the new data is incomplete.
    _view->setCurrentState(STATE_DEFAULT);
    if (!_dialogData || !_dialogData->materialDef) {
        return;
    }
    const std::string& materialId = _dialogData->materialId;
    // The last argument picks between the two icons: false for the normal one, true for the small
    // one. Without a content service the same pair is taken directly from the UI factory's
    // textures.
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadMaterialIcon(imgItemIcon, _uiFactory, materialId, false);
        content->resourcesContext()->loadMaterialIcon(imgItemSmall, _uiFactory, materialId, true);
    } else {
        imgItemIcon->setSkin(_uiFactory->getTexture(MaterialIcons::getTextureId(materialId, false)));
        imgItemSmall->setSkin(_uiFactory->getTexture(MaterialIcons::getTextureId(materialId, true)));
    }
    const double held = _materialsModel->getMaterialAmount(_dialogData->ownerId, materialId);
    lblTotalCount->setText(core::NumberFormatUtil::toInteger(held));
    lblCaptionLeft->setText(materialName());
    // The step depends on the amount held and is also the slider's minimum and starting value. If
    // 95 held gave a step of 10, the slider would run from 10 to 95 and start at 10. The step is
    // kept in a field because the plus and minus buttons move by it.
    _sliderCurrentStep = MaterialUtils::getMaterialSliderStep(held);
    sldAmount->setMax(held);
    sldAmount->setMin(_sliderCurrentStep);
    sldAmount->setValue(_sliderCurrentStep);
    // Called directly, so that the labels are filled even if setting the slider above raises no
    // change, for instance when it already stood at that value.
    onSliderChange();
}

std::string SellMaterialDialog::materialName() const {
    return StaticContext::getLocalization()->getString(_dialogData->materialDef->nameLocaKey());
}

void SellMaterialDialog::onSliderChange() {
    const double amount = sldAmount->value();
    lblItemCountToSell->setText(core::NumberFormatUtil::toInteger(amount));
    // Without a definition the price counts as 0, so a slider event that arrives before the data
    // is set shows 0 coins. Otherwise 40 units at a price of 0.5 show 20.
    const double price = _dialogData && _dialogData->materialDef ? _dialogData->materialDef->price() : 0;
    lblCoinsCount->setText(core::NumberFormatUtil::toInteger(amount * price));
}

// Asks for one step more, so 20 becomes 30 with a step of 10. Neither this method nor onValueMinus
// checks the range; that is left to the limits set on the slider in showData. The labels follow
// through onSliderChange.
void SellMaterialDialog::onValuePlus() {
    sldAmount->setValue(sldAmount->value() + _sliderCurrentStep);
}

void SellMaterialDialog::onValueMinus() {
    sldAmount->setValue(sldAmount->value() - _sliderCurrentStep);
}

void SellMaterialDialog::onSellTriggered() {
    if (!_dialogData) {
        return;
    }
    const auto event = make<MaterialsEvent>(MaterialsEvent::SELL_MATERIAL);
    event->sellId = _dialogData->materialId;
    event->sellAmount = sldAmount->value();
    event->materialOwnerId = _dialogData->ownerId;
    // Rounded down to a whole second: 1500999 ms becomes 1500. It is stored as well as sent,
    // because onPublishTriggered needs the time of the sale and not the time of the share.
    _sellTimeSec = std::floor(_timeService->currentServerTime() / MS_PER_SECOND);
    event->sellTimeSec = _sellTimeSec;
    // Has to come before the total is read again below; otherwise the label would repeat the
    // amount held before the sale.
    dispatch(event);
    // The share offer goes on showing what the owner holds, which the sale has just lowered.
    lblTotalCount->setText(core::NumberFormatUtil::toInteger(
        _materialsModel->getMaterialAmount(_dialogData->ownerId, _dialogData->materialId)));
    if (!btnPublish) {
        onBtnClose();
        return;
    }
    _view->setCurrentState(STATE_PUBLISH);
    const std::string name = materialName();
    // The localized text takes two parameters, and the material's name fills both.
    _view->updateLocalizedProperty(lblText, "text", {Value(name), Value(name)});
}

// Reached after a sale: the time it passes on is the one stored by onSellTriggered, and until then
// that field is 0. Sharing ends the dialog, since nothing is left to offer.
void SellMaterialDialog::onPublishTriggered() {
    if (!_dialogData) {
        return;
    }
    Value shared = Value::map();
    shared.set("materialID", _dialogData->materialId);
    shared.set("amount", sldAmount->value());
    const auto share = make<ShareData>(GetWallpostDataMessage::SELL_MATERIAL, shared);
    _socialService->share(share, nullptr, _sellTimeSec);
    onBtnClose();
}

void SellMaterialDialog::onBtnClose() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void SellMaterialDialog::destroy() {
    // From here on the handlers that test the dialog data return early instead of selling or
    // sharing.
    _dialogData = nullptr;
    BaseViewController::destroy();
}

} // namespace duzeva::game
