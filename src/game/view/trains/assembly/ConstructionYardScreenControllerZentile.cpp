/*
 * Runs the screen on which a train is put together or changed, as the hub between the drag and
 * drop controller, which holds the train, and the panels for storage, profits and sending. Added
 * and removed parts come in here, go out as events, and then refresh the panels. `created` builds
 * the helpers once, whereas `init` and `deinit` frame each visit. `_config` says which train the
 * visit is about: while it is set, leaving gives the parts back, unless `_shopWillOpen` marks a
 * trip to the shop. Finishing a train clears it first, so that closing undoes nothing.
 */
#include "game/view/trains/assembly/ConstructionYardScreenControllerZentile.h"

#include "core/context/IApplicationContext.h"
#include "core/util/Pool.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/ITimeService.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/assembly/AssemblyEvents.h"
#include "game/model/assembly/AssemblyViewData.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/international/InternationalEvents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageEvents.h"
#include "game/model/storage/StorageItemVO.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainUtil.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/trains/assembly/SmallStorageItemDTO.h"
#include "game/view/trains/assembly/dragdrop/CYDragDropControllerZentile.h"
#include "game/view/trains/assembly/dragdrop/DragDropCreateManager.h"
#include "game/view/trains/assembly/dragdrop/DragDropCursor.h"
#include "game/view/trains/assembly/dragdrop/DragDropImage.h"
#include "game/view/trains/assembly/dragdrop/DragDropShuffleManager.h"
#include "game/view/trains/assembly/dragdrop/DragDropTrain.h"
#include "game/view/trains/assembly/dragdrop/PlaceHolder.h"
#include "game/view/trains/assembly/filter/CYFilterStorageControllerMobile2Zentile.h"
#include "game/view/trains/assembly/filter/CYFilterStorageControllerZentile.h"
#include "game/view/trains/assembly/profit/CYProfitsControllerZentile.h"
#include "game/view/trains/assembly/send/CYSendButtonsControllerMobileZentile.h"
#include "game/view/trains/assembly/send/CYSendButtonsControllerZentile.h"
#include "game/view/trains/assembly/storage/CYStorageListControllerZentile.h"
#include "game/view/widgets/DropTargetScrollContainer.h"
#include "game/view/widgets/ListArrows.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void ConstructionYardScreenControllerZentile::describe(ClassBuilder<ConstructionYardScreenControllerZentile>& c) {
    using T = ConstructionYardScreenControllerZentile;
    // `created` relies on the models and components bound here. The four paging buttons are also
    // listed as optional, so code that uses them must cope with their absence.
    c.base<BaseViewController>()
        .path("duzeva.game.view.construction_yard_zentile.ConstructionYardScreenControllerZentile")
        .inject(&T::storageModel)
        .inject(&T::trainsModel)
        .inject(&T::playerModel)
        .inject(&T::_guiService)
        .inject(&T::timeService)
        .view(&T::_view, "constructionYardView_xml")
        .component(&T::btnClose, "btnClose")
        .component(&T::dtscCancelArea, "dtscCancelArea")
        .component(&T::imgDragDrop, "imgDragDrop")
        .component(&T::listStorageItems, "listStorageItems")
        .component(&T::btnWagonDrop, "btnWagonDrop")
        .component(&T::shuffleDropArea, "shuffleDropArea")
        .component(&T::createDropArea, "createDropArea")
        .component(&T::grpDrag, "grpDrag")
        .component(&T::grpAdd, "grpAdd")
        .component(&T::btnPrev, "btnPrev")
        .component(&T::btnBegin, "btnBegin")
        .component(&T::btnNext, "btnNext")
        .component(&T::btnEnd, "btnEnd")
        .extension(OptionalControls{{"btnPrev", "btnBegin", "btnNext", "btnEnd"}});
}

// One empty provider serves every reset of the storage list, so nothing may ever be added to it.
ConstructionYardScreenControllerZentile::ConstructionYardScreenControllerZentile()
    : EMPTY_PROVIDER(ui::ListProvider::createFrom(std::vector<Value>())) {}

