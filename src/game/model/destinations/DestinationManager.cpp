/*
 * Tracks destinations that open for a while after a train is sent there and then close for a
 * while. The server's records go into a map by definition id; a start or a reset changes a
 * record's start second, and the state and remaining time are worked out from that second on each
 * query. A second map holds at most one timer per countdown. The timer at the end of the active
 * time shows a popup and sets the next one, which shows the last popup when the cooldown ends.
 */
#include "game/model/destinations/DestinationManager.h"

#include "core/time/TimeUtils.h"
#include "core/util/ReflectUtil.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/CountdownDestinationDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/model/destinations/DestinationViewData.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/PopupId.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Exception.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace duzeva::game {

Ref<CountdownDestinationVo> CountdownDestinationVo::create(const Value& o, const IDefinitionsDatabase* definitions) {
    const std::string id = core::ReflectUtil::getTextField(o, "destination_countdown_id");
    const double start = core::ReflectUtil::getFloatField(o, "start_time");
    return make<CountdownDestinationVo>(definitions->get<CountdownDestinationDefinition>(id), start);
}

// Reads through the definition, so a record whose definition is null must be dropped before this
// or coolDownEnd is called.
double CountdownDestinationVo::activeEnd() const {
    return start + definition->activeTime();
}

double CountdownDestinationVo::coolDownEnd() const {
    return activeEnd() + definition->coolDown();
}

std::string CountdownDestinationVo::toString() const {
    return fmt::format("[CountdownDestinationVo definition:{} start:{}]", definition ? definition->id() : "null",
                       numberToText(start));
}

void DestinationManager::describe(ClassBuilder<DestinationManager>& c) {
    c.inject(&DestinationManager::timeService)
        .inject(&DestinationManager::guiService)
        .inject(&DestinationManager::definitions)
        .preDestroy(&DestinationManager::destroy);
}

void DestinationManager::initialize(const Value& initData) {
    for (const std::string& name : core::ReflectUtil::getFields(initData)) {
        const auto vo = CountdownDestinationVo::create(core::ReflectUtil::getObjectField(initData, name), definitions);
        // An unknown definition has to be skipped first, since the id and both ends below are read
        // through it.
        if (!vo->definition) {
            // The database has warned of it.
            continue;
        }
        addCountdownDestiantionVo(vo->definition->id(), vo);

        // Only a phase that is still running gets a timer, so a closing or reopening that passed
        // before the load shows no popup.
        const CountdownDestinationState state = getDestinationState(vo);
        if (state == CountdownDestinationState::ACTIVE) {
            notifyAt(vo->activeEnd(), vo, &DestinationManager::coolDownNotify);
        } else if (state == CountdownDestinationState::COOLDOWN) {
            notifyAt(vo->coolDownEnd(), vo, &DestinationManager::activeNotify);
        }
    }
}

void DestinationManager::destroy() {
    for (const auto& [id, timerId] : _timeouts) {
        core::TimeUtils::clearTimeout(timerId);
    }
    _timeouts.clear();
}

bool DestinationManager::hasCountdownDestination(const DestinationDefinition* destinationDef) const {
    return _items.contains(destinationDef->countdownDestinationDefId());
}

bool DestinationManager::startTimedDestination(const DestinationDefinition* destinationDef) {
    const auto vo = find(destinationDef->countdownDestinationDefId());
    if (!vo) {
        return false;
    }
    // The start is rounded down while currentServerTimeSc rounds up. Started at 10,400 ms, the
    // record gets 10 and the clock already reads 11; with 60 s of active time the end is 70 and
    // the timer runs 59 s, to 69,400 ms, when the clock reads 70 and the state has just become
    // COOLDOWN.
    vo->start = std::floor(timeService->currentServerTime() / 1000);
    notifyAt(vo->activeEnd(), vo, &DestinationManager::coolDownNotify);
    return true;
}

