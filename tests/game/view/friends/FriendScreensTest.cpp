/*
 * Opens the friend list, the collect dialog and the leaderboard over a running game and reads them
 * as a player would, as lines of visible text. Taps go through the controls' own triggers, and
 * their effect is checked in the recorded game events and in the answers that a screen gives when
 * it closes. The leaderboard also talks to the server: opening it sends a request, and the test
 * supplies the page. Screens are created on their first opening and reused afterwards, which lets
 * a test close and reopen one to see what it kept.
 */
#include "../GameUITest.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/definitions/LocationDefinition.h"
#include "game/model/friends/FriendEvents.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendViewData.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/leaderboard/ILeaderBoardModel.h"
#include "game/model/settings/SettingsEvents.h"
#include "game/model/station/StationEvents.h"
#include "game/view/friends/FriendListCollectScreen.h"
#include "game/view/friends/FriendListScreenController.h"
#include "game/view/leaderboard/LeaderBoardScreenController.h"
#include "host/testing/OffscreenGraphics.h"
#include "support/game/controller/ServerAnswer.h"
#include "support/game/model/StationGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/list/ListRenderer.h"
#include "ui/view/IView.h"
#include "ui/view/View.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The three friends differ in what their row should offer: "2" is new, "3" has visitors to collect
// and "8" is linked to a social network.
constexpr const char* FRIENDS = R"({"friends": {
    "2": {"first_name": "Mira", "last_name": "Kovač", "level": 12, "xp": 16200, "is_new": true, "quill_id": "2"},
    "3": {"first_name": "Tomas", "last_name": "Brandt", "level": 6, "xp": 1500, "npc_spawn": "1,70,5,15,xp,7"},
    "8": {"first_name": "Ada", "last_name": "Lovelace", "level": 3, "xp": 400, "facebook_id": "fb8"}},
    "leaderboard": {"boards": [{"id": "xp"}], "filters": [{"id": "friends", "name_loca_key": "LDB_FILTER_FRIENDS"},
                                                         {"id": "country", "name_loca_key": "LDB_FILTER_COUNTRY"}]}})";

/// The friends' screens of a running game, in the tablet's package.
class FriendScreens : public GameUITest {
protected:
    FriendScreens() {
        // Leaderboard pages count as fresh for 300 seconds. The location is there for the test
        // that moves the player. Both are added before the game starts.
        game.definitions.add(ObjectType::GAME_CONFIGURATION, {{"id", 1},
                                                              {"module", "leaderboard"},
                                                              {"name", "cache_timeout_seconds"},
                                                              {"values", R"({"value": "300"})"}});
        game.definitions.add(ObjectType::LOCATION, {{"id", "SK"}, {"country_iso", "SK"}});
        game.addData(FRIENDS);
        game.start();
        StaticContext::setLocalization(texts);
        load(false);
        game.context->mapBorrowed<ui::UIFactory>(factory);
        // Lists the events to keep: takeEvents returns these, in the order in which they were
        // dispatched.
        game.record({FriendEvent::VISIT_FRIEND, FriendEvent::REQUEST_SPAWN_SUMMARY, FacebookFriendEvent::REMOVE,
                     SynchronizeFriendsEvent::SYNCHRONIZE, MainUIMediatorEvent::REQUESTED_OPEN_ACHIEVEMENTS});
    }

    // Screens are ended here, in the body, while the game and its context still exist. A screen
    // that the test did not open is a null reference at this point.
    ~FriendScreens() override {
        endController(list);
        endController(collect);
        endController(board);
    }

    template <class Screen>
    void open(Ref<Screen>& screen, Ref<IViewData> data = nullptr) {
        // The first call creates the controller and puts its view at the bottom of the framework;
        // later calls start the same one again. It is created through the reference passed in, so
        // the fixture's member keeps it and the destructor can end it.
        if (!screen) {
            screen = createController<Screen>(*game.context);
            framework->addChildAt(screen->view(), 0);
        }
        respondAndStart(screen, data, answers);
        settle();
    }

    template <class Screen>
    Ref<ui::IBaseControl> control(const Ref<Screen>& screen, const std::string& path) const {
        return cast<ui::IBaseControl>(screen->mainView()->componentsMap().get(path));
    }

    /// Each shown row of a list, as the texts that show in it, joined by blanks.
    static std::vector<std::string> rows(const Ref<ui::IBaseControl>& list) {
        std::vector<std::string> shown;
        // The pool can hold renderers that show no row at the moment, so the hidden ones are left
        // out.
        for (const auto& renderer : cast<ui::ListControl>(list)->getRendererPool()) {
            if (renderer->view()->visible()) {
                std::string line;
                addTexts(renderer->view()->root(), line);
                shown.push_back(line);
            }
        }
        return shown;
    }

