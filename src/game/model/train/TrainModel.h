#pragma once

#include "core/signals/Signal.h"
#include "game/definitions/ITrain.h"
#include "game/model/train/ITrainModelDelegate.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainRenderData.h"
#include "game/model/train/TrainRideData.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace duzeva::game {

class ContractorDefinition;
class DestinationDefinition;
class IDefinitionsDatabase;
class ITDestinationDefinition;
class TrainModel;

using TrainList = std::vector<Ref<TrainModel>>;

/// What a train tells its listeners.
struct TrainModelSignalData {
    static constexpr const char* SUBSTATE_CHANGED = "TrainModelEvent.SUBSTATE_CHANGED";
    static constexpr const char* STATE_CHANGED = "TrainModelEvent.STATE_CHANGED";
    static constexpr const char* IS_FULL_CHANGED = "TrainModelEvent.IS_FULL_CHANGED";
    static constexpr const char* IS_HIGHLIGHT_CHANGED = "TrainModelEvent.IS_HIGHLIGHT_CHANGED";

    /// One of the texts above, which live as long as the program.
    std::string_view type;
    Ref<TrainModel> trainModel;
};

/// One train, the player's own or a visitor: its make-up, its trip and its load.
///
/// Times are milliseconds of server time unless they say otherwise, and an empty text or list stands for "none". An
/// action that does not suit the train's type or state throws and changes nothing. Actions go through `ITrainsModel`,
/// which announces them.
class TrainModel final : public ITrainModelDelegate, public ITrain {
public:
    /// The shares of a local trip after which the train reaches its destination, and leaves it.
    static constexpr double PRC_IN_DESTINATION_ARRIVE = 0.45;
    static constexpr double PRC_IN_DESTINATION_DEPARTURE = 0.55;

    /// A shorter remaining stay in the destination is not worth a visit.
    static constexpr double MIN_VALID_TIME_IN_DESTINATION = 10000;

    static constexpr int NO_RAIL = -1;

    /// An update that finds a train's time this long gone finds it left behind, by a suspend or a minimised window.
    static constexpr double LEFT_BEHIND_MS = 10000;

    /// Reads the server's object of a train. Throws when its locomotive, a wagon or its contractor is unknown.
    static Ref<TrainModel> parseFromJSON(const Value& data, const IDefinitionsDatabase* definitionsDatabase);

    /// A newly assembled train, in the first state of its type.
    static Ref<TrainModel> createTrain(const std::string& serverId, const std::string& trainType,
                                       const ITrain* trainDescriptor);

    /// The copy of a departing international train that takes one share of its shipment to a contractor.
    static Ref<TrainModel> createContractorTrain(const TrainModel* train, const std::string& contractorId,
                                                 TrainLoad* receiverLoad,
                                                 const IDefinitionsDatabase* definitionsDatabase);

    /// A copy in another state, without the original's listeners, render data and ride data.
    static Ref<TrainModel> Clone(const TrainModel* trainModel, const std::string& state);

    /// The same for every parse of a friend's train, and new each time for all others.
    static std::string generateUniqueId(const TrainModel* train);

    // Identity

    /// The key in the trains collection. The server knows the train by its `serverId`.
    const std::string& uid() const override { return _uid; }
    const std::string& serverId() const { return _serverId; }
    /// What the whistle roll of the current trip starts from: the id and the times, which the server has too.
    std::uint32_t whistleSeed() const;
    Ref<TrainModel> model() override { return this; }

    /// A `TrainType`. Setting it resets the trip and the load, and throws unless `canChangeType`.
    const std::string& trainType() const { return _trainType; }
    void setTrainType(const std::string& value);

    /// Only the player's own trains can, and only while they stand empty at home.
    bool canChangeType() const;

    /// A `TrainState`. Setting it signals, even when it stays the same.
    const std::string& state() const { return _state; }
    void setState(const std::string& value);
    void setDefaultState();

    /// A `TrainSubState`. Set the render data's bounds before a drive starts: its duration is taken from them.
    const std::string& subState() const { return _subState; }
    void setSubState(const std::string& value);
    /// Counts the changes of any train's type, state or sub-state, so that what follows from those alone can be kept
    /// until the count moves.
    static std::uint64_t phaseChanges() { return sPhaseChanges; }

    // Make-up

    int numWagons() const override { return static_cast<int>(_wagonsDef.size()); }
    Ref<LocomotiveDefinition> getLocoDefinition() const override { return _locoDef; }
    Ref<WagonDefinition> getWagonDefinition(int index) const override;
    const std::string& cargoType() const { return _cargoType; }
    std::string railType() const override;

    /// Takes over the locomotive and the wagons, and drops the load.
    void fromDescriptor(const ITrain* trainDescriptor);

    /// One id for each wagon that carries a material; none for a passenger train.
    std::vector<std::string> getCargoWagonsMaterials() const;

