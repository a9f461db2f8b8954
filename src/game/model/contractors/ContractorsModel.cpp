/*
 * Holds the player's contractors by id, finds their quest definitions and announces when a
 * seasonal one runs out. `initialize` starts afresh: it stores each record and hands the seasonal
 * end times to a new `Expirations`, which keeps a single timer for the closest one. When that
 * timer fires, the reached ids go through `expired` to the model, which dispatches `HAS_EXPIRED`
 * on the context. Later records come through `updateContractors` and replace the stored objects.
 * `initialize` has to run after injection, since it uses the time service and the definitions.
 */
#include "game/model/contractors/ContractorsModel.h"

#include "core/context/IApplicationContext.h"
#include "core/time/TimeUtils.h"
#include "core/util/ReflectUtil.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/ContractorVO.h"
#include "runtime/Sort.h"

#include <cmath>
#include <vector>

namespace duzeva::game {

void Expirations::add(const std::string& id, double at) {
    _expirations[id] = make<Expiration>(id, at);
}

void Expirations::start(double now) {
    // Times already reached are dropped without a dispatch, so only those that pass from here on
    // are announced.
    std::erase_if(_expirations, [now](const auto& entry) { return entry.second->time <= now; });
    run(now);
}

void Expirations::run(double now) {
    disarm();
    const Ref<Expiration> closest = getClosestExpiration(now);
    if (!closest) {
        return;
    }
    // Rounded up so that the wait is not cut short: 1000.4 ms ahead gives 1001, where truncating
    // would give 1000 and wake too early.
    const int delayMs = static_cast<int>(std::ceil(closest->time - now));
    _timerId = core::TimeUtils::setTimeout(bound(this, &Expirations::dispatchExpired), delayMs);
}

void Expirations::dispatchExpired() {
    disarm();
    const double now = _timeService->currentServerTime();
    std::vector<Ref<Expiration>> reached;
    for (const auto& [id, expiration] : _expirations) {
        if (expiration->time <= now) {
            reached.push_back(expiration);
        }
    }
    stableSort(reached, [](const Ref<Expiration>& a, const Ref<Expiration>& b) { return a->time < b->time; });
    // The reached entries leave the map before any listener runs, so a listener can add the same
    // id again without losing it to this pass.
    for (const Ref<Expiration>& expiration : reached) {
        _expirations.erase(expiration->id);
    }
    for (const Ref<Expiration>& expiration : reached) {
        expired.dispatch(expiration->id);
    }
    // The timer may run a little ahead of the server's clock; then nothing was reached yet, and this waits again.
    if (_timerId == -1) {
        // Skipped when a listener has already armed the timer through `start`.
        run(now);
    }
}

Ref<Expiration> Expirations::getClosestExpiration(double now) const {
    Ref<Expiration> closest;
    for (const auto& [id, expiration] : _expirations) {
        const double ahead = expiration->time - now;
        // An infinite end time is passed over here, and so is one at or beyond `MAX_DELAY_MS`
        // until a later run finds it closer.
        if (ahead <= 0 || ahead >= MAX_DELAY_MS) {
            continue;
        }
        if (!closest || expiration->time < closest->time) {
            closest = expiration;
        }
    }
    return closest;
}

// The entries stay, so a later `start` can arm the timer again.
void Expirations::stop() {
    disarm();
}

void Expirations::disarm() {
    if (_timerId != -1) {
        core::TimeUtils::clearTimeout(_timerId);
        _timerId = -1;
    }
}

void ContractorsModel::describe(ClassBuilder<ContractorsModel>& c) {
    c.path("duzeva.game.model.contractors.ContractorsModel")
        .inject(&ContractorsModel::_context)
        .inject(&ContractorsModel::_definitionsDatabase)
        .inject(&ContractorsModel::_timeService)
        .preDestroy(&ContractorsModel::destroy);
}

void ContractorsModel::initialize(const Value& initializeData) {
    _contractors.clear();
    _endlessQuestDefinition.clear();
    // The old timer has to be stopped before its owner is replaced, or it could still fire for the
    // contractors just cleared.
    if (_expirations) {
        _expirations->stop();
    }
    _expirations = make<Expirations>(_timeService);
    _expirations->expired.add(bound(this, &ContractorsModel::onContractorExpired));
    const double now = _timeService->currentServerTime();
    for (const std::string& name : core::ReflectUtil::getFields(initializeData)) {
        const Ref<ContractorVO> contractor = store(core::ReflectUtil::getObjectField(initializeData, name));
        // `isSeasonal` is true only with a definition, so `id` cannot throw here.
        if (contractor->isSeasonal()) {
            _expirations->add(contractor->id(), contractor->getEndTime());
        }
    }
    _expirations->start(now);
}

Ref<ContractorVO> ContractorsModel::store(const Value& record) {
    const Ref<ContractorVO> contractor = ContractorVO::parseFromJSON(record, *_definitionsDatabase);
    // A fresh object takes the place of the old one. References taken earlier keep the old object,
    // and a play-again confirmation set on it is not carried over.
    _contractors[contractor->contractorId()] = contractor;
    const auto& definition = contractor->definition();
    // A future contractor has no quest to read the definition from.
    if (definition && definition->hasEndlessQuest() && !contractor->isFuture()) {
        _endlessQuestDefinition[contractor->contractorId()] =
            make<EndlessQuestDefinition>(contractor->currentQuest()->infiniteQuestDefinitionObject());
    }
    return contractor;
}

void ContractorsModel::updateContractors(const Value& contractors) {
    std::vector<std::string> ids;
    for (const std::string& name : core::ReflectUtil::getFields(contractors)) {
        ids.push_back(store(core::ReflectUtil::getObjectField(contractors, name))->contractorId());
    }
    // One event covers the batch, sent once all the records are stored, so listeners see the new
    // state of each.
    dispatchContractorsChanged(ids);
}

Ref<ContractorVO> ContractorsModel::getContractor(const std::string& contractorId) const {
    const auto found = _contractors.find(contractorId);
    return found == _contractors.end() ? nullptr : found->second;
}

std::vector<Ref<ContractorVO>> ContractorsModel::getContractors() const {
    std::vector<Ref<ContractorVO>> contractors;
    for (const auto& [id, contractor] : _contractors) {
        contractors.push_back(contractor);
    }
    return contractors;
}

// The one returned is last in the map's order, not the latest to unlock. The flags are cleared
// before the event goes out, so a listener calling `getNewContractsCount` gets the lowered count.
Ref<ContractorVO> ContractorsModel::clearUnlockedContractorsAndGetLast() {
    Ref<ContractorVO> last;
    std::vector<std::string> ids;
    for (const Ref<ContractorVO>& contractor : getContractors()) {
        if (contractor->isJustUnlocked) {
            contractor->isJustUnlocked = false;
            ids.push_back(contractor->contractorId());
            last = contractor;
        }
    }
    if (!ids.empty()) {
        dispatchContractorsChanged(ids);
    }
    return last;
}

// A contractor can count twice: a finished quest together with a fresh unlock gives 2. The
// player's level limits only the first case.
int ContractorsModel::getNewContractsCount(int playerLevel) const {
    int count = 0;
    for (const auto& [id, contractor] : _contractors) {
        const auto& definition = contractor->definition();
        const auto& quest = contractor->currentQuest();
        if (definition && playerLevel >= definition->fromLevel() && quest && quest->isFinished() &&
            !contractor->isFinished()) {
            ++count;
        }
        if (contractor->isJustUnlocked) {
            ++count;
        }
    }
    return count;
}

Ref<QuestDefinition> ContractorsModel::getQuestDefinition(const std::string& contractorId,
                                                          std::optional<int> questLevel) const {
    const int level = questLevel.value_or(1);
    const auto definition =
        as<ContractorDefinition>(_definitionsDatabase->getDefinition(ObjectType::CONTRACTOR, contractorId));
    // An endless contractor has one stored definition, the last received, so the level asked for
    // plays no part.
    if (definition && definition->hasEndlessQuest()) {
        const auto found = _endlessQuestDefinition.find(contractorId);
        return found == _endlessQuestDefinition.end() ? nullptr : found->second;
    }
    // The first row wins where the table has two.
    for (const auto& quest : _definitionsDatabase->getAll<QuestDefinition>()) {
        if (quest->contractorId() == contractorId && quest->questLevel() == level) {
            return quest;
        }
    }
    return nullptr;
}

Ref<QuestDefinition> ContractorsModel::getCurrentQuestDefinition(const std::string& contractorId) const {
    if (const Ref<ContractorVO> contractor = getContractor(contractorId)) {
        return getQuestDefinition(contractorId, contractor->currentQuestLevel());
    }
    return getQuestDefinition(contractorId);
}

void ContractorsModel::dispatchContractorsChanged(const std::vector<std::string>& changedIds) {
    _context->dispatch(make<ContractorsModelEvent>(ContractorsModelEvent::CONTRACTORS_CHANGED, changedIds));
}

// The contractor stays in the map; acting on the expiry is left to the event's listeners.
void ContractorsModel::onContractorExpired(const std::string& id) {
    _context->dispatch(make<ContractorEvent>(ContractorEvent::HAS_EXPIRED, id));
}

void ContractorsModel::destroy() {
    if (_expirations) {
        _expirations->stop();
    }
}

} // namespace duzeva::game
