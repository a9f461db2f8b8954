/*
 * Turns the JSON rows of the definitions folder into the one text table that the client loads, and
 * stops at the first row that the client could not use. All files are read first, because a row
 * may name a row of any other type. Then each row gets the times of its season and the measures of
 * its picture, and its links, texts, sounds and pictures are checked. The finished table is loaded
 * with the client's own loader, and the last checks run on the records that come out. The rows
 * stay in their order throughout, as the calendar and the last checks find them by position.
 */
#include "pack/Definitions.h"

#include "game/core/CargoType.h"
#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/DefinitionsDatabaseConfig.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/definitions/QuestDefinitionObjective.h"
#include "game/definitions/QuestDefinitionReward.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/WagonType.h"
#include "game/model/video/VideoRewardType.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "pack/Sounds.h"
#include "pack/Source.h"
#include "pack/Svg.h"
#include "runtime/Json.h"
#include "runtime/Text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace duzeva::pack {

namespace {

using game::ObjectType;

// A line that starts so holds cells for the rows after it, not a row.
constexpr std::string_view DEFAULTS_PREFIX = "defaults ";
// Stands for a cell that a row does not have, both in the checks here and in the table itself.
constexpr const char* NO_VALUE = "null";

/// One line of a file of definitions/.
struct Row {
    // Not owned: the sources must outlive their rows, and must not move in memory while rows point
    // at them.
    const Source* source;
    // Where the row's line starts in the source's text, in bytes, so that a failure can point at
    // it.
    std::size_t offset;
    std::map<std::string, std::string> cells;

