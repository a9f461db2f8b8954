/*
 * Turns the server's contractor records into objects and answers questions about them.
 * `parseFromJSON` looks up the definition, raises the shared pin counter and, unless the
 * contractor is still to come, builds a `QuestVO` from the nested quest. That quest carries
 * progress by objective and may hold a raw definition, from which an `EndlessQuestDefinition` can
 * be made. The getters differ on a contractor without a definition: some throw, others answer with
 * a default.
 */
#include "game/model/contractors/ContractorVO.h"

#include "core/util/ReflectUtil.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/ContractorDefinition.h"
#include "runtime/Json.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace duzeva::game {

using core::ReflectUtil::getBoolField;
using core::ReflectUtil::getDynamicField;
using core::ReflectUtil::getFields;
using core::ReflectUtil::getFloatField;
using core::ReflectUtil::getIntField;
using core::ReflectUtil::getObjectField;
using core::ReflectUtil::getTextField;
using core::ReflectUtil::hasField;

int ContractorVO::NEXT_PIN_ORDERO_ID = 1;

ObjectiveProgress::ObjectiveProgress(std::string objectiveId, const Value& entry)
    : _objectiveId(std::move(objectiveId)), _amount(getFloatField(entry, "amount")) {}

QuestVO::QuestVO(const Value& data) {
    _questLevel = getIntField(data, "level");
    _finished = getBoolField(data, "is_finished");
    const Value progress = getObjectField(data, "progress");
    for (const std::string& objectiveId : getFields(progress)) {
        const auto entry = make<ObjectiveProgress>(objectiveId, getObjectField(progress, objectiveId));
        // An entry is stored whatever its amount, because `isLastQuestForNow` looks only for the
        // key.
        _progress[objectiveId] = entry;
        _hasSomeProgress = _hasSomeProgress || entry->amount() > 0;
    }
    _infiniteQuestDefinitionObject = getObjectField(data, "definition", false);
}

// NaN fails `<`, `>` and `==` against every number, so a caller has to test for it before using
// the amount.
double QuestVO::getCurrentProgressAmount(const std::string& objectiveId) const {
    const auto entry = _progress.find(objectiveId);
    return entry == _progress.end() ? std::numeric_limits<double>::quiet_NaN() : entry->second->amount();
}

EndlessQuestDefinition::EndlessQuestDefinition(const Value& data) : QuestDefinition(OBJECT_TYPE_ID) {
    _id = getTextField(data, "id");
    _xp = getFloatField(data, "xp");
    _isFinal = getBoolField(data, "final");
    _contractorId = getTextField(data, "contractor_id");
    _questLevel = getIntField(data, "quest_level");
    _startTime = getFloatField(data, "start_time") * 1000;
    _unparsedObjectives = prepareDataToCorrectFormat(getDynamicField(data, "objective"));
    _unparsedRewards = prepareDataToCorrectFormat(getDynamicField(data, "reward"));
    _isDualOrCondition = getBoolField(data, "dual_condition");
    // An absent key leaves the name as the base class set it, and the description below likewise.
    if (hasField(data, "name_loca_key")) {
        _nameLocaKey = getTextField(data, "name_loca_key");
    }
    if (hasField(data, "description_loca_key")) {
        _descriptionLocaKey = getTextField(data, "description_loca_key");
    }
}

// Only the values are kept and the keys are dropped, so {"a": 5, "b": 6} becomes [5,6]. A plain
// number or text gives an empty list, as null does.
std::string EndlessQuestDefinition::prepareDataToCorrectFormat(const Value& data) {
    const Value entries = Value::list();
    if (data.isList() || data.isMap()) {
        for (const std::string& name : getFields(data)) {
            entries.push(core::ReflectUtil::getField(data, name));
        }
    }
    return toJson(entries);
}

Ref<ContractorVO> ContractorVO::parseFromJSON(const Value& data, const IDefinitionsDatabase& definitionsDatabase) {
    const auto contractor = make<ContractorVO>();
    contractor->_contractorId = getTextField(data, "contractor_def_id");
    contractor->_def =
        as<ContractorDefinition>(definitionsDatabase.getDefinition(ObjectType::CONTRACTOR, contractor->_contractorId));
    contractor->_isFuture = getBoolField(data, "is_future", false);
    contractor->_pinOrderId = getIntField(data, "order_id", false);
    // Future contractors can carry a pin too, so this stands before the early return. With the
    // counter at 1, an order id of 7 moves it to 8, and the next pin gets 8 instead of a number
    // already taken.
    if (contractor->_pinOrderId >= NEXT_PIN_ORDERO_ID) {
        NEXT_PIN_ORDERO_ID = contractor->_pinOrderId + 1;
    }
    // No station or quest is read for a future contractor, so `_quest` stays null and the methods
    // below have to check it.
    if (contractor->_isFuture) {
        return contractor;
    }
    contractor->_stationId = getTextField(data, "station_id");
    contractor->_isFinished = getBoolField(data, "is_finished");
    contractor->_quest = make<QuestVO>(getObjectField(data, "quest"));
    contractor->isJustUnlocked = getBoolField(data, "__is_just_unlocked", false);
    return contractor;
}

int ContractorVO::assignNextPinOrderId() {
    _pinOrderId = NEXT_PIN_ORDERO_ID++;
    return _pinOrderId;
}

int ContractorVO::clearPinOrderId() {
    _pinOrderId = 0;
    return 0;
}

int ContractorVO::currentQuestLevel() const {
    return _quest ? _quest->questLevel() : 1;
}

// Throws `std::logic_error` when the lookup found nothing. Methods that must work without a
// definition test `_def` themselves, as `isSeasonal` and `getEndTime` do.
const ContractorDefinition& ContractorVO::requireDefinition() const {
    if (!_def) {
        throw std::logic_error("The contractor '" + _contractorId + "' has no definition");
    }
    return *_def;
}

bool ContractorVO::isSeasonalFinished() const {
    return requireDefinition().isSeasonal() && _quest && _quest->isLastQuestForNow();
}

bool ContractorVO::isFleetScaleLastQuest() const {
    return requireDefinition().fleetScale() && _isFinished;
}

bool ContractorVO::isSeasonal() const {
    return _def && _def->isSeasonal();
}

// With an end time of 5000 and now at 7000 the difference is -2000, and 0 comes back.
double ContractorVO::getRemainingTime(double nowMs) const {
    return std::max(0.0, requireDefinition().endTime() - nowMs);
}

double ContractorVO::getEndTime() const {
    return _def ? _def->endTime() : std::numeric_limits<double>::infinity();
}

// Level 1 needs an objective with an amount above 0; at level 3 the answer is true even with
// nothing done yet. `showPlayAgain` relies on this.
bool ContractorVO::hasSomeProgress() const {
    return _quest && (_quest->questLevel() != 1 || _quest->hasSomeProgress());
}

std::string ContractorVO::id() const {
    return requireDefinition().id();
}

std::string ContractorVO::fullName() const {
    return StaticContext::getLocalization()->getString(requireDefinition().locaName());
}

std::optional<std::string> ContractorVO::contractorAvatarId() const {
    if (!_def) {
        return std::nullopt;
    }
    return _def->resourceId();
}

} // namespace duzeva::game
