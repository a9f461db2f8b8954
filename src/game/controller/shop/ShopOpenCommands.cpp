/*
 * Opens the shop screen at a chosen place for callers other than the plain shop button: train
 * assembly, extensions, the museum, flags and the special offer. Each command builds a shop
 * structure, either the player's full layout, a selection of its collections or a bare list of
 * prices, wraps it in a ShopViewConfig with a forced start position, and passes it to show().
 * Nothing is bought here; a purchase starts later from its own event. The commands share no state
 * and are reached through the mappings in registerShopOpening.
 */
#include "core/context/IApplicationContext.h"
#include "game/controller/shop/ShopPurchaseCommands.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticObjectId.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/IPricesDefinitionsService.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/TrainSetDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/WagonType.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/definitions/data/ShopStructure.h"
#include "game/definitions/filter/CYConsts.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/shop/ShopViewData.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationVO.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/model/tracking/TrackingActions.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

// The order is tied to the three constants below, which are positions in this list counted from 0:
// "wcargo" stands at 2, "wpassenger" at 3 and "wxp" at 4. Adding, removing or moving an entry
// means changing those numbers as well.
constexpr std::array CY_COLLECTIONS = {"special_offer", "locomotive", "wcargo", "wpassenger", "wxp"};
constexpr int CY_CARGO_WAGONS = 2;
constexpr int CY_PASSENGER_WAGONS = 3;
constexpr int CY_XP_WAGONS = 4;

Ref<ShopStructure> playerLayout(const IStaticDataDatabase& staticData) {
    return cast<ShopStructure>(staticData.getObject(StaticObjectType::SHOP, StaticObjectId::SHOP_PLAYER));
}

// Keeps the order of the prices and any repeats, so the shop lists them as the price service
// returned them.
std::vector<std::string> ids(const IPricesDefinitionsService::Prices& prices) {
    std::vector<std::string> result;
    for (const auto& price : prices) {
        result.push_back(price->id());
    }
    return result;
}

void show(IGUIService& gui, Ref<ShopViewConfig> config) {
    gui.showViewScreen(ScreenName::SHOP, std::move(config));
}

/// Opens the shop from the train assembly screen on what the train lacks: its locomotive's set of wagons, or the
/// sub-category that the screen's filter names. Whatever is bought there goes into storage.
class ShopOpenFromCYCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ShopOpenFromCYCommand>& c) {
        c.path("duzeva.game.controller.shop.ShopOpenFromCYCommand")
            .inject(&ShopOpenFromCYCommand::_event)
            .inject(&ShopOpenFromCYCommand::_guiService)
            .inject(&ShopOpenFromCYCommand::_staticDataDatabase)
            .inject(&ShopOpenFromCYCommand::_pricesDefinitionsService)
            .inject(&ShopOpenFromCYCommand::_stationModel)
            .inject(&ShopOpenFromCYCommand::_definitionsDatabase);
    }

    void execute() override {
        const auto layout = playerLayout(*_staticDataDatabase);
        std::vector<Ref<ShopCollection>> collections;
        for (const char* id : CY_COLLECTIONS) {
            collections.push_back(layout->getCollectionById(id));
        }
        const auto shop = make<CustomShopStructure>("cy_shop", std::move(collections));
        const auto config = make<ShopViewConfig>(_stationModel->getPlayerMainStationUid(), shop);
        // This is the default start position, taken from the screen's filter. It stands unless the
        // caller asked for the wagon set and one of the two cases below finds a better place.
        std::array<int, 2> position = shop->getIndexes(_event->filterId);
        if (!_event->locomotiveDefinitionId.empty()) {
            const auto locomotive = _definitionsDatabase->get<LocomotiveDefinition>(_event->locomotiveDefinitionId);
            // An unknown locomotive or one without a train set gives an empty list, so a list with
            // entries also proves that the locomotive exists, and its name can be read below
            // without a test.
            const auto priceIds = getPricesForTrainSet(locomotive);
            const bool wagonsSet = _event->filtersSetId == CYConsts::CAT_WAGONS_SET;
            if (!priceIds.empty()) {
                // The set's collection is added whenever prices exist, even if the caller filtered
                // for something else; the player can then still switch to it.
                shop->addCollection(CustomShopStructure::createShopCollection(
                    shop, "filter-set-icon", "CY77", "", "filter-all-icon", locomotive->nameLocaKey(), priceIds));
                if (wagonsSet) {
                    // The new collection is taken to be the last one. With the five standard
                    // collections before it, the size is 6 and the shop opens at position 5, first
                    // sub-category.
                    position = {static_cast<int>(shop->collections().size()) - 1, 0};
                }
            } else if (wagonsSet && locomotive && locomotive->hasTrainSet()) {
                // No wagon of the set has a price, so the shop falls back to the standard
                // collection for the type of the set's first wagon. If that wagon has no
                // definition either, the position from the filter remains.
                if (const auto wagon = locomotive->trainSets().front()->getWagonDefinition(0)) {
                    position = {wagonCollection(wagon->wagonType()), 0};
                }
            }
        }
        config->forcedIndexCategories = position;
        config->isOpenedFromCY = true;
        config->forcedSlotsFilter = _event->slotsFilter;
        show(*_guiService, config);
    }

