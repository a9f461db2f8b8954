/*
 * Runs the screen that sends a train to several receivers, in two steps: picking the receivers,
 * then setting the load. This controller prepares the contractors and friends, marks those that
 * cannot be picked, and owns the receivers, the destination and the capacity for one receiver. The
 * list controller shows the items and works on that shared state through the screen interface.
 * Sending splits the load over the receivers, may ask the player about a contractor who gains
 * nothing from it, and then dispatches one event for all receivers. init() must have set the train
 * before any of the update methods run.
 */
#include "game/view/international/InternationalTrainsControllerZentile.h"

#include "game/controller/train/SendItHelper.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/ContractsHelper.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/destinations/DestinationsHelper.h"
#include "game/model/friends/FriendEvents.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/international/InternationalEvents.h"
#include "game/model/international/InternationalTrainItems.h"
#include "game/model/international/InternationalViewData.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/train/ITTrainProfitCalculator.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/international/InternationalTrainsListControllerZentile.h"
#include "game/view/international/InternationalTrainsListMobileControllerZentile.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Sort.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

// Puts the lower item first as the comparator sees it. The sort is stable, so items that compare
// equal keep the order in which they were added.
void sortReceivers(std::vector<Ref<FriendItemDTO>>& list) {
    stableSort(list, [](const Ref<FriendItemDTO>& a, const Ref<FriendItemDTO>& b) {
        return FriendItemFriendComparatorZentile::compare(a, b) < 0;
    });
}

} // namespace

// Only btnLoadUp may be missing from a layout, which is why it alone is checked before use.
void InternationalTrainsControllerZentile::describe(ClassBuilder<InternationalTrainsControllerZentile>& c) {
    using T = InternationalTrainsControllerZentile;
    c.base<BaseViewController>()
        .inject(&T::guiService)
        .inject(&T::contractorsModel)
        .inject(&T::timeService)
        .inject(&T::extensionsModel)
        .inject(&T::playerModel)
        .inject(&T::localization)
        .inject(&T::friendsModel)
        .inject(&T::materialsModel)
        .inject(&T::gameSettings)
        .view(&T::_view, "internationalTrainsView")
        .component(&T::btnClose, "btnClose")
        .component(&T::btnBack, "btnBack")
        .component(&T::btnSend, "btnSend")
        .component(&T::btnLoadUp, "btnLoadUp")
        .extension(OptionalControls{{"btnLoadUp"}});
}

void InternationalTrainsControllerZentile::created() {
    BaseViewController::created();
    initButtons();
    // The mobile list controller is a kind of the common one, so the rest of the screen uses
    // either through the same field. Both take their controls from this screen's view, which has
    // to exist by now.
    const Ref<InternationalTrainsListControllerZentile> lists =
        ui::ViewFactory::isMobile()
            ? Ref<InternationalTrainsListControllerZentile>(
                  make<InternationalTrainsListMobileControllerZentile>(this, _view->componentsMap()))
            : make<InternationalTrainsListControllerZentile>(this, _view->componentsMap());
    _itemsListController = addSubController(lists);
}

void InternationalTrainsControllerZentile::initButtons() {
    using T = InternationalTrainsControllerZentile;
    btnClose->onTriggered().add(bound(this, &T::onBtnClose));
    btnBack->onTriggered().add(bound(this, &T::onBtnBack));
    btnSend->onTriggered().add(bound(this, &T::onBtnSend));
    if (btnLoadUp) {
        btnLoadUp->onTriggered().add(bound(this, &T::onBtnLoadUp));
    }
}

// Starts the screen for the train in the view data. The train and its destination come first,
// since the lists filled further down depend on them.
void InternationalTrainsControllerZentile::init() {
    BaseViewController::init();
    _config = cast<InternationalTrainsViewConfig>(data());
    _trainModel = _config->trainModel;
    const auto locomotive = _trainModel->getLocoDefinition();
    const auto eraLevel = locomotive ? locomotive->eraLevelDef() : nullptr;
    // The destination follows from the locomotive's era and the train's cargo type. A train
    // without a locomotive or era level has none, so it cannot be sent.
    _itDestinationDef =
        eraLevel ? DestinationsHelper::getITDestination(eraLevel->eraId(), _trainModel->cargoType()) : nullptr;
    // Forgets the capacity worked out for an earlier train; onBtnSend() does nothing until a new
    // one is set.
    _oneReceiverMaxTrainCapacity = nullptr;
    // Lets the missing destination be announced once more for this opening.
    _noDestinationShown = false;
    // The limit on receivers comes from the player and is given to the lists before they are
    // filled.
    _itemsListController->setMaxAcceptors(playerModel->duzevaPlayer()->internationalTrainAcceptors());
    updateContractorsList();
    updateFriendsList();
    _itemsListController->updateResendData();
    // With receivers already picked, the current state is left as it is, so that a screen turned
    // to setting the load is not thrown back to picking.
    if (_receiversVector.empty()) {
        _view->setCurrentState(STATE_DEFAULT);
    }
}

