/*
 * Reads an objective from JSON and translates the old way of naming an era into the present one.
 * The constructor stores type and id as they arrive; the accessors convert them at each call, so a
 * bad era number throws there and not while loading.
 */
#include "game/definitions/QuestDefinitionObjective.h"

#include "core/util/ReflectUtil.h"
#include "game/core/ObjectType.h"
#include "game/definitions/LocomotiveEraId.h"
#include "runtime/Exception.h"
#include "runtime/Text.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

namespace {

constexpr const char* OLD_ERA_TYPE = "locomotive_era";

} // namespace

QuestDefinitionObjective::QuestDefinitionObjective(const Value& json) {
    _id = ReflectUtil::getTextField(json, "id");
    _action = ReflectUtil::getTextField(json, "action");
    _objectDefinitionType = ReflectUtil::getTextField(json, "object_def_type");
    _objectDefinitionId = ReflectUtil::getTextField(json, "object_def_id", false);
    _objectAdditionalInfo = ReflectUtil::getTextField(json, "object_additional_info");
    _amount = ReflectUtil::getFloatField(json, "amount");
    // The check keeps the list empty for an empty text, whatever split would make of it.
    if (const std::string prices = ReflectUtil::getTextField(json, "price", false); !prices.empty()) {
        _prices = text::split(prices, ",");
    }
}

std::string QuestDefinitionObjective::convertOldObjectType(const std::string& type) {
    return type == OLD_ERA_TYPE ? ObjectType::ERA_LEVEL : type;
}

// Expects the type as stored, before convertOldObjectType has replaced it, because the old type
// name is what marks the id as an era number.
std::string QuestDefinitionObjective::convertOldObjectId(const std::string& type, const std::string& id) {
    if (type != OLD_ERA_TYPE) {
        return id;
    }
    // The length is tested first because the comparisons are by text, where "12" also lies between
    // "1" and "5".
    if (id.size() != 1 || id < "1" || id > "5") {
        throw Exception("QuestDefinitionObjective.convertOldObjectId: " + id);
    }
    return LocomotiveEraId::toEraLevelId(LocomotiveEraId::getFromOldId(id), 1);
}

} // namespace duzeva::game
