/*
 * Carries a shop purchase from the tap on a price to the goods. BuyFromShopCommand checks storage,
 * limits and materials, asks the player where needed, and then dispatches an event that names the
 * kind of purchase. A second command maps to that event, takes the payment, grants experience and
 * either delivers the goods at once and queues a task for the server, or waits for the server's
 * answer behind a progress window. Those commands share their steps through PaidPurchaseCommand
 * and its two derived bases. They run no checks of their own on storage space or limits, so events
 * should reach them through BuyFromShopCommand.
 */
#include "game/controller/shop/ShopPurchaseCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/net/IRequestMessage.h"
#include "core/tasks/ITask.h"
#include "core/util/NumberFormatUtil.h"
#include "core/util/ReflectUtil.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/core/connection/ResponseResults.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/BulkDefinition.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/FlagDefinition.h"
#include "game/definitions/IPricesDefinitionsService.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/definitions/MysteryDepotDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/FlagItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/shop/IBuyValidationService.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/shop/ShopHelperZentile.h"
#include "game/model/shop/ShopViewData.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/BuildableLimitGuard.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/ExtensionEvents.h"
#include "game/model/station/ExtensionsModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationParser.h"
#include "game/model/station/StationVO.h"
#include "game/model/station/StationViewData.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageHelper.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Sort.h"

namespace duzeva::game {
namespace {

namespace ReflectUtil = core::ReflectUtil;

/// The shop's storage extensions, offered when a storage is full.
constexpr const char* STORAGE_EXTENSION_TYPE = "39";

std::string text(const std::string& key, const std::vector<Value>& values = {}) {
    return StaticContext::getLocalization()->getString(key, values);
}

// These are the kinds that can stand on a station. The answer decides whether a purchase needs
// room in storage, which event it ends in, and how a depot's reward is granted.
bool isBuildable(const std::string& type) {
    return type == ObjectType::BUILDING || type == ObjectType::DECORATION || type == ObjectType::FLAG;
}

// Gives null for an id without a price, and callers handle that in their own way: the checks log
// and stop, the info command stops quietly, and requirePrice throws.
Ref<PriceDefinition> findPrice(const IDefinitionsDatabase& definitions, const std::string& priceId) {
    return as<PriceDefinition>(definitions.getDefinition(ObjectType::PRICE, priceId));
}

/// The price that a purchase names; a purchase of an unknown price is a fault of its opener.
Ref<PriceDefinition> requirePrice(const IDefinitionsDatabase& definitions, const std::string& priceId) {
    const auto price = findPrice(definitions, priceId);
    if (!price) {
        // Thrown before the callers take a payment, so an unknown price costs nothing.
        throw Exception("No price with this id! " + priceId);
    }
    return price;
}

/// The station that is shown, whose id goes with every purchase.
std::string currentStationId(const IStationModel& stations) {
    const auto station = stations.getStation(stations.currentStationUid());
    // Without a current station the purchase still goes out, with an empty station id.
    return station ? station->stationId() : std::string();
}

/// Takes a price from its owner. Only the player holds gems, so they always come from the player, as the shop
/// tested them before the purchase; the rest comes from the owner whose storage or station receives the goods.
void pay(IMaterialsModel& materials, const std::string& owner, const IMaterialsCollection* cost) {
    // The simple case: the player pays everything alone, or the price has no gems to separate, and
    // one removal does it. The split below is for a contractor's price with gems. For example, 3
    // gems and 200 of another material become 3 gems from the player and 200 from the contractor.
    if (owner == ObjectType::PLAYER || cost->getMaterialAmount(MaterialId::GEM) <= 0) {
        materials.removeMaterials(owner, cost);
        return;
    }
    const auto gems = make<MaterialsCollection>();
    gems->setMaterial(MaterialId::GEM, cost->getMaterialAmount(MaterialId::GEM));
    const auto rest = make<MaterialsCollection>();
    for (const auto& materialId : cost->getMaterialIds()) {
        if (materialId != MaterialId::GEM) {
            rest->setMaterial(materialId, cost->getMaterialAmount(materialId));
        }
    }
    // A shortfall of either raises before anything is taken.
    if (!materials.getMissingMaterials(ObjectType::PLAYER, gems)) {
        // A null result means that no gems are missing. If some are, this step is left out and the
        // gem removal below fails with the owner's materials untouched. The owner's part also goes
        // before the gems, so a shortfall there stops the payment while the player still has them.
        materials.removeMaterials(owner, rest);
    }
    materials.removeMaterials(ObjectType::PLAYER, gems);
}

// Builds the notice that the shop listens for. It repeats the price and the owner but not the
// amount, so a listener cannot read from it how many items were bought.
Ref<ShopEvent> purchased(const ShopEvent& event) {
    return make<ShopEvent>(ShopEvent::PURCHASED, event.priceId, event.ownerId);
}

// The response and the results can both be null, so they are tested before they are used. All
// conditions must hold; a request that went through but whose results are not done counts as
// failed.
bool answeredInFull(RequestMessageResponder* responder) {
    const Ref<core::IResponseMessage> response = responder->response();
    const Ref<ResponseResults> results = responder->results();
    return responder->success() && response && response->isOk() && results && results->done();
}

/// Hands each result of the module to `process`, when the whole answer came; says whether any was taken.
template <class Process>
bool processResults(RequestMessageResponder* responder, const std::string& module, Process&& process) {
    bool processed = false;
    if (answeredInFull(responder)) {
        for (const Ref<ResultData>& result : responder->results()->resultData()) {
            if (result->module == module) {
                // The call stands to the left of the "or" on purpose. The other way round, one
                // success would stop all later results of the module from being processed. With
                // results that give true and then false, both are handled and the outcome is true.
                processed = process(result->data) || processed;
            }
        }
    }
    return processed;
}

// Tells the server about one purchase at one price. The owner's id is sent as the storage id,
// since the goods go to that owner.
class BuyToStorageTask final : public core::ITask {
public:
    BuyToStorageTask(std::string ownerId, std::string priceId, std::string stationId)
        : _ownerId(std::move(ownerId)), _priceId(std::move(priceId)), _stationId(std::move(stationId)) {}

