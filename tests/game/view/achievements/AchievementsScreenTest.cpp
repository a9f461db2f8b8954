/*
 * Drives the goals screen end to end against a test game, on an offscreen display. A test may add
 * definitions, then calls start(), which loads the player's progress and the category layout, and
 * then open(), which builds the display and puts the screen's controller on it. From there it taps
 * through choose() and the buttons, and reads back the list, the visible rows, the queued server
 * tasks and the answers the screen gave. The fixture's parameter picks the phone or the tablet
 * layout, and a derived fixture holds the cases that concern the phone alone. Expected numbers
 * come from the definitions in the constructor and the progress in start(), so a change in either
 * shifts many expectations.
 */
#include "../GameUITest.h"
#include "core/time/IdTimer.h"
#include "game/core/StaticContext.h"
#include "game/core/StaticObjectId.h"
#include "game/core/Timers.h"
#include "game/definitions/AchievementDefinition.h"
#include "game/definitions/data/AchievementStructure.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/model/achievements/AchievementGroupModel.h"
#include "game/model/achievements/IAchievementsModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IViewData.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageItemVO.h"
#include "game/model/storage/StorageVO.h"
#include "game/view/achievements/AchievementOverviewItemController.h"
#include "game/view/achievements/AchievementRendererController.h"
#include "game/view/achievements/AchievementsScreenController.h"
#include "game/view/items/FiltersCompositeView2Zentile.h"
#include "game/view/items/FiltersCompositeViewZentile.h"
#include "game/view/storage/preview/PreviewScreenViewZentile.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/ListContexts.h"
#include "host/testing/OffscreenGraphics.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/ToggleGroup.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/list/ListRenderer.h"
#include "ui/view/View.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <iostream>
#include <optional>
#include <set>

namespace duzeva::game {
namespace {

using Row = AchievementRendererController;
using testing::ElementsAre;
using testing::IsEmpty;

// Counted in seconds, like the start and end times in the definitions. setServerTime() takes
// milliseconds, hence the factor of 1000 where a test sets the clock.
constexpr int NOW = TestGame::START_SECONDS;

/// The layout's one category: the suggestions, then groups 1 and 4, groups 2, 3 and 6, and a list that the
/// definitions lack.
constexpr const char* LAYOUT = R"({"collections": [{"icon": "train-icon", "category_id": "2",
    "name_loca_key": "GOALS_TRAINS", "sub": [
        {"icon": "star-icon", "special": true, "name_loca_key": "ACHIEVEMENTS_SUGGESTED", "items": null},
        {"icon": "star-icon", "name_loca_key": "ACHIEVEMENTS_DISPATCHING", "items": "1"},
        {"icon": "star-icon", "name_loca_key": "ACHIEVEMENTS_HAULING", "items": "2"},
        {"icon": "star-icon", "items": "99"}]}]})";

/// The texts shown anywhere under a control that stand for a key which the texts lack.
std::vector<std::string> missingTexts(ui::IBaseControl* control) {
    // Hidden controls are skipped with everything beneath them, so a check covers just what is on
    // show at that moment. A screen with several faces or modes has to be checked in each.
    std::vector<std::string> found;
    if (!control || !control->visible()) {
        return found;
    }
    if (const auto label = as<ui::IHaveText>(control); label && label->text().find("[%") != std::string::npos) {
        found.push_back(label->text());
    }
    // A nested view is followed through its root, since its content is not reached by the child
    // loop below.
    if (const auto nested = as<ui::NestedView>(control)) {
        return missingTexts(nested->root().get());
    }
    if (const auto group = as<ui::ICanHaveChildren>(control)) {
        for (int i = 0; i < group->numChildren(); ++i) {
            const auto inner = missingTexts(group->getChildAt(i).get());
            found.insert(found.end(), inner.begin(), inner.end());
        }
    }
    return found;
}

