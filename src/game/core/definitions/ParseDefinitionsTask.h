#pragma once

#include "core/async/ITask.h"
#include "game/core/definitions/IDefinitionsDatabase.h"

#include <memory>
#include <string>
#include <string_view>

namespace duzeva::game {

/// Turns one line of the definitions table into records: a header and rows, with "~" between them and "^" between
/// their cells.
class ParseDefinitionsTask final : public core::async::ITask {
public:
    /// Where the records of a type go. Exactly one of the two maps is set.
    struct Target {
        /// Keeps the containers below alive.
        Ref<Object> owner;
        DefinitionMap* map = nullptr;
        MultiKeyDefinitionMap* multiKeyMap = nullptr;
        DefinitionList* list = nullptr;
    };

    /// A line that takes more milliseconds than this is logged.
    static constexpr int LIMIT_DURATION_WARNING = 1000;

    /// `records` is the part of `table` after the line's colon.
    ParseDefinitionsTask(std::shared_ptr<const std::string> table, std::string_view records, std::string typeId,
                         IDefinitionFactory* factory, Target target);

    void run(const core::async::DoneCallback& callback) override;
    void parse();

private:
    void store(const Ref<Definition>& definition) const;

    std::shared_ptr<const std::string> _table;
    std::string_view _records;
    std::string _typeId;
    Ref<IDefinitionFactory> _factory;
    Target _target;
};

/// Takes the text before the next separator off the front of `rest`, and the separator with it.
std::string_view takeUntil(std::string_view& rest, char separator);

} // namespace duzeva::game
