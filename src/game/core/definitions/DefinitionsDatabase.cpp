/*
 * Splits the definitions text into one parsing task per supported line and answers lookups in the
 * tables set up for those tasks. A factory has to be mapped before any text is parsed, since it
 * decides which types are read and which of two kinds of map receives them. Tasks run either
 * through an async context or one after another in `parseNow`; both ways start from
 * `createLineTasks`.
 */
#include "game/core/definitions/DefinitionsDatabase.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "game/core/definitions/IDefinitionFactory.h"
#include "game/core/definitions/ParseDefinitionsTask.h"

#include <string_view>
#include <utility>

namespace duzeva::game {
namespace {

core::ILogger& logger() {
    static const Ref<core::ILogger> instance = core::Logger::getLogger("DefinitionsDatabase", "definitions_log");
    return *instance;
}

Value callStack() {
    return core::AbstractError::getStackTrace(core::AbstractError::m(""));
}

template <class T>
const T* valueAt(const std::unordered_map<std::string, T>& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

} // namespace

void DefinitionsDatabase::describe(ClassBuilder<DefinitionsDatabase>& c) {
    c.inject(&DefinitionsDatabase::applicationContext).preDestroy(&DefinitionsDatabase::destroy);
}

void DefinitionsDatabase::mapFactory(IDefinitionFactory* factory) {
    _factory = factory;
}

void DefinitionsDatabase::initData(std::string text, const DoneCallback& onDone) {
    parseData(std::move(text), onDone);
}

void DefinitionsDatabase::parseData(std::string text, const DoneCallback& onDone) {
    _asyncContext = make<core::async::TasksContext>(applicationContext);
    for (const Ref<ParseDefinitionsTask>& task : createLineTasks(std::move(text))) {
        _asyncContext->addTask(task);
    }
    // Added before `execute`, so that the callback is in place even if the tasks finish during
    // that call.
    _asyncContext->onDone.addOnce(onDone);
    _asyncContext->execute();
}

void DefinitionsDatabase::parseNow(std::string text) {
    for (const Ref<ParseDefinitionsTask>& task : createLineTasks(std::move(text))) {
        task->parse();
    }
}

std::vector<Ref<ParseDefinitionsTask>> DefinitionsDatabase::createLineTasks(std::string text) {
    // The tasks' lines are views into this text, so it is handed to them as a shared pointer; a
    // plain local string would die on return.
    const auto table = std::make_shared<const std::string>(std::move(text));
    std::vector<Ref<ParseDefinitionsTask>> tasks;
    for (std::string_view rest = *table; !rest.empty();) {
        const std::string_view line = takeUntil(rest, '\n');
        const std::size_t colon = line.find(':');
        const std::string typeId(line.substr(0, colon));
        // `item:abc` gives the type id `item` and the content `abc`. A line without a colon is
        // skipped, as is a type that the factory does not support, and neither gets a table.
        if (colon == std::string_view::npos || !_factory->isSupported(typeId)) {
            continue;
        }
        // The pointers stay valid while later lines add types, because a rehash of
        // `std::unordered_map` does not move its elements. Lines with the same type id share one
        // list and one map.
        ParseDefinitionsTask::Target target{.owner = this, .list = &_listByTypeId[typeId]};
        if (_factory->multipleKeysSupport(typeId)) {
            target.multiKeyMap = &_dataMultiKey[typeId];
        } else {
            target.map = &_data[typeId];
        }
        tasks.push_back(make<ParseDefinitionsTask>(table, line.substr(colon + 1), typeId, _factory, target));
    }
    return tasks;
}

// Searches `_data` only, so a type filed under multiple keys counts as unknown here. A miss logs a
// call stack; `hasDefinition` asks the same question quietly.
Ref<Definition> DefinitionsDatabase::getDefinition(const std::string& typeId, const std::string& id) const {
    const DefinitionMap* records = getDefinitionsDictionary(typeId);
    if (!records) {
        logger().warn("Definitions typeId: {0} not exist! StackTrace: {1}", {typeId, callStack()});
        return nullptr;
    }
    const DefinitionMap::Found found = records->locate(id);
    if (!found.record) {
        logger().warn("Definition typeId: {0}, id: {1}  is not a definition! StackTrace: {2}",
                      {typeId, id, callStack()});
        return nullptr;
    }
    return *found.record;
}

bool DefinitionsDatabase::hasDefinition(const std::string& typeId, const std::string& id) const {
    const DefinitionMap* records = getDefinitionsDictionary(typeId);
    return records && records->contains(id);
}

const DefinitionList* DefinitionsDatabase::getDefinitions(const std::string& typeId) const {
    return valueAt(_listByTypeId, typeId);
}

const DefinitionMap* DefinitionsDatabase::getDefinitionsDictionary(const std::string& typeId) const {
    return valueAt(_data, typeId);
}

const MultiKeyDefinitionMap* DefinitionsDatabase::getMultiKeyDefinitionsDictionary(const std::string& typeId) const {
    return valueAt(_dataMultiKey, typeId);
}

void DefinitionsDatabase::destroy() {
    // No context exists when only `parseNow` was used, or after an earlier `destroy`.
    if (_asyncContext) {
        _asyncContext->destroy();
    }
    _asyncContext = nullptr;
}

} // namespace duzeva::game
