/*
 * Fills a screen that lists achievement groups by category and lets the player switch between open
 * and already claimed levels. The static layout is turned into filter data, and the filter's two
 * selected indices lead back into that layout to pick the groups to list. One flag for the
 * completed mode, set by the toggle on the tablet and by the tabs on the phone, decides which
 * model query feeds the list or whether the overview replaces it. List rows call back into the
 * screen to claim rewards, open a preview and read countdowns. Controls are wired once in created,
 * while init resets the state and loads the data.
 */
#include "game/view/achievements/AchievementsScreenController.h"

#include "core/log/Logger.h"
#include "game/core/LoggerKeys.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/StaticObjectId.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/AchievementDefinition.h"
#include "game/definitions/AchievementDefinition2.h"
#include "game/definitions/data/AchievementStructure.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/model/achievements/AchievementGroupModel.h"
#include "game/model/achievements/AchievementOverviewModel.h"
#include "game/model/achievements/AchievementsModel.h"
#include "game/model/achievements/IAchievementsModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/FilterDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/leaderboard/ILeaderBoardModel.h"
#include "game/model/leaderboard/SeasonalConfig.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageHelper.h"
#include "game/services/gui/DuzevaGUITheme.h"
#include "game/view/achievements/AchievementOverviewItemController.h"
#include "game/view/achievements/AchievementRendererController.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/items/FiltersCompositeView2Zentile.h"
#include "game/view/items/FiltersCompositeViewRendererZentile.h"
#include "game/view/items/FiltersCompositeViewZentile.h"
#include "game/view/storage/preview/PreviewScreenViewZentile.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/CategoryCaption.h"
#include "game/view/widgets/ListArrows.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "game/view/widgets/attributes/ShopAttributesController.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/ToggleGroup.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/util/UIUtils.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>
#include <array>

namespace duzeva::game {

namespace {

constexpr double MAX_WINDOW_WIDTH = 3180;
constexpr double WINDOW_OFFSET = 99;
// Looked up only on the phone, where the filter bar lives in a nested view of its own.
constexpr const char* FILTER_HOST = "cfcFilter";

const Ref<core::ILogger>& logger() {
    static const Ref<core::ILogger> instance =
        core::Logger::getLogger("AchievementsScreenController", LoggerKeys::VIEWS_LOG);
    return instance;
}

// Without a localization service the key itself is returned, so a caption shows its key and is not
// blank.
std::string text(const std::string& key) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key) : key;
}

// Gives null when there is no database, the type is empty or the id is unknown. Asking
// hasDefinition first means getDefinition is called only for entries known to exist.
Ref<Definition> findDefinition(const std::string& type, const std::string& id) {
    const auto definitions = StaticContext::getDefinitions();
    if (!definitions || type.empty() || !definitions->hasDefinition(type, id)) {
        return nullptr;
    }
    return definitions->getDefinition(type, id);
}

// Wraps typed references as the generic values a list provider takes. Order and length are kept,
// so a row's index equals its index in the model's result.
template <class T>
std::vector<Value> valuesOf(const std::vector<Ref<T>>& items) {
    std::vector<Value> values;
    values.reserve(items.size());
    for (const auto& item : items) {
        values.emplace_back(item);
    }
    return values;
}

} // namespace

// Builds one set per category in layout order and nests the sub-category entries in it. All
// entries share the UI atlas for their icons, so that name is set before the loop runs.
AchievementsStructureDTOZentile::AchievementsStructureDTOZentile(const AchievementStructure& structure)
    : _atlasIcons(DuzevaGUITheme::ATLAS_NAME_UI) {
    const auto& categories = structure.getCollections();
    for (int i = 0; i < std::ssize(categories); ++i) {
        const auto& category = categories[i];
        auto entry = make<FiltersSetDTO>(_atlasIcons, category->icon(), category->nameLocaKey(),
                                         createSub(category->getSubcategoies()));
        // The index ties the entry to its layout position: the third category gets 2. Reordering
        // the filter entries without keeping these numbers would break the link to getCollection.
        entry->setCustomIndex(i);
        _mainList.push_back(std::move(entry));
    }
}

