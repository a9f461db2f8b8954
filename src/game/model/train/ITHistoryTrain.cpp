/*
 * Builds a history entry for an international train from one server record. The locomotive's id is
 * kept beside its definition, so an entry whose locomotive is not found still tells which one it
 * was. The load is a text field with a parser of its own, while the wagons are read from the whole
 * record.
 */
#include "game/model/train/ITHistoryTrain.h"

#include "core/util/ReflectUtil.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainParser.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

Ref<ITHistoryTrain> ITHistoryTrain::parseFromJSON(const Value& data, const IDefinitionsDatabase* definitionsDatabase) {
    const auto train = make<ITHistoryTrain>();
    train->locoDefId = ReflectUtil::getTextField(data, "locomotive_def_id");
    train->senderIsContractor = ReflectUtil::getBoolField(data, "sender_is_contractor");
    train->senderId = ReflectUtil::getTextField(data, "sender_id");
    train->arrivalSec = ReflectUtil::getFloatField(data, "arrival");
    train->locoDef = definitionsDatabase->get<LocomotiveDefinition>(train->locoDefId);
    train->totalLoad = MaterialsAndXpLoad::parseRawLoadObject(ReflectUtil::getTextField(data, "total_load"));
    train->wagonDefs = TrainParser::parseWagons(data, definitionsDatabase);
    return train;
}

} // namespace duzeva::game
