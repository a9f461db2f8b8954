/*
 * Declares the task that fetches waiting friends' trains and the model that keeps the player's
 * trains. Server data enters through `initialize`, `processTrains` and `updateTrainsItFriend`,
 * while player actions come in through the send, click-out, cancel and construction yard methods.
 * One map keyed by uid and several lists by type describe the same trains, so a train that enters,
 * leaves or changes type must be handled in both. Changes go out as `TrainsModelEvent`s, and time
 * reaches the model through the once-a-second update and a timer callback. Services are public
 * members that are filled in after construction.
 */
#pragma once

#include "core/tasks/ITask.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/NPCTrainsStorage.h"
#include "game/model/train/SemaphoreModel.h"
#include "game/model/train/TrainEvents.h"
#include "runtime/OrderedMap.h"
#include "runtime/WalkCopies.h"

#include <deque>
#include <map>
#include <optional>

namespace duzeva::core {
// Forward declarations are enough here because these types appear only inside `Ref` members. Code
// that calls into them has to include their own headers.
class IApplicationContext;
}

namespace duzeva::game {

class IConnectionService;
class IPlayerModel;
class ITimeService;

/// Asks for the next of the friends' international trains that wait for the player.
class GetITBatch final : public core::ITask {
public:
    std::string module() const override;
    std::string action() const override { return "get_it_batch"; }
    // The request carries no arguments: a default-made `Value` is sent, so the client does not
    // choose here which train comes next.
    Value params() const override { return {}; }
};

/// Holds all trains in the order of their coming, and files each by its type as well.
class TrainsModel final : public ITrainsModel {
public:
    static void describe(ClassBuilder<TrainsModel>& c);

    void initialize(const Value& initializeData, const TrainList& promoTrains) override;
    void destroy();

    void processTrains(const TrainList& trains) override;
    void updateTrainsItFriend(const Value& data) override;
    // The count and its label are stored separately and read separately. Code that changes one has
    // to bring the other up to date in the same step, or callers will see a pair that disagrees.
    int trainItFriendsCount() const override { return _trainItFriendsCount; }
    const std::string& trainItFriendsCountLabel() const override { return _trainItFriendsCountLabel; }
    bool hasSeenItOverview() const override { return _hasSeenItOverview; }
    void setHasSeenItOverview(bool value) override;
    Ref<SemaphoreModel> semaphoreModel() const override { return _semaphoreModel; }
    void recalculateSemaphoreModel() override;

    /// The once-a-second update.
    void updateTrainStates();

    // The map's key is the train's own uid. A server id is not a key of it, which is why
    // `getLocalTrainByServerId` exists beside this method; the two ids must not be swapped.
    Ref<TrainModel> getTrain(const std::string& trainUId) const override { return _trains.get(trainUId); }
    Ref<TrainModel> getLocalTrainByServerId(const std::string& serverId) const override;
    Ref<TrainModel> getClosestTrain() const override { return _closestTrain; }
    Ref<TrainModel> getClosestContractorITTrain(const std::string& contractorId) const override;
    Ref<TrainModel> getRandomIdleNPC(const std::string& railType) const override;
    int numTrains(const std::string& trainType) const override;
    int numSlotsOccupied(const std::string& trainType) const override;
    TrainList getTrainsByType(const std::string& trainType) const override;
    TrainList getTrainsOnStation(const std::string& trainType) const override;
    TrainList getTrainsInDestination(const std::string& destinationId) const override;
    TrainList getTrainsOnFriendsStation(const std::string& friendId) const override;
    TrainList getTrainsOnContractorStation(const std::string& contractorId) const override;
    void fillTrainsInDestination(const std::string& destinationId, TrainList& trains) const override;
    void fillTrainsOnFriendsStation(const std::string& friendId, TrainList& trains) const override;
    void fillTrainsOnContractorStation(const std::string& contractorId, TrainList& trains) const override;
    TrainList getNPCTrainsOnStation() const override;
    int getNPCTrainsOnStationCount() const override;
    TrainList getPromoTrainsAtStation() const override;
    void fillTrainsOnStation(const std::string& trainType, TrainList& trains) const override;
    void fillNPCTrainsOnStation(TrainList& trains) const override;
    void fillPromoTrainsAtStation(TrainList& trains) const override;
    // True as soon as one promo train is held, wherever it stands. Whether one is at the station
    // is a different question, answered by `getPromoTrainsAtStation`.
    bool hasPromoTrains() const override { return !_promoTrains.empty(); }
    // Hands out the member itself, not a copy: a caller that keeps the reference sees later
    // changes, and must not use it after the model is gone.
    const std::vector<std::string>& getTrainsInDestinations() const override { return _trainsInDestinations; }
    std::vector<std::string> getAllDestinationsWithTrains() const override;
    double getLastLocalTrainDispatched() const override { return _lastLocalTrainDispatched; }
    Ref<MaterialsAndXpLoad> getLocalTrainsProfit(const TrainList& trains) const override;