private:
    // Turns a wagon type into a position in CY_COLLECTIONS. Any type other than cargo or passenger
    // and mail lands on the last of the three wagon collections, so a new wagon type needs its own
    // case here.
    static int wagonCollection(const std::string& wagonType) {
        if (wagonType == WagonType::CARGO) {
            return CY_CARGO_WAGONS;
        }
        if (wagonType == WagonType::PASSENGER_AND_MAIL) {
            return CY_PASSENGER_WAGONS;
        }
        return CY_XP_WAGONS;
    }

    std::vector<std::string> getPricesForTrainSet(const LocomotiveDefinition* locomotive) const {
        std::vector<std::string> result;
        // The test for a train set also guards the call to front() below, which must not run on an
        // empty list.
        if (!locomotive || !locomotive->hasTrainSet()) {
            return result;
        }
        // Only the locomotive's first train set counts. For each wagon the ordinary prices come
        // before the special offer prices, and nothing removes repeats: a set that lists wagon A
        // twice and B once gives the prices of A, A and B in that order.
        for (const auto& wagonId : locomotive->trainSets().front()->wagons()) {
            for (const auto& id : ids(_pricesDefinitionsService->getPricesForDefinition(ObjectType::WAGON, wagonId,
                                                                                        ObjectType::PLAYER))) {
                result.push_back(id);
            }
            for (const auto& id : ids(_pricesDefinitionsService->getPricesForDefinitionSpecialOffer(
                     ObjectType::WAGON, wagonId, ObjectType::PLAYER))) {
                result.push_back(id);
            }
        }
        return result;
    }

    Ref<ShopOpenFromCYEvent> _event;
    Ref<IGUIService> _guiService;
    Ref<IStaticDataDatabase> _staticDataDatabase;
    Ref<IPricesDefinitionsService> _pricesDefinitionsService;
    Ref<IStationModel> _stationModel;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
};

