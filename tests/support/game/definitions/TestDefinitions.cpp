/*
 * Turns sparse rows into the text of a definitions table and has the game's own loader read it.
 * Each row is completed with defaults as it is added and kept under its type. `table` writes the
 * sections out, and `build` loads that text and publishes the database in the static context. The
 * destructor takes it out again, so the object has to live as long as anything reads definitions
 * from there.
 */
#include "support/game/definitions/TestDefinitions.h"

#include "game/core/GameSettingValues.h"
#include "game/core/StaticContext.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "runtime/Text.h"

#include <set>

namespace duzeva::game {
namespace {

using Row = TestDefinitions::Row;

// Fills in the columns that the row leaves out. The row's own cells win, since `merge` skips keys
// that are already there: a locomotive with `power` 3 keeps it and gains `dispatch_tax` 0.
Row withDefaults(const std::string& typeId, Row row) {
    const Row eraLevel{{"era_id", "81"},
                       {"level", 1},
                       {"slot_occupation", 1},
                       {"charge_material_id", "1"},
                       {"load_multiplier_cargo", 100},
                       {"load_multiplier_people", 100},
                       {"local_click_bonus_cargo", 0},
                       {"local_click_bonus_people", 0},
                       {"it_profit_multiplier_cargo", 1},
                       {"it_profit_multiplier_people", 1},
                       {"it_xp_multiplier_cargo", 1},
                       {"it_xp_multiplier_people", 1}};
    // The map is built anew at each call because `merge` moves cells out of it. A shared one would
    // be drained by the first row of a type.
    std::map<std::string, Row> defaults{
        {ObjectType::ERA_LEVEL, eraLevel},
        {ObjectType::ERA_SETTING_OVERRIDE, eraLevel},
        {ObjectType::LOCOMOTIVE,
         {{"era_id", 1},
          {"locomotive_era_id", "81"},
          {"locomotive_era_level", 1},
          {"power", 1},
          {"dispatch_tax", 0},
          {"dispatch_xp", 0}}},
        {ObjectType::WAGON,
         {{"era_id", 0}, {"wagon_type", "cargo"}, {"bonus_pct", 0}, {"capacity_people", 0}, {"capacity_post", 0}}},
        {ObjectType::DESTINATION,
         {{"era_id", 1},
          {"locomotive_era_id", "81"},
          {"train_wagons_type", "cargo"},
          {"profit_multiplier", 1},
          {"variant", 0}}},
        {ObjectType::DESTINATION_IT, {{"era_id", 1}, {"train_wagons_type", "cargo"}}},
        {ObjectType::SPECIAL_TRAIN_RIDE_JOURNEY, {{"era_id", 1}, {"type", "cargo"}}},
        {ObjectType::PRICE, {{"end_time", 0}}},
        {ObjectType::ACHIEVEMENT, {{"end_time", 0}}},
        {ObjectType::ACHIEVEMENT_GROUP, {{"seasonal_end_timestamp", 0}}},
    };
    // For a type without defaults, the lookup creates an empty row, and nothing is added.
    row.merge(defaults[typeId]);
    return row;
}

// The cells are compared as text, so the number 81 and the string "81" are the same here. Both
// columns must exist, which holds once a row has been through `withDefaults`.
bool isSteamLevelOne(const Row& eraLevel) {
    return eraLevel.at("era_id").toText() == "81" && eraLevel.at("level").toText() == "1";
}

// Writes one section as a line: the type, the columns, then the rows. Rows {id 1, power 3} and {id
// 2} of a type T give `T:id^power~1^3~2^null~`. The cells are not escaped, so their text must not
// contain the separators.
std::string sectionLine(const std::string& typeId, const std::vector<Row>& rows) {
    // The set holds the union of all rows' columns in sorted order, and heading and cells both
    // follow it, which keeps them aligned.
    std::set<std::string> columns;
    for (const Row& row : rows) {
        for (const auto& cell : row) {
            columns.insert(cell.first);
        }
    }
    std::string line = typeId + ":" + text::join({columns.begin(), columns.end()}, "^");
    for (const Row& row : rows) {
        std::vector<std::string> cells;
        for (const std::string& column : columns) {
            cells.push_back(row.contains(column) ? row.at(column).toText() : "null");
        }
        line += "~" + text::join(cells, "^");
    }
    // Without the closing separator, a last row of one empty cell would be lost.
    return line + "~\n";
}

} // namespace

// These values are process-wide, so one that a test has changed would otherwise reach the next
// test.
TestDefinitions::~TestDefinitions() {
    StaticContext::setDefinitions(nullptr);
    GameSettingValues::TRAIN_SPEED = 1;
    GameSettingValues::SHIPMENT_TRAIN_SPEED = 1;
    LocomotiveDefinition::DISPATCH_MULTIPLIER = 1;
    PriceDefinition::playerBonuses = nullptr;
    DefinitionLinks::UNLOCK_LEVEL = 1;
}

TestDefinitions& TestDefinitions::add(const std::string& typeId, Row row) {
    _sections[typeId].push_back(withDefaults(typeId, std::move(row)));
    return *this;
}

TestDefinitions& TestDefinitions::setting(const std::string& id, const Value& value) {
    return add(ObjectType::GAME_SETTING, {{"id", id}, {"setting_value", value}});
}

std::string TestDefinitions::table() const {
    // The steam level goes into a copy. A test can thus call this, add its own level 1 later, and
    // not end up with two.
    auto sections = _sections;
    // The lookup creates the section if no era level was added. With just level 2 present, level 1
    // still joins it.
    if (auto& eraLevels = sections[ObjectType::ERA_LEVEL]; std::ranges::none_of(eraLevels, isSteamLevelOne)) {
        eraLevels.push_back(withDefaults(ObjectType::ERA_LEVEL, {}));
    }
    std::string table;
    for (const auto& [typeId, rows] : sections) {
        table += sectionLine(typeId, rows);
    }
    return table;
}

Ref<IDefinitionsDatabase> TestDefinitions::build() const {
    // The whole table is parsed again at each call, and the new database replaces the earlier one
    // in the static context. Rows added after a build do not show until the next.
    const Ref<IDefinitionsDatabase> database = loadDefinitions(table());
    StaticContext::setDefinitions(database);
    return database;
}

} // namespace duzeva::game