/// The goals screen in the phone's package (true) or the tablet's, over groups of five levels that send trains: level
/// N asks for 10 N and pays 10 N experience, but level 2 pays 40; their rewards are 5 whistles, 200 wood, a gift
/// that the definitions lack (its level pictures a building that they lack too), three wrens and 100 gold. Group 4
/// has one level for three wrens, which ends an hour from now, and group 5 one that belongs to the season "week-7".
class AchievementsScreen : public GameUITest, public testing::WithParamInterface<bool> {
protected:
    AchievementsScreen() {
        // The category_id values -1, 2 and 4 are the keys under which start() gives the overview's
        // counts. Locomotive 10 is a reward and 11 a thing to collect; they share a name, so the
        // preview test tells them apart by id. Structure 5 is not named in the layout, so group 5
        // is reached through the model and not through a sub-category.
        game.addDefinitions(R"({
            "locomotive": [{"id": 10, "name_loca_key": "LOCO_WREN", "era_id": 1, "locomotive_era_id": "81"},
                           {"id": 11, "name_loca_key": "LOCO_WREN", "era_id": 1, "locomotive_era_id": "81"}],
            "achievement_overview_category": [
                {"id": 1, "category_id": -1, "loca": "GOALS_ALL", "icon": "trophy-icon", "highlighted": true, "sort": 0},
                {"id": 2, "category_id": 2, "loca": "GOALS_TRAINS", "icon": "train-icon", "highlighted": false,
                 "sort": 1},
                {"id": 3, "category_id": 4, "loca": "GOALS_COLLECTION", "icon": "musem-icon", "highlighted": false,
                 "sort": 2}],
            "achievement_structure2": [{"id": 1, "achievements": ["1", "4"]}, {"id": 2, "achievements": ["2", "3", "6"]},
                                       {"id": 5, "achievements": ["5"]}]})");
        // Groups 4 and 5 are built on their own below, because they have one level each with
        // special fields.
        for (const char* group : {"1", "2", "3", "6"}) {
            addGroup(group);
            for (int level = 1; level <= 5; ++level) {
                // Both tables are indexed by level - 1: level 2 takes {"material", "5"} and 200,
                // level 4 takes {"locomotive", "10"} and 3. They must stay the same length as the
                // loop.
                const char* rewards[][2] = {
                    {"whistle", ""}, {"material", "5"}, {"gift", "7"}, {"locomotive", "10"}, {"material", "1"}};
                const int amounts[] = {5, 200, 1, 3, 100};
                addLevel(group, level, 10 * level, rewards[level - 1][0], rewards[level - 1][1], amounts[level - 1],
                         level == 3 ? R"(, "objectives_hint": true, "collect_obj_type_id": "building",
                                         "collect_def_id": "99")"
                                    : "");
            }
        }
        addGroup("4");
        // The extra text names start_time and end_time a second time, after the zeros that
        // addLevel writes. The countdown of 3600 seconds expected later depends on the later value
        // winning.
        addLevel("4", 1, 10, "locomotive", "10", 3,
                 fmt::format(R"(, "start_time": {}, "end_time": {}, "collect_obj_type_id": "locomotive",
                                 "collect_def_id": "11")",
                             NOW - 100, NOW + 3600));
        addGroup("5");
        addLevel("5", 1, 10, "material", "1", 10,
                 R"(, "category_id": 1, "subcategory_id": 2, "objectives": {"leaderboard_id": "week-7"})");
    }

    ~AchievementsScreen() override {
        // The body of the destructor runs while the game and the display still exist, so the
        // controller can end with its services in place. The two static calls after it clear state
        // that would otherwise outlive this test and reach the next one.
        endController(screen);
        AttributeRendererFactory::clearCached();
        core::IdTimer::killAll();
    }

    void addGroup(const std::string& id) {
        // Doubled braces are literal braces to fmt. The id goes in without quotes, so it is a
        // number in the JSON, while the models hand it back as a string such as "1".
        game.addDefinitions(fmt::format(R"({{"achievement_group": [{{"id": {}, "name_loca_key": "GOAL_DISPATCHER",
            "thumb": "train-icon", "seasonal_start_timestamp": 0, "seasonal_end_timestamp": 0}}]}})",
                                        id));
    }

    void addLevel(const std::string& group, int level, int amount, const char* rewardType, const char* rewardId,
                  int rewardAmount, const std::string& more) {
        // The level's id is the group, a zero and the level, so group 5's level 1 is "501", the id
        // by which tests look it up. The text in more is pasted in raw before the closing brace,
        // so it must be empty or begin with a comma.
        game.addDefinitions(fmt::format(
            R"({{"achievement": [{{"id": {0}0{1}, "achievement_group_id": {0}, "achievement_level": {1},
                "finish_amount": {2}, "collect_value": {2}, "finished_xp": {3}, "reward_def_type": "{4}",
                "reward_def_id": "{5}", "reward_amount": {6}, "name_loca_key": "GOAL_DISPATCHER",
                "desc_loca_key": "GOAL_DISPATCHER_INFO", "action_name": "send_train", "category_id": 2,
                "subcategory_id": 1, "player_level": 1, "start_time": 0, "end_time": 0{7}}}]}})",
            group, level, amount, level == 2 ? 40 : 10 * level, rewardType, rewardId, rewardAmount, more));
    }

    const char* layout() const { return GetParam() ? "phone" : "tablet"; }

    /// Group 1 at level 4 with level 1 claimed, so that levels 2 and 3 wait; 2 at level 3 with level 1 claimed,
    /// well on its way; 3 at the end of its last level with four claimed; 6 at level 2 with nothing claimed.
    void start(const std::string& more = "") {
        // "confirmed" is the highest claimed level and "level" the one being worked on, so the
        // levels between them wait to be collected. Group 1 with confirmed 1 and level 4 has 2 and
        // 3 waiting. With finished_group set the last level counts as done too, so group 3 with
        // confirmed 4 and level 5 still has level 5 waiting.
        game.addData(R"({"achievement": {
            "1": {"group_id": "1", "level": 4, "confirmed": 1, "finished_group": false, "progress": 5},
            "2": {"group_id": "2", "level": 3, "confirmed": 1, "finished_group": false, "progress": 25},
            "3": {"group_id": "3", "level": 5, "confirmed": 4, "finished_group": true, "progress": 50},
            "6": {"group_id": "6", "level": 2, "confirmed": 0, "finished_group": false, "progress": 5}},
            "new_achievement_overview": {"item": {"-1": {"current": 11, "total": 25}, "2": {"current": 11,
                                                                                            "total": 20},
                                                  "4": {"current": 1200, "total": 1200}}}})");
        // Extra player data has to be in place before game.start(), like the definitions a test
        // adds for itself.
        if (!more.empty()) {
            game.addData(more);
        }
        game.start();
        // The texts are given both to the static context and to the game's own context. The latter
        // borrows them; they belong to the base fixture, which is destroyed after the game.
        StaticContext::setLocalization(texts);
        game.context->mapBorrowed<ILocalization>(texts);
        game.get<IStaticDataDatabase>()->addObject(
            StaticObjectType::ACHIEVEMENT, make<AchievementStructure>(StaticObjectId::ACHIEVEMENT_PLAYER, LAYOUT));
    }

    void open() {
        // Display, layout and factory are set up on the first call alone. A later call starts the
        // same controller again, which is how tests check what the screen keeps and what it resets
        // on reopening.
        if (!factory) {
            const int width = GetParam() ? 1560 : 1280;
            display.emplace(width, 720);
            load(GetParam(), width, 720);
            game.context->mapBorrowed<ui::UIFactory>(factory);
        }
        if (!screen) {
            screen = createController<AchievementsScreenController>(*game.context);
            framework->addChildAt(screen->view(), 0);
        }
        responder = respondAndStart(screen, Ref<IViewData>(), answers);
        settle();
    }

    /// Chooses a sub-category of the one category, as a tap on it would.
    void choose(int sub) {
        // The index counts the entries of "sub" in the layout: 0 is the suggestions, 1 holds
        // groups 1 and 4, 2 holds groups 2, 3 and 6, and 3 names the list that does not exist. The
        // two layouts use different filter views, so the selection is set on whichever one is
        // present.
        const auto& bar = screen->filtersController();
        if (const auto tablet = as<FiltersCompositeViewZentile>(bar)) {
            tablet->subContext()->setSelectedIndex(sub);
        } else {
            cast<FiltersCompositeView2Zentile>(bar)->listSubCategoryContext()->setSelectedIndex(sub);
        }
        settle(2);
    }

    Ref<IAchievementsModel> model() const { return game.get<IAchievementsModel>(); }

    /// The items of the list, as the group ids of groups and "group:level" of claimed levels.
    std::vector<std::string> listed() const {
        std::vector<std::string> items;
        const auto& provider = screen->listAchievements->dataProvider();
        for (int i = 0; i < provider->length(); ++i) {
            const auto item = provider->getItemAt(i).asObject();
            // Open goals are listed as group models and claimed ones as level definitions, so the
            // item's type decides the form. An item of neither type would be left out without
            // notice.
            if (const auto group = as<AchievementGroupModel>(item)) {
                items.push_back(group->groupId());
            } else if (const auto level = as<AchievementDefinition>(item)) {
                items.push_back(level->achievementGroupId() + ":" + std::to_string(level->achievementLevel()));
            }
        }
        return items;
    }

    /// The row that shows a group, or a claimed level ("group:level").
    Ref<Row> row(const std::string& item) const {
        // The pool holds the list's renderers and not its items, so an item scrolled out of view
        // may have no row and the result is null. Fetch the row again after a claim, as the list
        // may then show the item in another renderer.
        for (const auto& renderer : screen->listAchievements->getRendererPool()) {
            const auto shown = as<Row>(renderer->getController().get());
            if (!shown || !renderer->view()->visible()) {
                continue;
            }
            if (shown->achievementGroupModel() && shown->achievementGroupModel()->groupId() == item) {
                return shown;
            }
            // Rows for claimed levels have no group model, which keeps a claimed level from being
            // mistaken for its group's open row.
            if (!shown->achievementGroupModel() && shown->achievementDef() &&
                shown->achievementDef()->achievementGroupId() + ":" +
                        std::to_string(shown->achievementDef()->achievementLevel()) ==
                    item) {
                return shown;
            }
        }
        return nullptr;
    }

    void picture(const std::string& name) {
        settle();
        // The layout is part of the name, as in "goals-rows-phone", so the runs for phone and
        // tablet do not overwrite each other's pictures.
        std::cout << "screenshot: " << screenshot(fmt::format("{}-{}", name, layout())).string() << "\n";
    }

    // Left empty until open() knows the width. Members are destroyed in reverse order, so the
    // screen's reference is released before the game, and the game before the display.
    std::optional<host::OffscreenGraphics> display;
    TestGame game;
    Ref<AchievementsScreenController> screen;
    Ref<ActionResponder> responder;
    std::vector<std::string> answers;
};