    static void addTexts(ui::IBaseControl* control, std::string& line) {
        // A hidden control takes its whole subtree with it, so text inside a hidden button or
        // group does not count as shown.
        if (!control->visible()) {
            return;
        }
        // A control's own text comes before that of its children, and empty labels add no blank. A
        // row reads in the order of its controls, as in "Ada Lovelace Level 3 Remove Visit".
        if (const auto label = as<ui::IHaveText>(control); label && !label->text().empty()) {
            line += (line.empty() ? "" : " ") + label->text();
        }
        if (const auto children = as<ui::ICanHaveChildren>(control)) {
            for (int i = 0; i < children->numChildren(); ++i) {
                addTexts(children->getChildAt(i), line);
            }
        }
    }

    static void tap(const Ref<ui::IBaseControl>& button) {
        cast<ui::IHaveInteraction>(button)->onTriggered().dispatch();
    }

    /// The n-th row's control of a list.
    Ref<ui::IBaseControl> rowControl(const Ref<ui::IBaseControl>& list, int row, const std::string& id) const {
        // `row` is an index into the pool, hidden renderers included. It agrees with the lines of
        // `rows` as long as no hidden renderer comes before it. An index past the end throws.
        const auto& pool = cast<ui::ListControl>(list)->getRendererPool();
        return cast<ui::IBaseControl>(pool.at(row)->getController()->view()->componentsMap().get(id));
    }

    void answerPage(const std::string& filterId, const std::string& entries) {
        // Doubled braces are literal ones for the formatter; the two single pairs take the filter
        // and the entries. `entries` goes in as it stands, so the caller supplies the commas
        // between entries and leaves none at the end.
        game.answer(fmt::format(R"({{"ok": true, "data": {{"done": true, "results": [[{{"module": "leaderboard",
            "success": true, "data": {{"get_page": {{"board_id": "xp", "filter_id": "{}", "entries": [{}]}}}}}}]]}}}})",
                                filterId, entries));
        settle();
    }

    host::OffscreenGraphics display{1280, 720};
    StationGame game;
    std::vector<std::string> answers;
    Ref<FriendListScreenController> list;
    Ref<FriendListCollectScreen> collect;
    Ref<LeaderBoardScreenController> board;
};

TEST_F(FriendScreens, TheListShowsEachFriendWithWhatCanBeDoneThere) {
    open(list);
    const auto listFriends = control(list, "listFriends");
    // The rows do not follow the ids: Ada, with id 8, comes first. Remove comes with the social
    // network id, New with the new friend and Collect with the waiting visitors.
    EXPECT_THAT(rows(listFriends), ElementsAre("Ada Lovelace Level 3 Remove Visit", "Mira Kovač Level 12 New Visit",
                                               "Tomas Brandt Level 6 Collect Visit"));
    // The desktop has no social network to invite from.
    EXPECT_FALSE(control(list, "btnInvite")->visible());
    screenshot("friend-list");

    // The taps are made in the order in which the events are expected below. Rows 0, 1 and 2 are
    // Ada, Mira and Tomas.
    tap(rowControl(listFriends, 1, "btnVisit"));
    tap(rowControl(listFriends, 2, "btnCollect"));
    tap(rowControl(listFriends, 0, "btnRemove"));
    tap(control(list, "btnSynchronize"));
    EXPECT_THAT(game.takeEvents(), ElementsAre(FriendEvent::VISIT_FRIEND, FriendEvent::REQUEST_SPAWN_SUMMARY,
                                               FacebookFriendEvent::REMOVE, SynchronizeFriendsEvent::SYNCHRONIZE));

    // What was collected leaves the row.
    game.get<FriendModel>()->setFriendSpawns("3", nullptr);
    settle();
    EXPECT_EQ(rows(listFriends).back(), "Tomas Brandt Level 6 Visit");
}

TEST_F(FriendScreens, TheCollectDialogSumsTheVisitorsAndAsksToCollectThem) {
    // The spawn text "1,70,5,15,xp,7" is read as pairs of id and amount: 70 of "1", 15 of "5" and
    // 7 of "xp", one row each.
    open(collect, make<FriendSpawnCollectData>(game.get<FriendModel>()->getFriend("3")));
    // The test's materials have no names of their own.
    EXPECT_THAT(rows(control(collect, "listRewards")), ElementsAre("70", "15", "7 Experience"));
    EXPECT_FALSE(control(collect, "lblChests")->visible());
    screenshot("friend-collect");
    // This event is not among those named in the constructor, so it has to be recorded before the
    // tap.
    game.record({FriendEvent::COLLECT_ALL});
    tap(control(collect, "btnConfirm"));
    EXPECT_THAT(game.takeEvents(), ElementsAre(FriendEvent::COLLECT_ALL));
    EXPECT_THAT(answers, ElementsAre("ok"));
}