    std::string get(const std::string& column) const { return cells.contains(column) ? cells.at(column) : NO_VALUE; }
    [[noreturn]] void fail(const std::string& message) const { source->fail(message, offset); }
};

/// The rows of each object type.
using Sections = std::map<std::string, std::vector<Row>>;

/// Columns that hold one id, or several joined by commas, of a fixed type.
const std::map<std::string, const char*> LINKS{
    {"achievement_group_id", ObjectType::ACHIEVEMENT_GROUP},
    {"bulk_id", ObjectType::BULK},
    {"charge_material_id", ObjectType::MATERIAL},
    {"contractor_id", ObjectType::CONTRACTOR},
    {"destination_countdown_id", ObjectType::DESTINATION_COUNTDOWN},
    {"destination_id", ObjectType::DESTINATION},
    {"difficulty_level_id", ObjectType::SPECIAL_TRAIN_RIDE_DIFFICULTY_LEVEL},
    {"group_id", ObjectType::TODO_LIST_GROUP},
    {"journey_id", ObjectType::SPECIAL_TRAIN_RIDE_JOURNEY},
    {"locomotive_def_id", ObjectType::LOCOMOTIVE},
    {"material_def_id", ObjectType::MATERIAL},
    {"material_id", ObjectType::MATERIAL},
    {"mystery_depot_id", ObjectType::MYSTERY_DEPOT},
    {"wagon_def_ids", ObjectType::WAGON},
};

/// Columns that hold an id, each after the column that holds its type.
constexpr std::pair<const char*, const char*> TYPED_LINKS[] = {
    {"object_def_type", "object_def_id"},    {"object_type", "object_def_id"},
    {"reward_def_type", "reward_def_id"},    {"reward_type", "reward_def_id"},
    {"reward_object_type", "reward_def_id"}, {"compensation_def_type", "compensation_def_id"},
};

/// Where the column "picture" is looked up.
const std::map<std::string, const char*> PICTURE_FOLDERS{
    {ObjectType::LOCOMOTIVE, "trains/locomotives"}, {ObjectType::WAGON, "trains/wagons"},
    {ObjectType::BUILDING, "buildables/buildings"}, {ObjectType::DECORATION, "buildables/decorations"},
    {ObjectType::BLOCKER, "buildables/blockers"},   {ObjectType::FLAG, "buildables/flags"},
};

/// Columns that name a thumbnail, or several joined by commas, and the start of each one's picture path.
const std::map<std::string, std::pair<const char*, const char*>> THUMBNAIL_FOLDERS{
    {ObjectType::DESTINATION, {"thumb", "destinations/"}},
    {ObjectType::EXTENSION, {"thumb", "ui/icons/"}},
    {ObjectType::EXTENSION2, {"thumb", "ui/icons/"}},
    {ObjectType::ACHIEVEMENT_GROUP, {"thumb", "ui/icons/"}},
    {ObjectType::MYSTERY_DEPOT, {"pic_name", "ui/icons/"}},
    {ObjectType::MUSEUM_LEVEL, {"image_name", "ui/icons/"}},
    {ObjectType::CONTRACTOR, {"resource_id", "portraits/"}},
    {ObjectType::LOCATION, {"icon", "locations/"}},
    // The station takes a balloon's parts (the balloon, then its basket) and a chest from the balloon atlas.
    {ObjectType::BALLOON, {"content_id", "balloons/balloon_"}},
    {ObjectType::CHEST, {"content_id", "balloons/chest_"}},
};

/// The columns of each type's times that a season may set, and whether the table gives them in milliseconds. A
/// quest has only a start.
struct DatedColumns {
    // Names of columns in the table. A type without an end column gets no end time from its
    // season.
    const char* start;
    const char* end;
    bool inMilliseconds = false;
};
// A type that is not listed here cannot have a season: `takeSeason` fails for its rows. Only the
// achievement groups count in milliseconds.
const std::map<std::string, DatedColumns> DATED_COLUMNS{
    {ObjectType::ACHIEVEMENT_GROUP, {"seasonal_start_timestamp", "seasonal_end_timestamp", true}},
    {"achievement", {"start_time", "end_time"}},
    {ObjectType::CONTRACTOR, {"start_time", "end_time"}},
    {"contractor_setting_override", {"start_time", "end_time"}},
    {ObjectType::DESTINATION, {"start_time", "end_time"}},
    {"destination_it_override", {"start_time", "end_time"}},
    {"era_setting_override", {"start_time", "end_time"}},
    {"game_setting_override", {"start_time", "end_time"}},
    {"material_override", {"start_time", "end_time"}},
    {ObjectType::PRICE, {"start_time", "end_time"}},
    {ObjectType::QUEST, {"start_time", ""}},
    {"video_reward_override", {"start_time", "end_time"}},
};
// Exists only in the sources. `takeSeason` replaces it by the times, so it never becomes a column
// of the table.
constexpr const char* SEASON_COLUMN = "season";

// The text of a cell. Lists and objects stay JSON, which the checks of quests, sounds and inner
// objects parse again later.
std::string cellOf(const Value& value) {
    if (value.isBool()) {
        return value.asBool() ? "1" : "0";
    }
    return value.isList() || value.isMap() ? toJson(value) : value.toText();
}

// Reads one line as a row. The row is made before the JSON is parsed so that a parser's error can
// already be told with the row's place.
Row parseRow(const Source& source, std::size_t offset, std::string_view json) {
    Row row{&source, offset};
    Value object;
    try {
        object = parseJson(json);
    } catch (const JsonException& error) {
        row.fail(error.what());
    }
    if (!object.isMap()) {
        row.fail("a row is one JSON object");
    }
    for (const auto& [column, value] : object.entries()) {
        // Both the name and the cell are tested below, since either would shift the cells after it
        // if it held a separator.
        const std::string& cell = row.cells[column] = cellOf(value);
        // A column's name is a cell of the table's header.
        if ((column + cell).find_first_of("^~\r\n") != std::string::npos) {
            row.fail(fmt::format("\"{}\" holds a ^, a ~ or a line break, which separate the table's cells", column));
        }
    }
    return row;
}

// Reads a file line by line, leaving out empty lines and those that start with #. A line of
// defaults replaces the earlier defaults as a whole and counts for the rows below it, up to the
// next such line.
std::vector<Row> readRows(const Source& source) {
    std::vector<Row> rows;
    std::map<std::string, std::string> defaults;
    std::size_t offset = 0;
    for (const std::string& line : text::split(source.text, "\n")) {
        if (line.starts_with(DEFAULTS_PREFIX)) {
            defaults = parseRow(source, offset, line.substr(DEFAULTS_PREFIX.size())).cells;
        } else if (!line.empty() && !line.starts_with('#')) {
            rows.push_back(parseRow(source, offset, line));
            // Inserting leaves the cells that the row already has: with the defaults {"a": 1, "b":
            // 2}, the row {"a": 5} ends up with a = 5 and b = 2.
            rows.back().cells.insert(defaults.begin(), defaults.end());
        }
        // One more for the line break that the split took away. This also runs for skipped lines,
        // or the offsets of later rows would be wrong.
        offset += line.size() + 1;
    }
    return rows;
}

// Reads the picture that a row names. A row without the column looks for "null.svg", so it fails
// here as well unless there is such a picture.
Source pictureOf(const Row& row, const std::filesystem::path& content, const std::string& folder) {
    const std::string name = row.get("picture");
    const std::filesystem::path path = content / folder / (name + ".svg");
    if (!std::filesystem::exists(path)) {
        row.fail(fmt::format("there is no picture {}/{}.svg", folder, name));
    }
    return Source::read(path);
}

/// Replaces the column "picture" by the measures that the client wants.
void measurePicture(Row& row, const std::filesystem::path& content, const std::string& folder) {
    // Must be read before the column "picture" is erased below.
    const Source svg = pictureOf(row, content, folder);
    const ViewBox box = viewBoxOf(svg);
    const auto attribute = [&](const char* attributeName) {
        // Takes the first number of the attribute on the outermost element, or 0 if it gives none.
        const std::vector<double> numbers = numbersOf(svg, svg.xml(), attributeName);
        return numbers.empty() ? 0 : numbers.front();
    };
    // Emplacing does not overwrite, so a measure that the row or its defaults state themselves
    // wins over the one taken from the picture.
    const auto measure = [&](const char* column, double value) { row.cells.emplace(column, Value(value).toText()); };

    row.cells.erase("picture");
    // Locomotives and wagons. They are measured by length and wheels, the buildables by their box,
    // pivot and cells.
    if (folder.starts_with("trains")) {
        row.cells.emplace("content_id", svg.name());
        measure("width2", box.width);
        // The picture's units are half a scene unit, and the client rolls its wheels by the scene's.
        measure("turn_dist", std::round(attribute("data-turn-distance") / 2));
    } else {
        measure("width", box.width);
        measure("height", box.height);
        // The pivot is where the picture's origin lies, counted from the corner of its box: a box
        // that starts at x = -40 gives 40. Subtracting from 0 instead of negating keeps a box that
        // starts at 0 from giving a minus zero.
        measure("pivot_x", 0 - box.x);
        measure("pivot_y", 0 - box.y);
        measure("content_width", attribute("data-cells"));
    }
}

// Fails if a thumbnail that the row names has no picture. Types without a thumbnail column pass,
// and so does a row that leaves the column out.
void checkThumbnail(const Row& row, const std::string& type, const std::filesystem::path& content) {
    const auto folder = THUMBNAIL_FOLDERS.find(type);
    if (folder == THUMBNAIL_FOLDERS.end()) {
        return;
    }
    const auto [column, pictures] = folder->second;
    if (row.get(column) == NO_VALUE) {
        return;
    }
    for (const std::string& name : text::split(row.get(column), ",")) {
        // The second part is a start of the path and not always a folder: a balloon with
        // "red,basket" needs balloons/balloon_red.svg and balloons/balloon_basket.svg.
        const std::string path = fmt::format("{}{}.svg", pictures, name);
        if (!std::filesystem::exists(content / path)) {
            row.fail(fmt::format("there is no picture {}", path));
        }
    }
}

/// A row's id; an era level has none of its own, and is named by its era and level.
std::string idOf(const Row& row, const std::string& type) {
    if (type == ObjectType::ERA_LEVEL) {
        // Era 3 and level 2 give "3_2", which is also how links to an era level must be written.
        return row.get("era_id") + "_" + row.get("level");
    }
    return row.get("id");
}

// Fails at `row`, the one that holds the link, unless the type has a row with this id. Needs the
// sections of all types to be read already. A type without any file counts as having no rows, so a
// link to it fails too.
void requireId(const Row& row, const Sections& sections, const std::string& type, const std::string& id) {
    const auto section = sections.find(type);
    const auto hasId = [&](const Row& other) { return idOf(other, type) == id; };
    if (section == sections.end() || std::ranges::none_of(section->second, hasId)) {
        row.fail(fmt::format("there is no {} \"{}\"", type, id));
    }
}

// Checks the ids that stand in columns of their own. The ids inside JSON cells are left to
// `checkInnerObjects` and `checkQuest`.
void checkLinks(const Row& row, const Sections& sections) {
    for (const auto& [column, type] : LINKS) {
        if (const std::string ids = row.get(column); ids != NO_VALUE) {
            for (const std::string& id : text::split(ids, ",")) {
                requireId(row, sections, type, id);
            }
        }
    }
    for (const auto& [typeColumn, idColumn] : TYPED_LINKS) {
        // A link needs both halves; a type alone or an id alone is not looked up. Unlike in the
        // inner objects, a type that the definitions do not support fails here, because it has no
        // section.
        if (row.get(typeColumn) != NO_VALUE && row.get(idColumn) != NO_VALUE) {
            requireId(row, sections, row.get(typeColumn), row.get(idColumn));
        }
    }
}

/// A row of a registry of buildables, the animated or the large ones, names one as TYPE_ID.
void checkRegistryRow(const Row& row, const Sections& sections) {
    const std::string entry = row.get("id");
    // Splits at the first underscore, so the id may hold more of them: TYPE_town_hall names the id
    // "town_hall".
    const std::size_t split = entry.find('_');
    const std::string type = entry.substr(0, split);
    // The types with pictures serve as the list of buildables once the two train types are taken
    // out.
    if (split == std::string::npos || !PICTURE_FOLDERS.contains(type) || type == ObjectType::LOCOMOTIVE ||
        type == ObjectType::WAGON) {
        row.fail(fmt::format("\"{}\" is not TYPE_ID of a building, decoration, flag or blocker", entry));
    }
    requireId(row, sections, type, entry.substr(split + 1));
}

/// The parts of a contract, which the client reads only once it shows them: each needs its keys and an action that
/// the client knows, and what it names must exist.
void checkQuest(const Row& row, const Sections& sections, const game::DefinitionsDatabaseConfig& types) {
    using game::QuestAction;
    using Reward = game::QuestDefinitionReward;
    // What one JSON column of a quest must look like: the keys that each entry needs, which of
    // them holds the action, and the actions allowed there.
    struct Part {
        const char* column;
        const char* actionKey;
        std::vector<const char*> keys;
        std::set<std::string> actions;
    };
    // An objective has no "object_def_id" among its required keys, as it may stand for any object
    // of a kind. A reward must have the key.
    const Part parts[] = {
        {"objective",
         "action",
         {"id", "action", "object_def_type", "object_additional_info", "amount"},
         {QuestAction::ADD, QuestAction::REMOVE, QuestAction::GET, QuestAction::FIND_IN_MD, QuestAction::SEND_LOCO,
          QuestAction::SEND_TRAIN, QuestAction::SEND_TRAIN_SET, QuestAction::SEND_WAGONS}},
        {"reward",
         "reward_action",
         {"id", "x", "y", "z", "context", "amount", "reward_action", "object_def_type", "object_def_id"},
         {Reward::ACTION_ADD, Reward::ACTION_REMOVE, Reward::ACTION_ADD_TO_STATION, Reward::ACTION_ADD_TO_STORAGE,
          Reward::ACTION_REMOVE_ALL}},
    };
    for (const Part& part : parts) {
        Value list;
        try {
            // A quest without the column parses the word "null", which is valid JSON but no list,
            // so the next check fails it. An empty list passes.
            list = parseJson(row.get(part.column));
        } catch (const JsonException& error) {
            row.fail(fmt::format("\"{}\": {}", part.column, error.what()));
        }
        if (!list.isList()) {
            row.fail(fmt::format("\"{}\" is a list of objects", part.column));
        }
        for (const Value& entry : list.items()) {
            for (const char* key : part.keys) {
                // An entry that is not an object is reported as lacking its first key.
                if (!entry.isMap() || !entry.has(key)) {
                    row.fail(fmt::format("an entry of \"{}\" has no \"{}\"", part.column, key));
                }
            }
            const std::string action = entry[part.actionKey].toText();
            if (!part.actions.contains(action)) {
                row.fail(fmt::format("\"{}\" is no action of \"{}\"", action, part.column));
            }
            // Old objectives name an era level by its era's number.
            const std::string storedType = entry["object_def_type"].toText();
            // An absent id is treated like an empty one from here on: no particular object is
            // meant.
            const std::string storedId = entry.has("object_def_id") ? entry["object_def_id"].toText() : "";
            std::string type = game::QuestDefinitionObjective::convertOldObjectType(storedType);
            std::string id = storedId;
            try {
                // Takes the stored type and not the converted one, since the old type decides how
                // the old id is to be read.
                id = game::QuestDefinitionObjective::convertOldObjectId(storedType, storedId);
            } catch (const std::exception& error) {
                row.fail(error.what());
            }
            // Other types have no definitions in which the id could be found, so their ids pass.
            if (!id.empty() && types.isSupported(type)) {
                requireId(row, sections, type, id);
            }
            // An objective for any object of a kind shows that kind's icon.
            if (id.empty() && part.column == std::string_view("objective")) {
                try {
                    // Called only to see whether it throws; the skin itself is not needed.
                    game::UITextureSkinFactory::getCommonSkinId(type);
                } catch (const std::invalid_argument&) {
                    row.fail(fmt::format("an objective for any \"{}\" needs an id, as that kind has no icon", type));
                }
            }
        }
    }
}

/// The client asks for a video reward by the name of its placement.
void checkVideoReward(const Row& row) {
    using Type = game::VideoRewardType;
    // Checked only for the rewards themselves. Their overrides must name one of the rewards
    // instead, which ties them to the same placements.
    const std::set<std::string> placements{Type::BILLS_TRAIN_REWARD, Type::IT_TRAIN_SPEEDUP,
                                           Type::SPECIAL_TRAIN_RIDE_REWARD, Type::TIMED_DESTINATION_RESET,
                                           Type::MINIGAME_RESET};
    if (!placements.contains(row.get("id"))) {
        row.fail(fmt::format("\"{}\" is no placement of a video", row.get("id")));
    }
}

/// A price is a list of material ids, each followed by its amount.
void checkPrice(const Row& row, const Sections& sections) {
    // A row without a price reads as the single part "null", an odd count, and fails.
    const std::vector<std::string> parts = text::split(row.get("price"), ",");
    if (parts.size() % 2 != 0) {
        row.fail("a price is \"material,amount,material,amount...\"");
    }
    // Steps over the amounts: of "5,100,7,20" the parts "5" and "7" are looked up as materials.
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        requireId(row, sections, ObjectType::MATERIAL, parts[i]);
    }
}

