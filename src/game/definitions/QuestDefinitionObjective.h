#pragma once

#include "runtime/Object.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// What an objective asks the player to do.
struct QuestAction {
    /// Place objects on the contractor's station.
    static constexpr const char* ADD = "add";
    static constexpr const char* REMOVE = "remove";
    /// Deliver a material.
    static constexpr const char* GET = "get";
    /// Find an item in a mystery depot.
    static constexpr const char* FIND_IN_MD = "find_in_md";
    static constexpr const char* SEND_LOCO = "send_loco";
    /// Send a train of an era level, or of a higher level of that era.
    static constexpr const char* SEND_TRAIN = "send_train";
    static constexpr const char* SEND_TRAIN_SET = "send_train_set";
    static constexpr const char* SEND_WAGONS = "send_wagons";
};

/// One thing that a quest asks for.
class QuestDefinitionObjective final : public virtual Object {
public:
    explicit QuestDefinitionObjective(const Value& json);

    const std::string& id() const { return _id; }
    /// One of `QuestAction`.
    const std::string& action() const { return _action; }
    const std::string& objectAdditionalInfo() const { return _objectAdditionalInfo; }
    double amount() const { return _amount; }

    /// The price ids under which the contractor's shop offers the object. Empty when the objective names none.
    const std::vector<std::string>& prices() const { return _prices; }

    std::string objectDefinitionType() const { return convertOldObjectType(_objectDefinitionType); }
    std::string objectDefinitionId() const { return convertOldObjectId(_objectDefinitionType, _objectDefinitionId); }

    /// Old objectives name an era by its old number, which stands for the era's first level. An unknown number throws.
    static std::string convertOldObjectType(const std::string& type);
    static std::string convertOldObjectId(const std::string& type, const std::string& id);

private:
    std::string _id;
    std::string _action;
    std::string _objectDefinitionType;
    std::string _objectDefinitionId;
    std::string _objectAdditionalInfo;
    double _amount = 0;
    std::vector<std::string> _prices;
};

} // namespace duzeva::game
