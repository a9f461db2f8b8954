#pragma once

#include "core/time/ITickable.h"
#include "runtime/Object.h"
#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IBaseControl;
class IHaveInteraction;
class IHaveProgress;
class IHaveSkin;
class IHaveText;
class Scroller;
} // namespace duzeva::ui

namespace duzeva::game {

class AchievementDefinition;
class AchievementGroupModel;
class IAchievementsDelegate;

/// One row of the achievements list: a group in progress, with the level to collect or the one being worked on, or a
/// level already claimed. It shows the level's name, picture, description and progress, what it pays, the mark of a
/// new group, a countdown for levels with a time window, and a second face with more to read. Rows are pooled, so each
/// item is drawn from scratch.
class AchievementRendererController final : public ui::BaseListController, public core::ITickable {
public:
    static constexpr const char* STATE_IN_PROGRESS_REWARD = "IN_PROGRESS_REWARD";
    static constexpr const char* STATE_IN_PROGRESS_REWARD_AMOUNT = "IN_PROGRESS_REWARD_AMOUNT";
    static constexpr const char* STATE_COMPLETED_REWARD = "COMPLETED_REWARD";
    static constexpr const char* STATE_COMPLETED_REWARD_AMOUNT = "COMPLETED_REWARD_AMOUNT";
    static constexpr const char* STATE_MORE_INFO_IN_PROGRESS = "MORE_INFO_IN_PROGRESS";
    static constexpr const char* STATE_MORE_INFO_COMPLETED = "MORE_INFO_COMPLETED";
    /// The watermark of a new group.
    static constexpr const char* NEW_MARK = "new_mark";

    static void describe(ClassBuilder<AchievementRendererController>& c);

    void setContext(const Value& value) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;
    void tick(double deltaTime) override;

    const Ref<AchievementDefinition>& achievementDef() const { return _achievementDef; }
    const Ref<AchievementGroupModel>& achievementGroupModel() const { return _achievementGroupModel; }
    bool inDetail() const { return _inDetail; }

    // The controls, by the names that the row's view gives them.
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IHaveText> lblText;
    Ref<ui::IHaveProgress> pbarAchievementProgress;
    Ref<ui::IHaveText> lblAchievementProgressNumbers;
    Ref<ui::IHaveInteraction> btnSeeMore;
    Ref<ui::IHaveInteraction> btnGoBack;
    Ref<ui::IHaveInteraction> btnThumb;
    Ref<ui::IHaveText> lblRewardXpPoints;
    Ref<ui::Scroller> scrAchievements;
    Ref<ui::IHaveText> lblDescriptionText;
    Ref<ui::IHaveSkin> imgAchievementImage;
    Ref<ui::IHaveSkin> imgObjectiveImage;
    Ref<ui::IHaveSkin> imgRewardItem;
    Ref<ui::IHaveSkin> imgRewardItemAtlas;
    Ref<ui::IHaveText> lblRewardAmount;
    Ref<ui::IBaseControl> scRewardItemCount;
    Ref<ui::IHaveText> lblRewardItemCount;
    Ref<ui::IHaveSkin> imgSpecialIcon;
    Ref<ui::IBaseControl> imgFinished;
    Ref<ui::IHaveInteraction> btnCollect;
    Ref<ui::IBaseControl> scCountdown;
    Ref<ui::IHaveText> lblCountdown;

private:
    void init();
    void deinit();
    void draw(const Value& data);
    void onBtnCollect();
    void onThumbTrigger();
    void showProgressInfo(const std::string& message);
    void showAchievement(const AchievementDefinition& achievementDef);
    void showObjectiveImage(const AchievementDefinition& achievementDef);
    void showRewardPicture(const AchievementDefinition& achievementDef);
    void updateViewState(bool isFinished, const AchievementDefinition* achievementDef);
    void onMoreInfoTrigger();
    void onHideMoreInfoTrigger();
    void releasePictures();
    void leaveTicker();

    bool _inDetail = false;
    bool _isFinished = false;
    Ref<AchievementDefinition> _achievementDef;
    Ref<AchievementGroupModel> _achievementGroupModel;
    Weak<IAchievementsDelegate> _listContext;
    /// An item that came before the context, drawn once it comes.
    Value _pending;
};

} // namespace duzeva::game