// Tells by its name alone whether a column, or a key inside a JSON cell, holds the key of a text.
// "title_loca_key" and "loca_title" do; "loca_codes" starts alike but is excepted. A new column
// with such a name is checked from then on without any further change.
bool namesText(const std::string& column) {
    const bool isKey = column.ends_with("loca_key") || column.ends_with("loka_key") || column.ends_with("loca");
    return isKey || column == "story" || (column.starts_with("loca_") && column != "loca_codes");
}

// Each text that a column names must be among the game's texts, so those have to be read before
// the table is built.
void checkTexts(const Row& row, const Texts& texts) {
    for (const auto& [column, key] : row.cells) {
        if (namesText(column) && key != NO_VALUE && !texts.contains(key)) {
            row.fail(fmt::format("there is no text \"{}\"", key));
        }
    }
}

/// Visits every object inside a cell that holds JSON.
void forEachInner(const Row& row, const std::function<void(const Value&)>& visit) {
    // Visits an object before the objects inside it, at any depth. It is a std::function because a
    // lambda held by `auto` could not call itself by name here.
    const std::function<void(const Value&)> walk = [&](const Value& value) {
        if (value.isMap()) {
            visit(value);
            for (const auto& [key, inner] : value.entries()) {
                walk(inner);
            }
        } else if (value.isList()) {
            for (const Value& item : value.items()) {
                walk(item);
            }
        }
    };
    for (const auto& [column, cell] : row.cells) {
        // A cheap test that spares the parser most plain cells. Cells that begin like JSON but are
        // not end in the catch below.
        if (cell.starts_with('{') || cell.starts_with('[')) {
            try {
                // The visitor runs inside this try as well, so it must not report a fault as a
                // JsonException, which would be swallowed.
                walk(parseJson(cell));
            } catch (const JsonException&) {
                // Not JSON after all: the cell is plain text.
            }
        }
    }
}

