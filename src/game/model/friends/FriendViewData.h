#pragma once

#include "game/model/gui/IViewData.h"

namespace duzeva::game {

class FriendVO;
class MaterialsCollection;

/// Whose visitors and chests the collect dialog offers.
class FriendSpawnCollectData final : public IViewData {
public:
    explicit FriendSpawnCollectData(Ref<FriendVO> friendVO) : friendVO(std::move(friendVO)) {}

    Ref<FriendVO> friendVO;
};

/// The reward for the first visit to a new friend.
class NewFriendRewardDTO final : public IViewData {
public:
    explicit NewFriendRewardDTO(Ref<MaterialsCollection> materialsCollection)
        : materialsCollection(std::move(materialsCollection)) {}

    Ref<MaterialsCollection> materialsCollection;
};

/// Announces the bonus for having unloaded all of Mr Zize's trains.
class BillsTrainBonusDTO final : public IViewData {
public:
    explicit BillsTrainBonusDTO(double publishTimeSec) : publishTimeSec(publishTimeSec) {}

    /// In seconds of server time.
    double publishTimeSec;
};

} // namespace duzeva::game