/// Opens the shop on the next level of an extension, from the player's main station, and closes it after a purchase.
class ShopOpenExtensionCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ShopOpenExtensionCommand>& c) {
        c.path("duzeva.game.controller.shop.ShopOpenExtensionCommand")
            .inject(&ShopOpenExtensionCommand::_event)
            .inject(&ShopOpenExtensionCommand::_guiService)
            .inject(&ShopOpenExtensionCommand::_stationModel)
            .inject(&ShopOpenExtensionCommand::_extensionsModel)
            .inject(&ShopOpenExtensionCommand::_definitionsDatabase)
            .inject(&ShopOpenExtensionCommand::_pricesDefinitionsService);
    }

    void execute() override {
        const std::string mainStation = _stationModel->getPlayerMainStationUid();
        // The switch happens before the shop opens because purchases read the current station
        // again: currentStationId sends its id to the server with the order. Without the switch,
        // an extension bought from another station would go out under that station's id.
        _stationModel->changeCurrentStation(mainStation);
        std::vector<std::string> priceIds;
        // An unknown extension type gives a level without a definition, and an empty shop.
        const auto next = _extensionsModel->getNextExtension(ObjectType::PLAYER, _event->extensionTypeDefId);
        if (next && next->def()) {
            // Prices are tied to the old definition id, not to the extension data itself.
            // BuyExtensionCommand makes the way back with ExtensionsModel::oldIdToNew when the
            // price is bought.
            if (const auto extension =
                    _definitionsDatabase->getDefinition(ObjectType::EXTENSION, next->getOldDefId())) {
                priceIds = ids(_pricesDefinitionsService->getPricesForDefinition(extension->objectTypeId(),
                                                                                 extension->id(), ObjectType::PLAYER));
            }
        }
        // The shop opens even when the price list stayed empty, so the player gets an empty screen
        // rather than no reaction.
        const auto config =
            make<ShopViewConfig>(mainStation, make<PricesShopStructure>(priceIds, "SF77", std::string("GBM11")));
        config->forcedIndexCategories = std::array{0, 0};
        config->closeAfterBuy = true;
        show(*_guiService, config);
    }

private:
    Ref<ShopOpenExtensionEvent> _event;
    Ref<IGUIService> _guiService;
    Ref<IStationModel> _stationModel;
    Ref<IExtensionsModel> _extensionsModel;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<IPricesDefinitionsService> _pricesDefinitionsService;
};

/// Opens the shop on a locomotive that the museum lists, when the shop or its special offer sells it.
class ShopOpenFromMuseumCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ShopOpenFromMuseumCommand>& c) {
        c.path("duzeva.game.controller.shop.ShopOpenFromMuseumCommand")
            .inject(&ShopOpenFromMuseumCommand::_event)
            .inject(&ShopOpenFromMuseumCommand::_guiService)
            .inject(&ShopOpenFromMuseumCommand::_museumModel)
            .inject(&ShopOpenFromMuseumCommand::_trackingService);
    }

    void execute() override {
        const auto& locomotive = _event->locoDef;
        // An event without a locomotive is dropped quietly, as are the cases below in which
        // nothing sells it; the museum screen then simply stays as it is.
        if (!locomotive) {
            return;
        }
        auto prices = _museumModel->getLocoPrices(locomotive);
        // Ordinary prices win. The special offer is asked only when there are none, so a
        // locomotive sold both ways is shown at its ordinary prices alone.
        if (prices.empty()) {
            if (!_museumModel->isLocoInSO(locomotive)) {
                return;
            }
            prices = _museumModel->getLocoSOPrice(locomotive);
        }
        // Being part of the special offer does not prove that a price came back, so the list is
        // tested again before a shop is built from it.
        if (prices.empty()) {
            return;
        }
        const auto config =
            make<ShopViewConfig>("", make<PricesShopStructure>(ids(prices), "GBM11", std::string("GBM11")));
        config->forcedIndexCategories = std::array{0, 0};
        config->closeAfterBuy = true;
        show(*_guiService, config);
        // Tracked after the early returns, so the event counts openings of the shop and not taps
        // on locomotives that cannot be bought.
        _trackingService->trackEvent(MuseumTrackingAction::MUSEUM_BUY, Value::map({{"item_id", locomotive->id()}}));
    }

private:
    Ref<ShopOpenFromMuseumEvent> _event;
    Ref<IGUIService> _guiService;
    Ref<MuseumModel> _museumModel;
    Ref<ITrackingService> _trackingService;
};