/// The texts and the typed ids that objects inside a cell name, such as an upgrade's levels or a setting's reward.
void checkInnerObjects(const Row& row, const Sections& sections, const game::DefinitionsDatabaseConfig& types,
                       const Texts& texts) {
    forEachInner(row, [&](const Value& object) {
        for (const auto& [key, value] : object.entries()) {
            // Only a text value can be a key; numbers, lists and objects under such a name are
            // passed over.
            if (namesText(key) && value.isText() && !texts.contains(value.asText())) {
                row.fail(fmt::format("there is no text \"{}\"", value.asText()));
            }
        }
        for (const auto& [typeKey, idKey] : TYPED_LINKS) {
            // Both halves must be there, and the type must be text before it is read as such.
            if (!object.has(typeKey) || !object.has(idKey) || !object[typeKey].isText()) {
                continue;
            }
            const std::string type = object[typeKey].asText();
            const std::string id = object[idKey].toText();
            // Milder than the check of the columns: an unsupported type or an empty id inside a
            // cell is not taken for a link.
            if (types.isSupported(type) && !id.empty()) {
                requireId(row, sections, type, id);
            }
        }
    });
}

/// The keys that name a sound, as columns or inside "sound_config".
constexpr const char* SOUND_KEYS[] = {
    "content_name", "content_name_arrival", "content_name_departure", "content_name_journey", "pass_by", "horn_name"};

