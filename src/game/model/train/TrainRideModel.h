#pragma once

#include "game/model/train/ITrainRideModel.h"

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IGameSettingsDefinitions;
class ITimeService;
class ITrainsModel;

/// Offers a piece of loot every three seconds until the ride's limits are used up. Every third piece is experience,
/// which grows by one for as long as the player misses none of it.
class TrainRideModel final : public ITrainRideModel {
public:
    /// In milliseconds: between two pieces, and before the arrival at which they stop.
    static constexpr int SPAWN_DELAY = 3000;
    static constexpr int ARRIVAL_TIME_OFFSET = 10000;

    /// The most that one piece holds.
    static constexpr int GOLD_MULTIPLIER = 10;
    static constexpr int GOODS_MULTIPLIER = 3;

    static void describe(ClassBuilder<TrainRideModel>& c);

    void startTrainRide(const std::string& trainUid) override;
    void stopTrainRide() override;
    bool isActive() const override { return _train != nullptr; }
    Ref<TrainModel> train() const override { return _train; }
    std::string trainServerId() const override;
    std::string getTrainDesinationId() const override;
    const std::string& themeId() const override { return _themeId; }
    Ref<LootVO> loot() const override { return _loot; }
    void clickOutLoot() override;

    /// How much gold or cargo one ride yields at the most.
    double getTrainRideMaterialLimit(const std::string& cargoType) const;

    double xpLeft() const;
    double goldLeft() const;
    double materialLeft() const;

    void destroy();

    Ref<ITimeService> timeService;
    Ref<ITrainsModel> trainsModel;
    Ref<core::IApplicationContext> context;
    Ref<IGameSettingsDefinitions> gameSettingsDefinitions;

private:
    static constexpr int NO_TIMER = -1;

    void setNextSpawnTime();
    void cancelSpawnCheck();
    void onCheckSpawn();
    bool isFarFromArrival() const;
    void spawnLoot();
    void offer(const std::string& materialId, double mostAmount, double amountLeft);

    static inline int ID = 0;

    Ref<TrainModel> _train;
    std::string _themeId;
    std::vector<std::string> _materialIds;
    Ref<LootVO> _loot;
    int _delayedCallId = NO_TIMER;

    /// Counts the pieces collected or missed. Missed experience does not count, and so is offered again.
    int _lootCount = 0;

    /// The size of the next piece of experience.
    double _cumulatedAmount = 0;
    double _totalGold = 0;
    double _totalMaterial = 0;
};

} // namespace duzeva::game