void ConstructionYardScreenControllerZentile::created() {
    BaseViewController::created();
    using T = ConstructionYardScreenControllerZentile;
    btnClose->onTriggered().add(bound(this, &T::onBtnCloseTriggered));
    // An existing pool is kept together with the items it holds. The item class has to be
    // registered here because `resetStorageListData` hands its entries back to this pool.
    if (!_storageItemsPool) {
        _storageItemsPool = make<core::Pool>();
        _storageItemsPool->registerClass(classOf<SmallStorageItemDTO>());
    }

    // Has to come first: both drag managers and the train view below take this controller as an
    // argument.
    _cyDragDropControllerZentile = make<CYDragDropControllerZentile>(this, _view);
    DragDropCursor::init(_uiFactory);
    // Both managers work on the same image and the same wagon button, each through wrappers of its
    // own.
    DragDropCreateManager::create(_cyDragDropControllerZentile, createDropArea, make<DragDropImage>(imgDragDrop, 1.3),
                                  make<PlaceHolder>(btnWagonDrop), listStorageItems);
    // Built ahead of the shuffle manager, which needs it; the create manager does without.
    const auto dragTrain = make<DragDropTrain>(grpDrag, grpAdd, _uiFactory, _cyDragDropControllerZentile, 1);
    DragDropShuffleManager::create(_cyDragDropControllerZentile, shuffleDropArea, make<DragDropImage>(imgDragDrop, 1),
                                   make<PlaceHolder>(btnWagonDrop), dtscCancelArea, dragTrain);

    _cyProfitsController = make<CYProfitsControllerZentile>(this, _view);
    // Both branches fill the same two members, so the rest of the class need not know which
    // platform it runs on.
    if (ui::ViewFactory::isMobile()) {
        _cySendButtonsControllerZentile =
            make<CYSendButtonsControllerMobileZentile>(this, _view, trainsModel, playerModel);
        _cyFilterStorageControllerZentile = make<CYFilterStorageControllerMobile2Zentile>(this, _view, storageModel);
    } else {
        _cySendButtonsControllerZentile = make<CYSendButtonsControllerZentile>(this, _view, trainsModel, playerModel);
        _cyFilterStorageControllerZentile = make<CYFilterStorageControllerZentile>(this, _view, storageModel);
    }
    _cyStorageListController = addSubController(make<CYStorageListControllerZentile>(_view->componentsMap(), this));
    // `btnNext` stands for all four optional buttons here. Without it `_arrows` stays null, which
    // `destroy` checks for.
    if (btnNext) {
        _arrows = make<ListControlArrows>(listStorageItems, btnNext, btnPrev, btnEnd, btnBegin);
    }
}

void ConstructionYardScreenControllerZentile::init() {
    BaseViewController::init();
    // Cleared before any part is put on the train, since `addTrainParts` and `removeTrainParts` do
    // not refresh the panels while it is set.
    _leaving = false;
    // Data of another type gives null; the yard then shows no given train, and
    // `finishTrainComplete` does nothing.
    _config = as<ConstructionYardViewConfig>(data());
    _shopWillOpen = false;
    // Here rather than once: a listener that `deinit` removes would be deaf after a return from the shop.
    addContextListener(StorageModelEvent::STORAGE_UPDATED,
                       bound(this, &ConstructionYardScreenControllerZentile::onStorageUpdated));
    // Counterpart of the `clear` call in `deinit`, so the send buttons are set up again on every
    // visit.
    _cySendButtonsControllerZentile->init();
    // The config outlives a trip to the shop with this flag still set, so on the return the train
    // under construction is not replaced by the one the visit began with.
    if (_config && !_config->wasUsedFirstTime) {
        _cyDragDropControllerZentile->showTrain(_config->train, _config->trainParts);
        _config->wasUsedFirstTime = true;
    }
    // Forced, because the view may still be in the right state from the last visit while the
    // panels have yet to be brought up to date.
    updateState(true);
    updateFilterStorage();
}

void ConstructionYardScreenControllerZentile::updateState(bool ignoreOldState) {
    const auto train = getTrain();
    std::string state = STATE_ADD_LOCOMOTIVE;
    // No train, or one without a locomotive, keeps the first state. A locomotive that still lacks
    // wagons asks for wagons, and only a full train reaches the finish state.
    if (train && train->getLocoDefinition()) {
        state = TrainUtil::hasAllWagons(train) ? STATE_FINISH : STATE_ADD_WAGON;
    }
    const bool stateChanged = ignoreOldState || _view->currentState() != state;
    if (stateChanged) {
        _view->setCurrentState(state);
    }
    // The panels are updated even when the state stays the same, as a second wagon can change the
    // train without changing the state; the flag tells them which case it is.
    _cyProfitsController->updateState();
    _cyFilterStorageControllerZentile->updateState(stateChanged);
    _cySendButtonsControllerZentile->updateState(stateChanged);
    _cySendButtonsControllerZentile->updateButtonCompositeView();
}

