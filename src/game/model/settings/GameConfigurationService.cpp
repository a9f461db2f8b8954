/*
 * Finds a module's property among the configuration definitions and reads one variant of its
 * value. `initialize` picks the variant by setting `_fieldName`, which then applies to every
 * module and property. The typed getters share `getDefinition` and differ in what they return when
 * no record matches.
 */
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
    // Without "player_config" the field name stays as it was, so lookups go on with the default
    // variant or the one set before.
    if (!data.has("player_config")) {
        core::Logger::getLogger(getClass())
            ->warn("Value in initial data is missing: player_config.game_configuration_field");
        return;
    }
    _fieldName = core::ReflectUtil::getStringField(data["player_config"], "game_configuration_field", false)
                     .value_or(_fieldName);
}

double GameConfigurationService::getPropertyNumber(std::string_view moduleName, std::string_view propertyName) const {
    const auto definition = getDefinition(moduleName, propertyName);
    // NaN marks an unknown property, which keeps it apart from a real 0. Callers must test for it
    // with an is-NaN check, since NaN equals nothing, itself included.
    return definition ? definition->getValueNumber(_fieldName) : NOT_A_NUMBER;
}

Value GameConfigurationService::getPropertyObject(std::string_view moduleName, std::string_view propertyName) const {
    const auto definition = getDefinition(moduleName, propertyName);
    return definition ? definition->getValueObject(_fieldName) : Value();
}

bool GameConfigurationService::getPropertyBool(std::string_view moduleName, std::string_view propertyName) const {
    // Only exactly 1 counts as true. An unknown property gives NaN, and NaN == 1 is false, so it
    // reads as off.
    return getPropertyNumber(moduleName, propertyName) == 1;
}

// Returns the first record that matches both names, so the list's order decides between
// duplicates. Null when the database has no list of this type or no record fits.
Ref<GameConfigurationDefinition> GameConfigurationService::getDefinition(std::string_view moduleName,
                                                                         std::string_view propertyName) const {
    // Asked every second by some, so it walks the records where they are.
    static const std::string type = GameConfigurationDefinition::OBJECT_TYPE;
    if (const DefinitionList* definitions = _definitionsDatabase->getDefinitions(type)) {
        for (const Ref<Definition>& record : *definitions) {
            const Ref<GameConfigurationDefinition> definition = recordCast<GameConfigurationDefinition>(record);
            if (definition->module() == moduleName && definition->name() == propertyName) {
                return definition;
            }
        }
    }
    return nullptr;
}

} // namespace duzeva::game
