/*
 * Checks levels.jsonl line by line and collects the levels into one list, which goes both to the
 * server's files as levels.json and into the job. A bad line fails at its own offset, before the
 * list is stored in either place.
 */
#include "pack/Levels.h"

#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "pack/Source.h"
#include "runtime/Json.h"

#include <fmt/core.h>

namespace duzeva::pack {

namespace {

/// Rewards of these types are counted, not items of a definition.
constexpr const char* WHISTLE = "whistle";

// An empty list passes, but rewards in any other form fail. The id of a whistle is not looked up.
void checkRewards(const Job& job, const Source& source, std::size_t offset, const Value& rewards) {
    if (!rewards.isList()) {
        source.fail("\"rewards\" is a list", offset);
    }
    for (const Value& reward : rewards.items()) {
        const std::string type = reward["object_def_type"].toText();
        const std::string id = reward["object_def_id"].toText();
        if (!reward["amount"].isNumber() || reward["amount"].asDouble() <= 0) {
            source.fail("a reward needs an \"amount\" above 0", offset);
        }
        if (type != WHISTLE && !job.definitions->hasDefinition(type, id)) {
            source.fail(fmt::format("there is no {} \"{}\"", type, id), offset);
        }
    }
}

} // namespace

void packLevels(Job& job) {
    const Source source = Source::read(job.source / "levels.jsonl");
    Value levels = Value::list();
    double experience = 0;
    for (const auto& [level, line, offset] : source.jsonLines()) {
        // The list holds the levels accepted so far, so the first line must be level 1 and the
        // fourth, with three in the list, level 4.
        if (!level["level"].isNumber() || level["level"].asDouble() != static_cast<double>(levels.size() + 1)) {
            source.fail(fmt::format("this is level {}", levels.size() + 1), offset);
        }
        const Value next = level["xp_to_reach_next_level"];
        // The first level must ask for more than 0, and 100 after 100 fails.
        if (!next.isNumber() || next.asDouble() <= experience) {
            source.fail("\"xp_to_reach_next_level\" must be above that of the level before", offset);
        }
        experience = next.asDouble();
        checkRewards(job, source, offset, level["rewards"]);
        levels.push(level);
    }
    job.output.addServerFile("levels.json", toJson(levels));
    job.levels = levels;
}

} // namespace duzeva::pack
