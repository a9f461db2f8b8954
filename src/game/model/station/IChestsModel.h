#pragma once

#include "game/model/station/ChestVO.h"
#include "runtime/Value.h"

namespace duzeva::game {

class IMaterialsModel;
class IPlayerModel;
class IStorageModel;
class MaterialsAndXpLoad;

/// The chests that the server has placed. Each appears when its time has come, and only from then on is it found here.
/// Changes are announced with a `ChestModelEvent`.
class IChestsModel : public virtual Object {
public:
    /// Takes the initial data's section, or null. Chests that are already due appear without a `CHEST_SPAWNED`.
    virtual void init(const Value& data) = 0;
    virtual void update(const Value& data) = 0;

    virtual bool isChestAtOwner(const std::string& ownerId) const = 0;
    virtual std::vector<Ref<ChestVO>> getChestsAtOwner(const std::string& ownerId) const = 0;
    /// Null when there is none.
    virtual Ref<ChestVO> getChest(const std::string& chestId) const = 0;

    /// Both only remove; `processRewards` grants.
    virtual void clickOutChestsAtOwner(const std::string& ownerId) = 0;
    virtual void clickOutChest(const std::string& chestId) = 0;

    /// What collecting the owner's chests would give, but for the items.
    virtual Ref<MaterialsAndXpLoad> createMaterialCollectionFromChestsRewards(const std::string& ownerId) const = 0;

    virtual void processRewards(const std::vector<Ref<ChestVO>>& chests, IMaterialsModel* materialsModel,
                                IStorageModel* storageModel, IPlayerModel* playerModel) = 0;
};

} // namespace duzeva::game
