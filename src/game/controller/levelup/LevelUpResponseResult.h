#pragma once

#include "game/controller/results/ResponseData.h"
#include "game/model/gui/IViewData.h"

#include <string>
#include <vector>

namespace duzeva::game {

class ResultRoutes;

/// One thing that a new level gives: an item, an extension, a material or whistles.
class LevelUpReward final : public Object {
public:
    LevelUpReward(std::string typeId, std::string definitionId, int amount)
        : typeId(std::move(typeId)), definitionId(std::move(definitionId)), amount(amount) {}

    /// "[LevelUpReward typeId:decoration definitionId:12 amount:1]"
    std::string toString() const override;

    /// An object type, such as "building" or "material".
    std::string typeId;
    std::string definitionId;
    int amount;
};

/// The server's word that the player has reached a new level, and what comes with it. The level-up popup shows it
/// as it stands.
class LevelUpResponseResult final : public ResponseData, public IViewData {
public:
    static constexpr const char* DATA_KEY = "level_up";

    LevelUpResponseResult(bool success, Value data, Value errorData);

    const std::vector<Ref<LevelUpReward>>& getRewards() const { return _rewards; }

    int level = 0;
    /// The experience that the level after this one takes.
    double xpToReachNextLevel = 0;
    /// A silent level-up shows no popup.
    bool isSilent = false;
    /// The server's time of the level-up, which a wall post repeats.
    double timestamp = 0;

private:
    std::vector<Ref<LevelUpReward>> _rewards;
};

/// Routes the level-up of the player's results.
void registerLevelUpResults(ResultRoutes& routes);

} // namespace duzeva::game