std::vector<Ref<FilterDTO>>
AchievementsStructureDTOZentile::createSub(const std::vector<Ref<AchievementGroupsCollection>>& subCategories) const {
    std::vector<Ref<FilterDTO>> entries;
    for (int j = 0; j < std::ssize(subCategories); ++j) {
        const auto& sub = subCategories[j];
        // A sub-category may have no name; its entry then gets an empty key, while showCategory
        // leaves the second caption out altogether.
        auto entry = make<FilterDTO>(_atlasIcons, sub->icon(), sub->nameLocaKey().value_or(""));
        // Counted anew within each category, so a sub-category is identified only by the pair of
        // indices, for example 1 and 0 for the first one in the second category.
        entry->setCustomIndex(j);
        entry->setDisableFinished(sub->disableFinished());
        entries.push_back(std::move(entry));
    }
    return entries;
}

void AchievementsScreenController::describe(ClassBuilder<AchievementsScreenController>& c) {
    using T = AchievementsScreenController;
    // The names in the optional list must match the component names above it. Fields in that list
    // can stay null, depending on the view, and are checked or used only behind a platform test.
    // The lists, the close button and the empty text are not in it and are used without a check.
    c.base<BaseViewController>()
        .inject(&T::_playerModel)
        .inject(&T::_achievementModel)
        .inject(&T::_timeService)
        .inject(&T::_staticDataDatabase)
        .inject(&T::_leaderBoardModel)
        .inject(&T::_storageModel)
        .inject(&T::_definitionsDatabase)
        .inject(&T::_guiService)
        .view(&T::_view, "achievementsView_xml")
        .component(&T::lblCaptionCategory, "lblCaptionCategory")
        .component(&T::lblCaptionCategorySlash, "lblCaptionCategorySlash")
        .component(&T::lblCaptionSubCategory, "lblCaptionSubCategory")
        .component(&T::btnCompleted, "btnCompleted")
        .component(&T::btnAchievements, "btnAchievements")
        .component(&T::btnOverview, "btnOverview")
        .component(&T::btnLeaderboards, "btnLeaderboards")
        .component(&T::listAchievements, "listAchievements")
        .component(&T::listOverview, "listOverview")
        .component(&T::cfItemDetailView, "cfItemDetailView")
        .component(&T::lblEmptyText, "lblEmptyText")
        .component(&T::btnClose, "btnClose")
        .component(&T::btnBegin, "btnBegin")
        .component(&T::btnEnd, "btnEnd")
        .component(&T::btnNext, "btnNext")
        .component(&T::btnPrev, "btnPrev")
        .component(&T::lsAchievements, "lsAchievements")
        .component(&T::grpBackground, "grpBackground")
        // The phone has tabs and no captions or paging; the tablet has the completed toggle and no tabs.
        .extension(OptionalControls{{"lblCaptionCategory", "lblCaptionCategorySlash", "lblCaptionSubCategory",
                                     "btnCompleted", "btnAchievements", "btnOverview", "btnLeaderboards", "btnBegin",
                                     "btnEnd", "btnNext", "btnPrev", "lsAchievements", "grpBackground"}});
}

void AchievementsScreenController::created() {
    BaseViewController::created();
    using T = AchievementsScreenController;
    btnClose->onTriggered().add(bound(this, &T::onBtnCloseTriggered));

    // The list starts with an empty provider because setListData fetches the existing provider and
    // swaps the data inside it.
    listAchievements->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
    listAchievements->setControlClass(&classOf<AchievementRendererController>());
    // Hands this screen to the rows as their context, through which they reach the
    // IAchievementsDelegate calls. The cast picks the Object base that a Value holds.
    listAchievements->setRendererContext(Value(static_cast<Object*>(this)));

    if (ui::ViewFactory::isMobile()) {
        _achievementOverviewToggleGroup = make<ui::ToggleGroup>();
        _achievementOverviewToggleGroup->addToggle(btnAchievements);
        _achievementOverviewToggleGroup->addToggle(btnOverview);
        _achievementOverviewToggleGroup->addToggle(btnLeaderboards);
        // The first tab is selected before the handler is added. The handler would call
        // showCurrentCategory, which needs the filter controller, and that is created only at the
        // end of this method.
        _achievementOverviewToggleGroup->setIndex(0);
        _achievementOverviewToggleGroup->onSelectedIndexChanged().add(
            bound(this, &T::onAchievementOverviewGroupClicked));
    } else {
        _listArrowsControll = make<ListControlArrows>(listAchievements, btnNext, btnPrev, btnEnd, btnBegin);
        // Set before the handler is attached, for the same reason as the first tab on the phone.
        btnCompleted->setSelected(_completed);
        btnCompleted->onSelected().add(bound(this, &T::onCompletedButtonChange));
    }

    listOverview->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
    listOverview->setControlClass(&classOf<AchievementOverviewItemController>());
    listOverview->setRendererContext(Value(static_cast<Object*>(this)));

    // Must exist before the filter is created, because a filter change runs closePreviewScreen,
    // which uses it without a check.
    _previewScreenView = make<PreviewScreenViewZentile>(cfItemDetailView, uiFactory(), nullptr);
    _previewScreenView->onAction().add(bound(this, &T::onPreviewScreen));
    const auto attributes = make<ShopAttributesController>(
        uiFactory(),
        make<AttributeRendererFactory>(make<ZentileUIFactory>(uiFactory(), _previewScreenView->scAttributes)));
    attributes->hideTrainSets(true).hideTrainDispatch(true);
    _previewScreenView->addAttributesController(attributes);
    _previewScreenView->hideAllButtons();

    createFilter();
}

