#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class Button;
class ICanHaveChildren;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ListControl;
class ToggleButton;
} // namespace duzeva::ui

namespace duzeva::zentile {
class GTweenStep;
} // namespace duzeva::zentile

namespace duzeva::game {

class AttributesController;
class IDefinitionsDatabase;
class ISocialService;
class ListControlArrows;
class MysteryDepotRewardDTO;

/// Opens a bought mystery depot. A box of several rewards starts closed with a badge that counts them; opening it
/// slides the rewards in one at a time, and after the last a list reviews them all, the rarest first. A single
/// reward shows at once, with the choice to tell friends. The rewards were credited before it opens, so it only ever
/// answers "close".
class MysteryDepotRewardsDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<MysteryDepotRewardsDialog>& c);

    /// How far, in pixels, a reward starts left of its place and ends right of it.
    static constexpr int ANIMATION_OFFSET = 1500;
    static constexpr double ANIMATION_DURATION_SECONDS = 0.25;
    static constexpr const char* STATE_COLLECT = "COLLECT";

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

private:
    void showOpenBoxScreen();
    void showCurrentReward(bool doAnimateOut);
    void animateIn();
    void animateOut();
    void cancelAnimation();
    void showNextReward();
    bool hasSingleReward() const;
    bool hasNextReward() const;
    void onCollectTriggered();
    void onOpenTriggered();
    void showReviewScreen();
    void closeScreen();
    void share();
    void releaseSkins();

    Ref<ISocialService> socialService;
    Ref<IDefinitionsDatabase> definitionsDatabase;

    Ref<ui::IHaveSkin> imgMysteryDepot;
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IBaseControl> grpItem;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::IHaveText> lblChance;
    Ref<ui::IHaveSkin> imgRibbon;
    Ref<ui::IHaveText> lblAmount;
    Ref<ui::ToggleButton> btnPublish;
    Ref<ui::IBaseControl> lblPublish;
    Ref<ui::Button> btnCollect;
    Ref<ui::IHaveInteraction> btnOpen;
    Ref<ui::IBaseControl> grpReward;
    Ref<ui::IHaveText> lblNotification;
    Ref<ui::IBaseControl> grpNotification;
    Ref<ui::ICanHaveChildren> lgAttributes;
    Ref<ui::ListControl> lstRewards;
    Ref<ui::IHaveInteraction> btnNext;
    Ref<ui::IHaveInteraction> btnPrev;
    Ref<ui::IHaveInteraction> btnBegin;
    Ref<ui::IHaveInteraction> btnEnd;

    Ref<MysteryDepotRewardDTO> _rewardsData;
    int _currentRewardIndex = 0;
    Ref<zentile::GTweenStep> _tweenStep;
    Ref<AttributesController> _itemAttributesController;
    /// The width that every attribute row of a reward takes, as the view gives its column.
    double _attributesWidth = 0;
    Ref<ListControlArrows> _lstRewardsArrowsControll;
};

} // namespace duzeva::game
