/*
 * Builds train records from three sources: the server's JSON, a descriptor with an id and type, or
 * another train. The JSON path fills common fields first, then lets the train type decide which
 * destination, partner ids and state apply, and only then makes the uid, which is put together
 * from those fields. A contractor copy takes its id, departure and destination from the sender's
 * train but computes its own arrival, while a clone keeps the uid and differs in its state. A
 * missing or unknown locomotive, or an unknown contractor or wagon, ends the build with an
 * exception.
 */
#include "game/model/train/TrainModel.h"

#include "core/util/ReflectUtil.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/ITDestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/train/TrainWagons.h"
#include "runtime/Exception.h"
#include "runtime/Text.h"

#include <fmt/format.h>

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

namespace {

/// A train and its contractor copies share a server id, so the uid needs a part that nothing else has.
std::string nextSerialNumber() {
    // The counter is shared by all trains of the process and never goes back. The first call gives
    // "00001"; five digits is a minimum width, so number 100000 simply comes out with six.
    static std::uint64_t count = 0;
    return fmt::format("{:05}", ++count);
}

// The ids come as one comma-separated text, so "7,12" gives two entries. Empty text is handled
// apart, so that it means no ids whatever the split makes of it.
std::vector<std::string> readIds(const Value& data, std::string_view name) {
    const std::string text = ReflectUtil::getTextField(data, name, false);
    return text.empty() ? std::vector<std::string>() : text::split(text, ",");
}

} // namespace

// The order of the steps matters. The type must be known before readDestination, and the
// destination, times, state and load before readFieldsOfType. That step sets the friend and sender
// ids and may replace the state, so the uid and the clicked-out flag have to come after it.
Ref<TrainModel> TrainModel::parseFromJSON(const Value& data, const IDefinitionsDatabase* definitionsDatabase) {
    const auto train = make<TrainModel>();
    train->_serverId = ReflectUtil::getTextField(data, "train_id");
    train->_trainType = ReflectUtil::getTextField(data, "train_type");
    train->_state = TrainState::parseTrainState(ReflectUtil::getTextField(data, "state", false));
    // Departure and arrival are multiplied by 1000 on the way in, so 1700 is stored as 1700000.
    // generateUniqueId divides the arrival by the same factor, so the two places must change
    // together.
    train->_departure = ReflectUtil::getFloatField(data, "departure", false) * 1000;
    train->_arrival = ReflectUtil::getFloatField(data, "arrival", false) * 1000;
    // Unlike the two times above, this one is kept in the unit in which it was sent.
    train->_depotTime = ReflectUtil::getFloatField(data, "in_depot_ts", false);
    train->readLocomotive(data, definitionsDatabase);
    train->readDestination(data, definitionsDatabase);
    // Must be read before readFieldsOfType, which hands this load on to setITTrainLoad for an IT
    // train that is under way.
    train->_trainLoad = MaterialsAndXpLoad::parseRawLoadObject(ReflectUtil::getTextField(data, "total_load"));
    train->readFieldsOfType(data, definitionsDatabase);
    train->_clickoutLevel = ReflectUtil::getStringField(data, "clickout_level", false);
    train->_uid = generateUniqueId(train);
    train->_isClickedOut = train->readIsClickedOut(data);
    train->_wagonsDef = parseTrainWagons(data, definitionsDatabase);
    train->measure();
    train->computeLocoIsHighlighted();
    return train;
}

// A train cannot exist without its locomotive: both a missing id and an id that the database does
// not know throw. The movement settings are updated only after both checks, when _locoDef is
// certain to be set.
void TrainModel::readLocomotive(const Value& data, const IDefinitionsDatabase* definitions) {
    const std::optional<std::string> id = ReflectUtil::getStringField(data, "locomotive_def_id");
    if (!id) {
        throw Exception("NO locomotive_def_id in train!");
    }
    _locoDef = definitions->get<LocomotiveDefinition>(*id);
    if (!_locoDef) {
        throw Exception("Locomotive definition not exists! defId:" + *id);
    }
    updateMovementSettings();
}