    std::string module() const override { return ModuleName::SHOP; }
    std::string action() const override { return "buy_to_storage"; }
    Value params() const override {
        return Value::map({{"storage_id", _ownerId}, {"station_id", _stationId}, {"price_id", _priceId}});
    }

private:
    std::string _ownerId;
    std::string _priceId;
    std::string _stationId;
};

// The form for several items at one price, which has its own action name and carries the amount.
// PaidPurchaseCommand::storageTask picks it for amounts above 1.
class BuyMoreToStorageTask final : public core::ITask {
public:
    BuyMoreToStorageTask(std::string ownerId, std::string priceId, std::string stationId, int amount)
        : _ownerId(std::move(ownerId)),
          _priceId(std::move(priceId)),
          _stationId(std::move(stationId)),
          _amount(amount) {}

    std::string module() const override { return ModuleName::SHOP; }
    std::string action() const override { return "buy_more_to_storage"; }
    Value params() const override {
        return Value::map(
            {{"storage_id", _ownerId}, {"station_id", _stationId}, {"price_id", _priceId}, {"amount", _amount}});
    }

private:
    std::string _ownerId;
    std::string _priceId;
    std::string _stationId;
    int _amount;
};

// Asks the server to sell a mystery depot, alone or in a pack. The two action names serve twice:
// they form the request path here, and BuyMysteryDepotCommand looks for the same names as keys in
// the answer, so a change affects both directions.
class BuyMysteryDepotMessage final : public core::IRequestMessage {
public:
    static constexpr const char* ACTION = "buy_mystery_depot";
    static constexpr const char* ACTION_BULK = "buy_mystery_depot_in_bulk";

    BuyMysteryDepotMessage(std::string priceId, std::string storageId, bool isBulk)
        : _priceId(std::move(priceId)), _storageId(std::move(storageId)), _isBulk(isBulk) {}

    std::string action() const override { return "api/data"; }
    Value variables() const override {
        // The module and the action travel as one path in "data", for example the shop module's
        // name, a slash and "buy_mystery_depot". The bulk flag is not sent as a field; the action
        // name expresses it.
        return Value::map({{"data", std::string(ModuleName::SHOP) + "/" + (_isBulk ? ACTION_BULK : ACTION)},
                           {"price_id", _priceId},
                           {"storage_id", _storageId}});
    }
    std::string toString() const override {
        return "[BuyMysteryDepotCommand _priceId:'" + _priceId + "' _storageId:'" + _storageId + "' _isBulk:'" +
               (_isBulk ? "true" : "false") + "']";
    }

private:
    std::string _priceId;
    std::string _storageId;
    bool _isBulk;
};

// Asks the server to create a station for a price. MODULE and ACTION also select and open the
// matching result in BuyStationCommand, so request and answer depend on the same two strings.
class BuyStationMessage final : public core::IRequestMessage {
public:
    static constexpr const char* MODULE = "shop";
    static constexpr const char* ACTION = "buy_station";

    explicit BuyStationMessage(std::string priceId) : _priceId(std::move(priceId)) {}

    std::string action() const override { return "api/data"; }
    Value variables() const override {
        return Value::map({{"data", std::string(MODULE) + "/" + ACTION}, {"price_id", _priceId}});
    }
    std::string toString() const override { return "[BuyStationMessage _priceId:'" + _priceId + "']"; }

private:
    std::string _priceId;
};

/// Makes the checks between a tap on a price and its purchase, asks the player where a dialog is due, and hands the
/// purchase to the command of its kind.
class BuyFromShopCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<BuyFromShopCommand>& c) {
        c.path("duzeva.game.controller.shop.BuyFromShopCommand")
            .inject(&BuyFromShopCommand::_event)
            .inject(&BuyFromShopCommand::_definitionsDatabase)
            .inject(&BuyFromShopCommand::_guiService)
            .inject(&BuyFromShopCommand::_materialsModel)
            .inject(&BuyFromShopCommand::_extensionsModel)
            .inject(&BuyFromShopCommand::_pricesDefinitionsService)
            .inject(&BuyFromShopCommand::_stationModel)
            .inject(&BuyFromShopCommand::_storageModel)
            .inject(&BuyFromShopCommand::_context)
            .inject(&BuyFromShopCommand::_gameSettingsService)
            .inject(&BuyFromShopCommand::_buyValidationService)
            .inject(&BuyFromShopCommand::_playerModel)
            .inject(&BuyFromShopCommand::_shopHelperZentile)
            .inject(&BuyFromShopCommand::_gameSettings);
    }

