/*
 * Drives the museum's main screen and its friend variant through their controllers and checks what
 * the player would see. Each test fills a collection with start, given as a comma-separated list
 * of locomotive ids, opens the screen, then presses buttons by dispatching their trigger signals.
 * Results are read from two sides: the labels, tiles and badges of the view, and the tasks,
 * dialogs, screens and tracking calls gathered meanwhile. Collections and storage room are set
 * before the press or the opening that depends on them. MuseumHalls reuses the main screen fixture
 * to measure positions on the stage instead of texts.
 */
#include "MuseumFixture.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/museum/FriendMuseumData.h"
#include "game/model/museum/LocoStorage.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/museum/MuseumTrainsListViewData.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageVO.h"
#include "game/view/museum/MuseumCategoryItem.h"
#include "game/view/museum/MuseumCategoryRendererControllerZentile.h"
#include "game/view/museum/MuseumFriendControllerZentile.h"
#include "game/view/museum/MuseumLevelRewardControllerZentile.h"
#include "game/view/museum/MuseumMainControllerZentile.h"
#include "game/view/widgets/NotificationButton.h"
#include "runtime/Json.h"
#include "support/game/view/StageBox.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListRenderer.h"

#include <gmock/gmock.h>

#include <array>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The era tiles of a museum screen, in era order, as "count/badge".
template <class Screen>
std::vector<std::string> tilesOf(const Screen& screen) {
    // Pool entries without a tile controller or without an item are skipped, so spare renderers
    // add nothing. Three locomotives with one new give "3/1"; a badge without a message gives
    // "3/".
    std::vector<std::string> shown;
    for (const auto& renderer : screen.listItems->getRendererPool()) {
        const auto tile = as<MuseumCategoryRendererControllerZentile>(renderer->getController().get());
        if (tile && tile->item()) {
            const auto badge = cast<NotificationButton>(tile->btnEra.get());
            shown.push_back(tile->btnEraText->text() + "/" + badge->notificationMessage().value_or(""));
        }
    }
    return shown;
}

/// The player's own museum over the sample world's six levels, reached at 0, 2, 4, 6, 8 and 10 locomotives: 5 gems,
/// 3 whistles, 2 flower beds, the express coach, the badger and the festival flag.
class MuseumMain : public MuseumFixture {
protected:
    // The controller is ended here because this destructor runs before the base fixture's members
    // are destroyed, so the services it was opened with still exist.
    ~MuseumMain() override { endController(screen); }

    void show() { open(screen); }

    /// What the level area shows, in one line.
    std::string levelArea() const {
        // The second field is "claim" or "-" whatever the level, while hidden progress parts are
        // left out. An expected text without "2 / 2" therefore also demands that the progress bar
        // is hidden.
        std::string shown = screen->lblLevel->text() + " | " + (screen->btnLevelUp->visible() ? "claim" : "-");
        if (screen->pbarMuseum->visible()) {
            shown += " | " + screen->lblMuseumProgressNumbers->text();
        }
        if (screen->lblLocomotivesNextLevel->visible()) {
            shown += " | " + screen->lblLocomotivesNextLevel->text();
        }
        return shown;
    }

    // Builds another reward controller over the open screen's own view, so a test can feed it any
    // level without a collection that reaches it. The screen has to be open first.
    Ref<MuseumLevelRewardControllerZentile> reward() const {
        return make<MuseumLevelRewardControllerZentile>(screen->mainView(), factory);
    }

    Ref<MuseumMainControllerZentile> screen;
};

