/*
 * Keeps time-limited override rows attached to the definitions that they change, following the
 * server's clock. The first pass runs inside initialize, then a timer repeats it, and a pass does
 * nothing until the clock has gone beyond the stored trigger time. A pass that does its work
 * chooses an override afresh for every row of the listed types, makes the game settings drop the
 * values they have read, and only then dispatches events, so that listeners read the new values.
 */
#include "game/model/settings/TimedDefinitions.h"

#include "core/context/IApplicationContext.h"
#include "core/time/TimeUtils.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/TimedDefinition.h"
#include "game/model/materials/MaterialEvents.h"
#include "game/model/settings/IGameSettingsDefinitions.h"

namespace duzeva::game {
namespace {

struct OverriddenType {
    const char* objectTypeId;
    const char* overrideTypeId;
};

// Each pair ties a base type to the type of its overrides. Base rows are cast to
// IHasTimedDefinitionPart and override rows to ITimedDefinition, so a new pair needs classes that
// implement these.
constexpr OverriddenType OVERRIDDEN_TYPES[] = {
    {ObjectType::GAME_SETTING, ObjectType::GAME_SETTING_OVERRIDE},
    {ObjectType::ERA_LEVEL, ObjectType::ERA_SETTING_OVERRIDE},
    {ObjectType::DESTINATION_IT, ObjectType::DESTINATION_IT_OVERRIDE},
    {ObjectType::CONTRACTOR, ObjectType::CONTRACTOR_OVERRIDE},
    {ObjectType::VIDEO_REWARD, ObjectType::VIDEO_REWARD_OVERRIDE},
    {ObjectType::MATERIAL, ObjectType::MATERIAL_OVERRIDE},
};

Ref<ITimedDefinition> findOverride(const MultiKeyDefinitionMap* overrides, const std::string& id, double now) {
    if (!overrides || !overrides->contains(id)) {
        return nullptr;
    }
    for (const Ref<Definition>& row : overrides->at(id)) {
        if (const auto timed = cast<ITimedDefinition>(row); timed->isValid(now)) {
            return timed;
        }
    }
    return nullptr;
}

} // namespace

void TimedDefinitions::describe(ClassBuilder<TimedDefinitions>& c) {
    c.inject(&TimedDefinitions::_definitionsDatabase)
        .inject(&TimedDefinitions::_timeService)
        .inject(&TimedDefinitions::_gameSettings)
        .inject(&TimedDefinitions::_context)
        .preDestroy(&TimedDefinitions::destroy);
}

void TimedDefinitions::initialize() {
    if (_initialized) {
        return;
    }
    // This pass runs before the flag is set, so it does not dispatch EVENT_MATERIALS_COMPENSATE;
    // only passes from the timer can.
    invalidate();
    _initialized = true;
    _invalidateIntervalId = core::TimeUtils::setInterval(bound(this, &TimedDefinitions::invalidate), POLL_INTERVAL_MS);
}

void TimedDefinitions::destroy() {
    core::TimeUtils::clearInterval(std::exchange(_invalidateIntervalId, NO_TIMER));
}

void TimedDefinitions::invalidate() {
    const double now = _timeService->currentServerTime();
    // A NaN clock reading is left for the next tick. The trigger time itself still counts as
    // covered: with a trigger at 10000, a tick at 10000 returns and one at 10500 chooses again.
    if (std::isnan(now) || now <= _validUntil) {
        return;
    }
    _validUntil = putOverridesInForce(*_definitionsDatabase, now);
    _gameSettings->invalidate();
    _context->dispatch(make<MaterialsModelEvent>(MaterialsModelEvent::MATERIALS_UPDATED));
    if (_initialized) {
        _context->dispatch(make<MaterialsEvent>(MaterialsEvent::EVENT_MATERIALS_COMPENSATE));
    }
}

double TimedDefinitions::putOverridesInForce(const IDefinitionsDatabase& definitions, double now) {
    double validUntil = ITimedDefinition::NEVER;
    for (const auto& [objectTypeId, overrideTypeId] : OVERRIDDEN_TYPES) {
        // The earliest trigger of all types decides when the next pass works: with 5000 for one
        // type and 3000 for another, the result is 3000.
        validUntil = std::min(validUntil, closestTriggerTimeInTheFuture(definitions, overrideTypeId, now));
        invalidateTimedPart(definitions, objectTypeId, overrideTypeId, now);
    }
    return validUntil;
}

double TimedDefinitions::closestTriggerTimeInTheFuture(const IDefinitionsDatabase& definitions,
                                                       const std::string& overrideTypeId, double now) {
    double closest = ITimedDefinition::NEVER;
    if (const DefinitionList* rows = definitions.getDefinitions(overrideTypeId)) {
        for (const Ref<Definition>& row : *rows) {
            closest = std::min(closest, cast<ITimedDefinition>(row)->closestTriggerTimeInTheFuture(now));
        }
    }
    return closest;
}

void TimedDefinitions::invalidateTimedPart(const IDefinitionsDatabase& definitions, const std::string& objectTypeId,
                                           const std::string& overrideTypeId, double now) {
    const DefinitionList* rows = definitions.getDefinitions(objectTypeId);
    if (!rows) {
        return;
    }
    const MultiKeyDefinitionMap* overrides = definitions.getMultiKeyDefinitionsDictionary(overrideTypeId);
    for (const Ref<Definition>& row : *rows) {
        // A null from findOverride is set as well, which is how a row loses an override that has
        // ended.
        cast<IHasTimedDefinitionPart>(row)->setTimedDefinitionPart(findOverride(overrides, row->id(), now));
    }
}

} // namespace duzeva::game
