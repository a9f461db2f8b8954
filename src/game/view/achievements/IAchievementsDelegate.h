#pragma once

#include "game/view/gui/IViewControllerDelegate.h"

namespace duzeva::game {

class AchievementDefinition;
class AchievementGroupModel;

/// What a row of the achievements screen asks of the screen that lists it.
class IAchievementsDelegate : public virtual IViewControllerDelegate {
public:
    virtual bool isNewAchievement(AchievementGroupModel* achievement) = 0;
    /// Claims the group's first unclaimed level, which grants its reward.
    virtual void claimAchievementReward(AchievementGroupModel* achievement) = 0;
    /// Shows the item that a level rewards, or in the detail face the one that it asks for. One of the two is given: a
    /// group in progress, or a level already claimed.
    virtual void onAchievementInfoTriggered(AchievementGroupModel* achievementGroupModel,
                                            AchievementDefinition* achievementDefinition, bool inDetail) = 0;
    /// The seconds left until the level's window ends; never less than 0.
    virtual double getRemainingTime(const AchievementDefinition& achievement) = 0;
};

} // namespace duzeva::game