// The listener may still be waiting if the sender list never arrived while the screen was open.
void InternationalTrainsControllerZentile::deinit() {
    removeContextListener(FriendModelEvent::SENDER_LIST_CHANGED,
                          bound(this, &InternationalTrainsControllerZentile::onSenderListChanged));
    BaseViewController::deinit();
}

// Locked contractors stay in the list with a reason to show. The level is tested first, so a
// contractor who fails both tests shows only the level: a player at level 10 sees the required
// level 12, not the missing era.
void InternationalTrainsControllerZentile::updateContractorsList() {
    const int level = playerModel->duzevaPlayer()->level();
    const auto locomotive = _trainModel->getLocoDefinition();
    const auto eraLevel = locomotive ? locomotive->eraLevelDef() : nullptr;
    const auto ordered = ContractsHelper::sortScreenContractors(
        contractorsModel->getContractors(), *timeService, *extensionsModel, level,
        ContractsSortOptions{.lockedAtEnd = true, .pinnedOnTop = true}, eraLevel.get());
    std::vector<Ref<FriendItemDTO>> items;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const Ref<ContractorVO>& contractor = ordered[i];
        const auto& definition = contractor->definition();
        const auto item = FriendItemDTO::fromContractor(contractor);
        if (level < definition->fromLevel()) {
            item->isLocked = true;
            item->lockReason = localization->getString("FP33", {std::to_string(definition->fromLevel())});
        } else if (!hasContractorEraId(contractor->contractorId(), eraLevel.get())) {
            item->isLocked = true;
            item->lockReason = localization->getString(
                "FP03", {contractor->fullName(), eraLevel ? eraLevel->getLocalizedName(localization) : ""});
        }
        item->fromLevel = definition->fromLevel();
        item->isFinished = contractor->isFinished() || contractor->isSeasonalFinished();
        // The item keeps its place in the sorted order, so the first contractor gets 0 and the
        // order can be restored from the items alone.
        item->orderId = static_cast<int>(i);
        items.push_back(item);
    }
    _itemsListController->updateContractorsList(items);
}

// False as well when the contractor has no extension or the train has no era level. A train
// without an era therefore locks every contractor.
bool InternationalTrainsControllerZentile::hasContractorEraId(const std::string& contractorId,
                                                              const EraLevelDefinition* eraLevelDef) const {
    const auto extensions = extensionsModel->getExtensionModel(contractorId);
    return extensions && eraLevelDef && extensions->hasLocoEra(eraLevelDef->eraId(), 1);
}

