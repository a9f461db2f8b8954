/*
 * Takes the player from a quest objective to the screen where it can be fulfilled. execute() picks
 * the way by the objective's action: the contractor's station or shop, the player's shop, or a
 * choice made by decideSend(). That choice compares the player's storage with the objective's
 * prices and opens the storage when enough is there, the train list when the parts are in a train,
 * and otherwise a shop with just those prices. Apart from the two ways that lead to the
 * contractor, each first brings the player back to the main station.
 */
#include "game/controller/contractors/ObjectiveDetailCommand.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "game/controller/contractors/VisitContractorCommand.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/StaticObjectId.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/BulkDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/QuestDefinitionObjective.h"
#include "game/definitions/TrainPartDefinition.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/definitions/data/ShopStructure.h"
#include "game/definitions/filter/CYConsts.h"
#include "game/definitions/filter/IFiltersStructure.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/items/FiltersStructureStorage.h"
#include "game/model/shop/ShopViewData.h"
#include "game/model/station/IStationModel.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageEvents.h"
#include "game/model/storage/StorageHelper.h"
#include "game/model/storage/StorageViewConfig.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainUtil.h"
#include "game/model/train/TrainViewData.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

/// The contractor's shop lists decorations in its second collection.
constexpr std::array<int, 2> CONTRACTOR_DECORATIONS = {1, 0};
// The first collection and its first category, where a shop opens when nothing more exact is asked
// for.
constexpr std::array<int, 2> FIRST_CATEGORY = {0, 0};

Ref<core::ILogger> logger() {
    return core::Logger::getLogger(classOf<ObjectiveDetailCommand>());
}

/// What a price sells, or null when the price or its item does not exist.
Ref<Definition> pricedDefinition(const IDefinitionsDatabase& definitions, const std::string& priceId) {
    const auto price = as<PriceDefinition>(definitions.getDefinition(ObjectType::PRICE, priceId));
    return price ? definitions.getDefinition(price->objectDefinitionType(), price->objectDefinitionId()) : nullptr;
}

// Null when the definition does not exist or is not an era level; both callers test for that.
Ref<EraLevelDefinition> eraLevelOf(const QuestDefinitionObjective& objective) {
    return as<EraLevelDefinition>(StaticContext::getDefinitions()->getDefinition(objective.objectDefinitionType(),
                                                                                 objective.objectDefinitionId()));
}

// A train type without a list of its own gives an empty state, which showTrainManagement() passes
// on as it is.
std::string trainManagementViewState(const std::string& trainType) {
    if (trainType == TrainType::DEPOT) {
        return TrainManagementViewState::DEPOT_TRAINS;
    }
    if (trainType == TrainType::IT) {
        return TrainManagementViewState::INTERNATIONAL_TRAINS;
    }
    if (trainType == TrainType::LOCAL) {
        return TrainManagementViewState::LOCAL_TRAINS;
    }
    return {};
}

} // namespace

// Adds up what the storage holds for each price in turn. Amounts are summed, but the power is not:
// with locomotives of power 5 and then 8 in storage, locoPower ends as 8, the last one found.
StorageCounts StorageCounter::count(const std::vector<std::string>& priceIds, const StorageVO* storage) {
    StorageCounts counts;
    const auto definitions = StaticContext::getDefinitions();
    for (const std::string& priceId : priceIds) {
        const auto definition = pricedDefinition(*definitions, priceId);
        const auto items = definition ? StorageHelper::getStorageItems(storage, definition) : std::nullopt;
        // A price whose item is unknown, or for which the storage returns no items, adds nothing
        // and does not stop the count.
        if (!items) {
            continue;
        }
        // A pack of locomotives has the power of the locomotive that it holds.
        const auto bulk = as<BulkDefinition>(definition);
        const auto locomotive = as<LocomotiveDefinition>(bulk ? bulk->getBulkItem() : definition);
        for (const auto& item : *items) {
            if (item->objectType() == ObjectType::LOCOMOTIVE) {
                counts.locoCount += item->amountInStorage();
                // When the definition is no locomotive, the power found earlier is kept.
                counts.locoPower = locomotive ? locomotive->power() : counts.locoPower;
            } else if (item->objectType() == ObjectType::WAGON) {
                counts.wagonCount += item->amountInStorage();
            }
        }
    }
    return counts;
}

void ObjectiveDetailCommand::describe(ClassBuilder<ObjectiveDetailCommand>& c) {
    c.path("duzeva.game.controller.contractors.ObjectiveDetailCommand")
        .inject(&ObjectiveDetailCommand::_context)
        .inject(&ObjectiveDetailCommand::_event)
        .inject(&ObjectiveDetailCommand::_guiService)
        .inject(&ObjectiveDetailCommand::_stationModel)
        .inject(&ObjectiveDetailCommand::_staticDataDatabase)
        .inject(&ObjectiveDetailCommand::_storageModel)
        .inject(&ObjectiveDetailCommand::_trainsModel);
}