Ref<ITrain> ConstructionYardScreenControllerZentile::getTrain() const {
    // Null until `created` has built the drag and drop controller, so callers check the result.
    return _cyDragDropControllerZentile ? _cyDragDropControllerZentile->getTrain() : nullptr;
}

// Finishing

void ConstructionYardScreenControllerZentile::onTrainCompletedTriggered(bool confirmation, const std::string& trainType,
                                                                        const Ref<TrainDescriptor>& trainDescriptor) {
    // The same object serves both ways: directly, or as the dialog's data, which
    // `onTrainCompleteConfirmed` reads back from the responder.
    const auto data = make<IncompleteTrainViewData>(trainType, trainDescriptor, confirmation);
    if (!confirmation) {
        finishTrainComplete(*data);
        return;
    }
    _guiService->showNewDialog(DialogId::INCOMPLETE_TRAIN, data)
        ->onAction()
        .addOnce(bound(this, &ConstructionYardScreenControllerZentile::onTrainCompleteConfirmed));
}

void ConstructionYardScreenControllerZentile::onTrainCompleteConfirmed(ActionResponder* responder, std::string action) {
    // Any other answer leaves the train in the yard as it is, and the visit goes on.
    if (action != ActionResponder::ACTION_YES) {
        return;
    }
    if (const auto data = as<IncompleteTrainViewData>(responder->data())) {
        finishTrainComplete(*data);
    }
}

void ConstructionYardScreenControllerZentile::finishTrainComplete(const IncompleteTrainViewData& data) {
    // A finished visit has no config any more, so a second or late confirmation cannot assemble
    // the train twice.
    if (!_config) {
        return;
    }
    const std::string trainType = data.trainType;
    const Ref<TrainDescriptor> descriptor = data.trainDescriptor;
    std::string uid;
    std::string eventType;
    // A train that came in with the config keeps its uid and is reported as edited; otherwise the
    // model assembles a new one and supplies the uid.
    if (_config->train) {
        uid = _config->train->uid();
        eventType = TrainEvent::EDIT_TRAIN;
    } else {
        uid = trainsModel->assembleNewTrain(trainType, descriptor);
        eventType = TrainEvent::ASSEMBLE_TRAIN;
    }
    const auto event = make<TrainEvent>(eventType, uid);
    event->trainType = trainType;
    event->trainDescriptor = descriptor;
    dispatch(event);

    // Read now, because the config is dropped before the screens close.
    const bool closeAll = _config->closeAllScreensAfterFinishedTrain;
    _cyDragDropControllerZentile->clean();
    // Must happen before the closing: `deinit` gives the parts back as long as a config is set,
    // which would undo the train just finished.
    _config = nullptr;
    if (closeAll) {
        _guiService->closeScreens();
    } else {
        close();
    }
    // Comes after the closing, so that the request to open the train does not meet a yard that is
    // still up. An empty uid names no train to open, and the step is skipped.
    if (trainType == TrainType::IT && !uid.empty()) {
        const auto open =
            make<InternationalTrainsEvent>(InternationalTrainsEvent::OPEN_TRAIN_IN_INTERNATIONAL_TRAINS, uid);
        open->closeAllScreensAfterTrainSend = false;
        dispatch(open);
    }
}

// Parts

void ConstructionYardScreenControllerZentile::addTrainParts(const std::vector<Ref<TrainPartDefinition>>& trainParts) {
    const auto event = make<ConstructionYardEvent>(ConstructionYardEvent::ADD_TRAIN_PARTS);
    event->trainParts = trainParts;
    dispatch(event);
    // The event above goes out in any case; only the refresh is dropped while `deinit` is giving
    // parts back.
    if (!_leaving) {
        updateState();
    }
}

void ConstructionYardScreenControllerZentile::removeTrainParts(
    const std::vector<Ref<TrainPartDefinition>>& trainParts) {
    const auto event = make<ConstructionYardEvent>(ConstructionYardEvent::REMOVE_TRAIN_PARTS);
    event->trainParts = trainParts;
    dispatch(event);
    if (!_leaving) {
        updateState();
    }
}

void ConstructionYardScreenControllerZentile::onStorageUpdated(core::DispatcherEvent* event) {
    const auto storage = as<StorageModelEvent>(event);
    // Changes to other kinds of objects cannot alter the list of parts, so they cause no refresh.
    if (storage && (storage->objectTypeId == ObjectType::LOCOMOTIVE || storage->objectTypeId == ObjectType::WAGON)) {
        updateFilterStorage();
    }
}

