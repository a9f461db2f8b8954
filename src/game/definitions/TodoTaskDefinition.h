#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <cstdint>
#include <string>

namespace duzeva::game {

/// The texts of a to-do task, for one group and level. The task's goal and rewards come from the server.
class TodoTaskDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::TODO_LIST_TASK;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& groupId() const { return _groupId; }
    std::uint32_t level() const { return _level; }
    const std::string& locaTitle() const { return _locaTitle; }
    const std::string& locaDesc() const { return _locaDesc; }
    int difficulty() const { return _difficulty; }
    int inactiveProgress() const { return _inactiveProgress; }

private:
    std::string _groupId;
    std::uint32_t _level = 0;
    std::string _locaTitle;
    std::string _locaDesc;
    int _difficulty = 0;
    int _inactiveProgress = 0;
};

} // namespace duzeva::game