TEST_F(MuseumMain, EachPressClaimsOneLevelUntilTheRewardOfTheCurrentLevelIsTheOneToEarn) {
    // Eight locomotives reach level 5; levels 1 and 2 were claimed.
    start("1,2,3,4,5,6,7,8", 2);
    show();
    // The area shows the oldest unclaimed reward, level 3, rather than the level reached, 5. Its
    // progress reads full, 2 / 2, because the reward falls due on reaching the following level:
    // from 4 locomotives for level 3 to 6 for level 4.
    EXPECT_EQ(levelArea(), "Level 3 | claim | 2 / 2");
    EXPECT_EQ(screen->lblLevelName->text(), "Goods hall");

    screen->btnLevelUp->onTriggered().dispatch();
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(museum/claim_reward {"level":3})"));
    // The two flower beds of level 3 are in the player's storage right after the press, together
    // with the queued task.
    EXPECT_EQ(game.storage()->getStorageItem(ObjectType::PLAYER, ObjectType::DECORATION, "2")->amountInStorage(), 2);
    EXPECT_EQ(levelArea(), "Level 4 | claim | 2 / 2");

    screen->btnLevelUp->onTriggered().dispatch();
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(museum/claim_reward {"level":4})"));
    // Eight locomotives are exactly where level 5 begins and level 6 begins at 10, so the progress
    // is 0 of 2 and there is nothing to claim yet.
    EXPECT_EQ(levelArea(), "Level 5 | - | 0 / 2 | 2 more to the next level");
    // The confirmed level stays one behind the reached level 5, whose own reward is still to be
    // earned.
    EXPECT_EQ(museum()->confirmedMuseumLevel(), 4);
    EXPECT_TRUE(screen->mainView()->component<ui::IBaseControl>("lgRewardItem")->visible());
}

TEST_F(MuseumMain, ARewardThatFindsNoRoomInTheStorageWaitsAndSaysWhy) {
    start("1,2,3,4,5,6,7,8", 2);
    show();
    // Level 3 pays two flower beds, which take two places.
    const auto storage = game.storage()->getStorage(ObjectType::PLAYER);
    // One free place against a reward of two covers the case of some room but too little, not just
    // a full storage.
    storage->setCapacity(storage->capacityUsed() + 1);
    // Drops whatever was queued before the press, so that the empty list below speaks of the press
    // alone.
    game.takeTasks();
    screen->btnLevelUp->onTriggered().dispatch();
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    EXPECT_EQ(museum()->confirmedMuseumLevel(), 2);
    ASSERT_EQ(game.gui()->dialogs.size(), 1);
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::ALERT);
    EXPECT_EQ(cast<AlertData>(game.gui()->dialogs[0].data)->message,
              StaticContext::getLocalization()->getString("STORAGE_NO_ROOM_REWARD"));
    // A refused claim leaves the area as it was, with level 3 still on offer.
    EXPECT_EQ(levelArea(), "Level 3 | claim | 2 / 2");

    // Exactly two free places are enough for the two flower beds, so this checks the boundary from
    // the other side.
    storage->setCapacity(storage->capacityUsed() + 2);
    screen->btnLevelUp->onTriggered().dispatch();
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(museum/claim_reward {"level":3})"));
}

TEST_F(MuseumMain, OnTheLastLevelItsRewardShowsWithoutAClaimOrProgress) {
    start("1,2,3,4,5,6,7,8,9,10", 5);
    show();
    // Ten locomotives reach the sixth and last level. With no level after it there is no span to
    // measure, so both the bar and the line about the next level are hidden.
    EXPECT_EQ(levelArea(), "Level 6 | -");
    const auto rows = screen->mainView()->component<ui::ICanHaveChildren>("lgRewardItemAttributes");
    EXPECT_THAT(rowTexts(rows), ElementsAre("Limit +10%", "Income +15%"));
}

TEST_F(MuseumMain, TheTilesCountTheCollectedAndTheNewLocomotivesOfEachEra) {
    start("1,2,4,6,8");
    museum()->addLoco(locomotive("10"));
    show();
    // The locomotive added after start counts as new and is also part of the count: five at the
    // start and one new make 3 + 1 + 1 + 1 + 0 = 6, with the badge on the first era alone.
    EXPECT_THAT(tilesOf(*screen), ElementsAre("3/1", "1/", "1/", "1/", "0/"));
    EXPECT_EQ(screen->btnVisit->notificationMessage(), "1");
    EXPECT_THAT(takeTracking(), ElementsAre(R"(track.trackingMuseumOpen {"type":"home"})"));

    // An era with a new locomotive opens on the new ones, the others on all of them.
    screen->onEraSelected("81");
    screen->onEraSelected("82");
    screen->btnVisit->onTriggered().dispatch();
    std::vector<std::string> opened;
    // The loop variable hides the fixture's screen inside this loop; here it is a record of an
    // opened screen.
    for (const auto& screen : takeScreens()) {
        const auto data = cast<MuseumTrainsListViewData>(screen.data);
        opened.push_back(screen.id + " " + data->eraId + " " + data->displayType);
    }
    // The visit button passes an empty era id, which leaves two spaces in the third text, and it
    // asks for the new locomotives across the eras.
    EXPECT_THAT(opened, ElementsAre("MUSEUM_LIST 81 NEW", "MUSEUM_LIST 82 ALL", "MUSEUM_LIST  NEW"));
}

