/*
 * Copies a progress record into the fields once, at construction. Later changes come through the
 * plain setters in the header, which check no bounds.
 */
#include "game/model/player/DuzevaPlayerVO.h"

#include "core/util/ReflectUtil.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

DuzevaPlayerVO::DuzevaPlayerVO(const Value& data) {
    // Leaves the header's initial values in place: level 0, no experience, no slots and the
    // warning switched off.
    if (data.isNull()) {
        return;
    }
    _experience = ReflectUtil::getFloatField(data, "xp");
    _experienceToReachNextLevel = ReflectUtil::getFloatField(data, "xp_to_reach_next_level");
    _experienceLastLevel = ReflectUtil::getFloatField(data, "xp_last_level");
    _level = ReflectUtil::getIntField(data, "level");
    _trainSlotsCountLocal = ReflectUtil::getIntField(data, "train_slots_count_local");
    // This is the international count, which `setTrainSlotsCountInternational` changes.
    _trainSlotsCountIt = ReflectUtil::getIntField(data, "train_slots_count_it");
    _trainSlotsCountDepot = ReflectUtil::getIntField(data, "train_slots_count_depot");
    _whistleCount = ReflectUtil::getFloatField(data, "whistle_count");
    _internationalTrainAcceptors = ReflectUtil::getIntField(data, "int_train_acceptors");
    _mrBillId = ReflectUtil::getTextField(data, "mr_bill_id");
    _xpTrainRide = ReflectUtil::getFloatField(data, "xp_train_ride");
    _showEffectivityWarning = ReflectUtil::getBoolField(data, "show_effectivity_warning");
}

} // namespace duzeva::game
