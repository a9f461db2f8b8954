#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"

#include <map>
#include <string>

namespace duzeva::game {

/// A real, linked definitions database made from a few rows. A row gives only the columns that matter to the test:
///
///     TestDefinitions definitions;
///     definitions.add(ObjectType::LOCOMOTIVE, {{"id", 1}, {"power", 3}});
///     definitions.add(ObjectType::WAGON, {{"id", 7}, {"material_id", MaterialId::WOOD}});
///     const auto database = definitions.build();
///
/// Trains and destinations default to steam and cargo, with neutral bonuses and no time limits. Every other cell is
/// "null". Steam level 1 always exists, with all multipliers at 1 and gold as its charge, unless the test adds its own.
class TestDefinitions {
public:
    /// Cells by column name. Lists and maps are written as JSON.
    using Row = std::map<std::string, Value>;

    /// Clears the static context's definitions, and resets the process-wide values that records read.
    ~TestDefinitions();

    TestDefinitions& add(const std::string& typeId, Row row);
    TestDefinitions& setting(const std::string& id, const Value& value);

    /// The rows as the text of a definitions table.
    std::string table() const;

    /// Parses and links the rows so far, and puts the database into the static context.
    Ref<IDefinitionsDatabase> build() const;

private:
    std::map<std::string, std::vector<Row>> _sections;
};

} // namespace duzeva::game