// Adds the sounds named anywhere inside the value, in the order met and with repeats, which do no
// harm to the check that follows.
void collectSounds(const Value& value, std::vector<std::string>& names) {
    if (value.isList()) {
        for (std::size_t index = 0; index < value.size(); ++index) {
            collectSounds(value.at(index), names);
        }
    }
    if (!value.isMap()) {
        return;
    }
    for (const auto& [key, inner] : value.entries()) {
        if (std::ranges::find(SOUND_KEYS, std::string_view(key)) != std::end(SOUND_KEYS) && inner.isText()) {
            names.push_back(inner.asText());
        }
        // Runs for every key, those of sounds too, since a list or an object under any of them may
        // name more sounds.
        collectSounds(inner, names);
    }
}

// Gathers the names from the row's own columns and from its sound configuration, then looks for
// each among the sounds of the sources.
void checkSounds(const Row& row, const std::set<std::string>& sounds) {
    std::vector<std::string> names;
    for (const char* column : SOUND_KEYS) {
        if (const std::string name = row.get(column); name != NO_VALUE) {
            names.push_back(name);
        }
    }
    if (const std::string config = row.get("sound_config"); config != NO_VALUE) {
        collectSounds(parseJson(config), names);
    }
    for (const std::string& name : names) {
        if (!sounds.contains(name)) {
            row.fail(fmt::format("there is no sound \"{}\"", name));
        }
    }
}