// Picks the filter bar for the platform: the phone's is built on a nested view and has its search
// hidden, the tablet's takes its controls from the screen's own component map. Both are used
// through the same interface afterwards, so the rest of the screen needs no platform test for
// filtering.
void AchievementsScreenController::createFilter() {
    const Class* renderer = &classOf<FiltersCompositeViewRendererZentile>();
    if (ui::ViewFactory::isMobile()) {
        const auto host = _view->component<ui::NestedView>(FILTER_HOST);
        const auto bar = make<FiltersCompositeView2Zentile>(host, uiFactory(), renderer, false);
        bar->hideSearch();
        _controller = bar;
    } else {
        _controller = make<FiltersCompositeViewZentile>(_view->componentsMap(), uiFactory(), renderer, false);
    }
    _controller->onFilterChange().add(bound(this, &AchievementsScreenController::onCategoryChange));
}

void AchievementsScreenController::updateSize(double stageWidth, double stageHeight, double maxWidth,
                                              bool stretchHeight) {
    BaseViewController::updateSize(stageWidth, stageHeight, maxWidth, stretchHeight);
    // The background group is optional in the view, so the window is resized only where it exists.
    if (grpBackground) {
        ui::UIUtils::updateWindowSize(grpBackground, stageWidth, MAX_WINDOW_WIDTH, WINDOW_OFFSET);
    }
}

void AchievementsScreenController::init() {
    BaseViewController::init();
    using T = AchievementsScreenController;
    // The screen opens in the mode of open achievements, whatever mode it was left in.
    _completed = false;
    if (btnCompleted) {
        // The handler is taken off while the toggle is reset. Otherwise the reset could run
        // onCompletedButtonChange and list a category before the filter has received its data
        // below.
        btnCompleted->onSelected().remove(bound(this, &T::onCompletedButtonChange));
        btnCompleted->setSelected(false);
        btnCompleted->onSelected().add(bound(this, &T::onCompletedButtonChange));
    }
    if (_achievementOverviewToggleGroup) {
        _achievementOverviewToggleGroup->setIndex(0);
    }
    // Hides a preview left open and shows the filter again, which onBtnCloseTriggered had closed.
    closePreviewScreen();

    const auto layout = structure();
    // Without a layout there is nothing to filter by, so the list is emptied and its empty text
    // shown, and the filter and overview data are left as they were.
    if (!layout) {
        setListData({});
        return;
    }
    const auto dto = make<AchievementsStructureDTOZentile>(*layout);
    std::optional<std::array<int, 2>> forced;
    // Anything to collect or anything new forces the first sub-category of the first category.
    // With 0 unconfirmed and 1 new the sum is 1 and the pair 0, 0 is passed; with none of either,
    // forced stays unset and no category is imposed on the filter.
    if (_achievementModel->unconfirmedAchievementsCount() + _achievementModel->newAchievementsCount() >= 1) {
        forced = std::array<int, 2>{0, 0};
    }
    _controller->setFilterData(dto->mainList(), FILTER_STORE_KEY, forced, nullptr, nullptr);
    // The overview gets its data here, once per init. Showing it later only switches visibility,
    // so a claim made meanwhile does not change it until the next init.
    listOverview->setDataProvider(ui::ListProvider::createFrom(_achievementModel->getStatisticsItems()));
    // Comes after setFilterData, since it reads the selected indices from the filter.
    showCurrentCategory();
}

