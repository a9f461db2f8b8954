/*
 * Runs the screen on which a chosen train is sent to a destination, to the depot or to a friend.
 * created() wires the controls once, while init() and deinit() frame each opening: init() looks up
 * the train from the configuration, draws its preview and fills the list of cards. The screen is
 * also the context of those cards, so their presses come back to it as delegate calls and leave as
 * events that carry the train's uid. The shown flag ties this together, because a close request
 * can arrive after the screen has already gone.
 */
#include "game/view/destinations/DestinationsScreenController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/CargoType.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/model/assembly/AssemblyEvents.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/destinations/DestinationEvents.h"
#include "game/model/destinations/DestinationItemDTO.h"
#include "game/model/destinations/DestinationViewData.h"
#include "game/model/destinations/DestinationsHelper.h"
#include "game/model/destinations/IDestinationManager.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/international/InternationalEvents.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/GameComponents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainProfitCalculator.h"
#include "game/model/train/TrainType.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/model/video/VideoRewardType.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/destinations/DestinationsRendererController.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "game/view/widgets/ListArrows.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

#include <algorithm>

namespace duzeva::game {

namespace {

/// The extension type whose levels add depot slots.
constexpr const char* DEPOT_SLOTS_EXTENSION = "71";

// Falls back to the key when no localization service exists, so that labels are never left without
// text.
std::string text(const std::string& key) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key) : key;
}

// Gives the text beside a progress bar, for instance "30/50" for 30 out of 50.
std::string amountOf(double current, double max) {
    return core::NumberFormatUtil::toInteger(current) + "/" + core::NumberFormatUtil::toInteger(max);
}

} // namespace

// The four arrow buttons may be missing from the view; the remaining controls are used without a
// test, so the layout has to contain them.
void DestinationsScreenController::describe(ClassBuilder<DestinationsScreenController>& c) {
    c.base<BaseViewController>()
        .inject(&DestinationsScreenController::materialsModel)
        .inject(&DestinationsScreenController::trainsModel)
        .inject(&DestinationsScreenController::playerModel)
        .inject(&DestinationsScreenController::destinations)
        .inject(&DestinationsScreenController::videoRewardService)
        .view(&DestinationsScreenController::_view, "destinationsView_xml")
        .component(&DestinationsScreenController::btnClose, "btnClose")
        .component(&DestinationsScreenController::scTrainPreview, "scTrainPreview")
        .component(&DestinationsScreenController::btnEditTrain, "btnEditTrain")
        .component(&DestinationsScreenController::btnSendToDepot, "btnSendToDepot")
        .component(&DestinationsScreenController::btnSendToFriend, "btnSendToFriend")
        .component(&DestinationsScreenController::listDestinations, "listDestinations")
        .component(&DestinationsScreenController::scMail, "scMail")
        .component(&DestinationsScreenController::pbarMail, "pbarMail")
        .component(&DestinationsScreenController::lblMailNumbers, "lblMailNumbers")
        .component(&DestinationsScreenController::scMailFull, "scMailFull")
        .component(&DestinationsScreenController::scPassengers, "scPassengers")
        .component(&DestinationsScreenController::pbarPassengers, "pbarPassengers")
        .component(&DestinationsScreenController::lblPassengersNumbers, "lblPassengersNumbers")
        .component(&DestinationsScreenController::scPassengersFull, "scPassengersFull")
        .component(&DestinationsScreenController::imgTax, "imgTax")
        .component(&DestinationsScreenController::lblTaxNumbers, "lblTaxNumbers")
        .component(&DestinationsScreenController::lblWagonsNumbers, "lblWagonsNumbers")
        .component(&DestinationsScreenController::btnBegin, "btnBegin")
        .component(&DestinationsScreenController::btnEnd, "btnEnd")
        .component(&DestinationsScreenController::btnNext, "btnNext")
        .component(&DestinationsScreenController::btnPrev, "btnPrev")
        .extension(OptionalControls{{"btnBegin", "btnEnd", "btnNext", "btnPrev"}});
}