void ObjectiveDetailCommand::execute() {
    // An event without an objective is a fault of its sender, and throws here.
    const Ref<QuestDefinitionObjective> held = _event->objective;
    // held keeps the objective alive for as long as this reference is in use, also while screens
    // close and events are dispatched.
    const QuestDefinitionObjective& objective = *held;
    const std::string& action = objective.action();
    // The actions exclude each other, and one that is not listed opens nothing.
    if (action == QuestAction::ADD) {
        openContractorShop();
    } else if (action == QuestAction::REMOVE) {
        // Removing something needs only the station itself, so the visit is not followed by a
        // shop.
        _guiService->closeScreens();
        _context->dispatch(make<ContractorEvent>(ContractorEvent::VISIT, _event->contractorId));
    } else if (action == QuestAction::GET || action == QuestAction::SEND_TRAIN) {
        openPlayerShop(objective);
    } else if (action == QuestAction::FIND_IN_MD) {
        showShop(objective.prices());
    } else if (action == QuestAction::SEND_LOCO || action == QuestAction::SEND_TRAIN_SET ||
               action == QuestAction::SEND_WAGONS) {
        decideSend(objective);
    }
}

void ObjectiveDetailCommand::openContractorShop() {
    _guiService->closeScreens();
    // The shop opens at the contractor's station, once the visit has made it current.
    _context->executeAsyncCommandPayload<VisitContractorCommand>(
        bound(this, &ObjectiveDetailCommand::onContractorVisited),
        core::Payload().with<ContractorEvent>(make<ContractorEvent>(ContractorEvent::VISIT, _event->contractorId)));
}

void ObjectiveDetailCommand::onContractorVisited(bool success) {
    // The screens were closed before the visit, so after a failed one the player is simply left
    // without a shop.
    if (!success) {
        return;
    }
    const auto layout =
        as<ShopStructure>(_staticDataDatabase->getObject(StaticObjectType::SHOP, StaticObjectId::SHOP_CONTRACTOR));
    if (!layout) {
        return;
    }
    // Read from the event again, because this callback runs after the visit and cannot use the
    // references that execute() held.
    const QuestDefinitionObjective& objective = *_event->objective;
    // The layout is looked up by one fixed id for all contractors, so the owner has to be set each
    // time before the shop opens.
    layout->setOwnerId(_event->contractorId);
    const auto config = make<ShopViewConfig>(_stationModel->getContractorStationUid(_event->contractorId), layout);
    // Limits the shop to the objective's own prices, while the category below only decides where
    // it opens.
    config->forcedPrices = objective.prices();
    config->forcedIndexCategories =
        objective.objectDefinitionType() == ObjectType::DECORATION ? CONTRACTOR_DECORATIONS : FIRST_CATEGORY;
    _guiService->showViewScreen(ScreenName::SHOP, config);
}

void ObjectiveDetailCommand::openPlayerShop(const QuestDefinitionObjective& objective) {
    // This comes first because the station id for the shop is read from the current station
    // further down.
    leaveForMainStation();
    const auto layout =
        as<ShopStructure>(_staticDataDatabase->getObject(StaticObjectType::SHOP, StaticObjectId::SHOP_PLAYER));
    // The player has already been brought to the main station; without a layout it ends there.
    if (!layout) {
        return;
    }
    const auto config = make<ShopViewConfig>(_stationModel->currentStationUid(), layout);
    config->forcedIndexCategories = getForcedIndexCategories(objective, *layout);
    // The filter is an optional that can hold 0, and 0 is passed on too. Only an empty one leaves
    // the config's own setting in place.
    if (const auto slots = getForcedSlotsFilter(objective)) {
        config->forcedSlotsFilter = *slots;
    }
    _guiService->showViewScreen(ScreenName::SHOP, config);
}

// Decides between storage, trains and shop, in that order: what the player already has in storage
// comes before what is in use, and buying is the last resort.
void ObjectiveDetailCommand::decideSend(const QuestDefinitionObjective& objective) {
    const std::vector<std::string>& prices = objective.prices();
    // Has to come before the count: with no prices, sending locomotives or wagons would compare 0
    // >= 0, pass as enough and open the storage.
    if (prices.empty()) {
        showShop(prices);
        return;
    }
    const StorageCounts counts = StorageCounter::count(prices, _storageModel->getStorage(ObjectType::PLAYER));
    // A train set needs one locomotive and as many wagons as locoPower: with power 5, five wagons
    // are enough and four are not. The other actions compare the total of vehicles with the number
    // of prices, so for three prices any three vehicles found will do, even three of the same
    // kind.
    const bool enough = objective.action() == QuestAction::SEND_TRAIN_SET
                            ? counts.locoCount >= 1 && counts.wagonCount >= counts.locoPower
                            : counts.locoCount + counts.wagonCount >= static_cast<int>(prices.size());
    if (enough) {
        showStorage(prices);
        return;
    }
    std::vector<Ref<TrainPartDefinition>> parts;
    // Only train parts can be looked for in trains, so other definitions are dropped before the
    // search.
    for (const auto& definition : getDefinitionsByPriceIds(prices)) {
        if (const auto part = as<TrainPartDefinition>(definition)) {
            parts.push_back(part);
        }
    }
    const std::string trainType = TrainFinder::findTrainType(parts, _trainsModel);
    // No type means that no train was found for these parts, so the player is sent to buy them.
    if (trainType.empty()) {
        showShop(prices);
        return;
    }
    // The train list is opened before the event that asks to show the objective's item in use.
    showTrainManagement(trainType);
    _context->dispatch(
        make<ItemInUseEvent>(ItemInUseEvent::SHOW, objective.objectDefinitionType(), objective.objectDefinitionId()));
}

