/*
 * Drives the level-up popup and the chest popup from the outside and reads back their texts,
 * sounds and shares. Levels come in as a server answer through reachLevel, while chests are shown
 * directly with a popup command; popup() then gives whichever popup is up at that moment. The main
 * screen has to be showing first, because a level reached while the shop is open holds its popup
 * back. Several tests show a popup a second time, to prove that nothing of the first showing is
 * left in it.
 */
#include "GameDialogsFixture.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticObjectId.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/IShopStructure.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/PopupId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/materials/MaterialViewData.h"
#include "game/model/shop/ShopViewData.h"
#include "game/model/station/ChestVO.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationViewData.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageVO.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/popups/ChestScreenController.h"
#include "game/view/popups/LevelUpPopupController.h"
#include "runtime/ClassBuilder.h"
#include "support/game/controller/ServerAnswer.h"
#include "support/game/model/TestServices.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListRenderer.h"

#include <gmock/gmock.h>

#include <iostream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The fixture does not start the game by itself: each test calls start with its own screen size,
// directly or through levelPastAFullStorage, before it uses the other helpers.
class LevelUp : public GameDialogs {
protected:
    // The rewards are pasted as they are between the brackets of a JSON array, so they are objects
    // parted by commas, and an empty string gives a level without rewards. The doubled braces are
    // fmt's way to write single ones. The timestamp is fixed, so that a share can be checked
    // against it.
    void reachLevel(int level, std::string_view rewards) {
        respond(game, fmt::format(R"([{{"module": "player", "success": true, "data": {{"level_up": {{
            "level": {}, "xp_to_reach_next_level": 5400, "timestamp": 1700000123, "rewards": [{}]}}}}}}])",
                                  level, rewards));
        settle(2);
    }

    /// A level whose two coaches find the storage full: the server grants them all the same, so they are kept past the
    /// storage's capacity, and the popup says that nothing more goes in until the player makes room.
    void levelPastAFullStorage(bool phone) {
        start(phone, phone ? 1560 : 1280, phone ? 720 : 800, registerWithStandInHud);
        serveBuilt(ResourcesIdsFactory::getGUI("level-up-header"));
        serveThumb(game.get<IDefinitionsDatabase>()->getDefinition(ObjectType::WAGON, "1"));
        gameGui->showViewScreen(ScreenName::MAIN_UI);
        const auto storage = game.storage()->getStorage("player");
        // Setting the capacity to what is already used makes the storage exactly full, whatever
        // the sample world keeps in it. With 3 places used the capacity becomes 3, and the two
        // coaches bring the use to 5, which is the capacity plus 2.
        storage->setCapacity(storage->capacityUsed());
        reachLevel(5, R"({"object_def_type": "wagon", "object_def_id": "1", "amount": 2})");
        EXPECT_EQ(game.storage()->getStorageItem("player", "wagon", "1")->amountInStorage(), 2) << "nothing is lost";
        EXPECT_EQ(storage->capacityUsed(), storage->capacity() + 2);
        const auto note = popup()->mainView()->component<ui::IBaseControl>("lblStorageFull");
        EXPECT_TRUE(note->visible());
        EXPECT_EQ(popup()->mainView()->component<ui::IHaveText>("lblStorageFull")->text(),
                  "Your storage is over its limit: make room before more can go in.");
        content->settle();
        std::cout
            << "screenshot: "
            << screenshot(phone ? "level-up-past-full-storage-phone" : "level-up-past-full-storage-tablet").string()
            << "\n";
    }

    // Comes out empty when no popup is up, which is how the tests check that one has closed. It is
    // looked up anew at each call, so a caller that goes on to mainView() needs a popup to be
    // open.
    Ref<BaseViewController> popup() const { return as<BaseViewController>(root->popups()->currentController()); }

    // Gives one string for each visible row, in the order of the renderer pool: amount, caption
    // and view state, as in "2 Whistles default". The state is included because it tells a
    // reward's rarity apart in the chest.
    std::vector<std::string> rowTexts(const char* listId = "listLevelUpItems") const {
        std::vector<std::string> texts;
        const auto list = popup()->mainView()->component<ui::ListControl>(listId);
        for (const auto& renderer : list->getRendererPool()) {
            // The pool can hold renderers that show no entry at present. Without this check their
            // texts would be listed among the rewards.
            if (!renderer->view()->visible()) {
                continue;
            }
            const auto view = renderer->view();
            texts.push_back(view->component<ui::IHaveText>("lblAmount")->text() + " " +
                            view->component<ui::IHaveText>("lblCaption")->text() + " " + view->currentState());
        }
        return texts;
    }
};