TEST_P(AchievementsScreen, ARowShowsTheLevelToCollectOrTheOneInProgressWithItsReward) {
    start();
    open();
    choose(1);
    ASSERT_THAT(listed(), ElementsAre("1", "4"));

    // Level 1 is claimed, so the row shows level 2, which asks for 10 * 2 = 20. It reads as full;
    // the stored progress of 5 belongs to level 4 and must not appear here.
    const auto waiting = row("1");
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->lblText->text(), "2 / 5");
    EXPECT_EQ(waiting->lblAchievementProgressNumbers->text(), "20 / 20");
    EXPECT_EQ(waiting->pbarAchievementProgress->max(), 20);
    EXPECT_EQ(waiting->pbarAchievementProgress->value(), 20);
    EXPECT_TRUE(waiting->btnCollect->visible());
    EXPECT_TRUE(waiting->imgFinished->visible());
    EXPECT_FALSE(waiting->imgSpecialIcon->visible());
    // A material is shown as an atlas image with its amount in a label. A locomotive, as in group
    // 4 below, uses the other state, with its own picture and a count such as "3x".
    EXPECT_EQ(waiting->view()->currentState(), Row::STATE_IN_PROGRESS_REWARD_AMOUNT);
    EXPECT_EQ(waiting->lblRewardXpPoints->text(), "40");
    EXPECT_EQ(waiting->lblRewardAmount->text(), "200");
    EXPECT_TRUE(waiting->imgRewardItemAtlas->visible());
    EXPECT_FALSE(waiting->imgRewardItem->visible());
    EXPECT_FALSE(waiting->scCountdown->visible());

    // The player's data has no entry for group 4, so it stands at its first level with no
    // progress.
    const auto timed = row("4");
    ASSERT_TRUE(timed);
    EXPECT_EQ(timed->lblText->text(), "1 / 1");
    EXPECT_EQ(timed->lblAchievementProgressNumbers->text(), "0 / 10");
    EXPECT_EQ(timed->pbarAchievementProgress->value(), 0);
    EXPECT_FALSE(timed->btnCollect->visible());
    EXPECT_EQ(timed->view()->currentState(), Row::STATE_IN_PROGRESS_REWARD);
    EXPECT_TRUE(timed->imgRewardItem->visible());
    EXPECT_FALSE(timed->imgRewardItemAtlas->visible());
    EXPECT_TRUE(timed->scRewardItemCount->visible());
    EXPECT_EQ(timed->lblRewardItemCount->text(), "3x");
    EXPECT_EQ(screen->getRemainingTime(*timed->achievementDef()), 3600);
    EXPECT_EQ(timed->lblCountdown->text(), "1h 0m");
    EXPECT_THAT(missingTexts(screen->view().get()), IsEmpty());
    picture("goals-rows");

    // The countdown follows the clock, but not behind the other face.
    game.advance(61'000);
    // 3600 - 61 leaves 3539 seconds, which is 58 minutes and 59 seconds; the label rounds down.
    EXPECT_EQ(timed->lblCountdown->text(), "58m");
    timed->btnSeeMore->onTriggered().dispatch();
    EXPECT_EQ(timed->view()->currentState(), Row::STATE_MORE_INFO_IN_PROGRESS);
    EXPECT_FALSE(timed->scCountdown->visible());
    game.advance(120'000);
    EXPECT_EQ(timed->lblCountdown->text(), "58m");
    timed->btnGoBack->onTriggered().dispatch();
    EXPECT_EQ(timed->view()->currentState(), Row::STATE_IN_PROGRESS_REWARD);
    EXPECT_TRUE(timed->scCountdown->visible());
    // One more second passes so that the label, now visible, is written again. In all 182 seconds
    // have gone, leaving 3418, or 56 minutes and 58 seconds.
    game.advance(1'000);
    EXPECT_EQ(timed->lblCountdown->text(), "56m");

    // Past its end the level has no time left, never less; nor has a level of the season's board without a season.
    game.setServerTime((NOW + 4000) * 1000.0);
    // The clock is now 400 seconds past the end of group 4's level, so a plain subtraction would
    // give -400.
    EXPECT_EQ(screen->getRemainingTime(*timed->achievementDef()), 0);
    EXPECT_EQ(screen->getRemainingTime(*game.definition<AchievementDefinition>("501")), 0);
}

TEST_P(AchievementsScreen, CollectingGrantsTheLevelAndRedrawsItsRowWhileMoreLevelsWait) {
    start();
    open();
    choose(1);
    const double xp = game.player()->getExperience();
    const double wood = game.amount("5");
    // Empties the queue, so that the tasks taken after the tap are those of the claim.
    game.takeTasks();

    row("1")->btnCollect->onTriggered().dispatch();
    EXPECT_EQ(game.player()->getExperience(), xp + 40);
    EXPECT_EQ(game.amount("5"), wood + 200);
    // The request names level 2, the lowest unclaimed level, and not level 3, which waits as well.
    // The next tap claims that one.
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(achievement/claim_reward {"group_id":"1","level":2})"));
    EXPECT_THAT(listed(), ElementsAre("1", "4"));
    // Level 3 pays a gift that the definitions lack, and pictures a building that they lack: neither shows.
    const auto redrawn = row("1");
    EXPECT_EQ(redrawn->lblText->text(), "3 / 5");
    EXPECT_TRUE(redrawn->btnCollect->visible());
    EXPECT_FALSE(redrawn->imgRewardItem->visible());
    EXPECT_FALSE(redrawn->imgRewardItemAtlas->visible());
    EXPECT_FALSE(redrawn->imgObjectiveImage->visible());
    EXPECT_EQ(redrawn->lblCaption->text(), "Dispatcher");
    picture("goals-gift");

    // Drops earlier log lines, so that the message found next comes from this claim.
    game.log.takeMessages();
    row("1")->btnCollect->onTriggered().dispatch();
    EXPECT_THAT(game.log.takeMessages(),
                testing::Contains(testing::HasSubstr("Unknown reward object type! type:gift id:7")));
    // Level 2 paid 40 and level 3 pays 30. The experience is granted and the claim is sent even
    // though the gift itself cannot be.
    EXPECT_EQ(game.player()->getExperience(), xp + 70);
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(achievement/claim_reward {"group_id":"1","level":3})"));
    // Nothing more waits: the group is new again, and shows the level that it works on.
    EXPECT_TRUE(model()->isNewAchievement(model()->getAchievements({"1"}, 1).at(0)));
    // Level 3 is claimed now, so the row moves on to level 4, and the stored progress of 5 shows
    // against its 10 * 4 = 40.
    EXPECT_EQ(row("1")->lblText->text(), "4 / 5");
    EXPECT_EQ(row("1")->lblAchievementProgressNumbers->text(), "5 / 40");
    EXPECT_TRUE(row("1")->imgSpecialIcon->visible());
    EXPECT_FALSE(row("1")->btnCollect->visible());
}

TEST_P(AchievementsScreen, ARewardThatFindsNoRoomInTheStorageWaitsAndSaysWhy) {
    game.addDefinitions(R"({"wagon": [{"id": 77, "name_loca_key": "WAGON_COACH", "is_sellable": 1,
                                       "sell_price": 5}]})");
    // Group 7's first level, done and waiting to be collected, pays two of them.
    addGroup("7");
    addLevel("7", 1, 10, "wagon", "77", 2, "");
    addLevel("7", 2, 20, "material", "1", 100, "");
    start(R"({"achievement": {"7": {"group_id": "7", "level": 2, "confirmed": 0, "finished_group": false,
                                    "progress": 5}}})");
    open();
    // Group 7 is in no sub-category of the layout, so the test takes it from the model and claims
    // through the controller instead of a row.
    const auto group = model()->getAchievements({"7"}, 1).at(0);
    const auto storage = game.storage()->getStorage("player");
    // Leaves room for one wagon where the reward is two, so a reward that fits in part is refused
    // as a whole.
    storage->setCapacity(storage->capacityUsed() + 1);
    game.takeTasks();

    screen->claimAchievementReward(group);
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    // A refused claim must leave the level unconfirmed, or the player would lose the reward.
    EXPECT_TRUE(group->hasUnconfirmedLevel()) << "the reward waits";
    ASSERT_EQ(game.gui()->dialogs.size(), 1);
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::ALERT);
    EXPECT_EQ(cast<AlertData>(game.gui()->dialogs[0].data)->message, texts->getString("STORAGE_NO_ROOM_REWARD"));

    // Room for exactly two is enough. The final amount of 2 also shows that the refused attempt
    // stored nothing.
    storage->setCapacity(storage->capacityUsed() + 2);
    screen->claimAchievementReward(group);
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(achievement/claim_reward {"group_id":"7","level":1})"));
    EXPECT_EQ(game.storage()->getStorageItem("player", "wagon", "77")->amountInStorage(), 2);
}