TEST_F(FriendScreens, TheLeaderboardIsFetchedOnceWithinItsTimeAndAgainAfterAMove) {
    open(board);
    // Opening the screen is enough to send the request. It asks for the one board there is and for
    // the first of its two filters.
    EXPECT_EQ(game.field("data"), "leaderboard/get_page");
    EXPECT_EQ(game.field("board_id"), "xp");
    EXPECT_EQ(game.field("filter_id"), "friends");
    answerPage("friends", R"({"rank": 1, "player_id": "2", "first_name": "Mira", "last_name": "Kovač", "level": 12,
        "score": 16200, "quill_id": "2", "is_player": false},
        {"rank": 2, "player_id": "7", "first_name": "Guest", "last_name": "Player", "level": 1, "score": 0,
         "is_player": true})");
    const auto entries = control(board, "listEntries");
    EXPECT_THAT(rows(entries), ElementsAre("1 Mira Kovač 12 16 200", "2 Guest Player You 1 0"));
    screenshot("leaderboard");

    // The count is taken after the first page has arrived, so a further request shows as a
    // difference from it.
    const std::size_t sent = game.sentCount();
    board->deinit();
    open(board);
    // Closed and opened again well within the 300 seconds, the screen shows the page it already
    // has.
    EXPECT_EQ(game.sentCount(), sent);
    EXPECT_EQ(rows(entries).size(), 2U);

    board->deinit();
    // A change of location makes the kept page stale although its time is not up, so the next
    // opening has to ask again.
    game.dispatch(make<LocationChangeEvent>(LocationChangeEvent::CHANGE, game.definition<LocationDefinition>("SK")));
    open(board);
    EXPECT_EQ(game.sentCount(), sent + 1);
}

TEST_F(FriendScreens, APlayerRankedBelowTheFirstPageSeesTheirOwnRow) {
    open(board);
    std::string entries;
    // Nine rivals fill the places above the player. Each entry ends with a comma, because the
    // player's own follows the loop as the last one.
    for (int rank = 1; rank <= 9; ++rank) {
        entries += fmt::format(R"({{"rank": {0}, "player_id": "r{0}", "first_name": "Rival", "last_name": "{0}",
            "level": 5, "score": {1}, "is_player": false}},)",
                               rank, 10000 - rank);
    }
    entries += R"({"rank": 10, "player_id": "7", "first_name": "Guest", "last_name": "Player", "level": 1, "score": 0,
        "is_player": true})";
    answerPage("friends", entries);
    // This local hides the fixture's member of the same name, which this test leaves null.
    const auto list = cast<ui::ListControl>(control(board, "listEntries"));
    // The list opens scrolled down by itself, without a gesture from the test, so that the tenth
    // row is in view.
    EXPECT_GT(list->scrollPosition(), 0);
    EXPECT_THAT(rows(list), testing::Contains("10 Guest Player You 1 0"));
    screenshot("leaderboard-player-below");
}

TEST_F(FriendScreens, TheAchievementsTabClosesTheLeaderboardFirst) {
    open(board);
    tap(control(board, "btnAchievements"));
    // The screen's answer and the game's event are kept in separate records, so each is checked by
    // itself.
    EXPECT_THAT(answers, ElementsAre("close"));
    EXPECT_THAT(game.takeEvents(), ElementsAre(MainUIMediatorEvent::REQUESTED_OPEN_ACHIEVEMENTS));
}

TEST_F(FriendScreens, ALeaderboardWithoutBoardsSaysSo) {
    // The model is set up a second time with empty maps, which takes away the boards that the game
    // started with.
    game.get<ILeaderBoardModel>()->initialize(Value::map(), Value::map());
    const std::size_t sent = game.sentCount();
    open(board);
    // With no board to ask about, opening the screen sends nothing and shows the status text in
    // place of a list.
    EXPECT_EQ(game.sentCount(), sent);
    EXPECT_TRUE(control(board, "lblStatus")->visible());
    EXPECT_EQ(cast<ui::IHaveText>(control(board, "lblStatus"))->text(), "There are no leaderboards at the moment.");
}

} // namespace
} // namespace duzeva::game
