/*
 * Runs the send group behind a toggle: btnSend opens or closes scSendButtons, and a press on one
 * of the three composites ends in dispatchButtonClicked with its kind, "local", "it" or "depot".
 * The work is split over two calls: updateState settles the toggle and the group from the train,
 * while updateButtonCompositeView settles the captions, reasons and enabled state of the three.
 * Neither calls the other, so a change of train needs both. init loads the background pictures and
 * clear releases them.
 */
#include "game/view/trains/assembly/send/CYSendButtonsControllerMobileZentile.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/ITrain.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/content/PictureDataIds.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainUtil.h"
#include "game/view/trains/assembly/ICYSendButtonsContollerDelegateZentile.h"
#include "game/view/trains/assembly/YardSupport.h"
#include "game/view/trains/assembly/send/CYButtonCompositeViewZentile.h"
#include "game/view/trains/assembly/send/CYSlots.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <utility>

namespace duzeva::game {
void CYSendButtonsControllerMobileZentile::describe(ClassBuilder<CYSendButtonsControllerMobileZentile>& c) {
    using T = CYSendButtonsControllerMobileZentile;
    c.path("duzeva.game.view.construction_yard_zentile.controller_sendbuttons.CYSendButtonsControllerMobileZentile")
        .component(&T::scSendButtons, "scSendButtons")
        .component(&T::btnSend, "btnSend");
}

CYSendButtonsControllerMobileZentile::CYSendButtonsControllerMobileZentile(
    ICYSendButtonsContollerDelegateZentile* cyView, Ref<ui::View> view, Ref<ITrainsModel> trainsModel,
    Ref<IPlayerModel> playerModel)
    : _cyView(cyView),
      _view(std::move(view)),
      _trainsModel(std::move(trainsModel)),
      _playerModel(std::move(playerModel)) {
    using T = CYSendButtonsControllerMobileZentile;
    // Has to precede the handler below, since it is what sets btnSend.
    ui::ViewFactory::mapComponents(this, _view->componentsMap());
    btnSend->onSelected().add(bound(this, &T::onSendToggleButtonTriggered));
    _buttonControllerStation = composite("cfcSendToStation");
    _buttonControllerStation->onButtonClicked().add(bound(this, &T::onButtonClickedStation));
    _buttonControllerIT = composite("cfcSendToInternational");
    _buttonControllerIT->onButtonClicked().add(bound(this, &T::onButtonClickedIT));
    _buttonControllerDepot = composite("cfcSendToDepot");
    _buttonControllerDepot->onButtonClicked().add(bound(this, &T::onButtonClickedDepot));
}

// Wraps the nested view of that id. It throws for an absent one at construction, because the other
// methods use the composites without testing them.
Ref<CYButtonCompositeViewZentile> CYSendButtonsControllerMobileZentile::composite(const std::string& id) {
    const auto nested = cast<ui::NestedView>(_view->componentsMap().get(id));
    if (!nested) {
        throw Exception("The construction yard's view has no " + id);
    }
    return make<CYButtonCompositeViewZentile>(nested->componentsMap());
}

void CYSendButtonsControllerMobileZentile::init() {
    _buttonControllerStation->setBackgroundImage(PictureDataGuiId::CY_SEND_BUTTON_BG_STATION);
    _buttonControllerIT->setBackgroundImage(PictureDataGuiId::CY_SEND_BUTTON_BG_IT);
    _buttonControllerDepot->setBackgroundImage(PictureDataGuiId::CY_SEND_BUTTON_BG_DEPOT);
}

void CYSendButtonsControllerMobileZentile::clear() {
    _buttonControllerStation->clear();
    _buttonControllerIT->clear();
    _buttonControllerDepot->clear();
}

void CYSendButtonsControllerMobileZentile::dispose() {
    // Each composite calls back into this controller, which holds it.
    for (auto* composite : {&_buttonControllerStation, &_buttonControllerIT, &_buttonControllerDepot}) {
        if (*composite) {
            // Empties the field before disposing of its composite, so a second dispose finds null
            // and skips it. As the other methods don't test for null, dispose has to be the last
            // call.
            std::exchange(*composite, nullptr)->dispose();
        }
    }
    unbindAll();
}

void CYSendButtonsControllerMobileZentile::updateState(bool /*stateChanged*/) {
    updateSendButtons();
}

void CYSendButtonsControllerMobileZentile::hideButtons() {
    scSendButtons->setVisible(false);
    // Resets the toggle along with the group; left selected, it would need two presses to open the
    // group again.
    btnSend->setSelected(false);
}

// Hands the train to the screen as a descriptor. The first argument is true while wagons are still
// lacking: a train with room for one more passes true, a complete one false.
void CYSendButtonsControllerMobileZentile::dispatchButtonClicked(const std::string& trainType) {
    const auto cyView = _cyView.lock();
    if (!cyView || trainType.empty()) {
        return;
    }
    const auto train = cyView->getTrain();
    cyView->onTrainCompletedTriggered(!TrainUtil::hasAllWagons(train), trainType, TrainDescriptor::initBy(train));
}

void CYSendButtonsControllerMobileZentile::onSendToggleButtonTriggered(bool selected) {
    scSendButtons->setVisible(selected);
}

// Three cases: a complete train opens the group by itself; one with a locomotive and some wagons
// enables the toggle but leaves the group as the player has it; anything less, a null train
// included, disables the toggle and closes the group.
void CYSendButtonsControllerMobileZentile::updateSendButtons() {
    const auto cyView = _cyView.lock();
    const auto train = cyView ? cyView->getTrain() : nullptr;
    if (train && TrainUtil::hasAllWagons(train)) {
        // A toggle that an earlier train left disabled would keep the complete train from being finished.
        btnSend->setEnabled(true);
        btnSend->setSelected(true);
        // Set directly, so the group shows whether or not setSelected reports the change to
        // onSendToggleButtonTriggered.
        scSendButtons->setVisible(true);
    } else if (train && train->getLocoDefinition() && train->numWagons() > 0) {
        btnSend->setEnabled(true);
    } else {
        btnSend->setEnabled(false);
        btnSend->setSelected(false);
        scSendButtons->setVisible(false);
    }
}

// Judges each kind by the player's level and by the slots left with this train. The train may be
// null once the screen is gone, and is handed on as such.
void CYSendButtonsControllerMobileZentile::updateButtonCompositeView() {
    const auto cyView = _cyView.lock();
    const ITrain* train = cyView ? cyView->getTrain().get() : nullptr;
    const int level = _playerModel->getLevel();
    const auto fits = [&](const std::string& kind) {
        // 0 still fits, as the train then takes exactly the last slots; -1 means that it is one
        // slot short.
        return CYSlots::freeWith(train, *_playerModel, *_trainsModel, kind) >= 0;
    };
    // Clears all texts first, because the info line is written below only for a disabled kind;
    // otherwise an old reason would stay under a button that has become enabled.
    for (const auto& composite : {_buttonControllerStation, _buttonControllerIT, _buttonControllerDepot}) {
        composite->setTextButton("");
        composite->setTextInfo("");
    }

    // This kind has no level to reach, so a lack of slots is the only reason it can give.
    const bool stationFits = fits("local");
    _buttonControllerStation->setEnabled(stationFits);
    _buttonControllerStation->setTextButton(YardSupport::text(stationFits ? "CY44" : "CY98"));
    if (!stationFits) {
        _buttonControllerStation->setTextInfo(YardSupport::text("CY47"));
    }

    // One record for each kind that a level can lock: its composite, its kind, and the text ids
    // for the enabled and disabled caption and for the two reasons.
    const struct {
        Ref<CYButtonCompositeViewZentile> composite;
        std::string kind;
        std::string open;
        std::string disabled;
        std::string locked;
        std::string full;
    } others[] = {{_buttonControllerIT, "it", "CY45", "CY96", "CY99", "CY48"},
                  {_buttonControllerDepot, "depot", "CY46", "CY97", "CY89", "CY49"}};
    for (const auto& other : others) {
        const int lockLevel = CYSlots::lockLevel(other.kind);
        // The lock is tested before the slots and wins as the reason. With a lock level of 6, a
        // player at level 5 reads the locked text with "6" even if the train would not fit either;
        // at level 6 only the slots decide.
        const bool isLocked = level < lockLevel;
        const bool enabled = !isLocked && fits(other.kind);
        other.composite->setEnabled(enabled);
        other.composite->setTextButton(YardSupport::text(enabled ? other.open : other.disabled));
        if (!enabled) {
            other.composite->setTextInfo(isLocked ? YardSupport::text(other.locked, {std::to_string(lockLevel)})
                                                  : YardSupport::text(other.full));
        }
    }
}

} // namespace duzeva::game