TEST_F(MuseumMain, ItemRewardsShowTheirRows) {
    start("1,2,4,6,8");
    show();
    const auto area = reward();
    const auto rows = screen->mainView()->component<ui::ICanHaveChildren>("lgRewardItemAttributes");
    // The pointer owns nothing, so it relies on the model keeping its levels while the area is
    // updated.
    const auto level = [this](int number) { return museum()->getMuseumLevel(number).get(); };

    area->update(level(4));
    EXPECT_THAT(rowTexts(rows), ElementsAre("40 10", "20"));
    EXPECT_FALSE(area->scRewardItemCount->visible());
    area->update(level(5));
    EXPECT_THAT(rowTexts(rows), ElementsAre("5", "4"));
    // Going from a level with rows to one without checks that an update clears the earlier rows.
    // The flower beds have no rows but come in twos, which brings up the "2x" that the single
    // coach of level 4 left hidden.
    area->update(level(3));
    EXPECT_THAT(rowTexts(rows), IsEmpty());
    EXPECT_TRUE(area->scRewardItemCount->visible());
    EXPECT_EQ(area->lblRewardItemCount->text(), "2x");
    // A null level is valid input and hides both the item group and the material group.
    area->update(nullptr);
    EXPECT_FALSE(area->lgRewardItem->visible());
    EXPECT_FALSE(area->lgRewardMaterial->visible());
}

TEST_F(MuseumMain, ARewardWithoutADefinitionShowsNothingAndSaysWhy) {
    // A kind that storage does not hold, such as a gift, and an item that the definitions lack.
    game.definitionsTable.reset();
    game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 1}, {"is_in_museum", true}});
    game.definitions.add(ObjectType::MUSEUM_LEVEL,
                         {{"id", 1}, {"level", 1}, {"count_from", 0}, {"reward_type", "gift"}, {"reward_def_id", 5}});
    game.definitions.add(ObjectType::MUSEUM_LEVEL,
                         {{"id", 2}, {"level", 2}, {"count_from", 1}, {"reward_type", "wagon"}, {"reward_def_id", 99}});
    // This level has no reward and begins at 5 locomotives, out of reach here; with it, level 2 is
    // not the last one.
    game.definitions.add(ObjectType::MUSEUM_LEVEL, {{"id", 3}, {"level", 3}, {"count_from", 5}});
    start("1");
    show();
    // One locomotive reaches level 2, so the reward of level 1 is due. The claim button shows
    // although that reward has no definition.
    EXPECT_TRUE(screen->btnLevelUp->visible());
    const auto area = reward();
    for (int number : {1, 2}) {
        area->update(museum()->getMuseumLevel(number));
        EXPECT_FALSE(area->lgRewardItem->visible());
        EXPECT_FALSE(area->lgRewardMaterial->visible());
    }
    const auto messages = game.log.takeMessages();
    EXPECT_THAT(messages, testing::Contains(testing::HasSubstr("rewards gift 5, which has no definition")));
    EXPECT_THAT(messages, testing::Contains(testing::HasSubstr("rewards wagon 99, which has no definition")));
}