TEST_P(AchievementsScreen, AClaimThatLeavesNothingWaitingMovesTheGroupAndTheLastLevelLeavesTheList) {
    start();
    open();
    choose(2);
    ASSERT_THAT(listed(), ElementsAre("3", "2", "6"));

    // Claims level 2 of group 2. Its level 3 is still in progress, so nothing waits there and the
    // group drops behind group 6, whose level 1 is still to be collected.
    row("2")->btnCollect->onTriggered().dispatch();
    EXPECT_THAT(listed(), ElementsAre("3", "6", "2"));
    // This was level 5 of 5, so group 3 has nothing left to work on and disappears from the open
    // goals.
    row("3")->btnCollect->onTriggered().dispatch();
    EXPECT_THAT(listed(), ElementsAre("6", "2"));

    // The switch to claimed goals is a different button in each layout.
    if (GetParam()) {
        screen->btnOverview->setSelected(true);
    } else {
        screen->btnCompleted->setSelected(true);
    }
    settle(2);
    // One entry stands for each claimed level, by group and then by level. Group 6 has claimed
    // nothing and is absent, and group 1 belongs to another sub-category.
    EXPECT_THAT(listed(), ElementsAre("2:1", "2:2", "3:1", "3:2", "3:3", "3:4", "3:5"));
    const auto claimed = row("2:1");
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->lblText->text(), "1 / 5");
    // A claimed level shows neither its bar's progress nor the numbers, unlike a level that waits,
    // whose bar is full.
    EXPECT_EQ(claimed->pbarAchievementProgress->value(), 0);
    EXPECT_FALSE(claimed->lblAchievementProgressNumbers->visible());
    EXPECT_FALSE(claimed->btnCollect->visible());
    EXPECT_FALSE(claimed->scCountdown->visible());
    EXPECT_EQ(claimed->view()->currentState(), Row::STATE_COMPLETED_REWARD_AMOUNT);
    picture("goals-claimed");
}

