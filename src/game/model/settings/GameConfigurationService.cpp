#include "game/model/settings/GameConfigurationService.h"

#include "core/log/Logger.h"
#include "core/util/ReflectUtil.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/GameConfigurationDefinition.h"
#include "runtime/Number.h"

namespace duzeva::game {

void GameConfigurationService::describe(ClassBuilder<GameConfigurationService>& c) {
    c.path("duzeva.game.services.gameconfiguration.GameConfigurationService")
        .inject(&GameConfigurationService::_definitionsDatabase);
}

void GameConfigurationService::initialize(const Value& data) {
    if (!data.has("player_config")) {
        core::Logger::getLogger(getClass())
            ->warn("Value in initial data is missing: player_config.game_configuration_field");
        return;
    }
    _fieldName = core::ReflectUtil::getStringField(data["player_config"], "game_configuration_field", false)
                     .value_or(_fieldName);
}

double GameConfigurationService::getPropertyNumber(const std::string& moduleName,
                                                   const std::string& propertyName) const {
    const auto definition = getDefinition(moduleName, propertyName);
    return definition ? definition->getValueNumber(_fieldName) : NOT_A_NUMBER;
}

Value GameConfigurationService::getPropertyObject(const std::string& moduleName,
                                                  const std::string& propertyName) const {
    const auto definition = getDefinition(moduleName, propertyName);
    return definition ? definition->getValueObject(_fieldName) : Value();
}

bool GameConfigurationService::getPropertyBool(const std::string& moduleName, const std::string& propertyName) const {
    return getPropertyNumber(moduleName, propertyName) == 1;
}

Ref<GameConfigurationDefinition> GameConfigurationService::getDefinition(const std::string& moduleName,
                                                                         const std::string& propertyName) const {
    for (const auto& definition : _definitionsDatabase->getAll<GameConfigurationDefinition>()) {
        if (definition->module() == moduleName && definition->name() == propertyName) {
            return definition;
        }
    }
    return nullptr;
}

} // namespace duzeva::game