// Helpers built on the view's controls are released before the view itself is disposed. Each one
// is checked first, because some exist on one platform only.
void AchievementsScreenController::destroy() {
    BaseViewController::destroy();
    if (_listArrowsControll) {
        _listArrowsControll->dispose();
        _listArrowsControll = nullptr;
    }
    if (_achievementOverviewToggleGroup) {
        _achievementOverviewToggleGroup->dispose();
    }
    if (_controller) {
        _controller->dispose();
    }
    if (_previewScreenView) {
        _previewScreenView->destroy();
        _previewScreenView = nullptr;
    }
    if (_view) {
        _view->dispose();
    }
}

// Fetches the layout anew on each call and logs an error when it is missing. Callers must handle
// null, which they do by showing an empty list.
Ref<AchievementStructure> AchievementsScreenController::structure() const {
    const auto layout = as<AchievementStructure>(
        _staticDataDatabase->getObject(StaticObjectType::ACHIEVEMENT, StaticObjectId::ACHIEVEMENT_PLAYER));
    if (!layout) {
        logger()->error("The achievements layout {0} is missing", {Value(StaticObjectId::ACHIEVEMENT_PLAYER)});
    }
    return layout;
}

std::vector<std::string> AchievementsScreenController::groupIdsOf(const AchievementGroupsCollection& subCategory) {
    // A sub-category without a list id looks up an empty id; whenever no definition is found, the
    // result is an empty list of groups.
    const auto list = as<AchievementDefinition2>(
        findDefinition(ObjectType::ACHIEVEMENT_STRUCTURE_2, subCategory.itemsId().value_or("")));
    return list ? list->achievements() : std::vector<std::string>{};
}

void AchievementsScreenController::showCurrentCategory() {
    showCategory(_controller->selectedMainCategoryIndex(), _controller->selectedSubCategoryIndex());
}

// Chooses content by two questions: is the completed mode on, and is the sub-category special. Off
// and special gives suggestions, off and ordinary gives its groups, on and special gives the
// overview, on and ordinary gives the claimed levels.
void AchievementsScreenController::showCategory(int collectionIndex, int subIndex) {
    const auto layout = structure();
    const auto category = layout ? layout->getCollection(collectionIndex) : nullptr;
    const auto sub = layout ? layout->getAchievementGroupsCollection(collectionIndex, subIndex) : nullptr;
    // Indices that lead to no category or sub-category end in an empty list, with the captions and
    // filter icons left unchanged.
    if (!category || !sub) {
        setListData({});
        return;
    }
    std::string main = text(category->nameLocaKey());
    std::optional<std::string> subCaption;
    if (sub->nameLocaKey()) {
        subCaption = text(*sub->nameLocaKey());
    }
    updateStructureIconsState();

    const int playerLevel = _playerModel->getLevel();
    if (!_completed && sub->isSpecial()) {
        setListData(valuesOf(_achievementModel->getSuggestedAchievements(playerLevel)));
    } else if (!_completed) {
        setListData(valuesOf(_achievementModel->getAchievements(groupIdsOf(*sub), playerLevel)));
    } else if (sub->isSpecial()) {
        // The overview has its own list, so setListData is not called and the achievements list
        // keeps its old rows while hidden. The caption is replaced as well, and the sub-category's
        // name dropped.
        showListOverview();
        main = text(OVERVIEW_CAPTION);
        subCaption.reset();
    } else {
        setListData(valuesOf(_achievementModel->getFinishedAchievementsLevels(groupIdsOf(*sub))));
    }
    // The phone's view has no caption controls, so this must stay behind the platform test.
    if (!ui::ViewFactory::isMobile()) {
        setCategoryCaption(main, subCaption);
    }
}

void AchievementsScreenController::setCategoryCaption(const std::string& main, const std::optional<std::string>& sub) {
    showCategoryCaption(lblCaptionCategory, lblCaptionCategorySlash, lblCaptionSubCategory, main, sub);
}