void ConstructionYardScreenControllerZentile::updateFilterStorage() {
    if (_cyFilterStorageControllerZentile) {
        _cyFilterStorageControllerZentile->refreshStorage();
    }
}

void ConstructionYardScreenControllerZentile::updateSendButtons() {
    if (_cySendButtonsControllerZentile) {
        // Passes false because the view's state has not changed; this only brings the buttons up
        // to date.
        _cySendButtonsControllerZentile->updateState(false);
    }
}

void ConstructionYardScreenControllerZentile::hideSendButtons() {
    if (_cySendButtonsControllerZentile) {
        _cySendButtonsControllerZentile->hideButtons();
    }
}

void ConstructionYardScreenControllerZentile::showCancelArea(bool visibility, bool selected) {
    if (_cyFilterStorageControllerZentile) {
        _cyFilterStorageControllerZentile->showCancelArea(visibility, selected);
    }
}

// The shop

void ConstructionYardScreenControllerZentile::onBtnShopTrigger() {
    if (_cyFilterStorageControllerZentile) {
        _cyFilterStorageControllerZentile->onBtnShopTriggered();
    }
}

void ConstructionYardScreenControllerZentile::onShopTriggered(const std::string& filtersSetId,
                                                              const std::string& filterId, int slotsFilter) {
    const auto event =
        make<ShopOpenFromCYEvent>(ShopOpenFromCYEvent::REQUEST_OPEN, filtersSetId, filterId, slotsFilter);
    // The locomotive's id is added only when there is one; otherwise the event keeps its initial
    // value.
    if (const auto train = getTrain()) {
        if (const auto locomotive = train->getLocoDefinition()) {
            event->locomotiveDefinitionId = locomotive->id();
        }
    }
    openShop(event);
}

void ConstructionYardScreenControllerZentile::openExtensionInShop(const std::string& extensionFlagTypeDefId) {
    openShop(make<ShopOpenExtensionEvent>(ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS, extensionFlagTypeDefId));
}

void ConstructionYardScreenControllerZentile::openShop(core::DispatcherEvent* event) {
    // The shop covers the yard while the event is dispatched, and the yard's deinit then keeps the train. Where no shop
    // came, or opening it failed, the visit goes on, and leaving the yard later must give the train back.
    struct Reset {
        bool& flag;
        // A destructor rather than a line after the dispatch, so that the flag also falls when the
        // dispatch throws.
        ~Reset() { flag = false; }
    } const reset{_shopWillOpen};
    _shopWillOpen = true;
    dispatch(event);
}

// The storage list

void ConstructionYardScreenControllerZentile::setStorageListData(const std::vector<Ref<SmallStorageItemDTO>>& data,
                                                                 const std::string& uid) {
    if (_cyStorageListController) {
        _cyStorageListController->setListData(ui::ListProvider::createFrom(data), uid);
    }
}

void ConstructionYardScreenControllerZentile::setStorageListVisibility(bool visible) {
    if (_cyStorageListController) {
        _cyStorageListController->setVisibility(visible);
    }
}

int ConstructionYardScreenControllerZentile::getStorageCountOfVisibleItems() const {
    // -1 means that there is no list controller yet, as opposed to 0 for a list that shows
    // nothing.
    return _cyStorageListController ? _cyStorageListController->getCountOfVisibleItems() : -1;
}

void ConstructionYardScreenControllerZentile::resetStorageListData() {
    if (!_cyStorageListController) {
        return;
    }
    // The old provider is fetched first and the list switched to the empty one before any entry
    // goes back to the pool, so the list never shows an item that the pool may already be reusing.
    const Ref<ui::ListProvider> old = _cyStorageListController->getListData();
    _cyStorageListController->setListData(EMPTY_PROVIDER, "", 0, true);
    // Runs from the end so that a removal does not shift the entries still to come: three entries
    // go as 2, 1, 0. With no old provider, or an empty one, it starts at -1 and does nothing.
    for (int i = old ? old->length() - 1 : -1; i >= 0; --i) {
        if (const auto entry = as<core::IPoolable>(old->removeItemAt(i))) {
            _storageItemsPool->returnObject(entry);
        }
    }
}

