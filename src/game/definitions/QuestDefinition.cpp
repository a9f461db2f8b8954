/*
 * Loads a quest row and defers the costly part, the JSON lists of objectives and rewards. Loading
 * stores both as text; each accessor parses its own text on first use and from then on returns the
 * finished list.
 */
#include "game/definitions/QuestDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"
#include "runtime/Json.h"

namespace duzeva::game {
namespace {

// The optional text doubles as the state: with a value the list is still to be built, without one
// it is ready.
template <class Item>
void parsePending(std::optional<std::string>& json, std::vector<Ref<Item>>& items) {
    if (!json) {
        return;
    }
    // An empty cell is not passed to the JSON parser but becomes a null value, which has no items.
    const Value list = json->empty() ? Value() : parseJson(*json);
    // An item that threw during an earlier call leaves the ones before it in the list, so a retry
    // has to start from an empty one.
    items.clear();
    for (const Value& item : list.items()) {
        items.push_back(make<Item>(item));
    }
    // Comes last so that a throw above keeps the text, and the next call fails in the same way
    // instead of returning half a list.
    json.reset();
}

} // namespace

void QuestDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _xp = parser.getValueFloat(row, ValueNames::XP);
    _isFinal = parser.getValueBoolean(row, "final");
    _contractorId = parser.getText(row, ValueNames::CONTRACTOR_ID);
    _questLevel = parser.getValueInt(row, ValueNames::QUEST_LEVEL);
    _startTime = parser.getTime(row, ValueNames::START_TIME);
    _isDualOrCondition = parser.getValueBoolean(row, "dual_condition");
    _descriptionLocaKey = parser.getText(row, "description_loca_key");
    _unparsedObjectives = parser.getValueString(row, ValueNames::OBJECTIVE);
    _unparsedRewards = parser.getValueString(row, ValueNames::REWARD);
}

const std::vector<Ref<QuestDefinitionObjective>>& QuestDefinition::objectives() const {
    parsePending(_unparsedObjectives, _objectives);
    return _objectives;
}

const std::vector<Ref<QuestDefinitionReward>>& QuestDefinition::rewards() const {
    parsePending(_unparsedRewards, _rewards);
    return _rewards;
}

} // namespace duzeva::game
