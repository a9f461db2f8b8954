#pragma once

#include "game/view/achievements/IAchievementsDelegate.h"
#include "game/view/gui/BaseViewController.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::ui {
class IBaseControl;
class ICanBeSelected;
class IHaveInteraction;
class IHaveText;
class ListControl;
class NestedView;
class ToggleGroup;
} // namespace duzeva::ui

namespace duzeva::game {

struct ControllerTables;
class AchievementDefinition;
class AchievementGroupsCollection;
class IDefinitionsDatabase;
class IGUIService;
class IStorageModel;
class AchievementStructure;
class BaseItemDTO;
class FilterDTO;
class FiltersSetDTO;
class IAchievementsModel;
class IFiltersCompositeViewZentile;
class ILeaderBoardModel;
class IPlayerModel;
class IStaticDataDatabase;
class ITimeService;
class ListControlArrows;
class PreviewScreenViewZentile;

/// The achievements layout as the filter bar's data: a main entry for each category, with an entry for each of its
/// sub-categories, each carrying its place in the layout.
class AchievementsStructureDTOZentile final : public virtual Object {
public:
    explicit AchievementsStructureDTOZentile(const AchievementStructure& structure);

    const std::vector<Ref<FiltersSetDTO>>& mainList() const { return _mainList; }

private:
    std::vector<Ref<FilterDTO>> createSub(const std::vector<Ref<AchievementGroupsCollection>>& subCategories) const;

    std::string _atlasIcons;
    std::vector<Ref<FiltersSetDTO>> _mainList;
};

/// The player's achievements by category: the groups in progress, whose finished levels are collected here, or in the
/// completed mode the levels already claimed; a special sub-category suggests groups, or in the completed mode shows
/// the overview of finished achievements. An item that a level rewards or asks for opens in the preview. The phone
/// has tabs in place of the completed toggle, and one more that leaves for the leaderboards.
class AchievementsScreenController final : public BaseViewController, public virtual IAchievementsDelegate {
public:
    /// Where the filter bar keeps the category chosen last.
    static constexpr const char* FILTER_STORE_KEY = "arch";
    static constexpr const char* EMPTY_TEXT = "ACH27";
    static constexpr const char* EMPTY_COMPLETED_TEXT = "ACH28";
    static constexpr const char* OVERVIEW_CAPTION = "ACHF28";

    static void describe(ClassBuilder<AchievementsScreenController>& c);

    bool cancelable() const override { return true; }
    void created() override;
    void updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) override;
    void init() override;
    void destroy() override;

    bool isNewAchievement(AchievementGroupModel* achievement) override;
    void claimAchievementReward(AchievementGroupModel* achievement) override;
    void onAchievementInfoTriggered(AchievementGroupModel* achievementGroupModel,
                                    AchievementDefinition* achievementDefinition, bool inDetail) override;
    double getRemainingTime(const AchievementDefinition& achievement) override;
    ui::UIFactory* uiFactory() const override { return BaseViewController::uiFactory(); }
    core::Signal0& onInitedSignal() override { return BaseViewController::onInitedSignal(); }
    core::Signal0& onDeinitedSignal() override { return BaseViewController::onDeinitedSignal(); }
    Object* injectInto(Object* target) override { return BaseViewController::injectInto(target); }

    /// Lists the content of a sub-category for the current mode.
    void showCategory(int collectionIndex, int subIndex);
    void onBtnCloseTriggered();

    bool completed() const { return _completed; }
    const Ref<IFiltersCompositeViewZentile>& filtersController() const { return _controller; }
    const Ref<PreviewScreenViewZentile>& previewScreenView() const { return _previewScreenView; }
    const Ref<ui::ToggleGroup>& overviewToggleGroup() const { return _achievementOverviewToggleGroup; }

    Ref<ui::IHaveText> lblCaptionCategory;
    Ref<ui::IHaveText> lblCaptionCategorySlash;
    Ref<ui::IHaveText> lblCaptionSubCategory;
    Ref<ui::ICanBeSelected> btnCompleted;
    Ref<ui::ICanBeSelected> btnAchievements;
    Ref<ui::ICanBeSelected> btnOverview;
    Ref<ui::ICanBeSelected> btnLeaderboards;
    Ref<ui::ListControl> listAchievements;
    Ref<ui::ListControl> listOverview;
    Ref<ui::NestedView> cfItemDetailView;
    Ref<ui::IHaveText> lblEmptyText;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnBegin;
    Ref<ui::IHaveInteraction> btnEnd;
    Ref<ui::IHaveInteraction> btnNext;
    Ref<ui::IHaveInteraction> btnPrev;
    Ref<ui::IBaseControl> lsAchievements;
    Ref<ui::IBaseControl> grpBackground;

private:
    void createFilter();
    void onAchievementOverviewGroupClicked(int index);
    void onCompletedButtonChange(bool selected);
    void onCategoryChange();
    void setCategoryCaption(const std::string& main, const std::optional<std::string>& sub);
    void setListData(const std::vector<Value>& data);
    void showListOverview();
    void updateStructureIconsState();
    void closePreviewScreen();
    void showPreview(BaseItemDTO* dto);
    void onPreviewScreen(const std::string& action);
    void showCurrentCategory();
    /// Whether the reward of a level fits in the player's storage; what takes no room always does.
    bool rewardFits(AchievementDefinition* level) const;
    Ref<AchievementStructure> structure() const;
    /// The groups that a sub-category lists; none when its list is missing.
    static std::vector<std::string> groupIdsOf(const AchievementGroupsCollection& subCategory);

    Ref<PreviewScreenViewZentile> _previewScreenView;
    Ref<ui::ToggleGroup> _achievementOverviewToggleGroup;
    Ref<IFiltersCompositeViewZentile> _controller;
    bool _completed = false;
    Ref<ListControlArrows> _listArrowsControll;

    Ref<IPlayerModel> _playerModel;
    Ref<IAchievementsModel> _achievementModel;
    Ref<ITimeService> _timeService;
    Ref<IStaticDataDatabase> _staticDataDatabase;
    Ref<ILeaderBoardModel> _leaderBoardModel;
    Ref<IStorageModel> _storageModel;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<IGUIService> _guiService;
};

/// Maps the achievements screen.
void registerAchievementViews(ControllerTables& tables);

} // namespace duzeva::game
