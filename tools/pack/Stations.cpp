/*
 * Builds the starting stations of destinations and contractors as JSON. Both kinds share one path:
 * readLayout turns a layout's lines into checked Placed entries, checkOverlaps refuses shared
 * cells, and addBuildables writes the sections into the station's record. They differ in where the
 * frame comes from: a destination's width and rails come from its definition, a contractor's from
 * its line in contractors.jsonl. A destination's record is served as content, while the
 * contractors go together into one server file. The first fault throws and ends the run.
 */
#include "pack/Stations.h"

#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/model/station/StationType.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "pack/Source.h"
#include "runtime/Json.h"

#include <fmt/core.h>

namespace duzeva::pack {

namespace {

using game::ObjectType;

/// A destination has the platform and two build lines behind it.
constexpr int BUILD_LINES = 2;
/// Decorations are placed in half scene units, and a grid cell is ten scene units.
constexpr int DECORATION_UNITS_PER_CELL = 20;
// Destination stations get these three ids as they stand. A contractor's line gives its own, which
// idOf checks.
constexpr const char* DAY = "1";
constexpr const char* CLEAR_SKY = "1";
constexpr const char* THEME = "1";

/// A buildable of a contractor's station that the player may neither sell nor move.
constexpr const char* FIXED = "cant_sell_and_move_at_contractor";

/// The section of a station for each type of buildable.
const std::map<std::string, const char*> SECTIONS{
    {ObjectType::BUILDING, "building"},
    {ObjectType::DECORATION, "decoration"},
    {ObjectType::BLOCKER, "blocker"},
};

// One checked line of a layout. `x` counts cells for each type, decorations included;
// addBuildables converts it. `offset` is kept so that checkOverlaps can still name the line.
struct Placed {
    std::size_t offset;
    std::string type;
    Ref<game::BuildableDefinition> definition;
    int x;
    int line;
    /// The player may neither sell nor move it; only a contractor's station has such.
    bool isFixed = false;
};

// Checks each line by itself: its type, position and definition, and that it fits in the station.
// Whether two entries collide is left to checkOverlaps, which needs the whole list.
std::vector<Placed> readLayout(const Job& job, const Source& source, int width, int buildLines = BUILD_LINES) {
    std::vector<Placed> placed;
    for (const auto& [entry, line, offset] : source.jsonLines()) {
        const std::string type = entry["type"].isText() ? entry["type"].asText() : "";
        // Only the types in SECTIONS pass, so addBuildables can look up the section later without
        // a check of its own.
        if (!SECTIONS.contains(type) || !entry["x"].isNumber() || !entry["y"].isNumber()) {
            source.fail("a line is {\"type\": building, decoration or blocker, \"def_id\", \"x\", \"y\"}", offset);
        }
        const std::string id = entry["def_id"].toText();
        if (!job.definitions->hasDefinition(type, id)) {
            source.fail(fmt::format("there is no {} \"{}\"", type, id), offset);
        }
        // The key may be left out, which counts as false; a value that is given has to be a real
        // boolean, so 1 or "true" is refused.
        const Value& fixed = entry[FIXED];
        if (!fixed.isNull() && !fixed.isBool()) {
            source.fail(fmt::format("\"{}\" is true or false", FIXED), offset);
        }
        placed.push_back({offset, type, cast<game::BuildableDefinition>(job.definitions->getDefinition(type, id)),
                          static_cast<int>(entry["x"].asDouble()), static_cast<int>(entry["y"].asDouble()),
                          fixed.isBool() && fixed.asBool()});
        const Placed& added = placed.back();
        if (added.line < 0 || added.line > buildLines || added.x < 0 ||
            added.x + added.definition->contentWidth() > width) {
            source.fail(fmt::format("it stands outside the station, which is {} cells wide and has {} build lines",
                                    width, buildLines),
                        offset);
        }
    }
    return placed;
}

/// Buildings and blockers take the cells of their width on their line; decorations take none.
void checkOverlaps(const Source& source, const std::vector<Placed>& placed) {
    for (std::size_t one = 0; one < placed.size(); ++one) {
        // Each pair is looked at once, with the earlier entry as `other`, so the fault is reported
        // at the later of the two lines.
        for (std::size_t other = 0; other < one; ++other) {
            const Placed& a = placed[one];
            const Placed& b = placed[other];
            const bool takeCells = a.type != ObjectType::DECORATION && b.type != ObjectType::DECORATION;
            // The cells run from x up to, but not including, x plus the width, so neighbours may
            // touch. With `a` at 2 and 3 wide, a `b` at 5 is free because 5 < 5 is false, while a
            // `b` at 4 overlaps.
            const bool overlap = a.x < b.x + b.definition->contentWidth() && b.x < a.x + a.definition->contentWidth();
            if (takeCells && a.line == b.line && overlap) {
                source.fail("it stands on cells that another buildable takes", a.offset);
            }
        }
    }
}

/// Adds the buildables to a station's record, one section for each type.
void addBuildables(Value& station, const std::vector<Placed>& placed) {
    // All four sections are written even when empty. No layout type leads to "flag", so that one
    // stays empty here.
    Value sections = Value::map({{"building", Value::list()},
                                 {"decoration", Value::list()},
                                 {"blocker", Value::list()},
                                 {"flag", Value::list()}});
    // One count runs through all the types, which keeps the ids unique within the station and not
    // just within a section. They follow the layout's order, so inserting a line renumbers those
    // after it.
    int number = 0;
    for (const Placed& item : placed) {
        const bool isDecoration = item.type == ObjectType::DECORATION;
        Value entry = Value::map({
            {"id", std::to_string(++number)},
            {"def_id", item.definition->id()},
            {"x", isDecoration ? item.x * DECORATION_UNITS_PER_CELL : item.x},
            {"y", item.line},
        });
        // The running number doubles as depth, so a decoration further down in the layout gets a
        // higher z_index than those before it.
        if (isDecoration) {
            entry.set("z_index", number);
        }
        // The key is written only when true, so an entry with false and one without the key come
        // out alike.
        if (item.isFixed) {
            entry.set(FIXED, true);
        }
        sections[SECTIONS.at(item.type)].push(entry);
    }
    for (const auto& [name, section] : sections.entries()) {
        station.set(name, section);
    }
}

// The rail counts and the width come from the definition, so destinations that use the same layout
// can still differ in them.
std::string stationOf(const game::DestinationDefinition& destination, const std::vector<Placed>& placed) {
    Value station = Value::map({
        {"type", game::StationType::DESTINATION},
        {"destination_id", destination.id()},
        {"width", destination.stationWidth()},
        {"is_main", false},
        {"rail_count", destination.railCount()},
        {"maglev_rail_count", destination.maglevRailCount()},
        {"hyperloop_rail_count", destination.hyperloopRailCount()},
        {"buildline_count", BUILD_LINES},
        {"theme", THEME},
        {"day_part", DAY},
        {"weather", CLEAR_SKY},
    });
    addBuildables(station, placed);
    return toJson(station);
}

/// A whole number of at least `least` that a line must give.
int countOf(const Source& source, std::size_t offset, const Value& line, const char* name, int least) {
    const Value& value = line[name];
    // The type is tested first, since the other two tests need a number. For a `least` of 1, both
    // 2.5 and 0 are refused.
    if (!value.isNumber() || value.asDouble() != std::floor(value.asDouble()) || value.asDouble() < least) {
        source.fail(fmt::format("\"{}\" is a whole number of at least {}", name, least), offset);
    }
    return static_cast<int>(value.asDouble());
}

/// An id of a definition of `type` that a line must give.
std::string idOf(const Job& job, const Source& source, std::size_t offset, const Value& value, const char* type) {
    // Ids may be written as text or as a number; both are compared as text.
    const std::string id = value.isText() || value.isNumber() ? value.toText() : "";
    if (!job.definitions->hasDefinition(type, id)) {
        source.fail(fmt::format("there is no {} \"{}\"", type, id), offset);
    }
    return id;
}

/// What a contractor's station starts as, and what the contractor holds: the stand-in hands both to every player.
Value contractorOf(const Job& job, const Source& source, std::size_t offset, const Value& line,
                   const game::ContractorDefinition& contractor) {
    // These two are read before the layout because readLayout checks the positions against them.
    // No definition is consulted for them, so changing them on the line can push existing entries
    // out of bounds.
    const int width = countOf(source, offset, line, "width", 1);
    const int buildLines = countOf(source, offset, line, "buildline_count", 1);
    const Value materials = line["materials"];
    const Value extensions = line["owned_extension"];
    if (!materials.isMap() || !extensions.isMap()) {
        source.fail("\"materials\" and \"owned_extension\" are maps of amounts and levels", offset);
    }
    for (const auto& [id, amount] : materials.entries()) {
        // The keys of the map are the ids, so each is wrapped in a Value for the same check as
        // other ids. Only the check matters here; the returned id isn't needed.
        idOf(job, source, offset, Value(id), ObjectType::MATERIAL);
        if (!amount.isNumber() || amount.asDouble() < 0) {
            source.fail(fmt::format("material {} has no amount", id), offset);
        }
    }
    for (const auto& [id, level] : extensions.entries()) {
        idOf(job, source, offset, Value(id), ObjectType::EXTENSION2);
        // An extension that is listed has at least level 1, whereas a material may be listed with
        // an amount of 0.
        if (!level.isNumber() || level.asDouble() < 1) {
            source.fail(fmt::format("extension {} has no level", id), offset);
        }
    }
    Value station = Value::map({
        {"type", game::StationType::CONTRACTOR},
        {"contractor_def_id", contractor.id()},
        {"width", width},
        {"is_main", false},
        {"rail_count", countOf(source, offset, line, "rail_count", 1)},
        {"maglev_rail_count", 0},
        {"hyperloop_rail_count", 0},
        {"buildline_count", buildLines},
        {"theme", idOf(job, source, offset, line["theme"], ObjectType::THEME)},
        {"day_part", idOf(job, source, offset, line["day_part"], ObjectType::DAY_PART)},
        {"weather", idOf(job, source, offset, line["weather"], ObjectType::WEATHER)},
    });
    // The file is named after the contractor's resource id, not the definition id that
    // contractors.jsonl uses.
    const std::filesystem::path path = job.source / "stations" / "contractors" / (contractor.resourceId() + ".jsonl");
    if (!std::filesystem::exists(path)) {
        source.fail(fmt::format("contractor {} has no station in {}", contractor.id(), path.string()), offset);
    }
    // From here on, faults in the placement are reported against the layout file; `source` still
    // stands for contractors.jsonl.
    const Source layout = Source::read(path);
    const std::vector<Placed> placed = readLayout(job, layout, width, buildLines);
    checkOverlaps(layout, placed);
    addBuildables(station, placed);
    return Value::map({{"station", station},
                       {"materials", materials},
                       {"storage_capacity", countOf(source, offset, line, "storage_capacity", 0)},
                       {"owned_extension", extensions}});
}

} // namespace

void packDestinationStations(Job& job) {
    for (const Ref<game::DestinationDefinition>& destination : job.definitions->getAll<game::DestinationDefinition>()) {
        // The layout is found by the thumbnail's id, so destinations with the same thumbnail share
        // one file. It is read and checked anew for each of them, because each may have a
        // different width.
        const std::filesystem::path path = job.source / "stations" / (destination->thumbnailId() + ".jsonl");
        if (!std::filesystem::exists(path)) {
            throw ContentError(fmt::format("{}: destination {} is at \"{}\", which has no station of its own",
                                           path.string(), destination->id(), destination->thumbnailId()));
        }
        const Source layout = Source::read(path);
        const std::vector<Placed> placed = readLayout(job, layout, destination->stationWidth());
        checkOverlaps(layout, placed);
        job.output.serve(FileList::Content, game::ResourcesIdsFactory::getDestinationDataResourceId(destination->id()),
                         stationOf(*destination, placed));
    }
}

void packContractorStations(Job& job) {
    const Source source = Source::read(job.source / "contractors.jsonl");
    Value contractors = Value::map();
    // `line` is the parsed value here, while in readLayout the same name holds the raw text.
    for (const auto& [line, number, offset] : source.jsonLines()) {
        const std::string id = idOf(job, source, offset, line["contractor_def_id"], ObjectType::CONTRACTOR);
        // A second line would replace the first without a word, as both would be set under the
        // same id.
        if (contractors.has(id)) {
            source.fail(fmt::format("contractor {} has a line already", id), offset);
        }
        contractors.set(id,
                        contractorOf(job, source, offset, line, *job.definitions->get<game::ContractorDefinition>(id)));
    }
    // The loop above made sure that each line has a contractor; this one makes sure that each
    // contractor has a line. The file is added only once both hold.
    for (const auto& contractor : job.definitions->getAll<game::ContractorDefinition>()) {
        if (!contractors.has(contractor->id())) {
            throw ContentError(fmt::format("{}: contractor {} has no line", source.path.string(), contractor->id()));
        }
    }
    job.output.addServerFile("contractors.json", toJson(contractors));
}

} // namespace duzeva::pack
