#pragma once

#include "game/model/train/TrainModel.h"

namespace duzeva::game {

class SemaphoreModel;

/// Every train that the client knows. It moves them on once a second, and announces each change with a
/// `TrainsModelEvent`.
///
/// Trains are named by their `uid`. The lists are copies, so a listener may add and remove trains while one is walked.
/// An action throws when its train is unknown or of the wrong type, and none of them tells the server.
class ITrainsModel : public virtual Object {
public:
    /// Takes the whole initial data.
    virtual void initialize(const Value& initializeData, const TrainList& promoTrains) = 0;

    /// Takes in new trains, but for the visitors that are known, empty or gone again.
    virtual void processTrains(const TrainList& trains) = 0;

    /// Takes in a batch of the friends' international trains. Null changes nothing.
    virtual void updateTrainsItFriend(const Value& data) = 0;

    /// How many of the friends' trains wait in all, by the server's count.
    virtual int trainItFriendsCount() const = 0;
    virtual const std::string& trainItFriendsCountLabel() const = 0;

    /// Whether the player has looked at the international trains since the last one came home.
    virtual bool hasSeenItOverview() const = 0;
    virtual void setHasSeenItOverview(bool value) = 0;

    virtual Ref<SemaphoreModel> semaphoreModel() const = 0;
    virtual void recalculateSemaphoreModel() = 0;

    // Lookups, which give null when there is no such train

    virtual Ref<TrainModel> getTrain(const std::string& trainUId) const = 0;
    virtual Ref<TrainModel> getLocalTrainByServerId(const std::string& serverId) const = 0;

    /// The travelling local train that is home first, as of the last update.
    virtual Ref<TrainModel> getClosestTrain() const = 0;
    virtual Ref<TrainModel> getClosestContractorITTrain(const std::string& contractorId) const = 0;
    virtual Ref<TrainModel> getRandomIdleNPC(const std::string& railType) const = 0;

    /// Both throw for a type that has no slots, though the first also counts NPC trains.
    virtual int numTrains(const std::string& trainType) const = 0;
    virtual int numSlotsOccupied(const std::string& trainType) const = 0;

    /// Knows the local, depot, international, promo and friends' international trains; empty for any other type.
    virtual TrainList getTrainsByType(const std::string& trainType) const = 0;

    /// For `LOCAL`, the trains at home. For `IT`, the friends' trains that wait there, and for `FRIEND_IT` those of
    /// them that stand still on a rail. Empty for any other type.
    virtual TrainList getTrainsOnStation(const std::string& trainType) const = 0;

    virtual TrainList getTrainsInDestination(const std::string& destinationId) const = 0;
    virtual TrainList getTrainsOnFriendsStation(const std::string& friendId) const = 0;
    virtual TrainList getTrainsOnContractorStation(const std::string& contractorId) const = 0;
    /// The same three lists, put into `trains` in place of what it held. A caller that keeps its list, as the rails
    /// do for their refills whenever a train leaves, needs no new storage for them.
    virtual void fillTrainsInDestination(const std::string& destinationId, TrainList& trains) const = 0;
    virtual void fillTrainsOnFriendsStation(const std::string& friendId, TrainList& trains) const = 0;
    virtual void fillTrainsOnContractorStation(const std::string& contractorId, TrainList& trains) const = 0;
    virtual TrainList getNPCTrainsOnStation() const = 0;
    virtual int getNPCTrainsOnStationCount() const = 0;
    virtual TrainList getPromoTrainsAtStation() const = 0;
    /// `getTrainsOnStation`, `getNPCTrainsOnStation` and `getPromoTrainsAtStation`, put into `trains` in place of
    /// what it held, for the refills of the player's own stations.
    virtual void fillTrainsOnStation(const std::string& trainType, TrainList& trains) const = 0;
    virtual void fillNPCTrainsOnStation(TrainList& trains) const = 0;
    virtual void fillPromoTrainsAtStation(TrainList& trains) const = 0;
    virtual bool hasPromoTrains() const = 0;

    /// The uids of the destination and contractor stations that are worth a visit, as of the last update.
    virtual const std::vector<std::string>& getTrainsInDestinations() const = 0;

    /// The ids of the destinations in which a local train stands.
    virtual std::vector<std::string> getAllDestinationsWithTrains() const = 0;

    /// In milliseconds of server time; the start of the game until a train has been sent.
    virtual double getLastLocalTrainDispatched() const = 0;

    /// The taxes, as negative amounts, and the experience of dispatching all of `trains`. Null for no trains.
    virtual Ref<MaterialsAndXpLoad> getLocalTrainsProfit(const TrainList& trains) const = 0;

    // Changes of type

    /// Returns the new train's uid.
    virtual std::string assembleNewTrain(const std::string& trainType, const ITrain* trainDescriptor) = 0;
    virtual void editTrain(const std::string& trainId, const std::string& trainType, const ITrain* trainDescriptor) = 0;
    virtual Ref<TrainModel> disassembleTrain(const std::string& trainId) = 0;
    virtual void openInConstructionYard(const std::string& trainId) = 0;
    /// Gives a train that `openInConstructionYard` took back to its slot as it stood before: of its former type, at
    /// its former place in that type's list, with its times of arrival and of entering the depot.
    virtual void returnFromConstructionYard(const std::string& trainId) = 0;
    virtual void sendTrainToSlot(const std::string& uid, const std::string& trainType, std::uint32_t timeInSeconds) = 0;

    // Local trains

    virtual void sendLocalTrainToDestination(const std::string& trainId, DestinationDefinition* destinationDef,
                                             double peopleCount = 0, double mailCount = 0) = 0;

    /// Also for international trains. False when it changed nothing.
    virtual bool speedUpTrain(const std::string& trainId) = 0;
    virtual void clickOutLocalTrainAtStation(const std::string& trainId) = 0;
    virtual void clickOutLocalTrainAtDestination(const std::string& trainId) = 0;
    virtual void cancelLocalTrain(const std::string& trainUId) = 0;

    /// For a train of any type, which stays in the collection.
    virtual void clickOutTrain(const std::string& uid) = 0;

    // International trains

    /// `oneTrainLoad` is one receiver's share of `trainLoad`.
    virtual void sendITTrain(const std::string& trainId, const std::vector<std::string>& contractorIds,
                             const std::vector<std::string>& friendIds, ITDestinationDefinition* itDestinationDef,
                             MaterialsAndXpLoad* trainLoad, TrainLoad* oneTrainLoad) = 0;
    virtual void cancelITTrain(const std::string& trainUid) = 0;

    // Visitors, which leave the collection when they are clicked out

    virtual void sendNPCTrainToStation(const std::string& trainId) = 0;
    virtual void clickOutNPCTrain(const std::string& trainId) = 0;
    virtual void clickOutFriendNPCTrain(const std::string& trainId) = 0;
    virtual void clickOutAllFriendNPCTrains(const std::string& friendId) = 0;

    // Promo trains. Null is ignored.

    virtual void sendPromoTrainToStation(TrainModel* train) = 0;
    virtual void sendPromoTrainAwayFromStation(TrainModel* train) = 0;
    virtual void removePromoTrainFromStation(TrainModel* train) = 0;
};

} // namespace duzeva::game
