/*
 * Fills a `World` from the content and keeps its definitions in step with the clock. Loading reads
 * the definitions first and then takes over the other sections as they are. Both loading and a
 * change of overrides end by copying some settings into static fields of `GameSettingValues`, so
 * those values are shared by the whole process and follow the `World` that was updated last.
 */
#include "devserver/rules/World.h"

#include "core/util/ReflectUtil.h"
#include "devserver/Content.h"
#include "game/core/GameSettingValues.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/GameSettingDefinition.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/TimedDefinitions.h"

#include <cmath>

namespace duzeva::devserver {

namespace {

// Empty both for an id without a definition and for a text that reads as NaN, so the callers then
// leave the earlier value standing.
std::optional<double> settingOf(const game::IDefinitionsDatabase& definitions, const char* id) {
    const auto setting = definitions.get<game::GameSettingDefinition>(id);
    const double value = setting ? core::ReflectUtil::stringToFloat(setting->valueString()) : std::nan("");
    return std::isnan(value) ? std::nullopt : std::optional(value);
}

/// The records read a few settings from one place, which the client fills in as it starts. This content gives the
/// client the same values.
void applySettingValues(const game::IDefinitionsDatabase& definitions) {
    using game::GameSettingValues;
    using id = game::GameSettingId;
    for (auto [setting, speed] : {std::pair{id::TRAIN_SPEED, &GameSettingValues::TRAIN_SPEED},
                                  std::pair{id::SHIPMENT_TRAIN_SPEED, &GameSettingValues::SHIPMENT_TRAIN_SPEED}}) {
        // The cut to a whole number would turn 0.5 into 0, so a speed below 1 is passed over; 2.9
        // becomes 2.
        if (const std::optional<double> value = settingOf(definitions, setting); value && *value >= 1) {
            *speed = static_cast<int>(*value);
        }
    }
    for (auto [setting, time] :
         {std::pair{id::SHIPMENT_CANCEL_TIME, &GameSettingValues::SHIPMENT_CANCEL_TIME},
          std::pair{id::MOVE_BACK_TRAIN_CANCEL_TIME, &GameSettingValues::MOVE_BACK_TRAIN_CANCEL_TIME}}) {
        // Scaled before the cut, so 2.5 gives 2500 and not 2000.
        if (const std::optional<double> value = settingOf(definitions, setting)) {
            *time = static_cast<int>(*value * 1000);
        }
    }
}

} // namespace

std::shared_ptr<World> World::load(const Content& content) {
    auto world = std::make_shared<World>();
    world->loadDefinitions(content);
    world->levels = content.levels();
    world->friends = content.friends();
    world->rivals = content.rivals();
    world->contractors = content.contractors();
    world->catalogue = content.catalogue();
    world->sideFeatures = content.sideFeatures();
    world->origin = content.origin();
    return world;
}

void World::loadDefinitions(const Content& content) {
    definitions = game::loadDefinitions(content.coreFile("definitions"));
    // No number compares less than NaN, so the next `followOverrides` cannot return early and puts
    // the overrides on the fresh definitions.
    overridesUntilMs = std::nan("");
    applySettingValues(*definitions);
}

void World::followOverrides(std::int64_t nowMs) {
    const auto now = static_cast<double>(nowMs);
    if (now < overridesUntilMs) {
        return;
    }
    overridesUntilMs = game::TimedDefinitions::putOverridesInForce(*definitions, now);
    applySettingValues(*definitions);
}

} // namespace duzeva::devserver