TEST_F(LevelUp, ALevelReachedInTheShopWaitsForTheHudThenShowsItsRewardsWithAFanfare) {
    start(false, 1280, 800, registerWithStandInHud);
    serveBuilt(ResourcesIdsFactory::getGUI("level-up-header"));
    serveBuilt(ResourcesIdsFactory::getMaterialThumbResourceId("1"));
    gameGui->showViewScreen(ScreenName::MAIN_UI);
    const auto layout = cast<IShopStructure>(
        game.get<IStaticDataDatabase>()->getObject(StaticObjectType::SHOP, StaticObjectId::SHOP_PLAYER));
    gameGui->showViewScreen(ScreenName::SHOP, make<ShopViewConfig>(game.stations()->currentStationUid(), layout));
    settle(2);
    // If the shop were not really open, the missing popup below would prove nothing about waiting.
    ASSERT_EQ(root->screens()->currentControllerId(), ScreenName::SHOP);
    // Sounds played while the screens opened are dropped, so the checks below see only what the
    // new level plays.
    game.sound()->played.clear();
    reachLevel(12, R"({"object_def_type": "material", "object_def_id": "1", "amount": 12000},
                      {"object_def_type": "whistle", "object_def_id": "0", "amount": 2})");
    EXPECT_FALSE(popup()) << "The popup waits while a screen is open";
    EXPECT_THAT(game.sound()->played, IsEmpty());

    // Going back to the main screen is what lets the waiting popup out; no second answer is sent.
    gameGui->showViewScreen(ScreenName::MAIN_UI);
    settle(2);
    ASSERT_TRUE(as<LevelUpPopupController>(popup()));
    // The whole list is compared, so a fanfare played twice would fail as well.
    EXPECT_THAT(game.sound()->played, ElementsAre("lvlup5"));
    EXPECT_EQ(popup()->mainView()->component<ui::IHaveText>("lblLevelNumber")->text(), "Level 12!");
    EXPECT_THAT(rowTexts(), ElementsAre("12 000 Gold default", "2 Whistles default"));
    content->settle();
    std::cout << "screenshot: " << screenshot("level-up-tablet").string() << "\n";

    // Collecting with the toggle on tells the friends once, with the level and the server's time.
    popup()->mainView()->component<ui::ToggleButton>("btnPublish")->setSelected(true);
    popup()->mainView()->component<ui::IHaveInteraction>("btnCollect")->onTriggered().dispatch();
    settle(2);
    EXPECT_FALSE(popup());
    // The test has to stop here when nothing was shared, since the next lines index the first
    // share.
    ASSERT_EQ(shares->shares.size(), 1U);
    EXPECT_EQ(shares->shares[0].type, "level_up");
    EXPECT_EQ(shares->shares[0].data["level"].asInt(), 12);
    EXPECT_EQ(shares->shares[0].timestampSec, 1700000123);
}

TEST_F(LevelUp, ShownAgainItListsOnlyTheNewRewardsAndTheCloseButtonSharesNothing) {
    start(true, 1560, 720, registerWithStandInHud);
    serveBuilt(ResourcesIdsFactory::getGUI("level-up-header"));
    serveBuilt(ResourcesIdsFactory::getMaterialThumbResourceId("1"));
    gameGui->showViewScreen(ScreenName::MAIN_UI);
    reachLevel(3, R"({"object_def_type": "whistle", "object_def_id": "0", "amount": 2},
                     {"object_def_type": "material", "object_def_id": "1", "amount": 500})");
    // Kept to show further down that the next level comes up in the same controller, where rows of
    // this level could linger.
    const auto first = popup();
    ASSERT_TRUE(first);
    content->settle();
    std::cout << "screenshot: " << screenshot("level-up-phone").string() << "\n";
    popup()->mainView()->component<ui::IHaveInteraction>("btnCollect")->onTriggered().dispatch();
    settle(2);

    game.sound()->played.clear();
    // A level without rewards is the strictest case: both rows of level 3 must be gone, not merely
    // overwritten.
    reachLevel(4, "");
    ASSERT_EQ(popup(), first);
    EXPECT_THAT(rowTexts(), IsEmpty());
    EXPECT_EQ(popup()->mainView()->component<ui::IHaveText>("lblLevelNumber")->text(), "Level 4!");
    EXPECT_THAT(game.sound()->played, ElementsAre("lvlup5"));
    // The toggle is switched on before closing, so that an empty list of shares is due to the
    // close button and not to a toggle left off.
    popup()->mainView()->component<ui::ToggleButton>("btnPublish")->setSelected(true);
    popup()->mainView()->component<ui::IHaveInteraction>("btnClose")->onTriggered().dispatch();
    settle(2);
    EXPECT_FALSE(popup());
    EXPECT_THAT(shares->shares, IsEmpty());
}

