#pragma once

#include "game/model/station/IChestsModel.h"

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class FriendModel;
class ITimeService;

/// Keeps the chests, with one timer for the next that is due. The server only says that a chest is at a friend's: the
/// friend is drawn here, from those nearest to the player in experience.
class ChestsModel final : public IChestsModel {
public:
    /// How many friends take part in the draw.
    static constexpr int FRIENDS_MAX = 14;

    static void describe(ClassBuilder<ChestsModel>& c);

    void init(const Value& data) override;
    void update(const Value& data) override;
    bool isChestAtOwner(const std::string& ownerId) const override;
    std::vector<Ref<ChestVO>> getChestsAtOwner(const std::string& ownerId) const override;
    Ref<ChestVO> getChest(const std::string& chestId) const override;
    void clickOutChestsAtOwner(const std::string& ownerId) override;
    void clickOutChest(const std::string& chestId) override;
    Ref<MaterialsAndXpLoad> createMaterialCollectionFromChestsRewards(const std::string& ownerId) const override;
    void processRewards(const std::vector<Ref<ChestVO>>& chests, IMaterialsModel* materialsModel,
                        IStorageModel* storageModel, IPlayerModel* playerModel) override;

    void destroy();

    Ref<ITimeService> timeService;
    Ref<FriendModel> friendModel;
    Ref<IPlayerModel> playerModel;
    Ref<core::IApplicationContext> context;

private:
    void parseData(const Value& data);
    Ref<ChestVO> getOrCreateChest(const std::string& chestId);
    void spawnChest(bool initial);
    void scheduledSpawnChest();
    void stopTimer();
    void announceUpdate();

    std::vector<Ref<ChestVO>> _chestVOs;
    int _newSpawnTimerId = 0;
};

} // namespace duzeva::game
