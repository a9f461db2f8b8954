/*
 * Keeps a setting's text and lets a timed override of the same class stand in for it.
 */
#include "game/definitions/GameSettingDefinition.h"

#include "game/core/definitions/DefinitionParser.h"

namespace duzeva::game {

void GameSettingDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _value = parser.getText(row, "setting_value");
}

// Held weakly, so the setting does not keep the override alive.
void GameSettingDefinition::setTimedDefinitionPart(ITimedDefinition* part) {
    _activeTimedDef = as<GameSettingDefinition>(part);
}

// Falls back to the setting's own text once the override is gone. The reference points into
// whichever record supplied it, so copy the text to keep it longer than that record.
const std::string& GameSettingDefinition::valueString() const {
    const Ref<GameSettingDefinition> active = _activeTimedDef.lock();
    return active ? active->_value : _value;
}

void GameSettingOverrideDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    GameSettingDefinition::initBy(row, parser);
    readTimeWindow(row, parser);
}

} // namespace duzeva::game