void DestinationManager::resetTimedDestination(const std::string& timedDestinationDefId) {
    if (const auto vo = find(timedDestinationDefId)) {
        // Zero is the mark for not started. The timer has to go too, or the popup of the abandoned
        // run would still appear.
        vo->start = 0;
        removeTimeout(timedDestinationDefId);
    }
}

CountdownDestinationState
DestinationManager::getCountdownDestinationState(const DestinationDefinition* destinationDef) const {
    const auto vo = find(destinationDef->countdownDestinationDefId());
    return vo ? getDestinationState(vo) : CountdownDestinationState::DISABLED;
}

int DestinationManager::getRemainingTime(const DestinationDefinition* destinationDef) const {
    const auto vo = find(destinationDef->countdownDestinationDefId());
    return vo ? getRemainingTimeByStateSc(vo) : -1;
}

Ref<CountdownDestinationVo> DestinationManager::find(const std::string& id) const {
    const auto found = _items.find(id);
    return found == _items.end() ? nullptr : found->second;
}

void DestinationManager::addCountdownDestiantionVo(const std::string& id, CountdownDestinationVo* vo) {
    // try_emplace leaves the first record in place, so a second one with the same id ends in the
    // exception and not in a silent replacement. Loading the same data twice does so too.
    if (!_items.try_emplace(id, vo).second) {
        throw Exception(fmt::format("Timed destination already exist! id:{} vo:{}", id, vo->toString()));
    }
}

CountdownDestinationState DestinationManager::getDestinationState(const CountdownDestinationVo* vo) const {
    const double now = currentServerTimeSc();
    // With start 100, 60 s active and 30 s of cooldown, the state is ACTIVE up to 159, COOLDOWN
    // from 160 to 190 and READY from 191.
    if (vo->start == 0 || vo->coolDownEnd() < now) {
        return CountdownDestinationState::READY;
    }
    return now < vo->activeEnd() ? CountdownDestinationState::ACTIVE : CountdownDestinationState::COOLDOWN;
}

int DestinationManager::getRemainingTimeByStateSc(const CountdownDestinationVo* vo) const {
    const CountdownDestinationState state = getDestinationState(vo);
    if (state == CountdownDestinationState::READY) {
        return vo->definition->activeTime();
    }
    const double end = state == CountdownDestinationState::ACTIVE ? vo->activeEnd() : vo->coolDownEnd();
    return toInt(end - currentServerTimeSc());
}

double DestinationManager::currentServerTimeSc() const {
    return std::ceil(timeService->currentServerTime() / 1000);
}

void DestinationManager::notifyAt(double timeSc, CountdownDestinationVo* vo, Notify notify) {
    // Drops the earlier timer first, since overwriting its entry would lose the id needed to
    // cancel it.
    removeTimeout(vo->definition->id());
    const double seconds = std::max(0.0, std::trunc(timeSc - currentServerTimeSc()));
    // The callback holds its own reference to the record, which keeps it alive for as long as the
    // timer is pending.
    const auto onTime = [this, notify, record = Ref(vo)] { (this->*notify)(record); };
    _timeouts[vo->definition->id()] = core::TimeUtils::setTimeout(bound(this, onTime), toInt(seconds * 1000));
}

void DestinationManager::coolDownNotify(CountdownDestinationVo* vo) {
    guiService->showPopupWindow(PopupId::TIMED_DEST_FINISHED,
                                make<CountdownDestFinishedDTO>(vo->definition, vo->activeEnd()));
    // The reopening is timed from the stored start and not from this moment, so a late callback
    // does not push it back.
    notifyAt(vo->coolDownEnd(), vo, &DestinationManager::activeNotify);
}

void DestinationManager::activeNotify(CountdownDestinationVo* vo) {
    guiService->showPopupWindow(PopupId::COUNTDOWN_DEST_UNLOCKED, make<CountdownDestUnlockedDTO>(vo->definition));
}

void DestinationManager::removeTimeout(const std::string& id) {
    if (const auto entry = _timeouts.extract(id)) {
        core::TimeUtils::clearTimeout(entry.mapped());
    }
}

} // namespace duzeva::game