    // Costs

    int slots() const;
    std::string chargeMaterialId() const override;
    int dispatchTax() const override;
    int dispatchXp() const;

    /// The price of an immediate arrival, or -1 when there is none.
    int getSpeedUpGemsCost(double currentTime) const;

    // The trip

    double departure() const { return _departure; }
    double arrival() const { return _arrival; }
    double arrivalToDestination() const { return _arrivalToDestination; }

    /// When the train last changed its slot, in seconds.
    double depotTime() const { return _depotTime; }
    void setDepotTime(double newDepotTime) { _depotTime = newDepotTime; }

    const Ref<DestinationDefinition>& destinationDef() const { return _destinationDef; }
    const Ref<ITDestinationDefinition>& itDestinationDef() const { return _itDestinationDef; }

    /// The receivers of an international train's shipment.
    const std::vector<std::string>& friendIds() const { return _friendIds; }
    const std::vector<std::string>& contractorIds() const { return _contractorIds; }
    int shipmentReceiversCount() const { return static_cast<int>(_friendIds.size() + _contractorIds.size()); }

    /// The last trip, kept for sending the train on it again.
    const Ref<DestinationDefinition>& destinationLastDef() const { return _destinationLastDef; }
    const Ref<ITDestinationDefinition>& itDestinationLastDef() const { return _itDestinationLastDef; }
    const std::vector<std::string>& friendLastIds() const { return _friendLastIds; }
    const std::vector<std::string>& contractorLastIds() const { return _contractorLastIds; }
    void clearResendData();

    void addContractorClone(TrainModel* contractorTrain) { _contractorClones.emplace_back(contractorTrain); }
    const TrainList& getContractorClones() const { return _contractorClones; }

    /// Whose visitor this is, and where it calls.
    const std::string& senderId() const { return _senderId; }
    const std::string& friendId() const { return _friendId; }
    const std::string& contractorId() const { return _contractorId; }
    const Ref<ContractorDefinition>& contractorDef() const { return _contractorDef; }
    const std::optional<std::string>& clickoutLevel() const { return _clickoutLevel; }

    /// Moves the train on by one state, or, when it is further behind and holds no rail, straight to the state that
    /// its times give.
    void updateModel(double currentTime);

    /// A local train whose current state ended more than `LEFT_BEHIND_MS` ago: one that still holds a rail has no
    /// time left for the animation of leaving it.
    bool isLeftBehind(double currentTime) const;

    /// Time has just brought the train home, long after its arrival: it stands at its stop at once, without driving
    /// in. Holds for a moment, so that a train that finds its rails taken drives in when one is free.
    bool cameHomeUnseen(double currentTime) const;

    bool isExpiredFriendIt(double currentTime) const;
    bool willLeaveDestinationImmediately(double currentTime) const;

    // Actions

    /// Loads the train with the whole profit of the trip, and sends it off.
    void sendToDestination(DestinationDefinition* destinationDef, double currentTime, int playerLevel,
                           double passengersCount = 0, double postCount = 0);

    /// `fullTripTime` is in seconds.
    void sendToITDestination(ITDestinationDefinition* destinationDef, double fullTripTime, double currentTime,
                             std::vector<std::string> contractorIds, std::vector<std::string> friendIds,
                             MaterialsAndXpLoad* trainLoad);

    /// Brings the train home at once; a local one comes with all that it can carry.
    void speedUp(double currentTime, int playerLevel);

    void cancelTrain(double currentTime);

    /// Collects the load. In the destination, it starts the train on its way back instead.
    void clickOut(double currentTime);
    void resetClickOut();

    void sendNPCToStation(double currentTime);
    void sendPromoToStation(double currentTime);
    void sendPromoTrainAwayFromStation();
    void sendTrainToSlot(const std::string& trainType, double currentTime);
    /// Back of `trainType` from the construction yard, unchanged: arrived at `arrival`, as it was before it went there.
    void returnToSlot(const std::string& trainType, double arrival);
    void editTrain(const std::string& trainType, const ITrain* trainDescriptor);

    // The load

    /// True when there is nothing to collect.
    bool isEmpty() const;

    /// Throws unless the train is empty. Follow it with `computeIsFull`.
    void loadTrain(TrainLoad* trainLoad);
    void clearLoad();
    void addWhistle();
    void addVideoRewardBonus(const IMaterialsCollection* bonus);

    /// Stays true for the life of the record.
    bool containsVideoRewardBonus() const { return _containsVideoRewardBonus; }

    /// Both copy the current load; the first throws for an international train.
    Ref<TrainLoad> calculateRealProfit() const;
    Ref<TrainLoad> calculateRealLoad() const;

    /// An international train's shipment as it was sent, and with the gold that it earns.
    const Ref<MaterialsAndXpLoad>& getITTrainLoad() const { return _itTrainLoad; }
    const Ref<MaterialsAndXpLoad>& getITTrainLoadWithProfit() const { return _itTrainLoadWithProfit; }

