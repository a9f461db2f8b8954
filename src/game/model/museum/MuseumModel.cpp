/*
 * Tracks which museum locomotives the player has, lacks or has newly gained, and derives the
 * museum level from the number collected. initialize() fills the storages and the level list and
 * must run before the other methods give useful answers; addLoco() then moves a locomotive between
 * storages, recalculates the level and notifies listeners. Rewards are claimed one level at a
 * time, behind the current level. Prices come from the price service through a cache, and from the
 * special offer through a list that is rebuilt when the offer changes.
 */
#include "game/model/museum/MuseumModel.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/util/ReflectUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/IPricesDefinitionsService.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/MuseumLevelDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/museum/MuseumEvents.h"
#include "game/model/museum/MuseumHelper.h"
#include "game/model/shop/ISpecialOfferModel.h"
#include "game/model/storage/IStorageModel.h"

namespace duzeva::game {
namespace {

constexpr const char* SPECIAL_OFFER_ID = "1";

Ref<core::ILogger> logger() {
    return core::Logger::getLogger(classOf<MuseumModel>());
}

} // namespace

void MuseumModel::describe(ClassBuilder<MuseumModel>& c) {
    c.path("duzeva.game.model.museum.MuseumModel")
        .inject(&MuseumModel::_context)
        .inject(&MuseumModel::_pricesService)
        .inject(&MuseumModel::_specialOfferModel)
        .inject(&MuseumModel::_storageModel);
}

void MuseumModel::initialize(const Value& initialData) {
    // Must come first: the loop below asks hasLoco() to tell what is still uncollected. The parser
    // adds to the storage passed in, so its result is not needed.
    LocoStorageParser::parse(core::ReflectUtil::getTextField(initialData, "data"), _collectedLocoStorage);
    for (const auto& locomotive : StaticContext::getDefinitions()->getAll<LocomotiveDefinition>()) {
        if (!locomotive->isInMuseum()) {
            continue;
        }
        _allLocoStorage->addLoco(locomotive);
        if (!hasLoco(locomotive)) {
            _uncollectedLocoStorage->addLoco(locomotive);
        }
    }
    // Both storages have to be filled by now, as the statistics are built from them.
    _statistics.init(*_allLocoStorage);
    _statistics.update(*_collectedLocoStorage);

    // The levels have to be loaded before updateCurrentLevel() can find one.
    _museumLevels = MuseumHelper::getMuseumLevelsDefs();
    _confirmedMuseumLevel = core::ReflectUtil::getIntField(initialData, "confirmed");
    updateCurrentLevel();
}

// The type picks the storage and the era picks the list within it. An era without a list gives
// everything of that type, while an unknown type gives an empty list.
LocoStorage::Locos MuseumModel::getLocomotives(const std::string& eraId, const std::string& type) const {
    if (type == ALL) {
        return _allLocoStorage->getLocos(eraId);
    }
    if (type == COLLECTED) {
        return _collectedLocoStorage->getLocos(eraId);
    }
    if (type == UNCOLLECTED) {
        return _uncollectedLocoStorage->getLocos(eraId);
    }
    if (type == NEW) {
        return _newLocosInMuseum->getLocos(eraId);
    }
    return {};
}

bool MuseumModel::hasLoco(LocomotiveDefinition* locomotive) const {
    return _collectedLocoStorage->hasLoco(locomotive);
}

// Returns true only when the locomotive is really new to the collection; null, one that does not
// belong in the museum and one already collected change nothing and send no event.
bool MuseumModel::addLoco(LocomotiveDefinition* locomotive) {
    if (!locomotive) {
        logger()->warn("Trying to add null to MuseumModel.addLoco().");
        return false;
    }
    if (!locomotive->isInMuseum() || hasLoco(locomotive)) {
        return false;
    }
    // The collected storage has to grow before the level is recalculated, since the level depends
    // on its count. Listeners are told last, so they see the storages and the level already
    // updated.
    _collectedLocoStorage->addLoco(locomotive);
    _uncollectedLocoStorage->removeLoco(locomotive);
    _newLocosInMuseum->addLoco(locomotive);
    updateCurrentLevel();

    _context->dispatch(make<MuseumModelEvent>(MuseumModelEvent::NEW_LOCOS_COUNT_CHANGED));
    _locomotiveAdded.dispatch(locomotive);
    return true;
}

bool MuseumModel::isNewLoco(LocomotiveDefinition* locomotive) const {
    return _newLocosInMuseum->hasLoco(locomotive);
}

void MuseumModel::resetNewLocosInMuseum() {
    _newLocosInMuseum->clear();
    _context->dispatch(make<MuseumModelEvent>(MuseumModelEvent::NEW_LOCOS_COUNT_CHANGED));
}

void MuseumModel::removeFromNewLocosInMuseum(LocomotiveDefinition* locomotive) {
    _newLocosInMuseum->removeLoco(locomotive);
}

// Walks up the sorted levels and keeps the last one whose count is met. With levels from 5, 10 and
// 20, 12 locomotives reach the second and 2 still give the first. Null only when there are no
// levels.
Ref<MuseumLevelDefinition> MuseumModel::calculateMuseumLevel(int locoCount) const {
    Ref<MuseumLevelDefinition> reached;
    for (const auto& level : _museumLevels) {
        // The first level is had whatever it asks for.
        if (reached && level->countFrom() > locoCount) {
            break;
        }
        reached = level;
    }
    return reached;
}

void MuseumModel::updateCurrentLevel() {
    const auto level = calculateMuseumLevel(_collectedLocoStorage->count());
    // 0 stands for a museum without level definitions.
    _currentMuseumLevel = level ? level->level() : 0;
}

void MuseumModel::claimMuseumLevelReward() {
    // A level's reward is open only once the player is past that level. With 1 confirmed, a
    // current level of 2 is refused, while 3 allows level 2 to be claimed.
    if (_confirmedMuseumLevel + 1 >= _currentMuseumLevel) {
        logger()->error("Cannot claim level! confirmedLevel:{0} currentLevel:{1}",
                        {_confirmedMuseumLevel, _currentMuseumLevel});
        return;
    }
    // Raised by one per call and before the event, which carries the level just claimed, so
    // listeners already read the new value.
    ++_confirmedMuseumLevel;
    const auto event = make<MuseumModelEvent>(MuseumModelEvent::MUSEUM_LEVEL_REWARD_CLAIMED);
    event->museumLevel = getMuseumLevel(_confirmedMuseumLevel);
    _context->dispatch(event);
}

// Finds the level by position, level 3 at index 2, which relies on the sorted levels being
// numbered from 1 without gaps. Numbers outside the list give null.
Ref<MuseumLevelDefinition> MuseumModel::getMuseumLevel(int level) const {
    if (level < 1 || level > std::ssize(_museumLevels)) {
        return nullptr;
    }
    return _museumLevels[static_cast<std::size_t>(level - 1)];
}

// Null for the last level, and for one that is not in the list.
Ref<MuseumLevelDefinition> MuseumModel::getNextMuseumLevel(MuseumLevelDefinition* museumLevel) const {
    for (std::size_t i = 1; i < _museumLevels.size(); ++i) {
        if (_museumLevels[i - 1] == museumLevel) {
            return _museumLevels[i];
        }
    }
    return nullptr;
}

Ref<StorageItemVO> MuseumModel::storageItemOf(LocomotiveDefinition* locomotive) const {
    return _storageModel->getStorageItem(ObjectType::PLAYER, locomotive->objectTypeId(), locomotive->id());
}

int MuseumModel::amountInStorage(LocomotiveDefinition* locomotive) const {
    const auto item = storageItemOf(locomotive);
    return item ? item->amountInStorage() : 0;
}

int MuseumModel::amountInUse(LocomotiveDefinition* locomotive) const {
    const auto item = storageItemOf(locomotive);
    // What is not in storage counts as in use: 5 in total with 2 stored gives 3. No storage item
    // means none.
    return item ? item->amountTotal() - item->amountInStorage() : 0;
}

// The offer part reads the prices that updateCurrentLocosInSO() last collected; it does not
// refresh them itself.
bool MuseumModel::canBuy(LocomotiveDefinition* locomotive) const {
    return _pricesService->isDefinitionInShop(locomotive) || isLocoInSO(locomotive);
}

MuseumModel::Prices MuseumModel::getLocoPrices(LocomotiveDefinition* locomotive) {
    // Creates an empty entry on the first request. An empty list counts as not yet known, so the
    // service is asked again next time, while a filled one is reused.
    Prices& prices = _priceCache[locomotive->id()];
    if (prices.empty()) {
        prices = _pricesService->getPlayerPricesForDefinition(locomotive);
    }
    return prices;
}

void MuseumModel::updateCurrentLocosInSO() {
    const auto offer = _specialOfferModel->getOffer(SPECIAL_OFFER_ID);
    // The price list is rebuilt only when the offer is a different one, so repeated calls are
    // cheap.
    if (offer == _currentSO) {
        return;
    }
    // Remembered even when it is null, so that an offer that has ended also clears its prices.
    _currentSO = offer;
    _currentLocoPricesInSO.clear();
    if (!offer) {
        return;
    }
    for (const std::string& priceId : offer->getPrices()) {
        const auto price = StaticContext::getDefinitions()->get<PriceDefinition>(priceId);
        // An offer may hold prices of other things too; unknown price ids and those for anything
        // but locomotives are left out.
        if (price && price->objectDefinitionType() == ObjectType::LOCOMOTIVE) {
            _currentLocoPricesInSO.push_back(price);
        }
    }
}

// A locomotive can have several prices in one offer, so all matches are returned, in the offer's
// order.
MuseumModel::Prices MuseumModel::offerPricesOf(LocomotiveDefinition* locomotive) const {
    Prices prices;
    std::ranges::copy_if(_currentLocoPricesInSO, std::back_inserter(prices),
                         [&](const auto& price) { return price->objectDefinitionId() == locomotive->id(); });
    return prices;
}

bool MuseumModel::isLocoInSO(LocomotiveDefinition* locomotive) const {
    return !offerPricesOf(locomotive).empty();
}

MuseumModel::Prices MuseumModel::getLocoSOPrice(LocomotiveDefinition* locomotive) {
    // Refreshes first, so the answer matches the offer of this moment.
    updateCurrentLocosInSO();
    return offerPricesOf(locomotive);
}

int MuseumModel::getFriendLocosCount(const std::string& eraId) const {
    // 0 until a friend's collection is set.
    return _friendLocos ? _friendLocos->count(eraId) : 0;
}

Ref<MuseumLevelDefinition> MuseumModel::getFriendMuseumLevel() const {
    // Uses the same rule as for the player, so a friend with no locomotives still has the first
    // level.
    return calculateMuseumLevel(getFriendLocosCount());
}

} // namespace duzeva::game
