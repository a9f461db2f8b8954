#pragma once

#include "core/tasks/ITask.h"

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class ChestVO;
class ResultRoutes;

/// Reports that the player opened a chest, their own or a friend's.
class ChestClickedTask final : public core::ITask {
public:
    explicit ChestClickedTask(const ChestVO& chest);

    std::string module() const override;
    std::string action() const override { return _action; }
    Value params() const override;

private:
    std::string _chestId;
    std::string _action = "click_out_station";
    std::string _friendId;
};

/// Maps the tap on a chest, and the report that one of the player's chests has appeared.
void registerChests(core::IApplicationContext& context);

/// Routes the chests that the server hands out, the friends' before the player's.
void registerChestResults(ResultRoutes& routes);

} // namespace duzeva::game
