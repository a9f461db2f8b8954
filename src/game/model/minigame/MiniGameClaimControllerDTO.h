#pragma once

#include "game/model/gui/IViewData.h"

namespace duzeva::game {

class Definition;

/// The prize of the daily mini-game.
class MiniGameClaimControllerDTO final : public IViewData {
public:
    MiniGameClaimControllerDTO(Ref<Definition> reward, int rewardAmount)
        : reward(std::move(reward)), rewardAmount(rewardAmount) {}

    Ref<Definition> reward;
    int rewardAmount;
};

} // namespace duzeva::game