// The type picks the kind of definition to look up, and for types outside these two groups the id
// is ignored. An unknown id does not throw, unlike one for a locomotive; it leaves the definition
// null, so later code has to check for that. The "last" definition starts out equal to the current
// one.
void TrainModel::readDestination(const Value& data, const IDefinitionsDatabase* definitions) {
    const std::string id = ReflectUtil::getTextField(data, "destination_def_id", false);
    if (id.empty()) {
        return;
    }
    if (_trainType == TrainType::LOCAL) {
        _destinationDef = definitions->get<DestinationDefinition>(id);
        _destinationLastDef = _destinationDef;
    } else if (_trainType == TrainType::IT || _trainType == TrainType::CONTRACTOR_IT ||
               _trainType == TrainType::FRIEND_IT) {
        _itDestinationDef = definitions->get<ITDestinationDefinition>(id);
        _itDestinationLastDef = _itDestinationDef;
    }
}

// Fills what only some types have. For contractor, friend and NPC trains it also overwrites the
// state that parseFromJSON took from the data, so "state" from the server has a lasting effect
// only for the remaining types.
void TrainModel::readFieldsOfType(const Value& data, const IDefinitionsDatabase* definitions) {
    if (_trainType == TrainType::LOCAL) {
        // The destination may be null here, when the id was empty or unknown, and the time is then
        // 0.
        _arrivalToDestination = _destinationDef ? timeAtShareOfTrip(PRC_IN_DESTINATION_ARRIVE) : 0;
        _trainRideData = TrainRideData::parseFromJSON(data);
    } else if (_trainType == TrainType::IT) {
        _friendIds = readIds(data, "friend_ids");
        _friendLastIds = _friendIds;
        _contractorIds = readIds(data, "contractor_ids");
        _contractorLastIds = _contractorIds;
        // An idle IT train gets no IT load; in any other state the total load serves as one.
        if (_state != TrainState::IT_IDLE) {
            setITTrainLoad(_trainLoad);
        }
    } else if (_trainType == TrainType::CONTRACTOR_IT) {
        _senderId = ReflectUtil::getTextField(data, "sender_id");
        setContractor(ReflectUtil::getTextField(data, "contractor_def_id"), definitions);
        _state = TrainState::NPC_IDLE;
    } else if (_trainType == TrainType::FRIEND_IT) {
        _senderId = ReflectUtil::getTextField(data, "sender_id");
        _contractorId = ReflectUtil::getTextField(data, "contractor_def_id", false);
        _validUntil = ReflectUtil::getFloatField(data, "client_valid_until");
        _state = TrainState::NPC_FULL;
    } else if (_trainType == TrainType::FRIEND_NPC) {
        _friendId = ReflectUtil::getTextField(data, "friend_id");
        _state = TrainState::NPC_FULL;
    } else if (_trainType == TrainType::NPC) {
        // An NPC train's state follows from its arrival alone: 0 means that it stands idle, any
        // other time that it is full.
        _state = _arrival == 0 ? TrainState::NPC_IDLE : TrainState::NPC_FULL;
    }
}

// A local train has two flags, one for the destination and one for the station, and its state
// selects which is read. In its other states the answer is false without a look at the data. For
// other types the field is read only for visitors that are not PROMO trains.
bool TrainModel::readIsClickedOut(const Value& data) const {
    if (_trainType != TrainType::LOCAL) {
        return isVisitor() && _trainType != TrainType::PROMO && ReflectUtil::getBoolField(data, "is_clicked_out");
    }
    if (_state == TrainState::LOCAL_IN_DESTINATION) {
        return ReflectUtil::getBoolField(data, "is_clicked_out_at_destination");
    }
    return _state == TrainState::LOCAL_AT_STATION && ReflectUtil::getBoolField(data, "is_clicked_out_at_station");
}

// Throws rather than leave _contractorDef null, so createContractorTrain can read the trip
// duration from it without a check.
void TrainModel::setContractor(const std::string& contractorId, const IDefinitionsDatabase* definitions) {
    _contractorId = contractorId;
    _contractorDef = definitions->get<ContractorDefinition>(contractorId);
    if (!_contractorDef) {
        throw Exception("Contractor definition not exists!");
    }
}

// The server id and type are set before the uid is made, since generateUniqueId reads both.
Ref<TrainModel> TrainModel::createTrain(const std::string& serverId, const std::string& trainType,
                                        const ITrain* trainDescriptor) {
    const auto train = make<TrainModel>();
    train->_serverId = serverId;
    train->_trainType = trainType;
    train->fromDescriptor(trainDescriptor);
    train->_uid = generateUniqueId(train);
    train->setDefaultState();
    return train;
}