    const Ref<TrainRideData>& trainRideData() const { return _trainRideData; }

    // On a station

    const std::string& stationId() const { return _stationId; }
    void setStationId(std::string value) { _stationId = std::move(value); }
    int railId() const override { return _railId; }
    void setRailId(int value) { _railId = value; }

    /// Orders trains by their rails: classic, maglev, hyperloop.
    int sortRailId() const;

    Ref<TrainRenderData> renderData() const override { return _renderData; }
    double renderedWidth() const override { return _renderedWidth; }

    /// Whether a wagon is drawn loaded. `computeIsFull` tells the listeners to ask again.
    bool isWagonFull(int index) const;
    void computeIsFull();

    /// Whether the locomotive glows to invite a tap.
    bool isLocoHighlighted() const { return _locoIsHighlighted; }
    void computeIsHighlighted();

    /// In scene units and seconds.
    double speed() const { return _speed; }
    double fadeOutDist() const { return _fadeOutDist; }
    double accelerationTime() const { return _accelerationTime; }
    double brakeTime() const { return _brakeTime; }

    /// How many seconds the latest drive in, and out, takes.
    double arrivalTime() const { return _arrivalTime; }
    double departureTime() const { return _departureTime; }
    void updateArrivalTime();
    void updateDepartureTime();

    std::string toString() const override;
    std::string fullInfo() const;

    void destroy();

    core::Signal1<const TrainModelSignalData&> onSignal;

private:
    static inline std::uint64_t sPhaseChanges = 0;

    void readLocomotive(const Value& data, const IDefinitionsDatabase* definitions);
    void readDestination(const Value& data, const IDefinitionsDatabase* definitions);
    void readFieldsOfType(const Value& data, const IDefinitionsDatabase* definitions);
    bool readIsClickedOut(const Value& data) const;
    void setContractor(const std::string& contractorId, const IDefinitionsDatabase* definitions);
    void setITTrainLoad(MaterialsAndXpLoad* trainLoad);

    void updateMovementSettings();
    void measure();
    void computeLocoIsHighlighted();
    void signal(const char* type);

    void updateLocal(double currentTime);
    /// The index in the local trip of a state, or of the state that the trip's times give.
    static int localTripStage(const std::string& state);
    int localTripStageByTimes(double currentTime) const;
    void moveToStage(int stage, double currentTime);
    void moveHome(double currentTime);
    void updateInternational(double currentTime);
    void updateContractorVisit(double currentTime);
    void loadProfit(int playerLevel, double passengersCount, double postCount, bool generateWhistle);
    void returnToIdle();
    double timeAtShareOfTrip(double share) const;
    bool isVisitor() const;

    std::string _uid;
    std::string _serverId;
    std::string _trainType;
    std::string _state;
    std::string _subState = TrainSubState::IDLE;

    Ref<LocomotiveDefinition> _locoDef;
    std::vector<Ref<WagonDefinition>> _wagonsDef;
    std::string _cargoType;

    double _departure = 0;
    double _arrival = 0;
    double _arrivalToDestination = 0;
    /// When time last brought the train home long after its arrival.
    double _cameHomeUnseenAt = -std::numeric_limits<double>::infinity();

    /// Both in seconds.
    double _validUntil = 0;
    double _depotTime = 0;

    Ref<DestinationDefinition> _destinationDef;
    Ref<ITDestinationDefinition> _itDestinationDef;
    std::vector<std::string> _friendIds;
    std::vector<std::string> _contractorIds;
    TrainList _contractorClones;

    Ref<DestinationDefinition> _destinationLastDef;
    Ref<ITDestinationDefinition> _itDestinationLastDef;
    std::vector<std::string> _friendLastIds;
    std::vector<std::string> _contractorLastIds;

    std::string _senderId;
    std::string _friendId;
    std::string _contractorId;
    Ref<ContractorDefinition> _contractorDef;
    std::optional<std::string> _clickoutLevel;

    Ref<MaterialsAndXpLoad> _trainLoad = MaterialsAndXpLoad::emptyLoad();
    Ref<MaterialsAndXpLoad> _itTrainLoad;
    Ref<MaterialsAndXpLoad> _itTrainLoadWithProfit;
    Ref<TrainRideData> _trainRideData = make<TrainRideData>();
    bool _isClickedOut = false;
    bool _containsVideoRewardBonus = false;

    std::string _stationId;
    int _railId = NO_RAIL;
    bool _locoIsHighlighted = false;
    Ref<TrainRenderData> _renderData = make<TrainRenderData>();
    double _renderedWidth = 0;
    double _speed = 0;
    double _fadeOutDist = 0;
    double _accelerationTime = 0;
    double _brakeTime = 0;
    double _arrivalTime = 0;
    double _departureTime = 0;
};

} // namespace duzeva::game