TEST_P(AchievementsScreen, AnEmptyListSaysWhyAndTheOverviewShowsNoSuchSentence) {
    start();
    open();
    // This sub-category points to structure "99" and has no name, so it covers both the empty list
    // and the missing caption.
    choose(3);
    EXPECT_THAT(listed(), IsEmpty());
    // Nor does the sub-category's button, or the phone's hint of its name, show a missing key.
    EXPECT_THAT(missingTexts(screen->view().get()), IsEmpty());
    EXPECT_TRUE(screen->lblEmptyText->visible());
    EXPECT_EQ(screen->lblEmptyText->text(), texts->getString(AchievementsScreenController::EMPTY_TEXT));
    if (!GetParam()) {
        // The sub-category has no name: the category's stands alone.
        EXPECT_EQ(screen->lblCaptionCategory->text(), "Trains");
        EXPECT_FALSE(screen->lblCaptionSubCategory->visible());
        EXPECT_FALSE(screen->lblCaptionCategorySlash->visible());
    }

    if (GetParam()) {
        screen->btnOverview->setSelected(true);
    } else {
        screen->btnCompleted->setSelected(true);
    }
    settle(2);
    EXPECT_TRUE(screen->lblEmptyText->visible());
    EXPECT_EQ(screen->lblEmptyText->text(), texts->getString(AchievementsScreenController::EMPTY_COMPLETED_TEXT));

    // The suggestions entry shows the overview here because the screen is still in its claimed
    // mode; neither the goals list nor the sentence may remain behind it.
    choose(0);
    EXPECT_FALSE(screen->lblEmptyText->visible());
    EXPECT_FALSE(screen->listAchievements->visible());
    EXPECT_TRUE(screen->listOverview->visible());
    std::vector<std::string> lines;
    for (const auto& renderer : screen->listOverview->getRendererPool()) {
        const auto line = as<AchievementOverviewItemController>(renderer->getController().get());
        if (line && renderer->view()->visible()) {
            lines.push_back(line->lblDescription->text() + " " + line->lblProgress->text() + " " +
                            line->view()->currentState());
        }
    }
    // Each line joins a category with the counts stored under its category_id. The highlighted
    // category has the state BLUE, and the one whose count has reached its total, 1200 of 1200,
    // has FINISHED. Thousands are set apart by a space.
    EXPECT_THAT(lines,
                ElementsAre("All goals 11 / 25 BLUE", "Trains 11 / 20 default", "Collection 1 200 / 1 200 FINISHED"));
    if (!GetParam()) {
        EXPECT_EQ(screen->lblCaptionCategory->text(), texts->getString(AchievementsScreenController::OVERVIEW_CAPTION));
        EXPECT_FALSE(screen->lblCaptionSubCategory->visible());
        EXPECT_FALSE(screen->lblCaptionCategorySlash->visible());
    }
    picture("goals-overview");
}