/// Each row's id as the client reads it: some types make theirs from other columns. A row without one is listed but
/// never found, and of a type with one row an id, a later row takes the place of an earlier one.
void checkIds(const game::IDefinitionsDatabase& database, const Sections& sections,
              const game::DefinitionsDatabaseConfig& types) {
    for (const auto& [type, rows] : sections) {
        // Null is allowed for here: the loop below then does not run for that type.
        const game::DefinitionList* records = database.getDefinitions(type);
        std::set<std::string> ids;
        // The record at an index is taken to come from the row at the same index, which is how a
        // fault finds its line. The loop ends with the shorter of the two lists.
        for (std::size_t index = 0; records && index < records->size() && index < rows.size(); ++index) {
            const std::string& id = (*records)[index]->id();
            if (id.empty()) {
                rows[index].fail("the row has no id");
            }
            // The insertion tells whether the id was there before, so the later of two equal rows
            // is the one reported. Types that allow several rows an id are let off.
            if (!types.multipleKeysSupport(type) && !ids.insert(id).second) {
                rows[index].fail(fmt::format("the id \"{}\" is taken", id));
            }
        }
    }
}

/// Whether the construction yard offers the wagon behind the locomotive. Behind a hyperloop engine it shows cargo
/// wagons only, and of those the ones whose material is a hyperloop material; the wagon must run on the same rails.
bool yardOffers(const game::IDefinitionsDatabase& database, const game::LocomotiveDefinition& locomotive,
                const game::WagonDefinition& wagon) {
    // Holds for every era, so it comes before the rules for hyperloop trains.
    if (wagon.isTail() || wagon.railType() != locomotive.railType()) {
        return false;
    }
    if (locomotive.eraId() != game::LocomotiveEraId::HYPERLOOP) {
        return true;
    }
    // The order matters: the material is fetched only once it is known to exist.
    return wagon.wagonType() == game::WagonType::CARGO &&
           database.hasDefinition(ObjectType::MATERIAL, wagon.materialId()) &&
           database.get<game::MaterialDefinition>(wagon.materialId())->isHyperloop();
}

/// What a wagon must be built for so that a train of it may go to a destination of the cargo type.
bool carries(const game::WagonDefinition& wagon, const std::string& cargoType) {
    // People need a passenger and mail wagon; any other cargo type needs a cargo wagon.
    return wagon.wagonType() ==
           (cargoType == game::CargoType::PEOPLE ? game::WagonType::PASSENGER_AND_MAIL : game::WagonType::CARGO);
}

