#include "devserver/rules/World.h"

#include "core/util/ReflectUtil.h"
#include "devserver/Content.h"
#include "game/core/GameSettingValues.h"
#include "game/core/ObjectType.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/GameSettingDefinition.h"
#include "game/definitions/TimedDefinition.h"
#include "game/model/settings/GameSettingId.h"

#include <algorithm>
#include <cmath>

namespace duzeva::devserver {

namespace {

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
        if (const std::optional<double> value = settingOf(definitions, setting); value && *value >= 1) {
            *speed = static_cast<int>(*value);
        }
    }
    for (auto [setting, time] :
         {std::pair{id::SHIPMENT_CANCEL_TIME, &GameSettingValues::SHIPMENT_CANCEL_TIME},
          std::pair{id::MOVE_BACK_TRAIN_CANCEL_TIME, &GameSettingValues::MOVE_BACK_TRAIN_CANCEL_TIME}}) {
        if (const std::optional<double> value = settingOf(definitions, setting)) {
            *time = static_cast<int>(*value * 1000);
        }
    }
}

/// The records that time-limited overrides change, each with the type of its overrides.
constexpr std::pair<const char*, const char*> OVERRIDDEN_TYPES[] = {
    {game::ObjectType::GAME_SETTING, game::ObjectType::GAME_SETTING_OVERRIDE},
    {game::ObjectType::ERA_LEVEL, game::ObjectType::ERA_SETTING_OVERRIDE},
    {game::ObjectType::DESTINATION_IT, game::ObjectType::DESTINATION_IT_OVERRIDE},
    {game::ObjectType::CONTRACTOR, game::ObjectType::CONTRACTOR_OVERRIDE},
    {game::ObjectType::VIDEO_REWARD, game::ObjectType::VIDEO_REWARD_OVERRIDE},
    {game::ObjectType::MATERIAL, game::ObjectType::MATERIAL_OVERRIDE},
};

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
    overridesUntilMs = std::nan("");
    applySettingValues(*definitions);
}

void World::followOverrides(std::int64_t nowMs) {
    const auto now = static_cast<double>(nowMs);
    if (now < overridesUntilMs) {
        return;
    }
    overridesUntilMs = game::ITimedDefinition::NEVER;
    for (const auto& [baseType, overrideType] : OVERRIDDEN_TYPES) {
        const game::DefinitionList* overrides = definitions->getDefinitions(overrideType);
        const game::DefinitionList* bases = definitions->getDefinitions(baseType);
        for (std::size_t index = 0; overrides && index < overrides->size(); ++index) {
            overridesUntilMs =
                std::min(overridesUntilMs,
                         cast<game::ITimedDefinition>((*overrides)[index])->closestTriggerTimeInTheFuture(now));
        }
        const game::MultiKeyDefinitionMap* byId = definitions->getMultiKeyDefinitionsDictionary(overrideType);
        for (std::size_t index = 0; bases && index < bases->size(); ++index) {
            const Ref<game::Definition>& base = (*bases)[index];
            // Of several overrides of one record, the first in the table that holds wins.
            game::ITimedDefinition* holding = nullptr;
            const auto rows = byId ? byId->find(base->id()) : game::MultiKeyDefinitionMap::const_iterator();
            for (std::size_t row = 0; byId && rows != byId->end() && row < rows->second.size() && !holding; ++row) {
                const auto timed = cast<game::ITimedDefinition>(rows->second[row]);
                holding = timed->isValid(now) ? timed.get() : nullptr;
            }
            cast<game::IHasTimedDefinitionPart>(base)->setTimedDefinitionPart(holding);
        }
    }
    applySettingValues(*definitions);
}

} // namespace duzeva::devserver