// Holds the work that must happen once per screen object and not at each opening; adding these
// listeners in init() would make a second opening answer each press twice.
void DestinationsScreenController::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &DestinationsScreenController::onBtnCloseTriggered));
    btnEditTrain->onTriggered().add(bound(this, &DestinationsScreenController::onBtnEditTrain));
    btnSendToDepot->onTriggered().add(bound(this, &DestinationsScreenController::onBtnSendToDepo));
    btnSendToFriend->onTriggered().add(bound(this, &DestinationsScreenController::onBtnSendToFriend));

    // The card class and its context are set before init() supplies any items, so that the list
    // can build working cards as soon as it has data. The context is this screen, which the cards
    // turn back into their delegate interface.
    listDestinations->setControlClass(&classOf<DestinationsRendererController>());
    listDestinations->setRendererContext(Value(static_cast<const Object*>(this)));
    // The presence of btnNext stands for all four arrow buttons, so a layout should have either
    // the whole set or none.
    if (btnNext) {
        _arrows = make<ListControlArrows>(listDestinations, btnNext, btnPrev, btnEnd, btnBegin);
    }

    // One renderer is created for the preview panel and reused: each opening clears it and gives
    // it another train.
    _trainRenderer = Train2DModelRenderer::fillingPanel(_uiFactory, scTrainPreview, true);
}

// Called for each opening. The train has to be looked up before the two update methods, since both
// read _currentTrain, and the configuration before that, since it holds the uid.
void DestinationsScreenController::init() {
    BaseViewController::init();
    _isShown = true;
    _config = cast<DestinationsControllerConfig>(data());
    _currentTrain = trainsModel->getTrain(_config->trainUId);
    // The component registry may not exist yet or any more, in which case the three buttons are
    // left as the view defines them.
    if (const auto components = GameComponents::instance) {
        components->updateButtonZentile(GameComponents::TRAINS_MANAGER, btnEditTrain, true);
        components->updateButtonZentile(GameComponents::DEPOT, btnSendToDepot, true);
        components->updateButtonZentile(GameComponents::CONTRACTORS, btnSendToFriend, true);
    }
    updateTrainPreview();
    updateDestinations();
    // Subscribed per opening and removed in deinit(), so a closed screen passes no changes to its
    // cards.
    videoRewardService->onAvailabilityChanged().add(
        bound(this, &DestinationsScreenController::onVideoAvailabilityChanged));
}

// The cards do not know the video service. They listen to this screen's signal, which repeats each
// change so that they can redraw at once.
void DestinationsScreenController::onVideoAvailabilityChanged() {
    _resetAvailabilityChanged.dispatch();
}

// The flag is cleared here and not in onCloseView(), so it is right however the screen was closed,
// and a late close request then finds nothing to do.
void DestinationsScreenController::deinit() {
    videoRewardService->onAvailabilityChanged().remove(
        bound(this, &DestinationsScreenController::onVideoAvailabilityChanged));
    _isShown = false;
    clearTrain();
    BaseViewController::deinit();
}

// clearTrain() has usually run in deinit() already, so it must bear being called twice. The arrows
// are disposed before the base class is destroyed, because they work on this screen's list and
// buttons.
void DestinationsScreenController::destroy() {
    clearTrain();
    if (_arrows) {
        _arrows->dispose();
        _arrows = nullptr;
    }
    BaseViewController::destroy();
}

// Empties the preview and lets the tax icon go. Both are tested first, as this may run when the
// renderer or the icon was never set up.
void DestinationsScreenController::clearTrain() {
    if (_trainRenderer) {
        _trainRenderer->clear();
    }
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->releaseSkin(imgTax);
    } else if (imgTax) {
        imgTax->setSkin(nullptr);
    }
}

