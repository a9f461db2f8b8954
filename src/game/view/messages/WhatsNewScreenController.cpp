/*
 * Lists newly announced shop items as tiles that can be bought, and keeps them in step with
 * purchases. updateView turns the service's prices into item DTOs and replaces the list's
 * provider, while redrawTiles refreshes the DTOs already there and signals for each of them. The
 * controller is the tiles' renderer context, so a buy press comes back to onItemBuyTriggered,
 * which just dispatches a request. The tiles change later, when the PURCHASED event arrives.
 */
#include "game/view/messages/WhatsNewScreenController.h"

#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/shop/IBuyValidationService.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/station/ExtensionsModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageHelper.h"
#include "game/services/messages/WhatsNewService.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/shop/ShopItemRendererViewControllerZentile.h"
#include "game/view/widgets/ListArrows.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"

namespace duzeva::game {

void WhatsNewScreenController::describe(ClassBuilder<WhatsNewScreenController>& c) {
    c.base<BaseViewController>()
        .inject(&WhatsNewScreenController::_validationService)
        .inject(&WhatsNewScreenController::definitionsDatabase)
        .inject(&WhatsNewScreenController::extensionsModel)
        .inject(&WhatsNewScreenController::storageModel)
        .inject(&WhatsNewScreenController::stationModel)
        .inject(&WhatsNewScreenController::whatsNewService)
        .view(&WhatsNewScreenController::_view, "whatsNewView_xml")
        .component(&WhatsNewScreenController::btnClose, "btnClose")
        .component(&WhatsNewScreenController::listItems, "listItems")
        .component(&WhatsNewScreenController::btnBegin, "btnBegin")
        .component(&WhatsNewScreenController::btnEnd, "btnEnd")
        .component(&WhatsNewScreenController::btnNext, "btnNext")
        .component(&WhatsNewScreenController::btnPrev, "btnPrev")
        .extension(OptionalControls{{"btnBegin", "btnEnd", "btnNext", "btnPrev"}});
}

void WhatsNewScreenController::created() {
    BaseViewController::created();
    addContextListener(ShopEvent::PURCHASED, bound(this, &WhatsNewScreenController::onPurchased));
    btnClose->onTriggered().add(bound(this, &WhatsNewScreenController::onBtnCloseTriggered));
    // The tile class and the context are set before updateView gives the list its first items, so
    // that the tiles made for them can reach this controller.
    listItems->setControlClass(&classOf<ShopItemRendererViewControllerZentile>());
    listItems->setRendererContext(Value(static_cast<const Object*>(this)));
    if (btnNext) {
        _arrows = make<ListControlArrows>(listItems, btnNext, btnPrev, btnEnd, btnBegin);
    }
    updateView();
}

void WhatsNewScreenController::init() {
    BaseViewController::init();
    // The screen is kept between openings, and each announcement brings a list of its own.
    updateView();
}

// Rebuilds the whole list, so the tiles get new DTOs and a stamp set on an old one is gone. Prices
// whose object has no definition are left out, as are extensions that the filter turns down for
// the player at the current station.
void WhatsNewScreenController::updateView() {
    const auto storage = storageModel->getStorage(ObjectType::PLAYER);
    std::vector<Ref<BaseItemDTO>> items;
    for (const Ref<PriceDefinition>& price : whatsNewService->getNewItems()) {
        const auto definition =
            definitionsDatabase->getDefinition(price->objectDefinitionType(), price->objectDefinitionId());
        if (!definition) {
            continue;
        }
        // The player may own none of the item, in which case createDTO gets nullptr. The pointer
        // into stored is good only for this pass of the loop.
        const std::optional<StorageItems> stored = StorageHelper::getStorageItems(storage, definition);
        const auto item = ItemDTOFactoty::createDTO(definition, ObjectType::PLAYER, stored ? &*stored : nullptr, price);
        item->setIsSpecialOffer(false);
        if (price->objectDefinitionType() == ObjectType::EXTENSION) {
            // The price carries the old form of the extension id, which has to be mapped before
            // the filter can judge it; an id without a counterpart drops the item.
            const Ref<ExtensionData> extension = ExtensionsModel::oldIdToNew(price->objectDefinitionId());
            const auto station = stationModel->getStation(stationModel->currentStationUid());
            if (!extension || !extensionsModel->extensionsFilter(extension, ObjectType::PLAYER, station)) {
                continue;
            }
        }
        items.push_back(item);
    }
    listItems->setDataProvider(ui::ListProvider::createFrom(std::move(items)));
}

std::vector<Ref<BaseItemDTO>> WhatsNewScreenController::items() const {
    const auto& provider = listItems->dataProvider();
    return provider ? provider->itemsOf<BaseItemDTO>() : std::vector<Ref<BaseItemDTO>>{};
}

// Reacts to a purchase whether or not its item is on this screen. The list is brought up to date
// before the stamp is set, because updateView replaces the DTOs and a stamp on the old ones would
// be lost.
void WhatsNewScreenController::onPurchased(core::DispatcherEvent* event) {
    const auto purchase = as<ShopEvent>(event);
    if (!purchase) {
        return;
    }
    const auto price = definitionsDatabase->get<PriceDefinition>(purchase->priceId);
    if (price && price->objectDefinitionType() == ObjectType::EXTENSION) {
        // The level bought drops out, and the next may come in.
        updateView();
    } else {
        redrawTiles({});
    }
    showPurchaseAnimation(purchase->priceId);
}

void WhatsNewScreenController::showPurchaseAnimation(const std::string& priceId) {
    redrawTiles(priceId);
}

void WhatsNewScreenController::redrawTiles(const std::string& stampedPriceId) {
    const auto storage = storageModel->getStorage(ObjectType::PLAYER);
    for (const Ref<BaseItemDTO>& item : items()) {
        // An empty id means a plain refresh, so an item whose own price id is empty is not stamped
        // by accident.
        if (!stampedPriceId.empty() && item->priceId() == stampedPriceId) {
            item->setPurchaseAnimate(true);
        }
        const std::optional<StorageItems> stored = StorageHelper::getStorageItems(storage, item->definition());
        ItemDTOFactoty::updateStorageInfo(item, stored ? &*stored : nullptr);
        // The signal carries the type id and the definition id run together, so a listener must
        // compare against the same concatenation.
        _onUpdatedSignal.dispatch(item->objectTypeId() + item->objectDefinitionId());
    }
}

void WhatsNewScreenController::onItemBuyTriggered(BaseItemDTO* itemDto) {
    const auto event = make<ShopEvent>(ShopEvent::REQUESTED_BUY_ITEM, itemDto->priceId(), ObjectType::PLAYER);
    event->buildableToStorage = true;
    dispatch(event);
}

void WhatsNewScreenController::onBtnCloseTriggered() {
    answer(ActionResponder::ACTION_CLOSE);
}

void WhatsNewScreenController::destroy() {
    // Lets go of the arrows, which were made with the list and its buttons, before the base class
    // is torn down.
    _arrows = nullptr;
    BaseViewController::destroy();
}

} // namespace duzeva::game
