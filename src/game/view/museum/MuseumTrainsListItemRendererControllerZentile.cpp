/*
 * Draws one row of the list from two inputs that arrive separately: the list's context, which
 * gives access to the museum, and the row's item. Whichever of setContext and setData comes second
 * triggers show, which fills the labels, marks, state and drawing anew from the museum's present
 * answers. Presses take the other direction: report sends the row's part and an action name
 * through the signal of the list's delegate. The view has to be set before the context, because
 * the drawing and the badges are built on controls that setView maps.
 */
#include "game/view/museum/MuseumTrainsListItemRendererControllerZentile.h"

#include "game/core/Config.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/museum/IMuseumDelegate.h"
#include "game/view/museum/IMuseumTrainsListItemRendererDelegate.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

// Without a localization the key itself is shown, so the status of a collected locomotive would
// read "MNT014".
std::string text(const std::string& key) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key) : key;
}

} // namespace

void MuseumTrainsListItemRendererControllerZentile::describe(
    ClassBuilder<MuseumTrainsListItemRendererControllerZentile>& c) {
    using T = MuseumTrainsListItemRendererControllerZentile;
    c.base<ui::BaseListController>()
        .component(&T::grpBackground, "grpBackground")
        .component(&T::btnTrainDetail, "btnTrainDetail")
        .component(&T::btnBuy, "btnBuy")
        .component(&T::lblName, "lblName")
        .component(&T::lblPower, "lblPower")
        .component(&T::lblStatus, "lblStatus")
        .component(&T::lblEra, "lblEra")
        .component(&T::scTrainPreview, "scTrainPreview")
        .component(&T::imgSet, "imgSet")
        .component(&T::imgMultiSlotBadge, "imgMultiSlotBadge")
        .component(&T::imgNew, "imgNew")
        .component(&T::imgTrain, "imgTrain")
        .component(&T::imgStorage, "imgStorage");
}

void MuseumTrainsListItemRendererControllerZentile::setView(ui::IView* view) {
    BaseListController::setView(view);
    // Fills the control fields by the names given in describe; the buttons used just below are
    // null until this has run.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnTrainDetail->onTriggered().add(
        bound(this, &MuseumTrainsListItemRendererControllerZentile::onBtnTrainDetailTriggered));
    btnBuy->onTriggered().add(bound(this, &MuseumTrainsListItemRendererControllerZentile::onBtnBuyTriggered));
}

void MuseumTrainsListItemRendererControllerZentile::setContext(const Value& context) {
    BaseListController::setContext(context);
    const auto delegate = cast<IMuseumTrainsListItemRendererDelegate>(context.asObject());
    _listContext = delegate;
    // A later context reuses the drawing and the badges, so a second renderer is never put into
    // the same preview panel.
    if (!_trainRenderer) {
        _trainRenderer = Train2DModelRenderer::fillingPanel(delegate->uiFactory(), scTrainPreview, false);
        _setAndMultiSlotBadgeController =
            make<SetAndMultiSlotBadgeController>(delegate->uiFactory(), imgSet, imgMultiSlotBadge, true);
    }
    // Covers the order in which the data came first: setData then only kept the item, since there
    // was no museum to ask.
    if (_item) {
        show();
    }
}

void MuseumTrainsListItemRendererControllerZentile::setData(const Value& data) {
    BaseListController::setData(data);
    const auto part = data.isObject() ? as<TrainPartDefinition>(data.asObject()) : nullptr;
    // An empty slot, or anything that is no train part, leaves the row as it was.
    if (!part) {
        return;
    }
    // Kept even when no context is there yet, so that setContext can draw it.
    _item = part;
    if (_listContext.get()) {
        show();
    }
}

// Needs both the item and a live list context, which the two callers check or have just set. Every
// control is written on each call, with no branch left out, so a row that gets another item keeps
// nothing of the one before.
void MuseumTrainsListItemRendererControllerZentile::show() {
    IMuseumDelegate* museum = _listContext.lock()->museumDelegate();
    const auto locomotive = as<LocomotiveDefinition>(_item.get());
    // Only locomotives are looked up in the museum. Any other part, such as a wagon, counts as
    // collected: it is drawn in colour with the "MNT014" status, and its power, era and marks stay
    // empty or hidden.
    const bool collected = !locomotive || museum->hasLoco(locomotive);

    std::string name = text(_item->nameLocaKey());
    if (Config::SHOW_IDS) {
        name += " (" + _item->id() + ")";
    }
    // With SHOW_IDS on, a part named "Alpha" with the id "12" reads "Alpha (12)".
    lblName->setText(name);
    imgStorage->setVisible(locomotive && museum->amountInStorage(locomotive) > 0);
    imgTrain->setVisible(locomotive && museum->amountInUse(locomotive) > 0);
    lblPower->setText(locomotive ? std::to_string(locomotive->power()) : "");
    lblStatus->setText(text(collected ? "MNT014" : "MNT015"));
    const auto localization = StaticContext::getLocalization();
    lblEra->setText(locomotive && localization ? LocomotiveEraId::getLocalizedName(locomotive->eraId(), localization)
                                               : "");
    imgNew->setVisible(locomotive && museum->isNewLoco(locomotive));
    _setAndMultiSlotBadgeController->updateDefinition(_item);

    view()->setCurrentState(collected ? "default" : STATE_NOT_COLLECTED);
    // After the state, which has its own say on both.
    lblStatus->setVisible(true);
    // The buy button and the status take turns, so one of them shows and the other hides. An
    // uncollected part is always a locomotive here, so canBuy never gets null.
    btnBuy->setVisible(false);
    if (!collected && museum->canBuy(locomotive)) {
        btnBuy->setVisible(true);
        lblStatus->setVisible(false);
    }

    _trainRenderer->setGrayScale(!collected);
    // The earlier drawing goes first; a part that is neither locomotive nor wagon therefore leaves
    // the preview empty.
    _trainRenderer->clear();
    if (locomotive) {
        _trainRenderer->setLoco(locomotive);
    } else if (const auto wagon = as<WagonDefinition>(_item.get())) {
        _trainRenderer->setWagon(wagon);
    }
}

void MuseumTrainsListItemRendererControllerZentile::report(const char* action) {
    const auto delegate = _listContext.lock();
    // The part is read from data() and not from _item, which may still hold an older part after an
    // empty slot. With no part there, or with the list already gone, the press is dropped.
    const auto part = data().isObject() ? as<TrainPartDefinition>(data().asObject()) : nullptr;
    if (delegate && part) {
        delegate->itemActionSignal().dispatch(part, action);
    }
}

void MuseumTrainsListItemRendererControllerZentile::onBtnTrainDetailTriggered() {
    report(ACTION_TRAIN_DETAIL);
}

void MuseumTrainsListItemRendererControllerZentile::onBtnBuyTriggered() {
    report(ACTION_BUY);
}

void MuseumTrainsListItemRendererControllerZentile::destroy() {
    if (_trainRenderer) {
        // The renderer is disposed of before the base class tears down the row. Clearing the
        // pointer makes a second destroy skip this step.
        _trainRenderer->dispose();
        _trainRenderer = nullptr;
    }
    BaseListController::destroy();
}

} // namespace duzeva::game