    void execute() override {
        // The price is kept in a field because the helper methods below read it. They may run only
        // after this lookup has succeeded.
        _price = findPrice(*_definitionsDatabase, _event->priceId);
        if (!_price) {
            logger()->warn("No price with this id: {0}", {_event->priceId});
            return;
        }
        const std::string& owner = _event->ownerId;
        const std::string& type = _price->objectDefinitionType();
        // An item that is placed directly needs no room in storage. Everything that cannot stand
        // on a station goes through the storage check, as does a buildable that the player chose
        // to store.
        const bool toStorage = _event->buildableToStorage || !isBuildable(type);
        if (toStorage && !checkStorage(owner)) {
            return;
        }
        // The decoration limit concerns what stands on the station, so a decoration bought into
        // storage is not held to it. Without a current station the test is skipped.
        if (!_event->buildableToStorage && type == ObjectType::DECORATION) {
            const auto station = _stationModel->getStation(_stationModel->currentStationUid());
            if (station && BuildableLimitGuard::cannotPlaceDecoration(station, _gameSettings)) {
                showError(text("STM33"));
                return;
            }
        }
        if (type == ObjectType::LOCOMOTIVE || type == ObjectType::WAGON) {
            const auto item = soldDefinition();
            const BuyMoreMaximum maximum = _shopHelperZentile->buyMoreMaximum(owner, itemDTO(item, owner));
            // From two items on, a dialog asks how many to buy, and the purchase goes on from its
            // answer. A maximum of 0 or 1 falls through to the ordinary path for a single item,
            // where checkMaterials can tell the player what is missing.
            if (maximum.count >= 2) {
                openBuyMore(item, maximum);
                return;
            }
        }
        // Gems and event materials of an item that goes onto the station are paid by the player, on every station.
        const bool gemsOrEvent = _materialsModel->hasGemOrEventMaterial(_price->getMaterialIds());
        // For example, a flag for gems on a contractor's station is tested against the player's
        // materials, while a wagon for the contractor's storage is tested against the
        // contractor's. The gems of that wagon still come from the player, which checkMaterials
        // and pay both handle separately.
        const std::string payer = !toStorage && gemsOrEvent ? std::string(ObjectType::PLAYER) : owner;
        if (!checkMaterials(payer)) {
            return;
        }
        if (type == ObjectType::FLAG) {
            const auto flag = soldDefinition();
            const auto dto = cast<FlagItemDTO>(itemDTO(flag, owner));
            // The limit is worked out for the payer, while the item data comes from the owner's
            // storage. The two differ when the player pays for a flag on a contractor's station.
            const BuyMoreMaximum maximum = _shopHelperZentile->flagBuyMoreMaximum(payer, dto);
            if (maximum.count >= 2) {
                openBuyMore(flag, maximum);
                return;
            }
            // Zero means that not even one more flag is allowed. The materials were already tested
            // above, so the message speaks of the limit. Exactly one goes on without an amount
            // dialog.
            if (maximum.count < 1) {
                showError(text("STM31"));
                return;
            }
        }
        if (gemsOrEvent) {
            confirmGemPurchaseBeforePurchase();
        } else {
            purchase();
        }
    }

private:
    static Ref<core::ILogger> logger() { return core::Logger::getLogger(classOf<BuyFromShopCommand>()); }

    Ref<Definition> soldDefinition() const {
        return _definitionsDatabase->getDefinition(_price->objectDefinitionType(), _price->objectDefinitionId());
    }

    Ref<BaseItemDTO> itemDTO(Definition* item, const std::string& owner) const {
        // The owner may have none of this item in storage; the item data is then built with a null
        // pointer in place of the stored entry.
        const auto storedItems = StorageHelper::getStorageItems(_storageModel->getStorage(owner), item);
        return ItemDTOFactoty::createDTO(item, owner, storedItems ? &*storedItems : nullptr, _price);
    }

    void showError(std::string message, std::string title = {}) {
        _guiService->showNewDialog(DialogId::ALERT, AlertData::createError(std::move(message), std::move(title)));
    }

    /// A full storage offers its next extension, or says that it cannot grow.
    bool checkStorage(const std::string& owner) {
        // No validation info at all is treated like a valid one, so a purchase that the service
        // has nothing to say about goes on.
        const auto info = _buyValidationService->checkStorageCapacity(owner, _price);
        if (!info || !info->isInvalid()) {
            return true;
        }
        const auto next = _extensionsModel->getNextExtension(owner, STORAGE_EXTENSION_TYPE);
        if (!next) {
            showError(text("STM05"), text("STM05"));
            return false;
        }
        const auto extension = _definitionsDatabase->getDefinition(ObjectType::EXTENSION, next->getOldDefId());
        // The dialog offers the next storage extension with what is needed to price it for the
        // player's level. Its data object later carries the chosen price back to the response
        // handler.
        const auto data = BuyAdditionalDialogDTO::create(owner, extension, _pricesDefinitionsService, _materialsModel,
                                                         _playerModel->getLevel());
        _guiService->showNewDialog(DialogId::STORAGE_CAPACITY_REACHED, data)
            ->onAction()
            .addOnce(bound(this, &BuyFromShopCommand::onStorageCapacityReachedDialogResponse));
        // The command has to outlive execute while the dialog is open, so it is detained here and
        // released by the handler. The false below ends the original purchase.
        _context->detain(this);
        return false;
    }

    /// A price in gems needs the player's gems; every other material of it is then tested too, so that nothing is
    /// taken part-way.
    bool checkMaterials(const std::string& payer) {
        // Gems are compared with the player's stock whoever pays the rest. Having exactly enough
        // passes: with a price of 10, a stock of 10 goes on and a stock of 9 opens the gem offer
        // instead of an error.
        if (_price->hasPriceFor(MaterialId::GEM) &&
            _price->getMaterialAmount(MaterialId::GEM) >
                _materialsModel->getMaterialAmount(ObjectType::PLAYER, MaterialId::GEM)) {
            _guiService->showViewScreen(ScreenName::GEMS_OFFER);
            return false;
        }
        const auto others = make<MaterialsCollection>();
        for (const auto& materialId : _price->getMaterialIds()) {
            if (materialId != MaterialId::GEM) {
                // Gems are left out because they were tested above against the player, and the
                // payer tested below may be a contractor.
                others->setMaterial(materialId, _price->getMaterialAmount(materialId));
            }
        }
        const auto missing = _materialsModel->getMissingMaterials(payer, others);
        // A null result means that the payer has everything. Otherwise the result lists the
        // missing materials, and the alert receives them as its data.
        if (!missing) {
            return true;
        }
        _guiService->showNewDialog(
            DialogId::ALERT,
            AlertData::createError(text("SM09"), text("SM08"))->setData(MaterialsCollection::initBy(missing)));
        return false;
    }

    void openBuyMore(Ref<Definition> item, BuyMoreMaximum maximum) {
        _context->detain(this);
        // The data object stays in a field because the dialog writes the chosen amount into it,
        // and onBuyMoreDialogResponse reads it from there.
        _buyMoreData = make<BuyMoreDialogViewData>(std::move(item), maximum.count, _price, maximum.limit);
        _guiService->showNewDialog(DialogId::BUY_MORE, _buyMoreData)
            ->onAction()
            .addOnce(bound(this, &BuyFromShopCommand::onBuyMoreDialogResponse));
    }

