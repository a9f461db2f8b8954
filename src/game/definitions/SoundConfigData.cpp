/*
 * Turns one JSON object into a train's sound record by copying five names and a fade time, each
 * from its own key, into the public fields.
 */
#include "game/definitions/SoundConfigData.h"

#include "core/util/ReflectUtil.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

// Makes a new object on each call, so a caller may change its fields without touching another's.
Ref<SoundConfigData> SoundConfigData::initBy(const Value& json) {
    auto sounds = make<SoundConfigData>();
    sounds->contentNameArrival = ReflectUtil::getTextField(json, "content_name_arrival");
    sounds->contentNameDeparture = ReflectUtil::getTextField(json, "content_name_departure");
    sounds->contentNameJourney = ReflectUtil::getTextField(json, "content_name_journey");
    sounds->fadeTime = ReflectUtil::getFloatField(json, "fade_time");
    sounds->passBy = ReflectUtil::getTextField(json, "pass_by");
    sounds->hornName = ReflectUtil::getTextField(json, "horn_name");
    return sounds;
}

} // namespace duzeva::game
