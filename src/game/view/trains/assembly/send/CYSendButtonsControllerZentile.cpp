/*
 * Drives six send buttons, a plain one and a Finish one for each of the kinds "local", "it" and
 * "depot". Their handlers lead to sendTrain, which either completes the train through the screen
 * or, if slots are lacking, shows an alert whose answer can open the shop. updateState decides
 * whether the plain buttons show, and updateButtonCompositeView sets captions, enabled state and
 * warnings. As the warnings depend on which buttons are visible, visibility has to be settled
 * first.
 */
#include "game/view/trains/assembly/send/CYSendButtonsControllerZentile.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainViewData.h"
#include "game/view/trains/assembly/ICYSendButtonsContollerDelegateZentile.h"
#include "game/view/trains/assembly/IConstructionYardScreenControllerZentile.h"
#include "game/view/trains/assembly/YardSupport.h"
#include "game/view/trains/assembly/send/CYSlots.h"
#include "runtime/ClassBuilder.h"
#include "ui/control/button/Button.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {
void CYSendButtonsControllerZentile::describe(ClassBuilder<CYSendButtonsControllerZentile>& c) {
    using T = CYSendButtonsControllerZentile;
    c.path("duzeva.game.view.construction_yard_zentile.controller_sendbuttons.CYSendButtonsControllerZentile")
        .component(&T::btnSendToStation, "btnSendToStation")
        .component(&T::btnSendToInternational, "btnSendToInternational")
        .component(&T::btnSendToDepot, "btnSendToDepot")
        .component(&T::btnSendToStationFinish, "btnSendToStationFinish")
        .component(&T::btnSendToInternationalFinish, "btnSendToInternationalFinish")
        .component(&T::btnSendToDepotFinish, "btnSendToDepotFinish")
        .component(&T::imgSendToDepotWarning, "imgSendToDepotWarning")
        .component(&T::imgSendToInternationalWarning, "imgSendToInternationalWarning")
        .component(&T::imgSendToStationWarning, "imgSendToStationWarning");
}

CYSendButtonsControllerZentile::CYSendButtonsControllerZentile(ICYSendButtonsContollerDelegateZentile* cyView,
                                                               Ref<ui::View> view, Ref<ITrainsModel> trainsModel,
                                                               Ref<IPlayerModel> playerModel)
    : _trainsModel(std::move(trainsModel)),
      _playerModel(std::move(playerModel)),
      _cyView(cyView),
      _view(std::move(view)) {
    using T = CYSendButtonsControllerZentile;
    // Sets the button fields that the next lines attach handlers to, so it can't move below them.
    ui::ViewFactory::mapComponents(this, _view->componentsMap());
    btnSendToStation->onTriggered().add(bound(this, &T::onSendToStation));
    btnSendToStationFinish->onTriggered().add(bound(this, &T::onSendToStationFinish));
    btnSendToDepot->onTriggered().add(bound(this, &T::onSendToDepot));
    btnSendToDepotFinish->onTriggered().add(bound(this, &T::onSendToDepotFinish));
    btnSendToInternational->onTriggered().add(bound(this, &T::onSendToInternational));
    btnSendToInternationalFinish->onTriggered().add(bound(this, &T::onSendToInternationalFinish));
}

// Acts only while wagons are being added; in any other state the buttons keep the visibility they
// had. A train that is null or has no wagons hides them.
void CYSendButtonsControllerZentile::updateState(bool /*stateChanged*/) {
    if (_view->currentState() != IConstructionYardScreenControllerZentile::STATE_ADD_WAGON) {
        return;
    }
    const auto cyView = _cyView.lock();
    const auto train = cyView ? cyView->getTrain() : nullptr;
    if (train && train->numWagons() != 0) {
        showButtons();
    } else {
        hideButtons();
    }
}

// Covers just the three plain buttons, as hideButtons does; the Finish ones are not touched by
// either.
void CYSendButtonsControllerZentile::showButtons() {
    btnSendToStation->setVisible(true);
    btnSendToInternational->setVisible(true);
    btnSendToDepot->setVisible(true);
}

void CYSendButtonsControllerZentile::hideButtons() {
    btnSendToStation->setVisible(false);
    btnSendToInternational->setVisible(false);
    btnSendToDepot->setVisible(false);
}

// Slots left once this train is counted in. A negative result is the shortage: -2 means two slots
// too few.
int CYSendButtonsControllerZentile::freeSlotsCountWith(const std::string& trainType) const {
    const auto cyView = _cyView.lock();
    return CYSlots::freeWith(cyView ? cyView->getTrain().get() : nullptr, *_playerModel, *_trainsModel, trainType);
}