TEST_P(AchievementsScreen, TheThumbOfAnItemRewardOpensItsPreviewAndBackReturnsToTheList) {
    start();
    open();
    choose(1);
    row("1")->btnThumb->onTriggered().dispatch();
    EXPECT_FALSE(screen->previewScreenView()->isShowed()) << "Wood has no preview.";

    // Group 4 pays locomotive 10, so on the front face the thumb previews the reward.
    row("4")->btnThumb->onTriggered().dispatch();
    settle(2);
    ASSERT_TRUE(screen->previewScreenView()->isShowed());
    EXPECT_EQ(screen->previewScreenView()->currentData()->definition()->id(), "10");
    EXPECT_THAT(missingTexts(screen->view().get()), IsEmpty());
    picture("goals-preview");

    screen->previewScreenView()->onAction().dispatch(PreviewScreenViewAction::BACK);
    EXPECT_FALSE(screen->previewScreenView()->isShowed());
    // Going back leaves the preview and not the screen, so no answer has been given yet.
    EXPECT_THAT(answers, IsEmpty());

    // Behind the other face, the thumb shows what the level asks to collect.
    row("4")->btnSeeMore->onTriggered().dispatch();
    row("4")->btnThumb->onTriggered().dispatch();
    ASSERT_TRUE(screen->previewScreenView()->isShowed());
    EXPECT_EQ(screen->previewScreenView()->currentData()->definition()->id(), "11");
    screen->previewScreenView()->onAction().dispatch(PreviewScreenViewAction::BACK);

    // Marks the group as new while the preview is open, to show that closing from the preview ends
    // the whole screen and clears the marks as the close button does.
    row("4")->btnThumb->onTriggered().dispatch();
    model()->addNewAchievement(model()->getAchievements({"4"}, 1).at(0));
    screen->previewScreenView()->onAction().dispatch(PreviewScreenViewAction::CLOSE);
    EXPECT_THAT(answers, ElementsAre(ActionResponder::ACTION_CLOSE));
    EXPECT_EQ(model()->newAchievementsCount(), 0);
}