/// A player must be able to put a wagon behind every locomotive in the construction yard, and to build a train for
/// every destination that is open.
void checkTrainsFit(const game::IDefinitionsDatabase& database, const Sections& sections) {
    // Finds the source row of a loaded record through its position, as `checkIds` does. Gives null
    // when there is none, and the callers then report nothing, having no line to point at.
    const auto rowOf = [&](const std::string& type, const std::string& id) -> const Row* {
        const auto rows = sections.find(type);
        const game::DefinitionList* records = database.getDefinitions(type);
        for (std::size_t index = 0; rows != sections.end() && records && index < records->size(); ++index) {
            if ((*records)[index]->id() == id && index < rows->second.size()) {
                return &rows->second[index];
            }
        }
        return nullptr;
    };
    const auto locomotives = database.getAll<game::LocomotiveDefinition>();
    const auto wagons = database.getAll<game::WagonDefinition>();
    for (const auto& locomotive : locomotives) {
        // One fitting wagon is enough.
        const bool offered =
            std::ranges::any_of(wagons, [&](const auto& wagon) { return yardOffers(database, *locomotive, *wagon); });
        if (const Row* row = rowOf(ObjectType::LOCOMOTIVE, locomotive->id()); row && !offered) {
            row->fail(locomotive->eraId() == game::LocomotiveEraId::HYPERLOOP
                          ? "the construction yard offers no wagon behind it: a hyperloop train takes cargo wagons "
                            "on its rails whose material has \"is_hyperloop\""
                          : "the construction yard offers no wagon behind it: no wagon runs on its rails");
        }
    }
    for (const auto& destination : database.getAll<game::DestinationDefinition>()) {
        // A locked destination may be one that no train can reach.
        if (destination->isLocked()) {
            continue;
        }
        // The locomotive must be of the destination's era, and one and the same wagon must both
        // carry the cargo and be offered behind that locomotive. Two wagons that each meet one
        // half do not count.
        const bool reachable = std::ranges::any_of(locomotives, [&](const auto& locomotive) {
            return locomotive->locoEraId() == destination->locoEraId() &&
                   std::ranges::any_of(wagons, [&](const auto& wagon) {
                       return carries(*wagon, destination->cargoType()) && yardOffers(database, *locomotive, *wagon);
                   });
        });
        if (const Row* row = rowOf(ObjectType::DESTINATION, destination->id()); row && !reachable) {
            row->fail(fmt::format("no train that a player can build goes there: it wants {} trains of era {}",
                                  destination->cargoType(), destination->locoEraId()));
        }
    }
}

/// Moves a row's season to the calendar, and gives the row the times of the season's first run.
void takeSeason(Row& row, const std::string& type, std::size_t index, devserver::Calendar& calendar) {
    // This iterator is used until the end of the method. Adding cells in between does not
    // invalidate it, as a std::map keeps its iterators on insertion.
    const auto season = row.cells.find(SEASON_COLUMN);
    if (season == row.cells.end()) {
        return;
    }
    const auto columns = DATED_COLUMNS.find(type);
    if (columns == DATED_COLUMNS.end()) {
        row.fail(fmt::format("a row of {} has no times for a season to set", type));
    }
    const auto [start, end, inMilliseconds] = columns->second;
    try {
        // The calendar finds the row again by its type and its position, so the rows must reach
        // the table in the order in which they were read.
        calendar.addDatedRow({.type = type,
                              .row = index,
                              .season = season->second,
                              .startColumn = start,
                              .endColumn = end,
                              .inMilliseconds = inMilliseconds});
    } catch (const Exception& error) {
        row.fail(error.what());
    }
    const devserver::Occurrence first = calendar.seasons().at(season->second).occurrenceAt(0);
    // Calendar times are in milliseconds: 90000 is written as "90" for a type that counts in
    // seconds and stays "90000" for one in milliseconds.
    const auto cell = [inMilliseconds](std::int64_t ms) { return std::to_string(inMilliseconds ? ms : ms / 1000); };
    // Overwrites a time that the row states itself: the season wins.
    row.cells[start] = cell(first.startMs);
    if (*end != '\0') {
        row.cells[end] = cell(first.endMs);
    }
    // Last, because the season's name is read from this cell above.
    row.cells.erase(season);
}

// Writes one type as one line: its name, the columns in sorted order, then the rows. The rows {a:
// 1, b: 2} and {b: 3} of a type T give "T:a^b~1^2~null^3~".
std::string sectionLine(const std::string& type, const std::vector<Row>& rows) {
    // The union over all rows, since each row may have other columns. Every row then writes a cell
    // for each of them, so that the cells line up with the header.
    std::set<std::string> columns;
    for (const Row& row : rows) {
        for (const auto& [column, cell] : row.cells) {
            columns.insert(column);
        }
    }
    std::string line = type + ":" + text::join({columns.begin(), columns.end()}, "^");
    for (const Row& row : rows) {
        std::vector<std::string> cells;
        for (const std::string& column : columns) {
            cells.push_back(row.get(column));
        }
        line += "~" + text::join(cells, "^");
    }
    return line + "~\n";
}

} // namespace