    std::string assembleNewTrain(const std::string& trainType, const ITrain* trainDescriptor) override;
    void editTrain(const std::string& trainId, const std::string& trainType, const ITrain* trainDescriptor) override;
    Ref<TrainModel> disassembleTrain(const std::string& trainId) override;
    void openInConstructionYard(const std::string& trainId) override;
    void returnFromConstructionYard(const std::string& trainId) override;
    void sendTrainToSlot(const std::string& uid, const std::string& trainType, std::uint32_t timeInSeconds) override;

    // Default arguments are chosen by the static type at the call, so a call through
    // `ITrainsModel` uses the interface's defaults, not these. Keep the two declarations alike.
    void sendLocalTrainToDestination(const std::string& trainId, DestinationDefinition* destinationDef,
                                     double peopleCount = 0, double mailCount = 0) override;
    bool speedUpTrain(const std::string& trainId) override;
    void clickOutLocalTrainAtStation(const std::string& trainId) override;
    void clickOutLocalTrainAtDestination(const std::string& trainId) override;
    void cancelLocalTrain(const std::string& trainUId) override;
    void clickOutTrain(const std::string& uid) override;

    void sendITTrain(const std::string& trainId, const std::vector<std::string>& contractorIds,
                     const std::vector<std::string>& friendIds, ITDestinationDefinition* itDestinationDef,
                     MaterialsAndXpLoad* trainLoad, TrainLoad* oneTrainLoad) override;
    void cancelITTrain(const std::string& trainUid) override;

    void sendNPCTrainToStation(const std::string& trainId) override;
    void clickOutNPCTrain(const std::string& trainId) override;
    void clickOutFriendNPCTrain(const std::string& trainId) override;
    void clickOutAllFriendNPCTrains(const std::string& friendId) override;

    void sendPromoTrainToStation(TrainModel* train) override;
    void sendPromoTrainAwayFromStation(TrainModel* train) override;
    void removePromoTrainFromStation(TrainModel* train) override;

    // No constructor takes these services, so whoever creates the model must set them before
    // calling a method that relies on them.
    Ref<core::IApplicationContext> context;
    Ref<ITimeService> timeService;
    Ref<IPlayerModel> playerModel;
    Ref<IConnectionService> connection;

private:
    using ListMember = TrainList TrainsModel::*;

    /// Null for a type without a list.
    static ListMember listOf(const std::string& trainType);

    void processSection(const Value& data, std::string_view name);
    void processContractorClones();
    bool accepts(const TrainModel* train) const;

    void add(TrainModel* train);
    // The type is passed in rather than left to the train, so a caller can name the list the train
    // was filed under even after its own type has changed. As `train` is a plain pointer, a caller
    // that goes on using it after removal should hold its own `Ref`.
    void remove(TrainModel* train, const std::string& trainType);
    /// Files the train last in its type's list, or at `place` in it.
    void addTrainToHelpStructures(TrainModel* train, std::optional<std::size_t> place = std::nullopt);
    void removeTrainFromHelpStructures(TrainModel* train, const std::string& trainType);
    // `oldType` carries the type from before the change, which the train itself can no longer
    // tell.
    void settleInSlot(TrainModel* train, const std::string& oldType);