// Only a passenger train has loads to show. For any other cargo type the amounts stay as the
// preview's constructor leaves them.
void DestinationsScreenController::updateTrainPreview() {
    TrainPreviewDTO preview(_currentTrain);
    if (_currentTrain->cargoType() == CargoType::PEOPLE) {
        const auto capacity = TrainProfitCalculator::calculatePassengerTrainCapacity(_currentTrain);
        preview.maxPeople = capacity->getMaterialAmount(MaterialId::PEOPLE);
        preview.maxPost = capacity->getMaterialAmount(MaterialId::POST);
        // The player's stock is capped at what the train can hold: with 80 people waiting and room
        // for 50 the preview shows 50, and with 30 waiting it shows 30.
        preview.currentPeople =
            std::min(materialsModel->getMaterialAmount(ObjectType::PLAYER, MaterialId::PEOPLE), preview.maxPeople);
        preview.currentPost =
            std::min(materialsModel->getMaterialAmount(ObjectType::PLAYER, MaterialId::POST), preview.maxPost);
    }
    showTrainPreview(preview);
}

// Fills the load bars, tax, wagon count and train picture. The loads come from the preview, but
// the rest is read from _currentTrain, so the preview passed in must belong to that train.
void DestinationsScreenController::showTrainPreview(const TrainPreviewDTO& preview) {
    // One helper serves mail and passengers alike, so that both bars follow the same rules.
    const auto showLoad = [](ui::IBaseControl* group, ui::IBaseControl* full, ui::IHaveProgress* bar,
                             ui::IHaveText* label, double current, double max) {
        // A train with no room for this load hides the whole group, and the controls inside keep
        // their old values unseen.
        if (max <= 0) {
            group->setVisible(false);
            return;
        }
        group->setVisible(true);
        // Exact equality is enough, because updateTrainPreview() takes the smaller of stock and
        // capacity, so a full train carries the very same number as its maximum.
        full->setVisible(current == max);
        // The range is set before the value, so that the new value is measured against this
        // train's capacity and not the previous one's.
        bar->setMin(0);
        bar->setMax(max);
        bar->setValue(current);
        label->setText(amountOf(current, max));
    };
    showLoad(scMail, scMailFull, pbarMail, lblMailNumbers, preview.currentPost, preview.maxPost);
    showLoad(scPassengers, scPassengersFull, pbarPassengers, lblPassengersNumbers, preview.currentPeople,
             preview.maxPeople);

    const std::string chargeMaterial = _currentTrain->chargeMaterialId();
    MaterialIcons::show(imgTax, _uiFactory, chargeMaterial, true);
    // A free trip gets its own wording, while a tax of 25 is shown as "-25", as it will be taken
    // from the player.
    const int tax = _currentTrain->dispatchTax();
    lblTaxNumbers->setText(tax == 0 ? text("TMM31") : "-" + core::NumberFormatUtil::toInteger(tax));

    const auto locomotive = _currentTrain->getLocoDefinition();
    // Wagons in use against the power of the locomotive, such as "3/5". A train without a
    // locomotive shows 0 as its limit.
    lblWagonsNumbers->setText(std::to_string(_currentTrain->numWagons()) + "/" +
                              std::to_string(locomotive ? locomotive->power() : 0));

    // Cleared before the next train is set, since the renderer is shared by all openings. The
    // panel's width is cut to whole units for the call.
    _trainRenderer->clear();
    _trainRenderer->setTrain(_currentTrain, static_cast<int>(_trainRenderer->width()));
}

// Builds one card item per destination for the current train, in the order the helper returns
// them. init() calls this at each opening; afterwards the cards keep themselves up to date without
// a new list.
void DestinationsScreenController::updateDestinations() {
    const auto cards =
        DestinationsHelper::getDestionationDTOList(destinations, materialsModel, playerModel, _currentTrain);
    std::vector<Value> items;
    items.reserve(cards.size());
    for (const auto& card : cards) {
        items.emplace_back(static_cast<const Object*>(card.get()));
    }
    listDestinations->setDataProvider(ui::ListProvider::createFrom(std::move(items)));
    // The list object outlives an opening, so without this it could start where the player last
    // stopped scrolling.
    listDestinations->setScrollPosition(0);
}