TEST_P(AchievementsScreen, WithSomethingToCollectItOpensOnTheSuggestionsAndTheBackKeyKeepsTheNewMarks) {
    start();
    open();
    choose(2);
    const auto group = model()->getAchievements({"6"}, 1).at(0);
    model()->addNewAchievement(group);
    // The back key closes the screen without the close button.
    screen->deinit();
    // The mark survives deinit(), in contrast to the close button below, after which the count is
    // 0.
    EXPECT_EQ(model()->newAchievementsCount(), 1);

    // Starts the same controller again. It was left on sub-category 2, so index 0 shows that
    // opening chooses afresh.
    open();
    EXPECT_EQ(screen->filtersController()->selectedSubCategoryIndex(), 0);
    EXPECT_FALSE(listed().empty());
    screen->btnClose->onTriggered().dispatch();
    EXPECT_THAT(answers, ElementsAre(ActionResponder::ACTION_CLOSE));
    EXPECT_EQ(model()->newAchievementsCount(), 0);
}

TEST_P(AchievementsScreen, ALevelOfTheSeasonsBoardIsShownWhileItsSeasonRunsAndEndsWithIt) {
    start(fmt::format(
        R"({{"seasonal_leaderboard": {{"current": {{"id": "week-7", "start_time": {}, "end_time": {}}}}}}})", NOW - 10,
        NOW + 600));
    open();
    const auto groups = model()->getAchievements({"5"}, 1);
    ASSERT_EQ(groups.size(), 1U);
    // The level's own end_time is 0, so the 600 seconds come from the end of the season named in
    // its objectives.
    EXPECT_EQ(screen->getRemainingTime(*groups.at(0)->currentLevelDef()), 600);
}