Ref<TrainModel> TrainModel::createContractorTrain(const TrainModel* train, const std::string& contractorId,
                                                  TrainLoad* receiverLoad,
                                                  const IDefinitionsDatabase* definitionsDatabase) {
    const auto copy = make<TrainModel>();
    copy->_trainType = TrainType::CONTRACTOR_IT;
    copy->_serverId = train->_serverId;
    // Must come before the arrival is worked out, which needs the contractor's definition.
    copy->setContractor(contractorId, definitionsDatabase);
    copy->_departure = train->_departure;
    // The contractor's own trip time counts, not the arrival of the sender's train. With a
    // departure of 1000000 and a duration of 3600, the copy arrives at 1000000 + 3600 * 1000 =
    // 4600000.
    copy->_arrival = train->_departure + copy->_contractorDef->itTripDuration() * 1000.0;
    copy->_state = TrainState::NPC_IDLE;
    copy->_itDestinationDef = train->_itDestinationDef;
    copy->fromDescriptor(train);
    // The uid is made from the sender's train, not from the copy. An IT train with server id 42
    // thus gives something like "local|depot|it_42_00007", with a fresh serial number; the type
    // CONTRACTOR_IT would give the bare number.
    copy->_uid = generateUniqueId(train);
    copy->loadTrain(receiverLoad);
    copy->computeLocoIsHighlighted();
    return copy;
}

// The clone stands for the same train, so it takes over the uid and uses up no serial number. The
// state comes from the caller and is not checked against the type or the copied sub-state.
Ref<TrainModel> TrainModel::Clone(const TrainModel* trainModel, const std::string& state) {
    const TrainModel& source = *trainModel;
    const auto copy = make<TrainModel>();
    copy->_uid = source._uid;
    copy->_serverId = source._serverId;
    copy->_trainType = source._trainType;
    copy->_state = state;
    copy->_subState = source._subState;
    copy->fromDescriptor(trainModel);

    copy->_departure = source._departure;
    copy->_arrival = source._arrival;
    copy->_arrivalToDestination = source._arrivalToDestination;
    copy->_validUntil = source._validUntil;
    copy->_destinationDef = source._destinationDef;
    copy->_itDestinationDef = source._itDestinationDef;
    copy->_friendIds = source._friendIds;
    copy->_contractorIds = source._contractorIds;
    copy->_contractorClones = source._contractorClones;
    copy->_destinationLastDef = source._destinationLastDef;
    copy->_itDestinationLastDef = source._itDestinationLastDef;
    copy->_friendLastIds = source._friendLastIds;
    copy->_contractorLastIds = source._contractorLastIds;

    copy->_senderId = source._senderId;
    copy->_friendId = source._friendId;
    copy->_contractorId = source._contractorId;
    copy->_contractorDef = source._contractorDef;
    copy->_clickoutLevel = source._clickoutLevel;

    // Loads never change, so the two can share them.
    copy->_trainLoad = source._trainLoad;
    copy->_itTrainLoad = source._itTrainLoad;
    copy->_itTrainLoadWithProfit = source._itTrainLoadWithProfit;
    copy->_isClickedOut = source._isClickedOut;

    copy->_stationId = source._stationId;
    copy->_railId = source._railId;
    copy->_arrivalTime = source._arrivalTime;
    copy->_departureTime = source._departureTime;
    copy->_locoIsHighlighted = source._locoIsHighlighted;
    copy->computeLocoIsHighlighted();
    return copy;
}

// Trains with a serial number get a new uid on every call, even for the same server id. The two
// friend types have none, so reading the same train again gives the same uid, but their friend or
// sender id must be set before the call.
std::string TrainModel::generateUniqueId(const TrainModel* train) {
    const std::string& type = train->_trainType;
    // These three types share one prefix, so the uid does not tell which of them the train had
    // when it was made.
    if (type == TrainType::LOCAL || type == TrainType::DEPOT || type == TrainType::IT) {
        return fmt::format("local|depot|it_{}_{}", train->_serverId, nextSerialNumber());
    }
    if (type == TrainType::NPC || type == TrainType::PROMO) {
        return fmt::format("{}_{}_{}", type, train->_serverId, nextSerialNumber());
    }
    if (type == TrainType::FRIEND_NPC) {
        return fmt::format("friend_npc|friendId:{}|trainId:{}", train->_friendId, train->_serverId);
    }
    if (type == TrainType::FRIEND_IT) {
        // Brings the stored time back to the server's unit and rounds up: an arrival of 90500
        // becomes 91.
        return fmt::format("friend_it|friendId:{}|trainId:{}|arrival:{}", train->_senderId, train->_serverId,
                           ceilToInt(train->_arrival / 1000));
    }
    return nextSerialNumber();
}

} // namespace duzeva::game