// Checks for room before anything is closed or sent. With 4 slots and 3 occupied, a train of 1
// slot fits exactly and is sent, while a train of 2 would need 5.
void DestinationsScreenController::onBtnSendToDepo() {
    const int depotSlots = playerModel->duzevaPlayer()->trainSlotsCountDepot();
    const int occupied = trainsModel->numSlotsOccupied(TrainType::DEPOT);
    if (depotSlots < occupied + _currentTrain->slots()) {
        // Without room the shop opens on the extension that adds depot slots. The screen is not
        // closed here, so the player can try again afterwards.
        dispatch(make<ShopOpenExtensionEvent>(ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS, DEPOT_SLOTS_EXTENSION));
        return;
    }
    // The event may outlive this opening, so the uid is taken before the screen closes.
    const std::string trainUid = _currentTrain->uid();
    // The screen closes before the event goes out, so whatever the event opens does not meet this
    // screen still on top.
    onCloseView();
    dispatch(make<SendTrainEvent>(SendTrainEvent::SEND_TO_DEPOT, trainUid));
}

// This path leaves the screen open. The event carries a flag about closing all screens once the
// train has been sent, and it has to be set before the dispatch.
void DestinationsScreenController::onBtnSendToFriend() {
    const auto event = make<InternationalTrainsEvent>(InternationalTrainsEvent::OPEN_TRAIN_IN_INTERNATIONAL_TRAINS,
                                                      _currentTrain->uid());
    event->closeAllScreensAfterTrainSend = true;
    dispatch(event);
}

// The event is built first, because it needs the uid of the current train; then the screen closes,
// and only then is the event dispatched.
void DestinationsScreenController::onBtnEditTrain() {
    const auto event =
        make<ConstructionYardEvent>(ConstructionYardEvent::OPEN_TRAIN_IN_CONSTRUCTION_YARD, _currentTrain->uid());
    event->closeAllScreensAfterFinishedTrain = true;
    onCloseView();
    dispatch(event);
}

void DestinationsScreenController::onBtnCloseTriggered() {
    onCloseView();
}

// Closing goes through the responder of the current opening. The flag is not changed here;
// deinit() clears it when the screen really goes.
void DestinationsScreenController::onCloseView() {
    // The send command may call this after the screen has closed some other way; then there is nothing to close,
    // and the responder of that opening must not answer twice.
    if (!_isShown) {
        return;
    }
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

// Called by a card when its picture is pressed, which cards allow only while ids are shown. Unlike
// destinationSelected(), it involves no train.
void DestinationsScreenController::openDestination(const std::string& destinationId) {
    dispatch(make<DestinationEvent>(DestinationEvent::VISIT_DESTINATION, destinationId));
}

// The screen does not close itself here but hands its close method to the event, so it stays open
// with the list in place if the train cannot be sent.
void DestinationsScreenController::destinationSelected(const std::string& destinationId) {
    const auto event = make<SendTrainEvent>(SendTrainEvent::SEND_TO_DESTINATION, _currentTrain->uid(), destinationId);
    event->callbackOnSuccessSend = bound(this, &DestinationsScreenController::onCloseView);
    dispatch(event);
}

// The offer does not depend on the destination, so the id is ignored and every card gets the same
// answer. The video type has to be supported and available at the moment.
bool DestinationsScreenController::resetAvailable(const std::string&) {
    const auto availability = videoRewardService->getAvailability(VideoRewardType::TIMED_DESTINATION_RESET);
    return availability.isSupported() && availability.isAvailable();
}

// Sends the request on as an event and changes nothing here; cards notice the result when they
// next ask the manager for their countdown state.
void DestinationsScreenController::requestResetDestination(const std::string& destinationId) {
    dispatch(make<DestinationEvent>(DestinationEvent::REQUESTED_RESET, destinationId));
}

// Gives the cards the manager from which they read countdown states, remaining times and the
// server clock.
Ref<IDestinationManager> DestinationsScreenController::getDestinationManager() const {
    return destinations;
}

// Ties the screen name to this class, so that opening that name creates this controller.
void registerDestinationViews(ControllerTables& tables) {
    tables.screens->mapClass<DestinationsScreenController>(ScreenName::DESTINATIONS);
}

} // namespace duzeva::game