void ConstructionYardScreenControllerZentile::addOneTriggered(Definition* definition) {
    const auto item = storageModel->getStorageItem(ObjectType::PLAYER, definition->objectTypeId(), definition->id());
    // A part that the player's storage does not know, or has run out of, is ignored.
    if (!item || item->amountInStorage() <= 0) {
        return;
    }
    _cyDragDropControllerZentile->publicAddTrainPart(as<TrainPartDefinition>(definition));
}

void ConstructionYardScreenControllerZentile::addMaxTriggered(Definition* definition) {
    const auto item = storageModel->getStorageItem(ObjectType::PLAYER, definition->objectTypeId(), definition->id());
    const int amount = item ? item->amountInStorage() : 0;
    // The amount is passed on even when it is 0. The definition has to be a wagon, since the cast
    // gives null for anything else.
    _cyDragDropControllerZentile->addWagonWithQuantity(as<WagonDefinition>(definition), amount);
}

// Closing

void ConstructionYardScreenControllerZentile::onBtnCloseTriggered() {
    // Closing by the button is a real departure, so the flag must not make `deinit` keep the
    // train.
    _shopWillOpen = false;
    close();
}

void ConstructionYardScreenControllerZentile::close() {
    // Without a responder there is nothing to close, and the call has no effect.
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void ConstructionYardScreenControllerZentile::deinit() {
    // What the closing gives back needs no panel to follow it, and the game may be ending under them.
    _leaving = true;
    // A drag under way ends as a release elsewhere would: a carried wagon goes back where it was.
    if (DragDropCreateManager::isArmed()) {
        // Both cancels come before the train is given back below, so that no wagon is still in the
        // player's hand at that point.
        DragDropCreateManager::cancel();
    }
    if (DragDropShuffleManager::isArmed()) {
        DragDropShuffleManager::cancel();
    }
    // Called whether or not a drag was armed.
    _cyDragDropControllerZentile->onTrainDragStop();
    BaseViewController::deinit();
    removeContextListener(StorageModelEvent::STORAGE_UPDATED,
                          bound(this, &ConstructionYardScreenControllerZentile::onStorageUpdated));
    _cySendButtonsControllerZentile->clear();
    // Three cases meet here. After a finished train there is no config and nothing to give back;
    // on the way to the shop both config and train stay for the return; in every other case the
    // parts are handed back.
    if (_config && !_shopWillOpen) {
        if (const auto& train = _config->train) {
            _cyDragDropControllerZentile->restoreTrain(train);
            // Unchanged, the train goes back to where it stood in its list, not to its end as a new one would.
            trainsModel->returnFromConstructionYard(train->uid());
        } else {
            // A train begun in this visit has no earlier form to restore, so it is taken apart.
            _cyDragDropControllerZentile->disassembleTrain();
        }
        // Not earlier, because `train` above is a reference into the config.
        _config = nullptr;
        // Another screen opened over the yard ends the visit as closing it does. When that screen closes, the yard
        // shows again with its data: it starts a new train then, instead of taking up the one that it gave back.
        setData(make<ConstructionYardViewConfig>(nullptr, "", std::vector<Ref<TrainPartDefinition>>{}));
        _cyDragDropControllerZentile->clean();
    }
    _cyFilterStorageControllerZentile->close();
    // Sent on every departure, including the one to the shop and the one after a finished train.
    dispatch(make<ConstructionYardEvent>(ConstructionYardEvent::CLEAR_USED_ITEMS));
}

void ConstructionYardScreenControllerZentile::destroy() {
    // The static drag helpers let go of the controller and the factory before the controller
    // itself is destroyed.
    DragDropCreateManager::clear(_cyDragDropControllerZentile);
    DragDropShuffleManager::clear(_cyDragDropControllerZentile);
    DragDropCursor::clear(_uiFactory);
    if (_cyDragDropControllerZentile) {
        _cyDragDropControllerZentile->destroy();
    }
    if (_arrows) {
        _arrows->dispose();
    }
    // The panels and the views that call back into them hold each other; a panel never outlives its screen.
    if (_cyFilterStorageControllerZentile) {
        _cyFilterStorageControllerZentile->dispose();
    }
    if (_cySendButtonsControllerZentile) {
        _cySendButtonsControllerZentile->dispose();
    }
    // The base class comes last, after the helpers that were built on this screen and its view
    // have been released.
    BaseViewController::destroy();
}

void registerConstructionYardViews(ControllerTables& tables) {
    // The mapping goes into the same screen table that the other train screens use, under a name
    // of its own.
    tables.screens->mapClass<ConstructionYardScreenControllerZentile>(ScreenName::CONSTRACTION_YARD);
}

} // namespace duzeva::game
