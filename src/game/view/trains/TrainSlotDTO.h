#pragma once

#include "game/model/gui/IViewData.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

class FriendModel;
class IContractorsModel;
class IDestinationManager;
class IFriendData;
class ITimeService;
class MaterialsAndXpLoad;
class TrainModel;

/// One occupied train slot of the train lists, and the data of the train detail screen: the train, what it takes to
/// draw it, and the flags that its rows work out before they draw it. A free slot is a null item, not one of these.
class TrainSlotDTO final : public IViewData {
public:
    TrainSlotDTO(Ref<TrainModel> train, Ref<ITimeService> timeService, Ref<IContractorsModel> contractorsModel,
                 Ref<FriendModel> friendModel);

    const Ref<TrainModel>& trainModel() const { return _train; }
    /// A locomotive with as many wagons as it pulls, all of its first set.
    bool isSet() const;
    double currentServerTime() const;

    /// The time left of the train's journey, as hours, minutes and seconds; empty when it is standing.
    std::string getTimeLeft() const;

    /// What an international or a depot train carries for one receiver; null for the rest. Worked out once.
    Ref<MaterialsAndXpLoad> maxTrainCapacity();
    /// Who receives an international train, the contractors before the friends; null for the rest. Worked out once.
    const std::optional<std::vector<Ref<IFriendData>>>& recipients();
    /// The receivers that the models know, afresh.
    std::vector<Ref<IFriendData>> calculateRecipients() const;

    bool isResendAvailable() const { return _isResendAvailable; }
    void setResendAvailable(bool value) { _isResendAvailable = value; }
    /// The player holds the train's dispatch tax.
    bool hasEnoughtMaterials() const { return _hasEnoughtMaterials; }
    void setHasEnoughtMaterials(bool value) { _hasEnoughtMaterials = value; }
    const Ref<IDestinationManager>& destinationManager() const { return _destinationManager; }
    void setDestinationManager(Ref<IDestinationManager> manager) { _destinationManager = std::move(manager); }
    /// A rewarded video may speed the train up.
    bool videoRewardsSupported() const { return _videoRewardsSupported; }
    void setVideoRewardsSupported(bool value) { _videoRewardsSupported = value; }
    void setFilterCount(int count) { filterCount = count; }

    /// How many of the train's parts the search matched; -1 while no search ran.
    int filterCount = -1;

private:
    Ref<TrainModel> _train;
    Ref<ITimeService> _timeService;
    Ref<IContractorsModel> _contractorsModel;
    Ref<FriendModel> _friendModel;
    Ref<MaterialsAndXpLoad> _maxTrainCapacity;
    std::optional<std::vector<Ref<IFriendData>>> _recipients;
    bool _isResendAvailable = false;
    bool _hasEnoughtMaterials = true;
    Ref<IDestinationManager> _destinationManager;
    bool _videoRewardsSupported = false;
};

} // namespace duzeva::game