// Completes the train or explains why it can't be done. The slots are counted at the press, not
// taken from the last update of the buttons, so the decision holds for the present state.
void CYSendButtonsControllerZentile::sendTrain(const std::string& trainType, bool confirmation) {
    const auto cyView = _cyView.lock();
    if (!cyView) {
        return;
    }
    const int free = freeSlotsCountWith(trainType);
    // 0 is enough, since the train then fills the last slots exactly.
    if (free >= 0) {
        cyView->onTrainCompletedTriggered(confirmation, trainType, TrainDescriptor::initBy(cyView->getTrain()));
        return;
    }
    // The sign is turned for the text: a count of -2 tells the player that 2 slots are lacking.
    const auto alert = AlertData::create(YardSupport::text("FP35", {std::to_string(-free)}), YardSupport::text("HUD94"),
                                         AlertData::INFO,
                                         {AlertActionData::create(ACTION_OPEN_SHOP, YardSupport::text("TMW35")),
                                          AlertActionData::create(ACTION_CLOSE, YardSupport::text("TMW34"))});
    // The answer arrives later, in another method, so the kind of train travels with the alert
    // instead of in a field.
    alert->setData(make<NotEnoughSlotsDialogDTO>(trainType));
    cyView->guiService()
        ->showNewDialog(DialogId::ALERT, alert)
        ->onAction()
        .addOnce(bound(this, &CYSendButtonsControllerZentile::onNotEnoughSlotsDialogResponse));
}

void CYSendButtonsControllerZentile::onNotEnoughSlotsDialogResponse(ActionResponder* responder, std::string action) {
    // Closing the alert, or any action but the shop, ends here with nothing changed.
    if (action != ACTION_OPEN_SHOP) {
        return;
    }
    // Both casts rely on sendTrain having put a NotEnoughSlotsDialogDTO into the AlertData.
    const auto alert = cast<AlertData>(responder->data());
    const auto slots = cast<NotEnoughSlotsDialogDTO>(alert->data());
    const std::string extensionType = NotEnoughSlotsDialogDTO::slotExtensionTypeOf(slots->trainType);
    // The shop stays closed if the kind has no slot extension or the screen has gone in the
    // meantime.
    if (const auto cyView = _cyView.lock(); cyView && !extensionType.empty()) {
        cyView->openExtensionInShop(extensionType);
    }
}

void CYSendButtonsControllerZentile::updateButtonCompositeView() {
    // The empty last text marks this kind as one without a level, which turns off the lock test in
    // updateKind.
    updateKind("local", btnSendToStation, btnSendToStationFinish, imgSendToStationWarning, "CY44", "CY47", "");
    updateKind("it", btnSendToInternational, btnSendToInternationalFinish, imgSendToInternationalWarning, "CY45",
               "CY48", "CY99");
    updateKind("depot", btnSendToDepot, btnSendToDepotFinish, imgSendToDepotWarning, "CY46", "CY49", "CY89");
}

// Gives both buttons of a kind the same caption and settles its warning. The lock comes before the
// slots: at level 4 with a lock level of 6, both buttons show the locked text with "6" and are
// disabled, whatever room there is.
void CYSendButtonsControllerZentile::updateKind(const std::string& trainType, ui::Button* send, ui::Button* finish,
                                                ui::IBaseControl* warning, const std::string& fits,
                                                const std::string& full, const std::string& locked) {
    const int level = CYSlots::lockLevel(trainType);
    if (!locked.empty() && _playerModel->getLevel() < level) {
        const std::string caption = YardSupport::text(locked, {std::to_string(level)});
        for (ui::Button* button : {send, finish}) {
            button->setText(caption);
            button->setEnabled(false);
        }
        // The warning stands for a lack of slots only, so a locked kind doesn't show it.
        warning->setVisible(false);
        return;
    }
    const bool fitsIn = hasFreeSlotsFor(trainType);
    for (ui::Button* button : {send, finish}) {
        button->setText(YardSupport::text(fitsIn ? fits : full));
        // Undoes the disabling above once the level is reached. A kind that is merely full is
        // enabled too, so that a press reaches sendTrain and its offer of the shop. A kind without
        // a lock is never disabled here and needs no reset.
        if (!locked.empty()) {
            button->setEnabled(true);
        }
    }
    // Shown only beside a button that can be seen, so a later change of visibility needs another
    // update for the warning to follow.
    warning->setVisible((send->visible() || finish->visible()) && !fitsIn);
}

// Detaches the handlers made with bound(this, ...), so the buttons no longer call into this
// object.
void CYSendButtonsControllerZentile::dispose() {
    unbindAll();
}

} // namespace duzeva::game