/// Opens the shop on the flags: among the things to place while the station is being edited, else in the whole shop.
class ShopOpenForFlagsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ShopOpenForFlagsCommand>& c) {
        c.path("duzeva.game.controller.shop.ShopOpenForFlagsCommand")
            .inject(&ShopOpenForFlagsCommand::_guiService)
            .inject(&ShopOpenForFlagsCommand::_stationModel)
            .inject(&ShopOpenForFlagsCommand::_staticDataDatabase);
    }

    void execute() override {
        const auto layout = playerLayout(*_staticDataDatabase);
        Ref<IShopStructure> shop = layout;
        // The mode is read as it stands. Unlike OpenShopCommand, this command does not cancel a
        // placement first, so edit mode cannot end between the request and this test.
        if (_stationModel->inEditMode()) {
            std::vector<Ref<ShopCollection>> collections;
            for (const char* id : {ObjectType::BUILDING, ObjectType::DECORATION, ObjectType::FLAG}) {
                collections.push_back(layout->getCollectionById(id));
            }
            shop = make<CustomShopStructure>("station_edit", std::move(collections));
        }
        const auto station = _stationModel->getStation(_stationModel->currentStationUid());
        // A missing station gives an empty id and the shop still opens, whereas OpenShopCommand
        // logs a warning and opens nothing.
        const auto config = make<ShopViewConfig>(station ? station->uniqueId() : std::string(), shop);
        // The position is asked of the structure that was chosen, not of the full layout. In the
        // edit selection the flags are the third collection, while the full layout has an order of
        // its own, so a position from one would point to the wrong place in the other.
        config->forcedIndexCategories = shop->getIndexesByObjectType(ObjectType::FLAG);
        show(*_guiService, config);
    }

private:
    Ref<IGUIService> _guiService;
    Ref<IStationModel> _stationModel;
    Ref<IStaticDataDatabase> _staticDataDatabase;
};

/// Opens the player's shop on its first collection, where the special offer stands.
class ShopOpenSpecialOfferCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ShopOpenSpecialOfferCommand>& c) {
        c.path("duzeva.game.controller.shop.ShopOpenSpecialOfferCommand")
            .inject(&ShopOpenSpecialOfferCommand::_guiService)
            .inject(&ShopOpenSpecialOfferCommand::_stationModel)
            .inject(&ShopOpenSpecialOfferCommand::_staticDataDatabase);
    }

    // Uses the player's full layout whatever the type of the current station and whether or not
    // edit mode is on. It also leaves the first visit flag of the special offer model alone, so a
    // later plain opening can still count as the first.
    void execute() override {
        const auto station = _stationModel->getStation(_stationModel->currentStationUid());
        const auto config =
            make<ShopViewConfig>(station ? station->uniqueId() : std::string(), playerLayout(*_staticDataDatabase));
        // Both numbers count from 0: first collection, first sub-category. The special offer must
        // therefore stay at the head of the player's layout for this command to hit it.
        config->forcedIndexCategories = std::array{0, 0};
        show(*_guiService, config);
    }

private:
    Ref<IGUIService> _guiService;
    Ref<IStationModel> _stationModel;
    Ref<IStaticDataDatabase> _staticDataDatabase;
};

} // namespace

// The commands above are local to this source file, so these mappings are the way to reach them.
// The two MainUIMediatorEvent mappings share an event class and differ by the event's type
// constant. registerShopPurchases calls this function.
void registerShopOpening(core::IApplicationContext& context) {
    context.mapCommand<ShopOpenFromCYEvent, ShopOpenFromCYCommand>(ShopOpenFromCYEvent::REQUEST_OPEN);
    context.mapCommand<ShopOpenExtensionEvent, ShopOpenExtensionCommand>(
        ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS);
    context.mapCommand<ShopOpenFromMuseumEvent, ShopOpenFromMuseumCommand>(ShopOpenFromMuseumEvent::REQUEST_OPEN);
    context.mapCommand<MainUIMediatorEvent, ShopOpenForFlagsCommand>(MainUIMediatorEvent::REQUESTED_OPEN_SHOP_FLAGS);
    context.mapCommand<MainUIMediatorEvent, ShopOpenSpecialOfferCommand>(
        MainUIMediatorEvent::REQUESTED_OPEN_SPECIAL_OFFER);
}

} // namespace duzeva::game
