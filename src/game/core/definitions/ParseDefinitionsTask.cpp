/*
 * Turns the text of one table line into records and files them in the containers of the target.
 * The first row becomes the parser with which the later rows are read, so it has to come before
 * them. Each later row fills a new record from the factory, which is then stored. Rows are views
 * into the table text, which the task shares ownership of so that they stay valid.
 */
#include "game/core/definitions/ParseDefinitionsTask.h"

#include "core/log/Logger.h"
#include "core/time/TimeUtils.h"
#include "game/core/definitions/DefinitionParser.h"
#include "game/core/definitions/IDefinitionFactory.h"

#include <optional>
#include <utility>

namespace duzeva::game {
namespace {

core::ILogger& logger() {
    static const Ref<core::ILogger> instance = core::Logger::getLogger("ParseDefinitionsTask");
    return *instance;
}

// Gives one cell more than there are separators, so empty cells keep their column: "1^^x" becomes
// "1", "" and "x".
void splitCells(std::string_view record, DefinitionRow& cells) {
    cells.clear();
    for (auto end = record.find('^'); end != std::string_view::npos; end = record.find('^')) {
        cells.push_back(record.substr(0, end));
        record.remove_prefix(end + 1);
    }
    cells.push_back(record);
}

} // namespace

ParseDefinitionsTask::ParseDefinitionsTask(std::shared_ptr<const std::string> table, std::string_view records,
                                           std::string typeId, IDefinitionFactory* factory, Target target)
    : _table(std::move(table)),
      _records(records),
      _typeId(std::move(typeId)),
      _factory(factory),
      _target(std::move(target)) {}

void ParseDefinitionsTask::run(const core::async::DoneCallback& callback) {
    parse();
    callback(true, std::nullopt);
}

void ParseDefinitionsTask::parse() {
    const double startTime = core::TimeUtils::getNowTime();
    std::optional<DefinitionParser> parser;
    DefinitionRow cells;
    int count = 0;
    for (std::string_view rest = _records; !rest.empty(); ++count) {
        splitCells(takeUntil(rest, '~'), cells);
        if (!parser) {
            parser.emplace(cells);
            continue;
        }
        const Ref<Definition> definition = _factory->instantiateDefinition(_typeId);
        // If this throws, the records of earlier rows stay in the target.
        definition->initBy(cells, *parser);
        store(definition);
    }

    // The count includes the header: "id^name~1^A~2^B" makes two records and counts 3.
    const double duration = core::TimeUtils::getNowTime() - startTime;
    if (duration > LIMIT_DURATION_WARNING) {
        logger().warn("Parsing definitions data over limit. typeId:{0} duration:{1} count:{2} LIMIT:{3}",
                      {_typeId, duration, count, LIMIT_DURATION_WARNING});
    }
}

void ParseDefinitionsTask::store(const Ref<Definition>& definition) const {
    _target.list->push_back(definition);
    // A row without an id is listed, but no lookup may find it.
    if (definition->id().empty()) {
        return;
    }
    // For repeating ids, the first record creates the id's list and later ones join it in table
    // order.
    if (_target.map) {
        _target.map->insertOrAssign(definition);
    } else {
        (*_target.multiKeyMap)[definition->id()].push_back(definition);
    }
}

std::string_view takeUntil(std::string_view& rest, char separator) {
    const std::string_view taken = rest.substr(0, rest.find(separator));
    // The last piece has no separator after it. Without the clamp, "ab" would lose 3 characters of
    // 2, which is undefined behaviour.
    rest.remove_prefix(std::min(taken.size() + 1, rest.size()));
    return taken;
}

} // namespace duzeva::game
