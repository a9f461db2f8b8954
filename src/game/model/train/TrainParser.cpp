/*
 * Reads lists of trains from the server's data, keeping their order. Current trains are left to
 * TrainModel::parseFromJSON, while history trains are filled in here as plain records. Both ways
 * end in parseTrainWagons, which turns wagon ids into definitions.
 */
#include "game/model/train/TrainParser.h"

#include "core/util/ReflectUtil.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/train/ITHistoryTrain.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainWagons.h"
#include "runtime/Exception.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

TrainList TrainParser::parseInitialDataTrains(const Value& data, const IDefinitionsDatabase* definitionsDatabase) {
    TrainList trains;
    for (const std::string& name : ReflectUtil::getFields(data)) {
        // The field name serves only to find the entry; the train's own id comes from "train_id"
        // inside it.
        trains.push_back(TrainModel::parseFromJSON(ReflectUtil::getObjectField(data, name), definitionsDatabase));
    }
    return trains;
}

std::vector<Ref<ITHistoryTrain>> TrainParser::parseITHistoryTrains(const Value& historyTrains,
                                                                   const IDefinitionsDatabase* definitionsDatabase) {
    std::vector<Ref<ITHistoryTrain>> trains;
    for (const Value& data : historyTrains.items()) {
        trains.push_back(parseITHistoryTrain(data, definitionsDatabase));
    }
    return trains;
}

Ref<ITHistoryTrain> TrainParser::parseITHistoryTrain(const Value& data,
                                                     const IDefinitionsDatabase* definitionsDatabase) {
    const auto train = make<ITHistoryTrain>();
    train->locoDefId = ReflectUtil::getTextField(data, "locomotive_def_id");
    train->senderIsContractor = ReflectUtil::getBoolField(data, "sender_is_contractor");
    train->senderId = ReflectUtil::getTextField(data, "sender_id");
    // Stays in seconds as sent, whereas TrainModel stores its arrival multiplied by 1000.
    train->arrivalSec = ReflectUtil::getFloatField(data, "arrival");
    // An unknown locomotive leaves locoDef null and does not throw, unlike in TrainModel, so
    // readers of the history must check it. The id is kept beside it either way.
    train->locoDef = definitionsDatabase->get<LocomotiveDefinition>(train->locoDefId);
    train->totalLoad = MaterialsAndXpLoad::parseRawLoadObject(ReflectUtil::getTextField(data, "total_load"));
    train->wagonDefs = parseTrainWagons(data, definitionsDatabase);
    return train;
}

// Keeps the order of the ids and any repeats, so a train with two equal wagons lists that
// definition twice. An unknown id throws instead of being skipped, so the result never holds a
// null and always has as many wagons as there were ids.
std::vector<Ref<WagonDefinition>> parseTrainWagons(const Value& data, const IDefinitionsDatabase* definitionsDatabase) {
    const Value ids = ReflectUtil::getArrayField(data, "wagon_ids");
    std::vector<Ref<WagonDefinition>> wagons;
    for (const Value& id : ids.items()) {
        const auto wagon = definitionsDatabase->get<WagonDefinition>(id.toText());
        if (!wagon) {
            throw Exception("Wagon definition no exists! defId:" + id.toText());
        }
        wagons.push_back(wagon);
    }
    return wagons;
}

} // namespace duzeva::game