// Replaces the rows and brings the achievements list back in front, undoing what showListOverview
// hid. Each path that lists groups or levels goes through here, so the two lists are not visible
// together.
void AchievementsScreenController::setListData(const std::vector<Value>& data) {
    const auto& provider = listAchievements->dataProvider();
    provider->setData(make<List<Value>>(data));
    // Sent after the data is swapped, to announce that all items changed.
    provider->dataProviderUpdate().dispatch(ui::ListProvider::ALL_ITEMS);

    listOverview->setVisible(false);
    listAchievements->setVisible(true);
    if (lsAchievements) {
        lsAchievements->setVisible(true);
    }
    if (_listArrowsControll) {
        _listArrowsControll->setVisible(true);
    }
    if (!data.empty()) {
        lblEmptyText->setVisible(false);
        return;
    }
    // The sentence depends on the mode, so _completed must be up to date before this method is
    // called.
    lblEmptyText->setText(text(_completed ? EMPTY_COMPLETED_TEXT : EMPTY_TEXT));
    lblEmptyText->setVisible(true);
}

// The counterpart of setListData: it hides the achievements list along with its scroller and
// arrows. A control added to one of these methods needs its opposite in the other.
void AchievementsScreenController::showListOverview() {
    listAchievements->setVisible(false);
    if (lsAchievements) {
        lsAchievements->setVisible(false);
    }
    if (_listArrowsControll) {
        _listArrowsControll->setVisible(false);
    }
    // An empty list's sentence would stand over the overview.
    lblEmptyText->setVisible(false);
    listOverview->setVisible(true);
}

void AchievementsScreenController::updateStructureIconsState() {
    _controller->setIconsState(_completed ? FilterIconsStateZentile::FINISHED : FilterIconsStateZentile::DEFAULT);
}

// Goes by the selected control and ignores the index, so the order of the tabs does not matter
// here.
void AchievementsScreenController::onAchievementOverviewGroupClicked(int /*index*/) {
    const auto selected = _achievementOverviewToggleGroup->selectedControl();
    if (!selected) {
        return;
    }
    if (selected == btnAchievements) {
        _completed = false;
        // The overview tab is hidden while its own mode is on and comes back with the achievements
        // tab.
        btnOverview->setVisible(true);
        showCurrentCategory();
    } else if (selected == btnOverview) {
        _completed = true;
        btnOverview->setVisible(false);
        showCurrentCategory();
    } else if (selected == btnLeaderboards) {
        // This tab has no content here: the screen closes first, and then the leaderboard is
        // requested.
        onBtnCloseTriggered();
        dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_LEADERBOARD));
    }
}

void AchievementsScreenController::onCompletedButtonChange(bool selected) {
    _completed = selected;
    // A preview belongs to a row of the old list, so it is closed before the list is filled for
    // the new mode.
    closePreviewScreen();
    showCurrentCategory();
}

void AchievementsScreenController::onCategoryChange() {
    closePreviewScreen();
    showCurrentCategory();
}

// Finds the level behind the row and previews one item of it. A group, when given, takes
// precedence over the definition passed in: a level waiting to be collected comes first, then the
// level being worked on. The passed definition counts only for rows without a group.
void AchievementsScreenController::onAchievementInfoTriggered(AchievementGroupModel* achievementGroupModel,
                                                              AchievementDefinition* achievementDefinition,
                                                              bool inDetail) {
    Ref<AchievementDefinition> def(achievementDefinition);
    if (achievementGroupModel) {
        def = achievementGroupModel->hasUnconfirmedLevel() ? achievementGroupModel->getLevelToConfirm()
                                                           : achievementGroupModel->currentLevelDef();
    }
    if (!def) {
        return;
    }
    const std::string& rewardType = def->rewardDefinitionObjectType();
    // Levels that pay these types open no preview. The test comes before inDetail is looked at, so
    // it applies to both faces of the row.
    if (rewardType == ObjectType::WHISTLE || rewardType == ObjectType::MATERIAL) {
        return;
    }
    const auto collect = AchievementsHelper::collectItem(*def);
    // The row's second face previews the item to collect, if the level has one; in all other cases
    // the reward is previewed. For a level with both, inDetail true gives the collected item and
    // false gives the reward.
    const auto item = inDetail && collect ? collect : AchievementsHelper::rewardItem(*def);
    // A reward that the definitions lack (a gift, say) has no preview.
    if (!item) {
        return;
    }
    showPreview(ItemDTOFactoty::createDTO(item, "", nullptr, nullptr));
}