TEST_F(LevelUp, ItemsGrantedPastAFullStorageAreKeptAndThePopupSaysSo) {
    levelPastAFullStorage(false);
    popup()->mainView()->component<ui::IHaveInteraction>("btnCollect")->onTriggered().dispatch();
    settle(2);

    // Shown again once there is room, it says nothing of it.
    const auto storage = game.storage()->getStorage("player");
    // Five free places for one coach: the use grows by 1 and stays 4 below the capacity, so the
    // note must be hidden again in a popup that showed it before.
    storage->setCapacity(storage->capacityUsed() + 5);
    reachLevel(6, R"({"object_def_type": "wagon", "object_def_id": "1", "amount": 1})");
    EXPECT_FALSE(popup()->mainView()->component<ui::IBaseControl>("lblStorageFull")->visible());
}

TEST_F(LevelUp, OnThePhoneThePopupSaysSoToo) {
    levelPastAFullStorage(true);
}

TEST_F(LevelUp, AnOpenedChestListsEachRewardInItsOrderAndAnotherReplacesThem) {
    start(false, 1280, 800, registerWithStandInHud);
    serveBuilt(ResourcesIdsFactory::getTrainPartThumbResourceId(game.definition<LocomotiveDefinition>("1")));
    gameGui->showViewScreen(ScreenName::MAIN_UI);
    const auto chest = make<ChestVO>("7");
    // Each entry gives amount, type, id and rarity. An empty rarity leaves the row in its
    // "default" state, while "RARE" becomes the state itself.
    chest->update(0, "1", {{1500, "material", "1", ""}, {10, "xp", "0", ""}, {1, "locomotive", "1", "RARE"}});
    gameGui->showPopupWindow(PopupId::CHEST, make<ChestScreenData>(chest));
    settle(2);
    ASSERT_TRUE(as<ChestScreenController>(popup()));
    const std::string locomotive = texts->getString(game.definition<LocomotiveDefinition>("1")->nameLocaKey());
    EXPECT_THAT(rowTexts("listChestItems"),
                ElementsAre("1500 Gold default", "10 Experience default", "1 " + locomotive + " RARE"));
    content->settle();
    std::cout << "screenshot: " << screenshot("chest-tablet").string() << "\n";
    popup()->mainView()->component<ui::IHaveInteraction>("btnCollect")->onTriggered().dispatch();
    settle(2);
    EXPECT_FALSE(popup());

    const auto second = make<ChestVO>("8");
    second->update(0, "1", {{2, "whistle", "0", "CUSTOM"}});
    gameGui->showPopupWindow(PopupId::CHEST, make<ChestScreenData>(second));
    settle(2);
    EXPECT_THAT(rowTexts("listChestItems"), ElementsAre("2 Whistles CUSTOM"));
    // Tasks gathered so far are taken out and dropped, so the check at the end sees only what
    // closing the second chest adds.
    game.takeTasks();
    popup()->mainView()->component<ui::IHaveInteraction>("btnClose")->onTriggered().dispatch();
    settle(2);
    EXPECT_FALSE(popup());
    EXPECT_THAT(game.takeTasks(), IsEmpty());
}

// The game shows these once for each level and each chest, so no script shows them a hundred times: shown here as their
// commands show them, a hundred more after the first leave nothing more behind.
TEST_F(LevelUp, AHundredMoreLevelsAndChestsKeepNoMoreObjectsThanTheFirst) {
    start(false, 1280, 800, registerWithStandInHud);
    gameGui->showViewScreen(ScreenName::MAIN_UI);
    // Raised before each use, so the first round reaches level 3 and each later round a level
    // higher than the one before.
    int level = 2;
    // The helper runs the lambda again and again, and an empty string means that no count rose. A
    // failed ASSERT inside leaves only the lambda, not the test, and each round must close its
    // popup before the next begins.
    EXPECT_EQ(risesOverReopenings([&] {
                  reachLevel(++level, R"({"object_def_type": "material", "object_def_id": "1", "amount": 500})");
                  ASSERT_TRUE(popup());
                  back();
                  ASSERT_FALSE(popup());
              }),
              "")
        << "level up";
    EXPECT_EQ(risesOverReopenings([&] {
                  const auto chest = make<ChestVO>("7");
                  chest->update(0, "1", {{1500, "material", "1", ""}, {10, "xp", "0", ""}});
                  gameGui->showPopupWindow(PopupId::CHEST, make<ChestScreenData>(chest));
                  settle(2);
                  ASSERT_TRUE(popup());
                  back();
                  ASSERT_FALSE(popup());
              }),
              "")
        << "chest";
}

} // namespace
} // namespace duzeva::game
