#include "pack/Stations.h"

#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/BuildableDefinition.h"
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
constexpr const char* DAY = "1";
constexpr const char* CLEAR_SKY = "1";
constexpr const char* THEME = "1";

/// The section of a station for each type of buildable.
const std::map<std::string, const char*> SECTIONS{
    {ObjectType::BUILDING, "building"},
    {ObjectType::DECORATION, "decoration"},
    {ObjectType::BLOCKER, "blocker"},
};

struct Placed {
    std::size_t offset;
    std::string type;
    Ref<game::BuildableDefinition> definition;
    int x;
    int line;
};

std::vector<Placed> readLayout(const Job& job, const Source& source, int width) {
    std::vector<Placed> placed;
    for (const auto& [entry, line, offset] : source.jsonLines()) {
        const std::string type = entry["type"].isText() ? entry["type"].asText() : "";
        if (!SECTIONS.contains(type) || !entry["x"].isNumber() || !entry["y"].isNumber()) {
            source.fail("a line is {\"type\": building, decoration or blocker, \"def_id\", \"x\", \"y\"}", offset);
        }
        const std::string id = entry["def_id"].toText();
        if (!job.definitions->hasDefinition(type, id)) {
            source.fail(fmt::format("there is no {} \"{}\"", type, id), offset);
        }
        placed.push_back({offset, type, cast<game::BuildableDefinition>(job.definitions->getDefinition(type, id)),
                          static_cast<int>(entry["x"].asDouble()), static_cast<int>(entry["y"].asDouble())});
        const Placed& added = placed.back();
        if (added.line < 0 || added.line > BUILD_LINES || added.x < 0 ||
            added.x + added.definition->contentWidth() > width) {
            source.fail(fmt::format("it stands outside the station, which is {} cells wide and has {} build lines",
                                    width, BUILD_LINES),
                        offset);
        }
    }
    return placed;
}

/// Buildings and blockers take the cells of their width on their line; decorations take none.
void checkOverlaps(const Source& source, const std::vector<Placed>& placed) {
    for (std::size_t one = 0; one < placed.size(); ++one) {
        for (std::size_t other = 0; other < one; ++other) {
            const Placed& a = placed[one];
            const Placed& b = placed[other];
            const bool takeCells = a.type != ObjectType::DECORATION && b.type != ObjectType::DECORATION;
            const bool overlap = a.x < b.x + b.definition->contentWidth() && b.x < a.x + a.definition->contentWidth();
            if (takeCells && a.line == b.line && overlap) {
                source.fail("it stands on cells that another buildable takes", a.offset);
            }
        }
    }
}

std::string stationOf(const game::DestinationDefinition& destination, const std::vector<Placed>& placed) {
    Value sections = Value::map({{"building", Value::list()},
                                 {"decoration", Value::list()},
                                 {"blocker", Value::list()},
                                 {"flag", Value::list()}});
    int number = 0;
    for (const Placed& item : placed) {
        const bool isDecoration = item.type == ObjectType::DECORATION;
        Value entry = Value::map({
            {"id", std::to_string(++number)},
            {"def_id", item.definition->id()},
            {"x", isDecoration ? item.x * DECORATION_UNITS_PER_CELL : item.x},
            {"y", item.line},
        });
        if (isDecoration) {
            entry.set("z_index", number);
        }
        sections[SECTIONS.at(item.type)].push(entry);
    }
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
    for (const auto& [name, section] : sections.entries()) {
        station.set(name, section);
    }
    return toJson(station);
}

} // namespace

void packDestinationStations(Job& job) {
    for (const Ref<game::DestinationDefinition>& destination : job.definitions->getAll<game::DestinationDefinition>()) {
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

} // namespace duzeva::pack