// The pictures of a type's rows by id, for the steps that draw them. It reads the source file
// again, because building the table takes the column "picture" out of its rows. The type must be
// one with a picture folder, or `at` throws. Of two rows with the same id the later one counts.
std::map<std::string, Source> definedPictures(const Job& job, const std::string& type) {
    const Source source = Source::read(job.source / "definitions" / (type + ".jsonl"));
    std::map<std::string, Source> pictures;
    for (const Row& row : readRows(source)) {
        pictures[row.get("id")] = pictureOf(row, job.source, PICTURE_FOLDERS.at(type));
    }
    return pictures;
}

// Sources without a calendar file have no seasons, which is no fault: an empty calendar is
// returned.
devserver::Calendar readSeasons(const Job& job) {
    devserver::Calendar calendar;
    const std::filesystem::path file = job.source / "calendar.json";
    if (!std::filesystem::exists(file)) {
        return calendar;
    }
    const Source source = Source::read(file);
    const Value seasons = source.json()["seasons"];
    if (!seasons.isMap()) {
        source.fail("the calendar is {\"seasons\": {NAME: {\"every\", \"from\", \"to\"}, ...}}");
    }
    for (const auto& [name, season] : seasons.entries()) {
        // The calendar does not know the file it is fed from, so its errors are given the file's
        // name here.
        try {
            calendar.addSeason(name, season);
        } catch (const Exception& error) {
            source.fail(error.what());
        }
    }
    return calendar;
}

// Returns the table and, as a second result, adds each row with a season to `calendar`, which must
// already hold the seasons that the rows name. The job's game texts must be read before.
std::string buildDefinitionsTable(const Job& job, devserver::Calendar& calendar) {
    const std::filesystem::path folder = job.source / "definitions";
    // Kept until the end of the method, because every row points into it.
    const std::vector<Source> sources = Source::readFolder(folder, ".jsonl");
    const auto types = make<game::DefinitionsDatabaseConfig>();

    const std::set<std::string> sounds = soundNames(job.source);
    Sections sections;
    for (const Source& source : sources) {
        // A file's name is the type of all its rows.
        if (!types->isSupported(source.name())) {
            source.fail("the client has no definitions of this type");
        }
        sections[source.name()] = readRows(source);
    }

    std::string table;
    // The rows are changed while others are still checked against them. That works because links
    // look only at the columns that make up an id, and neither the seasons nor the measures touch
    // those.
    for (auto& [type, rows] : sections) {
        for (std::size_t index = 0; index < rows.size(); ++index) {
            Row& row = rows[index];
            // Comes first, so that the checks and the table see the row with its times and without
            // its season.
            takeSeason(row, type, index, calendar);
            if (PICTURE_FOLDERS.contains(type)) {
                measurePicture(row, job.source, PICTURE_FOLDERS.at(type));
            }
            if (type == ObjectType::PRICE) {
                checkPrice(row, sections);
            }
            if (type == ObjectType::ANIMATED_OBJECT_REGISTRY || type == ObjectType::HIGH_RESOLUTION_OBJECT_REGISTRY) {
                checkRegistryRow(row, sections);
            }
            if (type == ObjectType::QUEST) {
                checkQuest(row, sections, *types);
            }
            if (type == ObjectType::VIDEO_REWARD) {
                checkVideoReward(row);
            }
            if (type == ObjectType::VIDEO_REWARD_OVERRIDE) {
                // An override has the same id as the reward that it changes.
                requireId(row, sections, ObjectType::VIDEO_REWARD, row.get("id"));
            }
            checkLinks(row, sections);
            checkTexts(row, job.gameTexts);
            checkInnerObjects(row, sections, *types, job.gameTexts);
            checkSounds(row, sounds);
            checkThumbnail(row, type, job.source);
        }
        // Only after the whole section is done: the header is made from the columns that its rows
        // have at the end.
        table += sectionLine(type, rows);
    }

    // Loading the table here finds what the client would refuse before the table is served, and
    // gives the records that the last two checks need.
    Ref<game::IDefinitionsDatabase> database;
    try {
        database = game::loadDefinitions(table);
    } catch (const std::exception& error) {
        // The loader sees only the joined table, so the error can name the folder but no line.
        throw ContentError(fmt::format("{}: the client refuses the table: {}", folder.string(), error.what()));
    }
    // Runs on the loaded records, since some types form their id from other columns and the rows
    // alone do not show it.
    checkIds(*database, sections, *types);
    checkTrainsFit(*database, sections);
    return table;
}

// For callers that want the table alone. The seasons are still read, as rows with a season fail
// without them, but the dated rows gathered in the calendar are dropped.
std::string buildDefinitionsTable(const Job& job) {
    devserver::Calendar calendar = readSeasons(job);
    return buildDefinitionsTable(job, calendar);
}

} // namespace duzeva::pack