    void onStorageCapacityReachedDialogResponse(ActionResponder* responder, std::string action) {
        _context->release(this);
        if (action != ActionResponder::ACTION_YES) {
            return;
        }
        const auto data = cast<BuyAdditionalDialogDTO>(responder->data());
        // The extension starts as a purchase of its own and passes through every check from the
        // beginning. The item that met the full storage is not bought afterwards; the player has
        // to ask for it again.
        _context->dispatch(make<ShopEvent>(ShopEvent::REQUESTED_BUY_ITEM, data->resultPriceId, ObjectType::PLAYER));
    }

    void onBuyMoreDialogResponse(ActionResponder*, std::string action) {
        _context->release(this);
        if (action != ActionResponder::ACTION_YES) {
            return;
        }
        // The amount must be set before the next step, because the confirmation shows the total
        // for it and purchase() passes it on.
        _buyMoreAmount = _buyMoreData->resultValue;
        confirmGemPurchaseBeforePurchase();
    }

    void confirmGemPurchaseBeforePurchase() {
        const auto price = findPrice(*_definitionsDatabase, _event->priceId);
        // The test for gems is repeated here because the amount dialog leads to this method for
        // prices of any kind, while execute calls it only when gems or event materials are asked.
        if (!_gameSettingsService->gemConfirmationOn() ||
            !_materialsModel->hasGemOrEventMaterial(price->getMaterialIds())) {
            purchase();
            return;
        }
        // The player confirms the gems or event material that the price asks, not its first material.
        std::string confirmed;
        // The first gem or event material in the order of the price is the one shown. For a price
        // of an ordinary material followed by gems, the loop passes over the first and stops at
        // the gems.
        for (const auto& materialId : price->getMaterialIds()) {
            if (_materialsModel->hasGemOrEventMaterial({materialId})) {
                confirmed = materialId;
                break;
            }
        }
        _context->detain(this);
        // The dialog shows the total and not the price of one: 5 gems for each of 3 items are
        // shown as 15. Without an amount dialog the factor is 1.
        const auto data = make<BuyForGemsConfirmDTO>(confirmed, price->getMaterialAmount(confirmed) * _buyMoreAmount);
        _guiService->showNewDialog(DialogId::BUY_FOR_GEMS_CONFIRM, data)
            ->onAction()
            .addOnce(bound(this, &BuyFromShopCommand::onGemsPurchaseDialogResponse));
    }

    // Any answer other than yes ends the purchase here; no payment has been taken up to this
    // point.
    void onGemsPurchaseDialogResponse(ActionResponder*, std::string action) {
        _context->release(this);
        if (action == ActionResponder::ACTION_YES) {
            purchase();
        }
    }

    // Chooses the command that completes the purchase by dispatching its event. No materials
    // change hands in this method itself; the receiver of the event deals with the payment.
    void purchase() {
        const auto price = findPrice(*_definitionsDatabase, _event->priceId);
        const std::string& type = price->objectDefinitionType();
        const auto sold = _definitionsDatabase->getDefinition(type, price->objectDefinitionId());
        // Passes the price and the owner of the original request on under a new event type. The
        // amount defaults to 1, so only kinds that can be bought several at a time name it.
        const auto order = [&](const char* orderType, int amount = 1) {
            _context->dispatch(make<ShopEvent>(orderType, _event->priceId, _event->ownerId, amount));
        };
        if (type == ObjectType::BULK) {
            const auto bulk = as<BulkDefinition>(sold);
            // A pack of mystery depots takes the depot route, because the server has to draw the
            // contents. Other packs have known contents and can be delivered at once. A definition
            // that is not a pack also ends in BUY_BULK.
            order(bulk && bulk->containsObjectType(ObjectType::MYSTERY_DEPOT) ? ShopEvent::BUY_MYSTERY_DEPOT
                                                                              : ShopEvent::BUY_BULK);
        } else if (type == ObjectType::EXTENSION) {
            const auto extension = ExtensionsModel::oldIdToNew(price->objectDefinitionId());
            // An id without extension data leaves the definition null and falls through to
            // BUY_EXTENSION, where BuyExtensionCommand looks the id up again and throws before any
            // payment.
            const auto definition = extension ? extension->def() : nullptr;
            if (definition && definition->isAffecting("add_station")) {
                order(ShopEvent::BUY_STATION);
            } else if (definition &&
                       (definition->isAffecting("hyperloop_refit") || definition->isAffecting("rail_refit"))) {
                showHyperloopRefitPrompt(extension);
            } else {
                order(ShopEvent::BUY_EXTENSION);
            }
        } else if (isBuildable(type)) {
            // The request's flag decides the route. A stored buildable ends in
            // BuyToStorageCommand; one meant for the station is handed over with a different event
            // class, because it still has to be placed.
            if (_event->buildableToStorage) {
                order(ShopEvent::BUY_TO_STORAGE, _buyMoreAmount);
            } else {
                _context->dispatch(make<BuyBuildableEvent>(BuyBuildableEvent::BUY, _event->priceId, _buyMoreAmount));
            }
        } else if (type == ObjectType::MYSTERY_DEPOT) {
            order(ShopEvent::BUY_MYSTERY_DEPOT);
        } else if (type == ObjectType::LOCOMOTIVE || type == ObjectType::WAGON) {
            order(ShopEvent::BUY_TO_STORAGE, _buyMoreAmount);
        } else {
            logger()->warn("No handle objectDefinitionType: {0}", {type});
        }
    }

    void showHyperloopRefitPrompt(Ref<ExtensionData> extension) {
        _guiService->showNewDialog(DialogId::HYPERLOOP_REFIT_CONFIRM, make<HyperloopRefitConfirmDialogData>(extension))
            ->onAction()
            .addOnce(bound(this, &BuyFromShopCommand::onHyperloopRefitPrompt));
    }

    void onHyperloopRefitPrompt(ActionResponder*, std::string action) {
        if (action == ActionResponder::ACTION_YES) {
            _context->dispatch(make<ShopEvent>(ShopEvent::BUY_EXTENSION, _event->priceId, _event->ownerId));
        }
    }