TEST_P(AchievementsScreen, ALevelOfTheSeasonsBoardIsHiddenWhileAnotherSeasonRuns) {
    start(fmt::format(
        R"({{"seasonal_leaderboard": {{"current": {{"id": "week-6", "start_time": {}, "end_time": {}}}}}}})", NOW - 10,
        NOW + 600));
    open();
    EXPECT_THAT(model()->getAchievements({"5"}, 1), IsEmpty());
    // The model leaves the group out, so the level is read from the definitions by its id.
    const auto level = game.definition<AchievementDefinition>("501");
    EXPECT_EQ(screen->getRemainingTime(*level), 600) << "The season that runs sets the end.";
}

// Bool() runs every test of the fixture with false and with true, and the lambda names the runs
// Tablet and Phone.
INSTANTIATE_TEST_SUITE_P(BothLayouts, AchievementsScreen, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

// A suite of its own, so that these tests can be instantiated for the phone alone while sharing
// the fixture.
class AchievementsScreenOnThePhone : public AchievementsScreen {};

TEST_P(AchievementsScreenOnThePhone, TheRankingTabClosesTheScreenBeforeAskingForTheBoardAndReopensOnTheGoals) {
    start();
    open();
    std::vector<std::string> answersAtRequest;
    // Copies the answers at the moment the board is asked for. Looking at them afterwards would
    // show that the screen had closed, but not that it did so first.
    game.context->dispatcher()->addEventListener(
        MainUIMediatorEvent::REQUESTED_OPEN_LEADERBOARD,
        bound(screen, [this, &answersAtRequest](core::DispatcherEvent*) { answersAtRequest = answers; }));
    screen->btnOverview->setSelected(true);
    EXPECT_TRUE(screen->completed());
    EXPECT_FALSE(screen->btnOverview->visible());
    screen->btnLeaderboards->setSelected(true);
    EXPECT_THAT(answersAtRequest, ElementsAre(ActionResponder::ACTION_CLOSE));
    screen->deinit();

    open();
    // The screen was left in its claimed mode with another tab selected; reopening must return to
    // the first tab and to the open goals.
    EXPECT_EQ(screen->overviewToggleGroup()->index(), 0);
    EXPECT_TRUE(screen->btnOverview->visible());
    EXPECT_FALSE(screen->completed());
}

TEST_P(AchievementsScreenOnThePhone, ADragAndTheWheelReachTheLastGoalWithEachRowInItsOwnPlace) {
    start();
    open();
    ui::ListControl& list = *screen->listAchievements;
    const auto items = listed();
    // Guards the test itself: with a list too short to scroll, the checks on positions below would
    // prove nothing.
    ASSERT_GT(items.size(), 3U);
    ASSERT_GT(list.maxScrollPosition(), 0);

    EXPECT_GT(dragUpThenWheelDown(list), 0);
    EXPECT_EQ(list.scrollPosition(), list.maxScrollPosition());
    EXPECT_NE(row(items.back()), nullptr);
    // Rows of the same page and of the next one stand a row step apart, none over another.
    std::set<double> tops;
    int shown = 0;
    for (const auto& renderer : list.getRendererPool()) {
        // Renderers with a negative index show no item at present and are not counted, as their
        // position means nothing.
        if (renderer->getController()->index() >= 0) {
            tops.insert(renderer->view()->y());
            ++shown;
        }
    }
    // The set keeps equal positions once, so two rows drawn at the same height would make it
    // smaller than the count: five rows with two at one height give 4 against 5.
    EXPECT_EQ(static_cast<int>(tops.size()), shown);
    picture("goals-scrolled");
}

INSTANTIATE_TEST_SUITE_P(Phone, AchievementsScreenOnThePhone, testing::Values(true),
                         [](const testing::TestParamInfo<bool>&) { return "Phone"; });

} // namespace
} // namespace duzeva::game
