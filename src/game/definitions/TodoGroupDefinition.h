#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <array>
#include <cstdint>

namespace duzeva::game {

/// A group of to-do tasks.
class TodoGroupDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::TODO_LIST_GROUP;
    static constexpr std::array NON_THROWABLE_GROUP_TYPES{"1", "2"};

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    std::uint32_t type() const { return _type; }
    int weight() const { return _weight; }
    std::uint32_t size() const { return _size; }

    /// Whether the player may throw the group's tasks away.
    bool isThrowable() const;

private:
    std::uint32_t _type = 0;
    int _weight = 0;
    std::uint32_t _size = 0;
};

} // namespace duzeva::game