    Ref<ShopEvent> _event;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<IGUIService> _guiService;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IExtensionsModel> _extensionsModel;
    Ref<IPricesDefinitionsService> _pricesDefinitionsService;
    Ref<IStationModel> _stationModel;
    Ref<IStorageModel> _storageModel;
    Ref<core::IApplicationContext> _context;
    Ref<GameSettingsService> _gameSettingsService;
    Ref<IBuyValidationService> _buyValidationService;
    Ref<IPlayerModel> _playerModel;
    Ref<ShopHelperZentile> _shopHelperZentile;
    Ref<IGameSettingsDefinitions> _gameSettings;
    // Set at the start of execute and read by the checks and the dialog builders. The later steps
    // look the price up again by the id in the event.
    Ref<PriceDefinition> _price;
    Ref<BuyMoreDialogViewData> _buyMoreData;
    // Stays at 1 unless the amount dialog was answered with yes, so purchases without that dialog
    // can use it as it is.
    int _buyMoreAmount = 1;
};

/// What every command that pays for a shop purchase needs: the price it names, the payment with the experience that
/// it brings, and the record of the purchase for the server and the shop.
class PaidPurchaseCommand : public core::ICommand {
public:
    static void describe(ClassBuilder<PaidPurchaseCommand>& c) {
        // Derived commands take over these injections through base<PaidPurchaseCommand>() and add
        // their own. A command that leaves that call out would run with these fields unset.
        c.inject(&PaidPurchaseCommand::_event)
            .inject(&PaidPurchaseCommand::_context)
            .inject(&PaidPurchaseCommand::_definitionsDatabase)
            .inject(&PaidPurchaseCommand::_connectionService)
            .inject(&PaidPurchaseCommand::_materialsModel)
            .inject(&PaidPurchaseCommand::_stationModel)
            .inject(&PaidPurchaseCommand::_playerModel);
    }

protected:
    Ref<PriceDefinition> requiredPrice() const { return requirePrice(*_definitionsDatabase, _event->priceId); }

    /// Whether the price sells the kind of thing that the command buys; a price of another kind is logged.
    static bool sells(const PriceDefinition& price, const std::string& type, const char* kind,
                      const Ref<core::ILogger>& log) {
        if (price.objectDefinitionType() == type) {
            return true;
        }
        log->error(std::string(kind) + " PriceDefinition is {0}", {price.objectDefinitionType()});
        return false;
    }

    /// Takes the cost from the owner and credits the player with the experience of the purchase.
    void charge(const std::string& owner, const IMaterialsCollection* cost, double experience) {
        // The payment comes first because it can raise on a shortfall; the player then gets no
        // experience for a purchase that did not happen.
        pay(*_materialsModel, owner, cost);
        _playerModel->incrementExperience(experience);
    }

    /// The purchase into storage that the server is told of, for the station shown.
    Ref<core::ITask> storageTask(const std::string& owner, const PriceDefinition& price, int amount = 1) const {
        const std::string stationId = currentStationId(*_stationModel);
        // An amount of 1 gives "buy_to_storage" without an amount field, while an amount of 3
        // gives "buy_more_to_storage" with the amount 3.
        if (amount > 1) {
            return make<BuyMoreToStorageTask>(owner, price.id(), stationId, amount);
        }
        return make<BuyToStorageTask>(owner, price.id(), stationId);
    }

    /// Queues the purchase for the server and tells the shop that it is done.
    void record(Ref<core::ITask> task) {
        // The last step of a purchase that is settled locally. It does not wait for an answer, so
        // the payment and the goods must already be in the models when it is called.
        _connectionService->addTask(std::move(task));
        _context->dispatch(purchased(*_event));
    }

    Ref<ShopEvent> _event;
    Ref<core::IApplicationContext> _context;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<IConnectionService> _connectionService;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IStationModel> _stationModel;
    Ref<IPlayerModel> _playerModel;
};

/// A paid purchase whose result the server makes: the command waits for the answer behind the progress window.
class AnsweredPurchaseCommand : public PaidPurchaseCommand {
public:
    static void describe(ClassBuilder<AnsweredPurchaseCommand>& c) {
        c.base<PaidPurchaseCommand>().inject(&AnsweredPurchaseCommand::_guiService);
    }

protected:
    /// Opens the progress window; a purchase already waiting keeps its own, and this one is dropped.
    bool showProgress(const Ref<core::ILogger>& log) {
        // Callers ask this before they charge, so a purchase turned away because another is
        // waiting costs nothing.
        if (_progressModal) {
            log->error("Progress modal dialog exist!");
            return false;
        }
        _progressModal = _guiService->showProgressModalDialog();
        return true;
    }

    /// Closes the progress window and hands the module's results to `process`. The shop hears of the purchase only
    /// when a result brought what was bought.
    template <class Process>
    void finish(RequestMessageResponder* responder, const std::string& module, Process&& process) {
        // The window closes and the field is cleared whatever the answer was. If the field kept
        // its value, showProgress would refuse the next purchase of this command object. This
        // method relies on an earlier successful showProgress, since it uses the window without a
        // test.
        _progressModal->close();
        _progressModal = nullptr;
        _context->release(this);
        // A failed or incomplete answer does not reach the callback at all, and then no notice of
        // a purchase goes out.
        if (processResults(responder, module, std::forward<Process>(process))) {
            _context->dispatch(purchased(*_event));
        }
    }

    Ref<IGUIService> _guiService;

private:
    // Set from showProgress until finish, so besides being the window it also marks that an answer
    // is still awaited.
    Ref<ActionResponder> _progressModal;
};

/// A paid purchase that goes into the owner's storage.
class StoredPurchaseCommand : public PaidPurchaseCommand {
public:
    static void describe(ClassBuilder<StoredPurchaseCommand>& c) {
        c.base<PaidPurchaseCommand>()
            .inject(&StoredPurchaseCommand::_storageModel)
            .inject(&StoredPurchaseCommand::_museumModel);
    }

protected:
    /// Stores `count` of the item, as bought for gems when the price asks gems or event material; a locomotive
    /// also joins the museum.
    void store(const std::string& owner, const PriceDefinition& price, const std::string& type, const std::string& id,
               int count) {
        // All of the items count as bought for gems or none of them: 3 wagons at a price with gems
        // give 3, and the same 3 at a price without gems or event materials give 0.
        const int forGems = _materialsModel->hasGemOrEventMaterial(price.getMaterialIds()) ? count : 0;
        _storageModel->addItem(owner, type, id, count, forGems, true);
        if (type == ObjectType::LOCOMOTIVE) {
            _museumModel->addLoco(_definitionsDatabase->get<LocomotiveDefinition>(id));
        }
    }

private:
    Ref<IStorageModel> _storageModel;
    Ref<MuseumModel> _museumModel;
};

