#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// One thing that happens when a quest is collected, to the player or to the contractor's station.
class QuestDefinitionReward final : public virtual Object {
public:
    static constexpr const char* ACTION_ADD = "add";
    static constexpr const char* ACTION_REMOVE = "remove";
    static constexpr const char* ACTION_ADD_TO_STATION = "add_to_station";
    static constexpr const char* ACTION_ADD_TO_STORAGE = "add_to_storage";
    static constexpr const char* ACTION_REMOVE_ALL = "remove_all";
    static constexpr const char* CONTEXT_PLAYER = "player";
    static constexpr const char* CONTEXT_PLAYER_FINAL = "player_final";

    explicit QuestDefinitionReward(const Value& json);

    const std::string& id() const { return _id; }
    /// Where on the station's grid an object is placed or removed.
    int x() const { return _x; }
    int y() const { return _y; }
    int z() const { return _z; }
    /// Whose reward it is: the contractor's, unless it is one of the two player contexts.
    const std::string& context() const { return _context; }
    /// The reward goes to the player rather than to the contractor.
    bool isForPlayer() const { return _context == CONTEXT_PLAYER || _context == CONTEXT_PLAYER_FINAL; }
    int amount() const { return _amount; }
    const std::string& action() const { return _action; }
    const std::string& objectDefinitionType() const { return _objectDefinitionType; }
    const std::string& objectDefinitionId() const { return _objectDefinitionId; }

    std::string toString() const override;

private:
    std::string _id;
    int _x = 0;
    int _y = 0;
    int _z = 0;
    std::string _context;
    int _amount = 0;
    std::string _action;
    std::string _objectDefinitionType;
    std::string _objectDefinitionId;
};

} // namespace duzeva::game
