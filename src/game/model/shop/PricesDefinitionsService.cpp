/*
 * Finds the prices at which an item is sold, and tracks which prices are new to the player. Item
 * lookups go through an index built from the price table on demand, then filter by the shop
 * layout, by the time window, or by both, depending on the method. Whether an item is in the shop
 * is cached until the clock can change the answer. New prices gather in one map keyed by price id;
 * methods that change the map finish with announceCounter, which recounts it and then tells
 * listeners.
 */
#include "game/model/shop/PricesDefinitionsService.h"

#include "core/context/IApplicationContext.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/StaticObjectId.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/IShopStructure.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/ShopCollection.h"
#include "game/definitions/ShopPrices.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/shop/ISpecialOfferModel.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/ExtensionsModel.h"
#include "game/model/station/IStationModel.h"
#include "runtime/Exception.h"

#include <algorithm>
#include <limits>

namespace duzeva::game {
namespace {

// Later than any finite time. As a recheck time it makes a "no" last, and as the starting value
// for std::min it gives way to the first real start time.
constexpr double NEVER = std::numeric_limits<double>::infinity();

// Null covers both a missing definitions database and an unknown price id, so callers can pass ids
// from the layout, from offers or from outside without testing them first.
Ref<PriceDefinition> findPrice(const IDefinitionsDatabase* definitions, const std::string& priceId) {
    if (!definitions || !definitions->hasDefinition(ObjectType::PRICE, priceId)) {
        return nullptr;
    }
    return as<PriceDefinition>(definitions->getDefinition(ObjectType::PRICE, priceId));
}

bool listed(const std::vector<std::string>& priceIds, const std::string& priceId) {
    return std::ranges::find(priceIds, priceId) != priceIds.end();
}

} // namespace

void PricesDefinitionsService::describe(ClassBuilder<PricesDefinitionsService>& c) {
    c.path("duzeva.game.services.PricesDefinitionsService")
        .inject(&PricesDefinitionsService::staticDataDatabase)
        .inject(&PricesDefinitionsService::timeService)
        .inject(&PricesDefinitionsService::playerModel)
        .inject(&PricesDefinitionsService::extensionsModel)
        .inject(&PricesDefinitionsService::definitionsDatabase)
        .inject(&PricesDefinitionsService::stationModel)
        .inject(&PricesDefinitionsService::context)
        .inject(&PricesDefinitionsService::specialOfferModel);
}

// Throws when the layout is absent, so the methods that build on it use the result without a null
// test and must not run before the static data has loaded.
Ref<IShopStructure> PricesDefinitionsService::shopStructure() const {
    const Ref<IStaticObject> object =
        staticDataDatabase->getObject(StaticObjectType::SHOP, StaticObjectId::SHOP_PLAYER);
    if (!object) {
        throw Exception("The player's shop layout is not loaded.");
    }
    return cast<IShopStructure>(object);
}

// Groups the price table by item, keeping the table's order within each item. The index is rebuilt
// only when the number of prices differs from the number last indexed: growth from 200 to 210 rows
// rebuilds it, while a row exchanged for another at the same count does not. The result refers to
// a list inside the index, or to a shared empty one, and a rebuild clears those lists, so callers
// should not keep the reference.
const IPricesDefinitionsService::Prices& PricesDefinitionsService::pricesOf(const std::string& objectTypeId,
                                                                            const std::string& definitionId) const {
    static const Prices none;
    const DefinitionList* all = definitionsDatabase->getDefinitions(ObjectType::PRICE);
    const std::size_t count = all ? all->size() : 0;
    if (count != _indexedPrices) {
        _pricesByItem.clear();
        for (std::size_t index = 0; index < count; ++index) {
            const auto price = cast<PriceDefinition>((*all)[index]);
            _pricesByItem[{price->objectDefinitionType(), price->objectDefinitionId()}].push_back(price);
        }
        _indexedPrices = count;
    }
    const auto found = _pricesByItem.find({objectTypeId, definitionId});
    return found == _pricesByItem.end() ? none : found->second;
}

// Appends to its own copy of the list, so the caller has to use the returned one. With 2 prices
// passed in and 1 found, the answer holds 3; with 2 passed in and none found, it is empty. A price
// counts only if it is both listed in the shop and valid now.
IPricesDefinitionsService::Prices PricesDefinitionsService::getPlayerPricesForDefinition(Definition* definition,
                                                                                         Prices result) {
    const std::vector<std::string>& shopPriceIds = shopStructure()->getAllPriceIds();
    const double now = timeService->currentServerTime();
    bool found = false;
    for (const Ref<PriceDefinition>& price : pricesOf(definition->objectTypeId(), definition->id())) {
        if (price->isValid(now) && listed(shopPriceIds, price->id())) {
            result.push_back(price);
            found = true;
        }
    }
    // Nothing found leaves the caller's list as it was, and answers with none.
    return found ? result : Prices();
}

// A cached "yes" holds while the price that gave it is still valid, and a cached "no" until its
// recheck time. Only the clock is compared, so a cached answer relies on the layout and the item's
// prices staying as they were. For a price that opens at 5000, a call at 3000 stores "no" with
// recheck time 5000; a call at 4999 is answered from the cache, and one at 5000 searches again.
bool PricesDefinitionsService::isDefinitionInShop(Definition* definition) {
    const double now = timeService->currentServerTime();
    const PriceKey key{definition->objectTypeId(), definition->id()};
    if (const auto cached = _isDefinitionInShopCacheMap.find(key); cached != _isDefinitionInShopCacheMap.end()) {
        const InShopAnswer& answer = cached->second;
        if (answer.price ? answer.price->isValid(now) : now < answer.recheckAt) {
            return answer.price != nullptr;
        }
        _isDefinitionInShopCacheMap.erase(cached);
    }
    // A "no" holds until the next price of the item opens its window.
    InShopAnswer answer{nullptr, NEVER};
    for (const Ref<PriceDefinition>& price : pricesOf(key.first, key.second)) {
        if (!isPriceInShop(price->id())) {
            continue;
        }
        // One valid price settles the answer. When it runs out, the cached entry is dropped and
        // the search may settle on another price of the same item.
        if (price->isValid(now)) {
            answer.price = price;
            break;
        }
        // Only windows still to open can turn a "no" into a "yes", so prices that started earlier
        // and are not valid now are passed over. The earliest start wins: 8000 and 6000 give 6000.
        if (price->startTime() >= now) {
            answer.recheckAt = std::min(answer.recheckAt, price->startTime());
        }
    }
    _isDefinitionInShopCacheMap[key] = answer;
    return answer.price != nullptr;
}

// Searches the subcategories of every collection and stops at the first match. Time plays no part
// here, so a listed price counts even outside its window.
bool PricesDefinitionsService::isPriceInShop(const std::string& priceId) const {
    const Ref<IShopStructure> layout = shopStructure();
    for (int index = 0; index < layout->getCollectionsNum(); ++index) {
        for (const Ref<ShopPrices>& subcategory : layout->getCollection(index)->getSubcategories()) {
            if (listed(subcategory->getPrices(), priceId)) {
                return true;
            }
        }
    }
    return false;
}

// Guards the lookups by type and id: an unknown item or an owner other than the player ends in an
// exception, not in an empty list.
void PricesDefinitionsService::checkDefinitionAndOwner(const std::string& objectTypeId, const std::string& definitionId,
                                                       const std::string& owner) const {
    if (!definitionsDatabase->hasDefinition(objectTypeId, definitionId)) {
        throw Exception("Definition not exist.");
    }
    if (owner != ObjectType::PLAYER) {
        throw Exception("This owner value not supported now! owner:" + owner);
    }
}

// Looks at the shop listing but not at the clock, so prices whose window is closed come back too.
// A caller that wants to sell at once has to test isValid itself.
IPricesDefinitionsService::Prices PricesDefinitionsService::getPricesForDefinition(const std::string& objectTypeId,
                                                                                   const std::string& definitionId,
                                                                                   const std::string& owner) {
    checkDefinitionAndOwner(objectTypeId, definitionId, owner);
    const std::vector<std::string>& shopPriceIds = shopStructure()->getAllPriceIds();
    Prices result;
    for (const Ref<PriceDefinition>& price : pricesOf(objectTypeId, definitionId)) {
        if (listed(shopPriceIds, price->id())) {
            result.push_back(price);
        }
    }
    return result;
}

// Works from the offers towards the item: it gathers the price ids of all valid offers in the
// layout, then keeps those that sell this item and are valid now. The result follows the layout's
// order, and a price id that turns up twice among the offers is returned twice.
IPricesDefinitionsService::Prices PricesDefinitionsService::getPricesForDefinitionSpecialOffer(
    const std::string& objectTypeId, const std::string& definitionId, const std::string& owner) {
    checkDefinitionAndOwner(objectTypeId, definitionId, owner);
    std::vector<std::string> candidates;
    const Ref<IShopStructure> layout = shopStructure();
    for (int index = 0; index < layout->getCollectionsNum(); ++index) {
        for (const Ref<ShopPrices>& subcategory : layout->getCollection(index)->getSubcategories()) {
            const auto& offerId = subcategory->specialOfferId();
            if (!offerId || !specialOfferModel->isOfferValid(*offerId)) {
                continue;
            }
            // getOffer can answer null, and its result is used here without a test, so it must
            // stay behind the isOfferValid check above.
            const auto& offerPrices = specialOfferModel->getOffer(*offerId)->getPrices();
            candidates.insert(candidates.end(), offerPrices.begin(), offerPrices.end());
        }
    }
    const double now = timeService->currentServerTime();
    Prices result;
    for (const std::string& priceId : candidates) {
        const Ref<PriceDefinition> price = findPrice(definitionsDatabase, priceId);
        if (price && price->isValid(now) && price->objectDefinitionType() == objectTypeId &&
            price->objectDefinitionId() == definitionId &&
            definitionsDatabase->hasDefinition(objectTypeId, definitionId)) {
            result.push_back(price);
        }
    }
    return result;
}

// Returns the first match in the table's order, or null. As with getPricesForDefinition, on which
// it rests, the price found need not be valid at this moment.
Ref<PriceDefinition> PricesDefinitionsService::getGemsPriceDefinition(const std::string& objectTypeId,
                                                                      const std::string& definitionId,
                                                                      const std::string& owner) {
    for (const Ref<PriceDefinition>& price : getPricesForDefinition(objectTypeId, definitionId, owner)) {
        if (price->hasPriceFor(MaterialId::GEM)) {
            return price;
        }
    }
    return nullptr;
}

// The counterpart of getGemsPriceDefinition: any price that asks for no gems qualifies, so a price
// mixing gems with other materials is left to that method.
Ref<PriceDefinition> PricesDefinitionsService::getMaterialsPriceDefinition(const std::string& objectTypeId,
                                                                           const std::string& definitionId,
                                                                           const std::string& owner) {
    for (const Ref<PriceDefinition>& price : getPricesForDefinition(objectTypeId, definitionId, owner)) {
        if (!price->hasPriceFor(MaterialId::GEM)) {
            return price;
        }
    }
    return nullptr;
}

// A price that is already marked stays as it is, so marking it twice still counts as one new item.
void PricesDefinitionsService::markNew(PriceDefinition* price) {
    _allNewItems.try_emplace(price->id(), price);
}

void PricesDefinitionsService::announceCounter() {
    // The total is brought up to date before the event goes out, so a listener that reads it sees
    // the new number.
    refreshTotalCount();
    context->dispatch(
        make<PricesDefinitionsServiceEvent>(PricesDefinitionsServiceEvent::SHOP_NEW_ITEM_COUNTER_UPDATED));
}

// Marks the given prices without asking whether the shop lists them or whether they are valid now.
// Unknown ids are skipped, and the event is dispatched even when nothing was added.
void PricesDefinitionsService::addNewPrices(const std::vector<std::string>& priceIds) {
    const Ref<ExtensionModel> playerExtensions = extensionsModel->getExtensionModel(ObjectType::PLAYER);
    for (const std::string& priceId : priceIds) {
        const Ref<PriceDefinition> price = findPrice(StaticContext::getDefinitions(), priceId);
        if (!price) {
            continue;
        }
        if (price->objectDefinitionType() == ObjectType::EXTENSION) {
            const Ref<ExtensionData> extension = ExtensionsModel::oldIdToNew(price->objectDefinitionId());
            // Leaves out an extension whose id cannot be converted or that the player already
            // owns. Without an extension model for the player, a convertible one is marked as new.
            if (!extension || (playerExtensions && playerExtensions->hasExtension(extension))) {
                continue;
            }
        }
        markNew(price);
    }
    announceCounter();
}

void PricesDefinitionsService::addNewItemsFromLevelUp() {
    const int level = playerModel->getLevel();
    for (const std::string& priceId : shopStructure()->getAllPriceIds()) {
        const Ref<PriceDefinition> price = findPrice(definitionsDatabase, priceId);
        // The level must match exactly: at level 7 only prices of level 7 are marked, not those of
        // level 6. The player model must therefore already hold the new level, and the call is
        // needed at each level gained.
        if (!price || price->level() != level || !price->isValid(timeService->currentServerTime())) {
            continue;
        }
        if (price->objectDefinitionType() == ObjectType::EXTENSION) {
            const Ref<ExtensionData> extension = ExtensionsModel::oldIdToNew(price->objectDefinitionId());
            const Ref<StationVO> station = stationModel->getStation(stationModel->getPlayerMainStationUid());
            // An extension must also pass the extensions model's filter for the player's main
            // station before it counts as new.
            if (!extension || !extensionsModel->extensionsFilter(extension, ObjectType::PLAYER, station)) {
                continue;
            }
        }
        markNew(price);
    }
    announceCounter();
}

int PricesDefinitionsService::getNewItemsCount(const std::string& priceId) const {
    return _allNewItems.contains(priceId) ? 1 : 0;
}

void PricesDefinitionsService::clearNewItemsCounter(const std::string& priceId) {
    // Clearing a price that was not marked changes nothing, so no event is sent for it.
    if (_allNewItems.erase(priceId) == 0) {
        return;
    }
    announceCounter();
}

void PricesDefinitionsService::refreshTotalCount() {
    _allNewItemsTotal = static_cast<int>(_allNewItems.size());
}

// Tests only the price's existence and its time window; whether the shop lists it is a matter for
// isPriceInShop. An unknown id gives false.
bool PricesDefinitionsService::isValid(const std::string& priceId) const {
    const Ref<PriceDefinition> price = findPrice(StaticContext::getDefinitions(), priceId);
    return price && price->isValid(timeService->currentServerTime());
}

} // namespace duzeva::game