/// Each hall's picture stands its engine on rails 123 of the picture's 160 units down; above them a chimney or an
/// exhaust may reach nearly to its top.
class MuseumHalls : public MuseumMain {
protected:
    /// The count and the new ones' badge of every hall stand on the ground below its picture's rails, clear of the
    /// era's name and within the tile.
    void expectTheBadgesToStandBelowTheRails(bool phone) {
        start("1,2,4,6,8");
        museum()->addLoco(locomotive("10"));
        prepare(phone);
        show();
        ASSERT_THAT(tilesOf(*screen), ElementsAre("3/1", "1/", "1/", "1/", "0/"));
        // Counts the halls that were measured, so the loop cannot pass by skipping them all.
        int halls = 0;
        for (const auto& renderer : screen->listItems->getRendererPool()) {
            const auto tile = as<MuseumCategoryRendererControllerZentile>(renderer->getController().get());
            if (!tile || !tile->item()) {
                continue;
            }
            ++halls;
            const auto era = tile->item()->locomotiveEraId();
            const auto button = cast<NotificationButton>(tile->btnEra.get());
            const auto picture = stageBox(*cast<ui::IBaseControl>(tile->imgLocomotive.get()));
            const auto name = stageBox(*cast<ui::IBaseControl>(tile->lblEra.get()));
            // Scales the rail height to the picture's size on the stage. A picture from 100 to 260
            // has its rails at 100 + 160 * 123 / 160 = 223.
            const double rails = picture[1] + (picture[3] - picture[1]) * 123 / 160;
            // Both badges are measured in every hall, even where the one for new engines is
            // hidden, since its box has a place either way.
            for (const char* id : {"grpCount", "grpNotification"}) {
                const auto badge = as<ui::IBaseControl>(button->componentsMap().get(id));
                ASSERT_TRUE(badge) << id;
                // Boxes hold left, top, right and bottom, with heights growing downwards: the
                // badge's top must not be above the rails, and its bottom must not be below the
                // top of the name.
                const auto box = stageBox(*badge);
                EXPECT_GE(box[1], rails) << era << " " << id;
                EXPECT_LE(box[3], name[1]) << era << " " << id;
                EXPECT_GE(box[0], picture[0]) << era << " " << id;
                EXPECT_LE(box[2], picture[2]) << era << " " << id;
            }
            // The steam hall's new engine shows its badge.
            EXPECT_EQ(as<ui::IBaseControl>(button->componentsMap().get("grpNotification"))->visible(), era == "81");
        }
        EXPECT_EQ(halls, 5);
    }
};

TEST_F(MuseumHalls, TheBadgesCoverNothingOfTheEnginesOnATablet) {
    expectTheBadgesToStandBelowTheRails(false);
}

TEST_F(MuseumHalls, TheBadgesCoverNothingOfTheEnginesOnAPhone) {
    expectTheBadgesToStandBelowTheRails(true);
}

/// A friend's museum, as a visit hands the friend's collection to the model.
class FriendMuseum : public MuseumFixture {
protected:
    ~FriendMuseum() override { endController(screen); }

    Ref<MuseumFriendControllerZentile> screen;
};

TEST_F(FriendMuseum, ShowsTheFriendsCollectionAndLevelAndChangesNothingOfThePlayers) {
    start("1,2");
    museum()->setFriendLocos(LocoStorageParser::parse("1,4,6,8,9"));
    const auto bill = make<FriendVO>("1", parseJson(R"({"first_name": "Bill", "last_name": "Harbour"})"));
    open(screen, make<FriendMuseumData>(bill));
    EXPECT_THAT(tilesOf(*screen), ElementsAre("1/", "1/", "1/", "1/", "1/"));
    // The friend's five locomotives are past the 4 of level 3 but short of the 6 of level 4. The
    // player's own two would give level 2.
    EXPECT_EQ(screen->lblLevel->text(), "Level 3");
    EXPECT_EQ(screen->lblName->text(), "Bill Harbour");

    screen->onEraSelected("81");
    screen->btnClose->onTriggered().dispatch();
    // Choosing an era in a friend's museum opens no list, unlike in the player's own.
    EXPECT_THAT(takeScreens(), IsEmpty());
    EXPECT_THAT(answers, ElementsAre("close"));
    // The player's collection and level are read again at the end, because the friend's
    // locomotives were handed to the same model.
    EXPECT_EQ(museum()->getLocomotives({}, MuseumModel::COLLECTED).size(), 2u);
    EXPECT_EQ(museum()->currentMuseumLevel(), 2);

    // The first controller is shut down by hand, since opening again puts a new one into screen
    // and the destructor reaches just that one.
    screen->deinit();
    // A visit without friend data has to open too, with an empty name and no picture.
    open(screen, make<FriendMuseumData>(nullptr));
    EXPECT_EQ(screen->lblName->text(), "");
    EXPECT_EQ(screen->imgPicture->skin(), nullptr);
}

} // namespace
} // namespace duzeva::game