/// Pays for locomotives, wagons or stored buildables and puts them into the owner's storage.
class BuyToStorageCommand final : public StoredPurchaseCommand {
public:
    static void describe(ClassBuilder<BuyToStorageCommand>& c) {
        c.base<StoredPurchaseCommand>().path("duzeva.game.controller.shop.BuyToStorageCommand");
    }

    void execute() override {
        const std::string& owner = _event->ownerId;
        const int amount = _event->amount;
        const auto price = requiredPrice();
        // For a single item the price itself serves as the cost. For more, a new collection is
        // filled, so the shared price definition stays unchanged.
        Ref<IMaterialsCollection> cost = price;
        if (amount > 1) {
            const auto total = make<MaterialsCollection>();
            for (const auto& materialId : price->getMaterialIds()) {
                // Each material is multiplied separately: a price of 200 and 4 gems becomes 600
                // and 12 gems for an amount of 3. The experience below grows by the same factor.
                total->setMaterial(materialId, price->getMaterialAmount(materialId) * amount);
            }
            cost = total;
        }
        // Payment, delivery and record follow in this order. A payment that raises leaves the
        // storage unchanged and sends nothing to the server.
        charge(owner, cost, price->buyXp() * amount);
        store(owner, *price, price->objectDefinitionType(), price->objectDefinitionId(), amount);
        record(storageTask(owner, *price, amount));
    }
};

/// Buys a pack of one item into the owner's storage.
class BuyBulkCommand final : public StoredPurchaseCommand {
public:
    static void describe(ClassBuilder<BuyBulkCommand>& c) {
        c.base<StoredPurchaseCommand>().path("duzeva.game.controller.shop.BuyBulkCommand");
    }

    void execute() override {
        const std::string& owner = _event->ownerId;
        const auto price = requiredPrice();
        sells(*price, ObjectType::BULK, "Bulk", core::Logger::getLogger(classOf<BuyBulkCommand>()));
        // The price and its experience are for the whole pack, so neither is multiplied by the
        // number of items inside.
        charge(owner, price, price->buyXp());
        const auto bulk = as<BulkDefinition>(
            _definitionsDatabase->getDefinition(price->objectDefinitionType(), price->objectDefinitionId()));
        if (bulk && bulk->hasBulkIdem()) {
            const auto item = bulk->getBulkItem();
            // Here the number in the pack counts. A pack of 5 wagons is paid for once and puts 5
            // wagons into storage, while the task below reports a single purchase, since the price
            // id already stands for the pack.
            store(owner, *price, item->objectTypeId(), item->id(), bulk->getAmount());
        }
        record(storageTask(owner, *price));
    }
};

// Pays for an extension, adds it to its owner at once and queues the purchase for the server.
// Extensions that add a station do not come here from the shop; BuyStationCommand handles those.
class BuyExtensionCommand final : public PaidPurchaseCommand {
public:
    static void describe(ClassBuilder<BuyExtensionCommand>& c) {
        c.base<PaidPurchaseCommand>()
            .path("duzeva.game.controller.shop.BuyExtensionCommand")
            .inject(&BuyExtensionCommand::_extensionsModel);
    }

    void execute() override {
        const std::string& owner = _event->ownerId;
        const auto price = requiredPrice();
        sells(*price, ObjectType::EXTENSION, "Extension", core::Logger::getLogger(classOf<BuyExtensionCommand>()));
        // Looked up before the payment, so that a price of nothing known takes nothing.
        const auto extension = ExtensionsModel::oldIdToNew(price->objectDefinitionId());
        if (!extension) {
            throw Exception("No extension with this id! " + price->objectDefinitionId());
        }
        // Unlike the other purchases, the extension is added between the payment and the experience.
        pay(*_materialsModel, owner, price);
        // The shop context tells the extensions model where the extension came from. The step
        // follows the payment, so a shortfall adds no extension.
        _extensionsModel->addExtension(owner, extension, StationExtensionContext::SHOP);
        _playerModel->incrementExperience(price->buyXp());
        // The server hears of an extension through the same storage task as of any other single
        // purchase; the price id tells it what was bought.
        record(storageTask(owner, *price));
    }

private:
    Ref<IExtensionsModel> _extensionsModel;
};

/// Pays for a mystery depot, lets the server draw its content, and shows what it held. The command waits for the
/// answer behind the progress window.
class BuyMysteryDepotCommand final : public AnsweredPurchaseCommand {
public:
    static void describe(ClassBuilder<BuyMysteryDepotCommand>& c) {
        c.base<AnsweredPurchaseCommand>()
            .path("duzeva.game.controller.shop.BuyMysteryDepotCommand")
            .inject(&BuyMysteryDepotCommand::_storageModel);
    }

    void execute() override {
        const auto price = requiredPrice();
        buyMysteryDepot(_event->ownerId, *price);
    }

private:
    static Ref<core::ILogger> logger() { return core::Logger::getLogger(classOf<BuyMysteryDepotCommand>()); }

    void buyMysteryDepot(const std::string& owner, PriceDefinition& price) {
        // This test must stay ahead of the charge, or a second request during a running one would
        // be paid for and then dropped.
        if (!showProgress(logger())) {
            return;
        }
        charge(owner, &price, price.buyXp());
        // The command must still exist when the answer arrives, so it is detained before the
        // request goes out; finish releases it.
        _context->detain(this);
        const bool isBulk = price.objectDefinitionType() == ObjectType::BULK;
        _connectionService->sendRequestMessage(make<BuyMysteryDepotMessage>(price.id(), owner, isBulk))
            ->onResponse()
            .addOnce(bound(this, &BuyMysteryDepotCommand::onMysteryDepotBuyResponse));
    }

