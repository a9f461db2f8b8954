#pragma once

#include "core/async/TasksContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace duzeva::game {

class ParseDefinitionsTask;

/// Parses the definitions table and owns its records. Each line of the table holds one object type: its id, a colon and
/// its rows. Lines of a type that the factory does not know are skipped.
class DefinitionsDatabase final : public IDefinitionsDatabase {
public:
    static void describe(ClassBuilder<DefinitionsDatabase>& c);

    void mapFactory(IDefinitionFactory* factory) override;
    void initData(std::string text, const DoneCallback& onDone) override;
    void parseData(std::string text, const DoneCallback& onDone);

    /// Parses a whole table at once, for programs without frames. It needs no application context.
    void parseNow(std::string text);

    Ref<Definition> getDefinition(const std::string& typeId, const std::string& id) const override;
    bool hasDefinition(const std::string& typeId, const std::string& id) const override;
    const DefinitionList* getDefinitions(const std::string& typeId) const override;
    const DefinitionMap* getDefinitionsDictionary(const std::string& typeId) const override;
    const MultiKeyDefinitionMap* getMultiKeyDefinitionsDictionary(const std::string& typeId) const override;

    /// Stops a parse in progress, without calling its callback. The records stay.
    void destroy();

    Ref<core::IApplicationContext> applicationContext;

private:
    std::vector<Ref<ParseDefinitionsTask>> createLineTasks(std::string text);

    Ref<IDefinitionFactory> _factory;
    std::unordered_map<std::string, DefinitionMap> _data;
    std::unordered_map<std::string, MultiKeyDefinitionMap> _dataMultiKey;
    std::unordered_map<std::string, DefinitionList> _listByTypeId;
    Ref<core::async::TasksContext> _asyncContext;
};

} // namespace duzeva::game