    Ref<TrainModel> requireTrain(const std::string& trainId) const;
    Ref<TrainModel> getTrainWithType(const std::string& trainId, const std::string& trainType) const;
    bool hasTrainWithServerId(const std::string& serverId) const;
    Ref<TrainModel> clickOutVisitor(const std::string& trainId);

    // Counts in milliseconds, unlike `sendTrainToSlot`, whose time is in seconds.
    void onTimerCheckTrains(double elapsedMs);
    void onTrainModelSignal(const TrainModelSignalData& data);
    void checkForExpiredFriendITs();

    double now() const;
    // Parts left out go as empty strings, so `dispatch(type, uid)` reports a train without naming
    // any states.
    void dispatch(const char* type, const std::string& uid = {}, const std::string& newState = {},
                  const std::string& oldState = {});
    void dispatchSubStateChange(const std::string& uid);
    /// One event, kept, that serves each dispatch of a change that comes often, and whether it is on its way.
    struct KeptEvent {
        /// Made with the model, so that it stands among the model's own objects from the start.
        explicit KeptEvent(const char* type) : event(make<TrainsModelEvent>(type)) {}

        // The type is fixed at construction, so each kept event serves one kind of change only.
        Ref<TrainsModelEvent> event;
        // Matters because the object is shared between dispatches: if a listener told of train "a"
        // sets off a change to "b", writing "b" into the same event would make the remaining
        // listeners of "a" read "b".
        bool out = false;
    };
    void dispatchKept(KeptEvent& kept, const std::string& uid = {});

    bool _initialized = false;
    OrderedMap<std::string, Ref<TrainModel>> _trains;
    // `listOf` can name one of these `TrainList` members as a member pointer, and `this->*member`
    // then gives the list. A new type with its own list needs both a member here and a case there.
    TrainList _localTrains;
    TrainList _depotTrains;
    TrainList _itTrains;
    TrainList _friendITTrains;
    TrainList _contractorItTrains;
    TrainList _promoTrains;
    // Not a `TrainList`, so a `ListMember` cannot point to it. Code that goes through `listOf` has
    // to treat these trains separately.
    NPCTrainsStorage _npcTrains;
    /// Where each train that the construction yard holds stood before, to be given back there unchanged.
    struct FormerPlace {
        std::string trainType;
        // Empty means no remembered position, which is different from 0, the first position. With
        // a list A, B, C, taking B out and returning it at 1 restores A, B, C, while filing it
        // last would give A, C, B.
        std::optional<std::size_t> place;
        double arrival = 0;
        double depotTime = 0;
    };
    std::map<std::string, FormerPlace> _formerPlaces;

    Ref<TrainModel> _closestTrain;
    std::vector<std::string> _trainsInDestinations;
    Ref<SemaphoreModel> _semaphoreModel = make<SemaphoreModel>();
    /// What the semaphore model is computed from, kept with its storage.
    TrainList _semaphoreTrains;
    /// Trains change their sub-state in the frames' updates, and the closest train's countdown ticks every second.
    KeptEvent _subStateEvent{TrainsModelEvent::TRAIN_SUBSTATE_CHANGED};
    KeptEvent _inDestinationEvent{TrainsModelEvent::TRAIN_IN_DESTINATION_CHANGED};
    /// What the update of the trains' states works in.
    WalkCopies<Ref<TrainModel>> _trainWalks;
    // Holds pointers, not strings, so the strings pointed to must stay alive and in place for the
    // whole walk.
    WalkCopies<const std::string*> _stationWalks;
    std::string _stateBefore;

    int _trainItFriendsCount = 0;
    std::string _trainItFriendsCountLabel;

    /// The uids of the friends' trains clicked out last. A batch that was on its way may still list them.
    std::deque<std::string> _friendItClickOutBatch;

    double _lastLocalTrainDispatched = 0;
    bool _hasSeenItOverview = false;
};

} // namespace duzeva::game