    /// The shop plays its stamp only for a depot that was really opened.
    void onMysteryDepotBuyResponse(RequestMessageResponder* responder) {
        finish(responder, ModuleName::SHOP, [this](const Value& data) { return process(data); });
    }

    /// Whether the result held the depot's rewards.
    bool process(const Value& data) {
        const std::string& storageId = _event->ownerId;
        // The answer is filed under the name of the action that was asked for. The key for a
        // single depot is tried first, and without it the key for packs is assumed, so this method
        // needs no memory of which request was sent.
        const char* key = ReflectUtil::hasField(data, BuyMysteryDepotMessage::ACTION)
                              ? BuyMysteryDepotMessage::ACTION
                              : BuyMysteryDepotMessage::ACTION_BULK;
        // The key is read only after the data proved to be a map that has it. Anything else
        // becomes an empty value and ends in the error below, which also keeps the shop from
        // hearing of a purchase.
        const Value depot = data.isMap() && data.has(key) ? data[key] : Value();
        if (!depot.isMap()) {
            logger()->error("No data in buy mystery depot response!");
            return false;
        }
        const double timestamp = ReflectUtil::getFloatField(depot, "timestamp");
        const std::string depotId = ReflectUtil::getTextField(depot, "price_object_def_id");
        const Value rewards = ReflectUtil::getArrayField(depot, "rewards");
        std::vector<Ref<BaseItemDTO>> shown;
        for (const Value& reward : rewards.items()) {
            const std::string type = ReflectUtil::getTextField(reward, "object_def_type");
            const std::string id = ReflectUtil::getTextField(reward, "object_def_id");
            const int amount = ReflectUtil::getIntField(reward, "amount");
            const auto definition = _definitionsDatabase->getDefinition(type, id);
            // The reward is granted before its content row is looked up. Items go to the storage
            // of the owner who bought the depot and materials to that owner's stock; an unknown
            // kind is logged and grants nothing.
            if (isBuildable(type) || type == ObjectType::LOCOMOTIVE || type == ObjectType::WAGON) {
                _storageModel->addItem(storageId, type, id, amount);
            } else if (type == ObjectType::MATERIAL) {
                _materialsModel->addMaterial(storageId, id, amount);
            } else {
                logger()->warn("Unknown Mystery Depot reward! Type: {0} ID: {1}", {type, id});
            }
            // A reward that the content table lacks is granted all the same, and only left out of the list.
            const auto content = definition ? getRewardContentDef(depotId, *definition, amount) : nullptr;
            if (!content) {
                logger()->error("MysteryDepotContentDefinition missing for: {0}_{1}", {type, id});
                continue;
            }
            const auto dto = ItemDTOFactoty::createDTO(definition, {}, nullptr, nullptr);
            // The content row must be attached before the item joins the list, because the sort
            // below reads the chance of every item from it.
            dto->setCustomData(Value(content.get()));
            if (amount > 1) {
                dto->setAmount(core::NumberFormatUtil::toInteger(amount));
            }
            shown.push_back(dto);
        }
        // Sorts from the highest chance to the lowest, and items with equal chances keep the order
        // in which the server sent them. Chances of 5, 40 and 5 become 40, 5 and 5.
        stableSort(shown, [](const Ref<BaseItemDTO>& a, const Ref<BaseItemDTO>& b) { return chance(b) < chance(a); });
        // With nothing to show no dialog opens, but the method still returns true: the depot was
        // opened, and its rewards may have been granted without a place in the list.
        if (!shown.empty()) {
            _guiService->showNewDialog(DialogId::MYSTERY_DEPOT_REWARD,
                                       make<MysteryDepotRewardDTO>(depotId, std::move(shown), timestamp));
        }
        return true;
    }

    static int chance(const Ref<BaseItemDTO>& dto) {
        return cast<MysteryDepotContentDefinition>(dto->customData().object())->chance();
    }

    Ref<MysteryDepotContentDefinition> getRewardContentDef(const std::string& depotId, const Definition& definition,
                                                           int amount) const {
        for (const auto& row : _definitionsDatabase->getAll<MysteryDepotContentDefinition>()) {
            // The amount is part of the match, because a depot may list the same item in different
            // quantities with a chance for each. A reward of 5 does not match a row for 1. The
            // first row that fits is taken.
            if (row->mysteryDepotId() == depotId && row->objectType() == definition.objectTypeId() &&
                row->objectDefId() == definition.id() && row->amount() == amount) {
                return row;
            }
        }
        return nullptr;
    }

    Ref<IStorageModel> _storageModel;
};

/// Buys a further station: the extension is the player's at once, and the server makes the station, which is then
/// shown.
class BuyStationCommand final : public AnsweredPurchaseCommand {
public:
    static void describe(ClassBuilder<BuyStationCommand>& c) {
        c.base<AnsweredPurchaseCommand>()
            .path("duzeva.game.controller.shop.BuyStationCommand")
            .inject(&BuyStationCommand::_extensionsModel);
    }

    void execute() override {
        const auto price = requiredPrice();
        // A price of another kind buys no station at all.
        if (!sells(*price, ObjectType::EXTENSION, "Extension", logger())) {
            return;
        }
        // As with the depot, the window is claimed before the charge, so a request that comes
        // while another is waiting takes no payment.
        if (!showProgress(logger())) {
            return;
        }
        charge(_event->ownerId, price, price->buyXp());
        // The extension is added without waiting for the answer. The station itself follows in
        // process(), once the server has sent its data.
        _extensionsModel->addExtension(_event->ownerId, ExtensionsModel::oldIdToNew(price->objectDefinitionId()));
        _context->detain(this);
        _connectionService->sendRequestMessage(make<BuyStationMessage>(price->id()))
            ->onResponse()
            .addOnce(bound(this, &BuyStationCommand::onStationBuyResponse));
    }

private:
    static Ref<core::ILogger> logger() { return core::Logger::getLogger(classOf<BuyStationCommand>()); }

