#pragma once

#include "core/signals/Signal.h"
#include "game/model/museum/IMuseumDelegate.h"
#include "game/model/museum/LocoStorage.h"
#include "game/model/museum/MuseumStatistics.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Value.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IPricesDefinitionsService;
class ISpecialOfferModel;
class IStorageModel;
class MuseumLevelDefinition;
class PriceDefinition;
class SpecialOfferVO;
class StorageItemVO;

/// The locomotives that the player has ever owned, and the museum level that their number gives.
class MuseumModel final : public IMuseumDelegate {
public:
    using Prices = std::vector<Ref<PriceDefinition>>;

    // The collections of `getLocomotives`
    static constexpr const char* ALL = "ALL";
    static constexpr const char* COLLECTED = "COLLECTED";
    static constexpr const char* UNCOLLECTED = "UNCOLLECTED";
    /// Collected since the player last closed the museum.
    static constexpr const char* NEW = "NEW";

    static void describe(ClassBuilder<MuseumModel>& c);

    /// Null gives an empty collection.
    void initialize(const Value& initialData);

    /// An id that names no era gives all eras, and an unknown collection gives nothing.
    LocoStorage::Locos getLocomotives(const std::string& eraId, const std::string& type) const;
    bool hasLoco(LocomotiveDefinition* locomotive) const override;
    /// False when it is collected already, or has no place in the museum.
    bool addLoco(LocomotiveDefinition* locomotive);
    core::Signal1<LocomotiveDefinition*>& locomotiveAdded() { return _locomotiveAdded; }

    bool isNewLoco(LocomotiveDefinition* locomotive) const override;
    int newLocosInMuseumCount() const { return _newLocosInMuseum->count(); }
    void resetNewLocosInMuseum();
    void removeFromNewLocosInMuseum(LocomotiveDefinition* locomotive);

    int currentMuseumLevel() const { return _currentMuseumLevel; }
    /// The highest level whose reward has been claimed.
    int confirmedMuseumLevel() const { return _confirmedMuseumLevel; }
    /// Claims the lowest reward that is due. That of a level is due once the next level is reached.
    void claimMuseumLevelReward();
    /// Each is null when there is no such level.
    Ref<MuseumLevelDefinition> getMuseumLevel(int level) const;
    Ref<MuseumLevelDefinition> getNextMuseumLevel(MuseumLevelDefinition* museumLevel) const;

    /// The counts are those of the start of the game.
    const MuseumStatistics::Items& getStatisticsItems() const { return _statistics.statisticsItems(); }

    int amountInStorage(LocomotiveDefinition* locomotive) const override;
    int amountInUse(LocomotiveDefinition* locomotive) const override;

    bool canBuy(LocomotiveDefinition* locomotive) const override;
    /// The shop's prices, as they were when it first had any.
    Prices getLocoPrices(LocomotiveDefinition* locomotive);
    /// Looks at the special offer again. `isLocoInSO` and `canBuy` answer for the one that was seen last.
    void updateCurrentLocosInSO();
    bool isLocoInSO(LocomotiveDefinition* locomotive) const;
    Prices getLocoSOPrice(LocomotiveDefinition* locomotive);

    /// The collection of the friend who is being visited.
    void setFriendLocos(Ref<LocoStorage> locoStorage) { _friendLocos = std::move(locoStorage); }
    int getFriendLocosCount(const std::string& eraId = {}) const;
    Ref<MuseumLevelDefinition> getFriendMuseumLevel() const;

private:
    Ref<MuseumLevelDefinition> calculateMuseumLevel(int locoCount) const;
    void updateCurrentLevel();
    Ref<StorageItemVO> storageItemOf(LocomotiveDefinition* locomotive) const;
    Prices offerPricesOf(LocomotiveDefinition* locomotive) const;

    Ref<core::IApplicationContext> _context;
    Ref<IPricesDefinitionsService> _pricesService;
    Ref<ISpecialOfferModel> _specialOfferModel;
    Ref<IStorageModel> _storageModel;

    Ref<LocoStorage> _allLocoStorage = make<LocoStorage>();
    Ref<LocoStorage> _collectedLocoStorage = make<LocoStorage>();
    Ref<LocoStorage> _uncollectedLocoStorage = make<LocoStorage>();
    Ref<LocoStorage> _newLocosInMuseum = make<LocoStorage>();
    Ref<LocoStorage> _friendLocos;

    std::vector<Ref<MuseumLevelDefinition>> _museumLevels;
    int _confirmedMuseumLevel = 0;
    int _currentMuseumLevel = 0;
    MuseumStatistics _statistics;

    std::map<std::string, Prices> _priceCache;
    Ref<SpecialOfferVO> _currentSO;
    Prices _currentLocoPricesInSO;

    core::Signal1<LocomotiveDefinition*> _locomotiveAdded;
};

} // namespace duzeva::game