void ObjectiveDetailCommand::showStorage(const std::vector<std::string>& prices) {
    leaveForMainStation();
    const auto layout =
        as<IFiltersStructure>(_staticDataDatabase->getObject(StaticObjectType::FILTER, StaticObjectId::STORAGE_PLAYER));
    if (!layout) {
        return;
    }
    const auto config = make<StorageViewConfig>(ObjectType::PLAYER, _stationModel->getPlayerMainStationUid(),
                                                make<FiltersStructureStorage>(layout));
    // The storage screen gets the very definitions that were counted, so the player sees what made
    // the count sufficient.
    config->forcedDefinitions = getDefinitionsByPriceIds(prices);
    _guiService->showViewScreen(ScreenName::STORAGE, config);
}

void ObjectiveDetailCommand::showTrainManagement(const std::string& filter) {
    leaveForMainStation();
    _context->dispatch(make<TrainManagementEvent>(TrainManagementEvent::OPEN, trainManagementViewState(filter)));
}

void ObjectiveDetailCommand::showShop(const std::vector<std::string>& prices) {
    leaveForMainStation();
    // This shop is built from the prices themselves and not from a stored layout, so there is no
    // missing layout to handle.
    const auto config = make<ShopViewConfig>(_stationModel->currentStationUid(), make<PricesShopStructure>(prices));
    config->forcedIndexCategories = FIRST_CATEGORY;
    _guiService->showViewScreen(ScreenName::SHOP, config);
}

// Screens close before the station changes. Callers open their own screen afterwards, since one
// opened earlier would be closed here.
void ObjectiveDetailCommand::leaveForMainStation() {
    _guiService->closeScreens();
    _stationModel->changeCurrentStation(_stationModel->getPlayerMainStationUid());
}

// Gives 0 for objectives that are not about an era level, and otherwise the level itself, so level
// 3 gives 3. Empty only when the era level's definition cannot be found.
std::optional<int> ObjectiveDetailCommand::getForcedSlotsFilter(const QuestDefinitionObjective& objective) {
    if (objective.objectDefinitionType() != ObjectType::ERA_LEVEL) {
        return 0;
    }
    const auto eraLevel = eraLevelOf(objective);
    return eraLevel ? std::optional(eraLevel->level()) : std::nullopt;
}

// Finds where the player's shop opens. An era level leads to the locomotives of its era and a
// material to the wagons that belong to it; an era level without a definition gives no position.
std::optional<std::array<int, 2>>
ObjectiveDetailCommand::getForcedIndexCategories(const QuestDefinitionObjective& objective,
                                                 const ShopStructure& playerShop) {
    const std::string type = objective.objectDefinitionType();
    if (type == ObjectType::ERA_LEVEL) {
        const auto eraLevel = eraLevelOf(objective);
        if (!eraLevel) {
            return std::nullopt;
        }
        return playerShop.getIndexes(CYConsts::getLocomotiveEraId(eraLevel->eraId()).value_or(""));
    }
    if (type == ObjectType::MATERIAL) {
        return playerShop.getIndexes(CYConsts::getWagonsId(objective.objectDefinitionId()).value_or(""));
    }
    logger()->info("Try get player shop structure index for: {0}", {type + " " + objective.objectDefinitionId()});
    return playerShop.getIndexesByObjectType(objective.objectDefinitionId());
}

// Keeps the order of the prices but skips those that lead to no definition, so the result can be
// shorter than the input.
std::vector<Ref<Definition>>
ObjectiveDetailCommand::getDefinitionsByPriceIds(const std::vector<std::string>& priceIds) {
    std::vector<Ref<Definition>> definitions;
    const auto database = StaticContext::getDefinitions();
    for (const std::string& priceId : priceIds) {
        if (auto definition = pricedDefinition(*database, priceId)) {
            definitions.push_back(std::move(definition));
        }
    }
    return definitions;
}

} // namespace duzeva::game