// Builds one item for each friend and puts that same item in each list it belongs to. A friend in
// the first and third groups who has also sent a train appears in four lists, counting the full
// one, but as a single object, so a change to it shows in all four.
void InternationalTrainsControllerZentile::updateFriendsList() {
    const auto& friends = friendsModel->getFriends();
    // The lists are still built and handed over now; the listener only catches the sender list
    // when it arrives later.
    if (!friendsModel->getSenderList()) {
        addContextListener(FriendModelEvent::SENDER_LIST_CHANGED,
                           bound(this, &InternationalTrainsControllerZentile::onSenderListChanged));
    }
    const int level = playerModel->duzevaPlayer()->level();
    const int minimumLevel = gameSettings->getSettingInt(GameSettingId::SHIPMENT_MIN_LEVEL);
    const auto locomotive = _trainModel->getLocoDefinition();
    const auto eraLevel = locomotive ? locomotive->eraLevelDef() : nullptr;
    std::vector<Ref<FriendItemDTO>> all, senders, first, second, third;
    for (const Ref<FriendVO>& friendVO : friends) {
        const auto item = FriendItemDTO::fromFriend(friendVO);
        // The player's own level is tested before the friend's era. Below the minimum every friend
        // is locked for the same reason: at level 5 with a minimum of 8, each shows the 8.
        if (level < minimumLevel) {
            item->isLocked = true;
            item->lockReason = localization->getString("FP02", {std::to_string(minimumLevel)});
        } else if (!eraLevel || !friendVO->hasLocomotiveEra(eraLevel->eraId())) {
            // A train without an era level ends here for every friend, with an empty era name in
            // the reason.
            item->isLocked = true;
            item->lockReason = localization->getString(
                "FP03", {friendVO->fullName(), eraLevel ? eraLevel->getLocalizedName(localization) : ""});
        }
        all.push_back(item);
        // A friend counts as a sender once a train from them has arrived. The Mr. Bill friend is
        // kept out of this list but stays in the full one.
        if (friendVO->lastTrainArrival != FriendVO::NO_TRAIN_ARRIVAL && !friendVO->isMrBill()) {
            item->isInSenderList = true;
            senders.push_back(item);
        }
        // Ties each custom list to the flag on the item and to the vector that collects it, so
        // flag and membership are set together and cannot drift apart.
        const struct {
            FriendCustomListEnum list;
            bool FriendItemDTO::* flag;
            std::vector<Ref<FriendItemDTO>>* members;
        } groups[] = {{FriendCustomListEnum::LIST_1, &FriendItemDTO::firstGroup, &first},
                      {FriendCustomListEnum::LIST_2, &FriendItemDTO::secondGroup, &second},
                      {FriendCustomListEnum::LIST_3, &FriendItemDTO::thirdGroup, &third}};
        for (const auto& group : groups) {
            if (friendVO->isInCustomList(group.list)) {
                (*item).*group.flag = true;
                group.members->push_back(item);
            }
        }
    }
    // Sorting waits until the loop is done, as each list is filled in the order of the friends
    // model.
    for (auto* list : {&all, &senders, &first, &second, &third}) {
        sortReceivers(*list);
    }
    _itemsListController->updateFriendLists(std::move(all), std::move(senders), std::move(first), std::move(second),
                                            std::move(third));
}

// Listens for one change only: it removes itself first, then has the lists refresh their senders
// without building all friends again.
void InternationalTrainsControllerZentile::onSenderListChanged(core::DispatcherEvent*) {
    removeContextListener(FriendModelEvent::SENDER_LIST_CHANGED,
                          bound(this, &InternationalTrainsControllerZentile::onSenderListChanged));
    _itemsListController->updateFriendSenderList();
}

void InternationalTrainsControllerZentile::dispatchFriendCustomGroupChange(FriendCustomGroupEvent* event) {
    dispatch(event);
}

// The list controller calls this when the picked receivers change. The button needs both a
// receiver and a destination; its text depends on the receivers alone.
void InternationalTrainsControllerZentile::updateBtnLoadUp() {
    if (!btnLoadUp) {
        return;
    }
    const bool any = !_receiversVector.empty();
    btnLoadUp->setText(localization->getString(any ? "FP31" : "FP34"));
    // Without a destination abroad the train cannot go, so its load is never set.
    btnLoadUp->setEnabled(any && _itDestinationDef);
    // The button is disabled without a destination and cannot explain itself when pressed, so the
    // alert comes with the first pick. The flag keeps further picks from repeating it.
    if (any && !_itDestinationDef && !_noDestinationShown) {
        hasDestinationOrAlert();
    }
}

// Shows the alert on each call that finds no destination. It also sets the flag, so an alert
// raised by a button press keeps updateBtnLoadUp() from showing another.
bool InternationalTrainsControllerZentile::hasDestinationOrAlert() {
    if (_itDestinationDef) {
        return true;
    }
    _noDestinationShown = true;
    guiService->showNewDialog(DialogId::ALERT, AlertData::createError(localization->getString("IT_NO_DESTINATION")));
    return false;
}

// Changes only the view's state. onBtnLoadUp() does the same but also tells the lists to change,
// which a caller from the lists has to see to itself.
void InternationalTrainsControllerZentile::showSendState() {
    _view->setCurrentState(STATE_SEND);
}

void InternationalTrainsControllerZentile::setSendEnabled(bool enabled) {
    btnSend->setEnabled(enabled);
}

void InternationalTrainsControllerZentile::onBtnLoadUp() {
    if (!hasDestinationOrAlert()) {
        return;
    }
    _view->setCurrentState(STATE_SEND);
    _itemsListController->changeScreenToSend();
}

// The picked receivers are not touched here; the view goes back to picking and the lists do their
// own part.
void InternationalTrainsControllerZentile::onBtnBack() {
    _view->setCurrentState(STATE_DEFAULT);
    _itemsListController->clickBackButton();
}

void InternationalTrainsControllerZentile::onBtnClose() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