// The preview shows a single item, so its paging arrows are hidden. The filter is closed meanwhile
// and stays so until closePreviewScreen shows it again.
void AchievementsScreenController::showPreview(BaseItemDTO* dto) {
    _previewScreenView->hideArrows();
    _previewScreenView->show(dto);
    _controller->close(false);
}

// Also called when no preview is open, as in init and on a change of category. It leaves the
// filter shown in each case.
void AchievementsScreenController::closePreviewScreen() {
    _previewScreenView->hide();
    _controller->show();
}

// Back returns to the list, close leaves the whole screen, and other actions are ignored.
void AchievementsScreenController::onPreviewScreen(const std::string& action) {
    if (action == PreviewScreenViewAction::BACK) {
        closePreviewScreen();
    } else if (action == PreviewScreenViewAction::CLOSE) {
        onBtnCloseTriggered();
    }
}

bool AchievementsScreenController::rewardFits(AchievementDefinition* level) const {
    // No level counts as fitting, so only a reward that storage has no room for stops a claim.
    return !level ||
           StorageHelper::rewardFits(*_storageModel, *_definitionsDatabase, level->rewardDefinitionObjectType(),
                                     level->rewardDefinitionObjectId(), level->rewardAmount());
}

void AchievementsScreenController::claimAchievementReward(AchievementGroupModel* achievement) {
    // Holds the group for the whole method, since removing its row below may release the
    // provider's reference to it.
    const Ref<AchievementGroupModel> group(achievement);
    // A reward is stored as won, so it needs room; the goal keeps it until there is some.
    if (!rewardFits(group->getLevelToConfirm())) {
        StorageHelper::showNoRoom(*_guiService);
        return;
    }
    // The model is updated first; the checks below read the group's state after the claim.
    _achievementModel->claimAchievementReward(group);
    if (group->isFinished()) {
        // A finished group loses only its own row, so the rest of the list is not rebuilt. The
        // index is negative when the group is not listed, and then nothing is removed.
        const auto& provider = listAchievements->dataProvider();
        const int index = provider->getItemIndex(Value(group));
        if (index >= 0) {
            provider->removeItemAt(index);
        }
        return;
    }
    // With two levels waiting, the first claim leaves one unconfirmed and nothing is redrawn here.
    // Once the second is claimed and the group still has levels to go, it is marked as new and the
    // category is listed again.
    if (!group->hasUnconfirmedLevel()) {
        _achievementModel->addNewAchievement(group);
        showCurrentCategory();
    }
}

bool AchievementsScreenController::isNewAchievement(AchievementGroupModel* achievement) {
    return _achievementModel->isNewAchievement(achievement);
}

// Gives the seconds left, never below zero, by the server's clock and not the device's. With an
// end at 90000 ms and a current time of 60000 ms the result is 30; at 95000 ms the difference is
// negative and the result is 0.
double AchievementsScreenController::getRemainingTime(const AchievementDefinition& achievement) {
    double end = achievement.endTime();
    // A leaderboard level without a time window of its own runs until the current season ends.
    // With no current season it has no time left.
    if (!achievement.isTimeLimited() && achievement.isLeaderBoard()) {
        const auto season = _leaderBoardModel->getSeasonalConfigData(SeasonalConfigEn::CURRENT);
        if (!season) {
            return 0;
        }
        end = season->endTimeMs;
    }
    return std::max(0.0, end - _timeService->currentServerTime()) / 1000;
}

// The single way out, shared by the close button, the preview's close action and the leaderboards
// tab. The unlocked achievements are reset here, so leaving by another path would skip that.
void AchievementsScreenController::onBtnCloseTriggered() {
    _achievementModel->resetUnlockedAchievements();
    _controller->close(true);
    // The responder can be null, and then the filter is closed but no request to close the screen
    // is made.
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void registerAchievementViews(ControllerTables& tables) {
    tables.screens->mapClass<AchievementsScreenController>(ScreenName::ACHIEVEMENTS);
}

} // namespace duzeva::game