    /// The shop reports a purchase only once the station is there.
    void onStationBuyResponse(RequestMessageResponder* responder) {
        finish(responder, BuyStationMessage::MODULE, [this](const Value& data) { return process(data); });
    }

    /// Whether the result brought a station.
    bool process(const Value& data) {
        // A result of the same module can belong to another action. It is passed over without an
        // error and does not count as a station bought.
        if (!ReflectUtil::hasField(data, BuyStationMessage::ACTION)) {
            return false;
        }
        const Value bought = ReflectUtil::getObjectField(data, BuyStationMessage::ACTION);
        const Value stations = ReflectUtil::getObjectField(bought, "station");
        const auto parsed = StationParser::parseInitialDataStations(stations, _definitionsDatabase);
        // The new stations have to enter the model before the switch below names one of them as
        // the current station.
        _stationModel->processStations(parsed);
        // An answer that holds no station does not count as a purchase. The test also guards the
        // calls to front() below.
        if (parsed.empty()) {
            return false;
        }
        // If the answer brings several stations, the first one is shown.
        _stationModel->changeCurrentStation(parsed.front()->uniqueId());
        return true;
    }

    Ref<IExtensionsModel> _extensionsModel;
};

/// Shows what a mystery depot may hold, for the shop's items that it does not preview itself.
class InfoItemFromShopCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<InfoItemFromShopCommand>& c) {
        c.path("duzeva.game.controller.shop.InfoItemFromShopCommand")
            .inject(&InfoItemFromShopCommand::_event)
            .inject(&InfoItemFromShopCommand::_definitionsDatabase)
            .inject(&InfoItemFromShopCommand::_guiService);
    }

    void execute() override {
        const auto price = findPrice(*_definitionsDatabase, _event->priceId);
        if (!price) {
            return;
        }
        const std::string& type = price->objectDefinitionType();
        const auto sold = _definitionsDatabase->getDefinition(type, price->objectDefinitionId());
        if (type == ObjectType::BULK) {
            const auto bulk = as<BulkDefinition>(sold);
            if (bulk && bulk->containsObjectType(ObjectType::MYSTERY_DEPOT)) {
                // The pack's item may turn out not to be a depot definition; the null that results
                // is caught at the start of showMysteryDepotScreen.
                showMysteryDepotScreen(as<MysteryDepotDefinition>(bulk->getBulkItem()));
            }
        } else if (type == ObjectType::MYSTERY_DEPOT) {
            // The kinds named below end without any reaction, because the shop previews them
            // itself. A kind that is neither a depot nor in that list leaves a warning in the log.
            showMysteryDepotScreen(as<MysteryDepotDefinition>(sold));
        } else if (type != ObjectType::BUILDING && type != ObjectType::DECORATION && type != ObjectType::EXTENSION &&
                   type != ObjectType::LOCOMOTIVE && type != ObjectType::WAGON) {
            core::Logger::getLogger(classOf<InfoItemFromShopCommand>())
                ->warn("No handle objectDefinitionType: {0}", {type});
        }
    }

private:
    void showMysteryDepotScreen(const MysteryDepotDefinition* depot) {
        if (!depot) {
            return;
        }
        std::vector<Ref<MysteryDepotContentDefinition>> rows;
        for (const auto& row : _definitionsDatabase->getAll<MysteryDepotContentDefinition>()) {
            if (row->mysteryDepotId() == depot->id()) {
                rows.push_back(row);
            }
        }
        // Rows with a higher order id come first, so ids 1, 3 and 2 are shown as 3, 2, 1. The sort
        // runs on the rows because the items built from them simply keep this order.
        stableSort(rows, [](const auto& a, const auto& b) { return a->orderId() > b->orderId(); });
        std::vector<Ref<BaseItemDTO>> items;
        for (const auto& row : rows) {
            const auto definition = _definitionsDatabase->getDefinition(row->objectType(), row->objectDefId());
            // A row whose item has no definition is left out of the preview, and the others are
            // still shown.
            if (!definition) {
                continue;
            }
            const auto dto = ItemDTOFactoty::createDTO(definition, {}, nullptr, nullptr);
            dto->setCustomData(Value(row.get()));
            // A quantity is set only from 2 on, as in the reward dialog, so single items carry no
            // number.
            if (row->amount() > 1) {
                dto->setAmount(core::NumberFormatUtil::toInteger(row->amount()));
            }
            items.push_back(dto);
        }
        // The preview opens even when no row was found, unlike the reward dialog, which stays away
        // when its list is empty.
        _guiService->showNewDialog(DialogId::MYSTERY_DEPOT_BOX_PREVIEW,
                                   make<MysteryDepotPreviewDTO>(text(depot->nameLocaKey()), std::move(items)));
    }

    Ref<ShopEvent> _event;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<IGUIService> _guiService;
};

} // namespace

// A request to buy first reaches BuyFromShopCommand, which then dispatches one of the BUY events
// mapped below it. Dispatching such an event directly skips the checks and dialogs. The commands
// that open the shop are registered here too, so callers need no second call for them.
void registerShopPurchases(core::IApplicationContext& context) {
    context.mapCommand<ShopEvent, BuyFromShopCommand>(ShopEvent::REQUESTED_BUY_ITEM);
    context.mapCommand<ShopEvent, InfoItemFromShopCommand>(ShopEvent::REQUESTED_ITEM_INFO);
    context.mapCommand<ShopEvent, BuyToStorageCommand>(ShopEvent::BUY_TO_STORAGE);
    context.mapCommand<ShopEvent, BuyBulkCommand>(ShopEvent::BUY_BULK);
    context.mapCommand<ShopEvent, BuyExtensionCommand>(ShopEvent::BUY_EXTENSION);
    context.mapCommand<ShopEvent, BuyMysteryDepotCommand>(ShopEvent::BUY_MYSTERY_DEPOT);
    context.mapCommand<ShopEvent, BuyStationCommand>(ShopEvent::BUY_STATION);
    registerShopOpening(context);
}

} // namespace duzeva::game