// Works out what is sent and what each receiver gets, then either sends at once or leaves the
// decision to the player's answer to an alert.
void InternationalTrainsControllerZentile::onBtnSend() {
    // An empty list would also mean dividing the load by zero receivers below.
    if (_receiversVector.empty() || !_oneReceiverMaxTrainCapacity) {
        return;
    }
    // The send command would take the tax and the load before it finds no destination.
    if (!hasDestinationOrAlert()) {
        return;
    }
    const auto trainLoad = _itemsListController->getTrainLoad();
    // The share is first split by the number of receivers, contractors and friends alike, and then
    // turned into the real profit using the capacity of one receiver. The sender's full load is
    // kept apart, as the event carries both.
    const auto share = ITTrainProfitCalculator::divideTrainLoad(trainLoad, static_cast<int>(_receiversVector.size()));
    const auto locomotive = _trainModel->getLocoDefinition();
    const auto receiverLoad = ITTrainProfitCalculator::calculateRealTrainProfit(
        share, _oneReceiverMaxTrainCapacity, locomotive ? locomotive->eraLevelDef().get() : nullptr);
    const auto data = make<SendITDataDTO>();
    data->destinationDef = _itDestinationDef;
    data->trainModel = _trainModel;
    data->trainLoad = trainLoad;
    data->receiverLoad = receiverLoad;
    // The event takes contractors and friends as separate lists of ids, each in the order of
    // picking.
    for (const auto& receiver : _receiversVector) {
        (receiver->isContractor() ? data->contractorIds : data->friendIds).push_back(receiver->id());
    }
    // Looks for a contractor whose current quest this train would not help; one without a quest
    // counts as well. Finished or unknown contractors raise no warning. The first match shows one
    // alert and ends the method, so with A helped and B not, C is no longer looked at.
    for (const std::string& contractorId : data->contractorIds) {
        const auto contractor = contractorsModel->getContractor(contractorId);
        if (!contractor || contractor->isFinished()) {
            continue;
        }
        const auto quest = contractorsModel->getCurrentQuestDefinition(contractorId);
        if (quest && SendItHelper::isTrainAffectingQuest(quest, _trainModel, receiverLoad)) {
            continue;
        }
        const auto alert =
            AlertData::create(localization->getString("TMW19"), localization->getString("TMW23"), AlertData::INFO,
                              {AlertActionData::create(ACTION_IGNORE, localization->getString("TMW20")),
                               AlertActionData::create(ACTION_BACK, localization->getString("TMW21"))});
        // The alert carries the prepared data, so ignoring the warning sends exactly what was
        // worked out here, even though this method has returned by then.
        alert->setData(data);
        guiService->showNewDialog(DialogId::ALERT, alert)
            ->onAction()
            .addOnce(bound(this, &InternationalTrainsControllerZentile::onWarningResponse));
        return;
    }
    sendITTrain(data);
}

// Going back returns to picking, ignoring sends the data held by the alert, and closing the alert
// closes this screen too. Any other action leaves things as they are.
void InternationalTrainsControllerZentile::onWarningResponse(ActionResponder* responder, std::string action) {
    if (action == ACTION_BACK) {
        onBtnBack();
    } else if (action == ACTION_IGNORE) {
        const auto alert = as<AlertData>(responder->data());
        if (const auto data = alert ? as<SendITDataDTO>(alert->data()) : nullptr) {
            sendITTrain(data);
        }
    } else if (action == ActionResponder::ACTION_CLOSE) {
        onBtnClose();
    }
}

// Reached either directly from the send button or later from the alert. The train's state is read
// at this point, because it may have changed while the alert was open.
void InternationalTrainsControllerZentile::sendITTrain(SendITDataDTO* data) {
    const std::string& state = data->trainModel->state();
    // A train that has left already is never sent twice.
    if (state == TrainState::IT_ON_THE_ROAD_CANCELLABLE || state == TrainState::IT_ON_THE_ROAD) {
        guiService->closeScreens();
        return;
    }
    // One event covers all receivers, with the full load and the load for one receiver side by
    // side.
    dispatch(make<SendITTrainEvent>(SendITTrainEvent::SEND_TRAIN, data->trainModel->uid(), data->destinationDef,
                                    data->friendIds, data->contractorIds, data->trainLoad, data->receiverLoad));
    // The view data decides whether the screens behind this one are closed too or only this one.
    if (_config && _config->closeAllScreensAfterTrainSend) {
        guiService->closeScreens();
    } else {
        onBtnClose();
    }
}

} // namespace duzeva::game
