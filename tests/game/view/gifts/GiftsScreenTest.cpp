/*
 * Runs the whole gifts screen in a started game, once in the phone's layout and once in the
 * tablet's, and checks what it shows, which events it raises and which tasks it queues for the
 * server. The fixture's constructor prepares definitions and player data, and open() starts the
 * game and builds the controllers, so a test can still change the clock in between. Tests then act
 * through the screen's controllers or its buttons and drain events and tasks with the take calls,
 * which makes each check cover what happened since the last drain. Time moves by jumpTo, which
 * lands on an exact server time. Helpers read rows, names and labels back, and the few places
 * where the two layouts differ branch on phone().
 */
#include "../GameUITest.h"
#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/definitions/GiftDefinition.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gifts/GiftEvents.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IViewData.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/station/IStationModel.h"
#include "game/view/gifts/GiftReceivedDTO.h"
#include "game/view/gifts/GiftsScreenControllerMobileZentile.h"
#include "game/view/gifts/receive/GiftBoxRendererViewControllerZentile.h"
#include "game/view/gifts/receive/ReceivedGiftsControllerMobileZentile.h"
#include "game/view/gifts/send/GiftsSelectFriendsRendererControllerZentile.h"
#include "game/view/gifts/send/GiftsSelectedFriendsControllerZentile.h"
#include "game/view/gifts/send/GiftsSendRendererControllerZentile.h"
#include "game/view/gifts/send/SendGiftsControllerMobileZentile.h"
#include "game/view/widgets/ListContexts.h"
#include "host/testing/OffscreenGraphics.h"
#include "support/game/model/StationGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/Button.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/list/ListRenderer.h"
#include "ui/view/View.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <iostream>
#include <optional>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr double HOUR_MS = 3'600'000;
/// 2026-01-11 23:00 UTC, the last hour of a Sunday in UTC and the first of the Monday an hour east of it.
constexpr double SUNDAY_LATE_MS = 1'768'172'400'000.0;

/// Six friends, of whom Finn and, a minute earlier, Emil were sent a gift ten minutes before `SUNDAY_LATE_MS` and
/// Cleo sent one, and a box of (oldest first) 20
/// wood, a house, 5 gems that may be passed on, a pennant and two huts, of which the house and the gems are new, and
/// before them three of a building that the definitions lack.
std::string startData() {
    // The friends' times are in seconds while the clock is in milliseconds: 1768172400 - 600 =
    // 1768171800, and one minute earlier 1768171740. The cast to an integer keeps a decimal point
    // out of the JSON.
    const auto sentSeconds = static_cast<long long>(SUNDAY_LATE_MS / 1000) - 600;
    const auto earlierSeconds = sentSeconds - 60;
    // Doubled braces are literal ones to fmt; {0} and {1} are the two send times, and {0} is used
    // twice.
    return fmt::format(R"({{
        "friends": {{
            "1": {{"first_name": "Anna", "last_name": "Berg"}},
            "2": {{"first_name": "Ben", "last_name": "Carr", "custom_list_mask": 1}},
            "3": {{"first_name": "Cleo", "last_name": "Dunn", "last_received_gift": {0}}},
            "4": {{"first_name": "Dora", "last_name": "Eck"}},
            "5": {{"first_name": "Emil", "last_name": "Falk", "last_gift_sent": {1}}},
            "6": {{"first_name": "Finn", "last_name": "Gray", "last_gift_sent": {0}}}}},
        "gift": {{
            "g1": {{"gift_id": "g1", "friend_id": "1", "sent_time": 100, "object_def_type": "material",
                   "object_def_id": "5", "object_def_amount": 20, "status": "viewed"}},
            "g2": {{"gift_id": "g2", "friend_id": "2", "sent_time": 200, "object_def_type": "building",
                   "object_def_id": "house", "object_def_amount": 1, "status": "new"}},
            "g3": {{"gift_id": "g3", "friend_id": "3", "sent_time": 300, "object_def_type": "material",
                   "object_def_id": "2", "object_def_amount": 5, "status": "new", "can_resend": true}},
            "g4": {{"gift_id": "g4", "friend_id": "4", "sent_time": 400, "object_def_type": "flag",
                   "object_def_id": "pennant", "object_def_amount": 1, "status": "viewed"}},
            "g5": {{"gift_id": "g5", "friend_id": "9", "sent_time": 500, "object_def_type": "building",
                   "object_def_id": "hut", "object_def_amount": 2, "status": "viewed"}},
            "g6": {{"gift_id": "g6", "friend_id": "1", "sent_time": 50, "object_def_type": "building",
                   "object_def_id": "ghost", "object_def_amount": 3, "status": "viewed"}}}}}})",
                       sentSeconds, earlierSeconds);
}

/// The gifts screen of a running game, in the phone's package (true) or the tablet's. Monday offers the pennant,
/// 100 gold and 10 of material 7, which opens at level 3; Sunday a house and 20 wood.
class GiftsScreen : public GameUITest, public testing::WithParamInterface<bool> {
protected:
    GiftsScreen() {
        // Ten seconds short of the hour, so that a test can cross it with jumpTo. With the clock
        // an hour ahead of UTC this is 23:59:50 on Sunday.
        game.startTime = SUNDAY_LATE_MS - 10'000;
        game.definitions.setting("init_gifts_day", 5);
        game.definitions.setting("max_flags", 1);
        // Days run from 1 for Monday to 7 for Sunday, and day 2 has no gifts at all. Gift 4 is
        // disabled, so Monday shows three tiles and not four.
        game.addDefinitions(R"({
            "material": [{"id": 7, "price": 1, "level": 3}],
            "gift": [{"id": 1, "day": 1, "object_def_type": "flag", "object_def_id": "pennant", "amount": 1, "is_enabled": true},
                     {"id": 2, "day": 1, "object_def_type": "material", "object_def_id": "7", "amount": 10, "is_enabled": true},
                     {"id": 3, "day": 1, "object_def_type": "material", "object_def_id": "1", "amount": 100, "is_enabled": true},
                     {"id": 4, "day": 1, "object_def_type": "material", "object_def_id": "3", "amount": 5, "is_enabled": false},
                     {"id": 5, "day": 7, "object_def_type": "material", "object_def_id": "5", "amount": 20, "is_enabled": true},
                     {"id": 6, "day": 7, "object_def_type": "building", "object_def_id": "house", "amount": 1, "is_enabled": true}]})");
        game.addData(startData());
    }

    // Runs before any member is destroyed, so the controller is ended while the game and the
    // display are still there.
    ~GiftsScreen() override { endController(screen); }

    bool phone() const { return GetParam(); }
    const char* layout() const { return phone() ? "phone" : "tablet"; }

    // Must come before a test uses screen, send() or box(). It is not part of the constructor
    // because the start time and the UTC offset have to be set before game.start().
    void open() {
        game.start();
        StaticContext::setLocalization(texts);
        // Drops the tasks that starting the game queued, so that the check at the end of open()
        // sees what the screen itself asked for.
        game.takeTasks();
        game.record({MarkGiftsViewedEvent::MARK_ALL_VIEWED, GiftBoxEvent::PLACE, GiftBoxEvent::ACCEPT_GIFT,
                     GiftBoxEvent::REJECT_GIFT, GiftBoxEvent::RESEND_GIFT, SendGiftEvent::SEND_GIFT_TO_FRIENDS});
        const int width = phone() ? 1560 : 1280;
        display.emplace(width, 720);
        load(phone(), width, 720);
        // The factory is mapped before the controller is created from the same context.
        game.context->mapBorrowed<ui::UIFactory>(factory);
        if (phone()) {
            screen = createController<GiftsScreenControllerMobileZentile>(*game.context);
        } else {
            screen = createController<GiftsScreenControllerZentile>(*game.context);
        }
        respondAndStart(screen, Ref<IViewData>(), answers);
        framework->addChildAt(screen->view(), 0);
        // Lets the layout catch up before anything is read. The check that follows also empties
        // the task queue, so a test starts with no tasks but still has the event from opening the
        // box.
        settle();
        // Opening the box tells the server that the new gifts were seen.
        EXPECT_THAT(game.takeTasks(), ElementsAre("gift/view null"));
    }

    SendGiftsControllerZentile& send() const { return *screen->sendController(); }
    ReceivedGiftsControllerZentile& box() const { return *screen->receivedController(); }

    /// The controllers of the shown rows of a list, in the order of their items.
    template <class Row>
    std::vector<Ref<Row>> rows(ui::ListControl& list) const {
        // Keyed by index because the pool's own order need not be that of the items. Hidden
        // renderers and those whose index lies outside the data are left out: with two items left,
        // a renderer at index 3 is skipped.
        std::map<int, Ref<Row>> byIndex;
        for (const auto& renderer : list.getRendererPool()) {
            // The result is null for a renderer with another kind of controller, which the test of
            // row below relies on.
            const auto row = as<Row>(renderer->getController().get());
            if (row && renderer->view()->visible() && row->index() >= 0 &&
                row->index() < list.dataProvider()->length()) {
                byIndex[row->index()] = row;
            }
        }
        std::vector<Ref<Row>> shown;
        for (auto& [index, row] : byIndex) {
            shown.push_back(row);
        }
        return shown;
    }

    std::vector<Ref<GiftBoxRendererViewControllerZentile>> boxRows() const {
        return rows<GiftBoxRendererViewControllerZentile>(*box().listReceivedGifts);
    }
    std::vector<Ref<GiftsSendRendererControllerZentile>> tiles() const {
        return rows<GiftsSendRendererControllerZentile>(*send().listGifts);
    }

    /// The first names of the friends that a list shows, in order.
    static std::vector<std::string> names(const ui::ListControl& list) {
        std::vector<std::string> shown;
        const auto& provider = list.dataProvider();
        for (int i = 0; provider && i < provider->length(); ++i) {
            shown.push_back(cast<FriendVO>(provider->getItemAt(i).asObject())->firstName());
        }
        return shown;
    }
    static std::vector<std::string> names(const SendGiftsControllerZentile::Friends& friends) {
        std::vector<std::string> shown;
        for (const auto& friendVO : friends) {
            shown.push_back(friendVO->firstName());
        }
        return shown;
    }

    std::string remaining() const { return send().lblSelectedPeople->text(); }

    /// The send side, on the phone at its friend picker, with the tile of that index chosen.
    void chooseGift(int tile) {
        screen->setState(GiftsScreenControllerZentile::SEND_GIFT);
        tiles().at(tile)->onBtnTriggered();
        if (phone()) {
            cast<SendGiftsControllerMobileZentile>(screen->sendController())->onSendGiftScreen();
        }
    }

    // Dispatches the button's signal directly, with no touch behind it. Whether the button is
    // enabled therefore has to be checked by the test itself.
    void tap(ui::IHaveInteraction* button) const { button->onTriggered().dispatch(); }

    std::vector<std::string> chosen() const { return names(send().getSelectedFriends()); }

    /// Lets the server's clock jump, and then one tick of the shared second pass.
    void jumpTo(double serverTimeMs) {
        game.setServerTime(serverTimeMs - 1000);
        game.advance(1000, 1000);
    }

    // Saves and names a picture for a person to look at; nothing is compared with it. The layout
    // is part of the name, so phone and tablet do not overwrite each other.
    void picture(const std::string& name) {
        settle();
        std::cout << "screenshot: " << screenshot(fmt::format("gifts-{}-{}", name, layout())).string() << "\n";
    }

    // Members are destroyed in reverse order, so the display declared here outlives the game and
    // the screen that draw on it. It is optional because its size is known only when open() runs.
    std::optional<host::OffscreenGraphics> display;
    StationGame game;
    Ref<GiftsScreenControllerZentile> screen;
    std::vector<std::string> answers;
};

TEST_P(GiftsScreen, OpensOnTheBoxWithGemsFirstAndKeepsTheNewMarksWhileItIsShown) {
    open();
    EXPECT_EQ(screen->state(), GiftsScreenControllerZentile::GIFT_BOX);
    EXPECT_TRUE(screen->scCollectGifts->visible());
    EXPECT_FALSE(screen->scSendGifts->visible());
    EXPECT_THAT(game.takeEvents(), ElementsAre(MarkGiftsViewedEvent::MARK_ALL_VIEWED));
    // The model counts nothing as new any more, yet the rows below still carry their marks: they
    // keep what was new when the box opened.
    EXPECT_EQ(game.get<GiftsModel>()->newGiftsCount(), 0);

    struct Row {
        const char* key;
        const char* state;
        bool isNew;
        bool reject;
        std::string sender;
    };
    // After the gems the newest comes first: g5 (500), g4 (400), g2 (200). The sender of g5 is
    // friend 9, who is not among the six, so the name is empty. The list ends after four rows
    // because the tablet shows no more at once.
    const Row expected[] = {
        // Gems that may be passed on show as the player's own, first.
        {"g3", GiftBoxRendererViewControllerZentile::RESEND_GEMS_STATE, true, false, "Ada Brunel"},
        {"g5", GiftBoxRendererViewControllerZentile::ATTRIBUTES_STATE, false, true, ""},
        {"g4", GiftBoxRendererViewControllerZentile::ATTRIBUTES_STATE, false, true, "Dora Eck"},
        {"g2", GiftBoxRendererViewControllerZentile::ATTRIBUTES_STATE, true, true, "Ben Carr"},
    };
    const auto shown = boxRows();
    ASSERT_GE(shown.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].key);
        const auto& row = *shown[i];
        EXPECT_EQ(row.row()->gift()->key(), expected[i].key);
        EXPECT_EQ(row.view()->currentState(), expected[i].state);
        EXPECT_EQ(row.scNew->visible(), expected[i].isNew);
        EXPECT_EQ(row.btnReject->visible(), expected[i].reject);
        EXPECT_EQ(row.lblFriendName->text(), expected[i].sender);
    }
    // Row 1 holds the two huts: the attributes and the count are shown together.
    EXPECT_EQ(shown[1]->lgAttributes->numChildren(), 2);
    EXPECT_TRUE(shown[1]->lgAttributes->visible());
    EXPECT_TRUE(shown[1]->grpGiftsAmount->visible());
    EXPECT_EQ(shown[1]->lblGiftsAmount->text(), "2x");
    EXPECT_EQ(shown[0]->lblGemsQuantity->text(), "5");
    picture("box");

    // Shown again, the marks are gone, since the model had them seen.
    screen->deinit();
    screen->init();
    EXPECT_FALSE(boxRows()[0]->scNew->visible());
    // With nothing new left, the second opening raises no event.
    EXPECT_THAT(game.takeEvents(), IsEmpty());
}

TEST_P(GiftsScreen, TheCountOfAGiftOfTwoStandsUnderItsPictureClearOfIt) {
    open();
    const auto rows = boxRows();
    ASSERT_GE(rows.size(), 2U);
    const auto& huts = *rows[1];
    ASSERT_TRUE(huts.grpGiftsAmount->visible());
    const auto picture = as<ui::IBaseControl>(huts.imgItem);
    ASSERT_TRUE(picture);
    // Corners are compared in global coordinates, which holds whatever parents the badge and the
    // picture have.
    const auto badgeTop = huts.grpGiftsAmount->localToGlobal({0, 0});
    const auto badgeRight = huts.grpGiftsAmount->localToGlobal({huts.grpGiftsAmount->width(), 0}).x;
    const auto pictureBottomRight = picture->localToGlobal({picture->width(), picture->height()});
    // y grows downwards, so the picture's bottom edge lies at or above the badge's top. The right
    // edges must match exactly.
    EXPECT_LE(pictureBottomRight.y, badgeTop.y);
    EXPECT_DOUBLE_EQ(badgeRight, pictureBottomRight.x);
    // A row without a count keeps its picture's whole height: the gems, whose seal overlaps them as it is meant to,
    // and a gift of one.
    for (const std::size_t other : {0U, 2U}) {
        ASSERT_FALSE(rows[other]->grpGiftsAmount->visible());
        EXPECT_DOUBLE_EQ(as<ui::IBaseControl>(rows[other]->imgItem)->height(), 88) << other;
    }
}

TEST_P(GiftsScreen, TheCapacityCountsEveryGiftButTheGemsAndTheBoxTabFollowsTheRows) {
    open();
    // The phone keeps the label inside its capacity component, while the tablet has it on the
    // controller itself.
    const auto capacity = [&] {
        if (phone()) {
            return cast<ReceivedGiftsControllerMobileZentile>(screen->receivedController())
                ->cfcCapacity->component<ui::IHaveText>("lblCapacity")
                ->text();
        }
        return box().lblCapacity->text();
    };
    // Six gifts less the gems make 5. The three of the unknown building count as one gift, as do
    // the 20 wood: gifts are counted, not their amounts.
    EXPECT_EQ(capacity(), "5 / 20");
    EXPECT_EQ(box().btnGiftBox->text(), "Gift box");
    box().removeGift("g1");
    EXPECT_EQ(capacity(), "4 / 20");
    // Removing a key that has already gone must not count down twice.
    box().removeGift("g1");
    EXPECT_EQ(capacity(), "4 / 20");
    if (phone()) {
        auto& mobile = cast<ReceivedGiftsControllerMobileZentile>(screen->receivedController()).get()[0];
        EXPECT_EQ(mobile.cfcCapacity->currentState(), "default");
        // Sets count and limit directly, as 5 of 5, to reach the full state without filling the
        // box.
        mobile.setCapacity(5, 5);
        EXPECT_EQ(mobile.cfcCapacity->currentState(), ReceivedGiftsControllerMobileZentile::FULL_STATE);
    }
    for (const char* key : {"g2", "g4", "g5"}) {
        box().removeGift(key);
    }
    // What the definitions lack shows its count, and can be thrown away.
    settle();
    // With g1, g2, g4 and g5 removed, the gems stand at index 0 and the unknown building at 1.
    const auto ghost = boxRows().at(1);
    EXPECT_EQ(ghost->view()->currentState(), "default");
    EXPECT_EQ(ghost->lblGiftQuantity->text(), "3");
    EXPECT_TRUE(ghost->btnReject->visible());
    // Gems alone take no room and nothing that "Accept all" would take, though the box still shows them.
    box().removeGift("g6");
    // The limit is left out of the comparison because the phone's was changed by setCapacity(5, 5)
    // above.
    EXPECT_THAT(capacity(), testing::StartsWith("0 / "));
    EXPECT_FALSE(box().btnCollectAll->enabled());
    EXPECT_TRUE(box().btnGiftBox->enabled());
    // The last row goes with the gems, and only now does the tab itself change its text and close.
    box().removeGift("g3");
    EXPECT_EQ(box().btnGiftBox->text(), "No gifts yet");
    EXPECT_FALSE(box().btnGiftBox->enabled());
    EXPECT_FALSE(box().btnCollectAll->enabled());
    // The box can no longer be chosen: the send tab stays.
    screen->setState(GiftsScreenControllerZentile::SEND_GIFT);
    screen->setState(GiftsScreenControllerZentile::GIFT_BOX);
    EXPECT_EQ(screen->state(), GiftsScreenControllerZentile::SEND_GIFT);
}

TEST_P(GiftsScreen, AcceptingPlacesAFlagOrBuildingOfOneAtOnceAndAlertsAtTheFlagLimit) {
    open();
    const auto stations = game.stations();
    // A friend's station becomes the current one, so that the house can show that placing it
    // switches back to the player's own.
    const auto friendsStation = game.addStation(R"({"type": "friend", "friend_id": "1", "id": "4"})");
    stations->changeCurrentStation(friendsStation->uniqueId());
    // The fixture puts the screen's view up itself, so its entry on the stack is added by hand;
    // accepting the house below must remove it.
    game.gui()->screens.push_back({ScreenName::GIFTS});
    // Drops the event from opening the box, so the empty check below speaks of the pennant alone.
    game.takeEvents();

    // The pennant needs two flag places of the one there is.
    screen->onGiftBoxAction(GiftBoxAction::ACCEPT_GIFT, "g4");
    EXPECT_THAT(game.takeEvents(), IsEmpty());
    ASSERT_EQ(game.gui()->dialogs.size(), 1);
    EXPECT_EQ(game.gui()->dialogs.back().id, DialogId::ALERT);
    EXPECT_EQ(cast<AlertData>(game.gui()->dialogs.back().data)->message, texts->getString("STM31"));
    // The refused gift leaves the gifts screen open behind the alert.
    EXPECT_EQ(game.gui()->screens.size(), 1);

    // Two huts go to storage; one house goes into the main station at once, though a friend's is on screen.
    screen->onGiftBoxAction(GiftBoxAction::ACCEPT_GIFT, "g5");
    EXPECT_THAT(game.takeEvents(), ElementsAre(GiftBoxEvent::ACCEPT_GIFT));
    screen->onGiftBoxAction(GiftBoxAction::ACCEPT_GIFT, "g2");
    EXPECT_THAT(game.takeEvents(), ElementsAre(GiftBoxEvent::PLACE));
    EXPECT_THAT(game.gui()->screens, IsEmpty());
    EXPECT_EQ(stations->currentStationUid(), stations->getPlayerMainStationUid());

    // A key that has gone does nothing.
    screen->onGiftBoxAction(GiftBoxAction::REJECT_GIFT, "gone");
    screen->onGiftBoxResend("gone");
    EXPECT_THAT(game.takeEvents(), IsEmpty());
}

TEST_P(GiftsScreen, SelectAllTakesWhatTheAllowanceLeavesAndASendExcludesTheReceivers) {
    open();
    chooseGift(0);
    // An allowance of 5 less the sends to Emil and Finn, both still within the hour, leaves 3.
    EXPECT_EQ(remaining(), "Gifts left to send: 3");
    EXPECT_EQ(send().btnSendGift->text(), "Send the gift");
    EXPECT_FALSE(send().btnSendGift->enabled());
    // Emil and Finn were sent a gift lately, so they stand last and cannot be chosen for another.
    EXPECT_THAT(names(*send().listFriends), ElementsAre("Anna", "Ben", "Cleo", "Dora", "Emil", "Finn"));
    EXPECT_THAT(names(send().category(SendGiftsControllerZentile::FILTER_SENDER)), ElementsAre("Cleo"));

    // Null stands for everybody. The choice runs down the list until the allowance is used up,
    // here after three of the four who may get a gift.
    send().selectFriend(nullptr);
    EXPECT_THAT(chosen(), ElementsAre("Anna", "Ben", "Cleo"));
    EXPECT_EQ(remaining(), "Gifts left to send: 0");
    EXPECT_TRUE(send().btnSendGift->enabled());
    // Dora could get a gift, but none is left, so the call changes nothing.
    send().selectFriend("4");
    EXPECT_THAT(chosen(), ElementsAre("Anna", "Ben", "Cleo"));
    if (phone()) {
        // The chosen stay in their list, marked, and the toggle now lets them go.
        EXPECT_THAT(send().friendsContext()->selectedIndexes(), ElementsAre(0, 1, 2));
        EXPECT_EQ(send().btnSelectAll->text(), "Deselect all");
        EXPECT_TRUE(cast<ui::ToggleButton>(send().btnSelectAll)->selected());
    } else {
        // On the tablet the chosen move from one list to the other.
        EXPECT_THAT(names(*send().listFriends), ElementsAre("Dora", "Emil", "Finn"));
        EXPECT_THAT(names(*send().listSelectedFriends), ElementsAre("Anna", "Ben", "Cleo"));
    }
    picture("send");

    tap(send().btnSendGift);
    // Tile 0 is the house, gift 6: it stands before the wood, gift 5, as materials come last.
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(gift/send_gift {"gift_def_id":"6","friend_ids":["1","2","3"]})"));
    EXPECT_THAT(chosen(), IsEmpty());
    // Dora is now the only one who may still get a gift and moves to the front. The other five
    // wait and keep their order behind her.
    EXPECT_THAT(names(send().category(SendGiftsControllerZentile::FILTER_ALL)),
                ElementsAre("Dora", "Anna", "Ben", "Cleo", "Emil", "Finn"));
    // Waiting does not take a friend out of a group: Ben is still listed in group 1.
    EXPECT_THAT(names(send().category(SendGiftsControllerZentile::FILTER_GROUP1)), ElementsAre("Ben"));
    EXPECT_EQ(screen->state(), GiftsScreenControllerZentile::SEND_GIFT);
    EXPECT_EQ(screen->mainView()->currentState(), SendGiftsControllerZentile::ST_COUNTDOWN);
    picture("countdown");

    // Emil's send, the oldest, runs out an hour after it went: one more gift may go.
    const double emilsSend = SUNDAY_LATE_MS - 660'000;
    // One second short of the full hour the countdown must still stand; at exactly one hour it is
    // over.
    jumpTo(emilsSend + 3'600'000 - 1000);
    EXPECT_EQ(screen->mainView()->currentState(), SendGiftsControllerZentile::ST_COUNTDOWN);
    jumpTo(emilsSend + 3'600'000);
    EXPECT_EQ(screen->mainView()->currentState(), "default");
    // Finn's send and the three new ones still count: 5 - 4 = 1.
    EXPECT_EQ(remaining(), "Gifts left to send: 1");

    // Dora is the last who may get one; then every friend waits, though gifts are left.
    send().setGiftsPerHour(10);
    if (phone()) {
        cast<SendGiftsControllerMobileZentile>(screen->sendController())->onSendGiftScreen();
    }
    send().selectFriend("4");
    // The house is still chosen from the first send, so the task names gift 6 again without
    // another tap on a tile.
    tap(send().btnSendGift);
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(gift/send_gift {"gift_def_id":"6","friend_ids":["4"]})"));
    EXPECT_EQ(screen->mainView()->currentState(), SendGiftsControllerZentile::ST_COUNTDOWN_24);
    EXPECT_NE(remaining(), "Gifts left to send: 0");
}

// Eight gifts are left (10 - 2) for four friends, so select all takes all who may get one.
// Choosing them must not be mistaken for having sent to them, or the screen would switch to the
// long countdown and drop the choice.
TEST_P(GiftsScreen, AllWhoMayGetAGiftChosenIsNoReasonToWaitWhenTheCountdownIsWeighedAgain) {
    open();
    chooseGift(0);
    send().setGiftsPerHour(10);
    send().selectFriend(nullptr);
    ASSERT_THAT(chosen(), ElementsAre("Anna", "Ben", "Cleo", "Dora"));
    // Emil's send runs out and the countdown is weighed again: only Emil and Finn wait, of six friends.
    jumpTo(SUNDAY_LATE_MS - 660'000 + HOUR_MS);
    EXPECT_EQ(screen->mainView()->currentState(), "default");
    EXPECT_THAT(chosen(), ElementsAre("Anna", "Ben", "Cleo", "Dora"));
}

TEST_P(GiftsScreen, ANewDayOrTheEndOfPassingGemsOnLeavesNoGiftChosen) {
    // Set before open(), so the screen starts on Sunday in local time and midnight falls at
    // SUNDAY_LATE_MS.
    game.frames.clock.setUtcOffsetMs(HOUR_MS);
    open();
    // Reads the marks from the tiles themselves, so the test can compare them with the index that
    // the list context holds; the two must agree.
    const auto marked = [&] {
        std::vector<int> shown;
        for (const auto& tile : tiles()) {
            if (tile->selected()) {
                shown.push_back(tile->index());
            }
        }
        return shown;
    };
    // An index of -1 means that no gift is chosen; the marks, the button's text and its enabled
    // state must follow it.
    const auto noGiftChosen = [&] {
        EXPECT_EQ(send().giftsContext()->selectedIndex(), -1);
        EXPECT_THAT(marked(), IsEmpty());
        EXPECT_EQ(send().btnSendGift->text(), "Choose a gift first");
        EXPECT_FALSE(send().btnSendGift->enabled());
    };
    // Sunday's house is chosen when gems are passed on across midnight: Monday's gifts wait until that is done.
    chooseGift(0);
    screen->onGiftBoxResend("g3");
    jumpTo(SUNDAY_LATE_MS);
    EXPECT_EQ(screen->currentDay(), 1);
    ASSERT_EQ(tiles().size(), 1);
    // The day has changed, but the single tile still holds a received gift (GiftVO) and not one of
    // Monday's definitions.
    EXPECT_TRUE(as<GiftVO>(tiles()[0]->data_internal.asObject()));
    EXPECT_THAT(marked(), ElementsAre(0));

    // Going to the box and back ends the passing on, and Monday's three tiles appear. Index 0
    // would now be the flag, so the old choice must not carry over to a gift the player did not
    // pick.
    screen->setState(GiftsScreenControllerZentile::GIFT_BOX);
    screen->setState(GiftsScreenControllerZentile::SEND_GIFT);
    ASSERT_EQ(tiles().size(), 3);
    noGiftChosen();
    tiles()[0]->onBtnTriggered();
    EXPECT_THAT(marked(), ElementsAre(0));
    EXPECT_EQ(send().btnSendGift->text(), "Send the gift");

    // Tuesday offers nothing, and Monday's flag goes with its marker.
    jumpTo(SUNDAY_LATE_MS + 24 * HOUR_MS);
    EXPECT_EQ(screen->currentDay(), 2);
    EXPECT_THAT(tiles(), IsEmpty());
    noGiftChosen();
}

TEST_P(GiftsScreen, PassingGemsOnSendsTheOneGiftToOneFriendAndReturnsToTheBox) {
    open();
    // Kept to compare after the send: the gems passed on come from the gift, so the player's own
    // amount stays the same.
    const double gems = game.amount(MaterialId::GEM);
    screen->onGiftBoxResend("g3");
    EXPECT_EQ(screen->state(), GiftsScreenControllerZentile::SEND_GIFT);
    ASSERT_TRUE(send().isResending());
    ASSERT_EQ(tiles().size(), 1);
    EXPECT_EQ(send().giftsContext()->selectedIndex(), 0);
    EXPECT_TRUE(tiles()[0]->selected());
    // The usual allowance would be 3 here. One gift can go to one friend, so the count is 1 and
    // select all is off.
    EXPECT_EQ(remaining(), "Gifts left to send: 1");
    EXPECT_FALSE(send().btnSelectAll->enabled());
    if (phone()) {
        cast<SendGiftsControllerMobileZentile>(screen->sendController())->onSendGiftScreen();
        EXPECT_EQ(screen->state(), GiftsScreenControllerMobileZentile::SEND_GIFT_SELECT_FRIEND);
        // Moving on to the friend picker must not end the passing on, although it changes the
        // screen's state.
        ASSERT_TRUE(send().isResending());
    }
    // A friend who got a gift lately may still have gems passed on.
    send().selectFriend("6");
    // Finn took the one gift, so Anna is not added and does not replace him.
    send().selectFriend("1");
    EXPECT_THAT(chosen(), ElementsAre("Finn"));
    EXPECT_EQ(remaining(), "Gifts left to send: 0");
    picture("resend");

    tap(send().btnSendGift);
    // Passing on uses its own task with a single friend_id, and names the received gift, not a
    // gift definition.
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(gift/send_gems {"friend_id":"6","gift_id":"g3"})"));
    EXPECT_EQ(game.amount(MaterialId::GEM), gems);
    EXPECT_FALSE(send().isResending());
    EXPECT_EQ(screen->state(), GiftsScreenControllerZentile::GIFT_BOX);
    EXPECT_EQ(box().getGiftDTO("g3"), nullptr);
}

TEST_P(GiftsScreen, RejectingAsksFirstAndOnlyOkThrowsTheGiftAway) {
    open();
    // Closing comes first, so the gift is still there to be asked about again. The tasks are read
    // once after both rounds: a single reject task proves that closing sent none.
    for (const char* answer : {"close", "ok"}) {
        SCOPED_TRACE(answer);
        screen->onGiftBoxAction(GiftBoxAction::REJECT_GIFT, "g4");
        ASSERT_FALSE(game.gui()->dialogs.empty());
        EXPECT_EQ(game.gui()->dialogs.back().id, DialogId::REMOVE_GIFT);
        // Held in its own variable, so the responder stays alive while its own signal is
        // dispatched with it as an argument.
        const auto responder = game.gui()->dialogs.back().responder;
        responder->onAction().dispatch(responder, answer);
    }
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(gift/reject_gift {"friend_id":"4","gift_id":"g4"})"));
    EXPECT_EQ(box().getGiftDTO("g4"), nullptr);
    EXPECT_EQ(box().listReceivedGifts->dataProvider()->length(), 5);
}

TEST_P(GiftsScreen, TheLocalDayPicksTheGiftsAndALockedTileCannotBeChosen) {
    // One second before local midnight with the offset below. Both are set before open(), which
    // starts the game.
    game.startTime = SUNDAY_LATE_MS - 1000;
    game.frames.clock.setUtcOffsetMs(3'600'000);
    open();
    EXPECT_EQ(screen->currentDay(), 7);
    jumpTo(SUNDAY_LATE_MS);
    EXPECT_EQ(screen->currentDay(), 1);
    const auto shown = tiles();
    ASSERT_EQ(shown.size(), 3);
    std::vector<std::string> order;
    for (const auto& tile : shown) {
        order.push_back(cast<GiftDefinition>(tile->data_internal.asObject())->id());
    }
    // The flag comes first, then gold, then material 7 of level 3. Gift 4 is of the same day but
    // disabled, so it is missing.
    EXPECT_THAT(order, ElementsAre("1", "3", "2"));
    EXPECT_EQ(shown[2]->view()->currentState(), GiftsSendRendererControllerZentile::LOCKED_STATE);
    EXPECT_EQ(shown[2]->lblLevelMsg->text(), "Opens at level 3");
    EXPECT_EQ(shown[1]->lblGiftCount->text(), "100");

    chooseGift(0);
    // The tap on the locked tile must leave the earlier choice and its marker where they were.
    shown[2]->onBtnTriggered();
    EXPECT_EQ(send().giftsContext()->selectedIndex(), 0);
    EXPECT_TRUE(shown[0]->selected());
    EXPECT_FALSE(shown[2]->selected());
    EXPECT_EQ(send().btnSendGift->text(), "Send the gift");
    // An open tile does take the choice over, so at most one tile is marked.
    shown[1]->onBtnTriggered();
    EXPECT_FALSE(shown[0]->selected());
    EXPECT_TRUE(shown[1]->selected());
}

TEST_P(GiftsScreen, SelectAllStopsAtTheFirstExcludedFriendAndFollowsTheSearch) {
    open();
    chooseGift(0);
    // Ten an hour leaves 8, more than the four who may get a gift, so the choice ends at Emil and
    // not at the allowance.
    send().setGiftsPerHour(10);
    send().selectFriend(nullptr);
    EXPECT_THAT(chosen(), ElementsAre("Anna", "Ben", "Cleo", "Dora"));
    send().deselectFriend(nullptr);
    EXPECT_THAT(chosen(), IsEmpty());
    // Without a search field the rest has nothing to test.
    if (!send().searchInput()) {
        return;
    }
    // Any case matches.
    send().searchInput()->setText("a");
    // Going to another category and back has the list built anew with the text applied.
    send().setCurrentFilter(SendGiftsControllerZentile::FILTER_GROUP1);
    send().setCurrentFilter(SendGiftsControllerZentile::FILTER_ALL);
    // Last names are searched too: Ben matches by Carr, Emil by Falk and Finn by Gray. Cleo Dunn
    // has no "a" in either name.
    EXPECT_THAT(names(*send().listFriends), ElementsAre("Anna", "Ben", "Dora", "Emil", "Finn"));
    // Select all works on the list as searched, so Cleo is passed over although she may get a
    // gift.
    send().selectFriend(nullptr);
    EXPECT_THAT(chosen(), ElementsAre("Anna", "Ben", "Dora"));
}

TEST_P(GiftsScreen, AFriendRowLocksAnExcludedFriendUnlessGemsArePassedOnAndFilesGroupChanges) {
    open();
    chooseGift(0);
    // Scrolls to the friend first, because rows() finds shown renderers only. The result is null
    // if the name is not in the current list, and the callers use it unchecked, so the name has to
    // be listed.
    const auto rowOf = [&](const std::string& firstName) {
        const auto shown = names(*send().listFriends);
        const auto at = std::ranges::find(shown, firstName);
        if (at != shown.end()) {
            send().listFriends->scrollToItem(static_cast<int>(at - shown.begin()));
        }
        for (const auto& row : rows<GiftsSelectFriendsRendererControllerZentile>(*send().listFriends)) {
            if (row->friendVO()->firstName() == firstName) {
                return row;
            }
        }
        return Ref<GiftsSelectFriendsRendererControllerZentile>();
    };
    // The phone shows the lock as a state of the row, the tablet as a separate layer. In both, it
    // must agree with the select button being disabled.
    const auto locked = [&](const std::string& firstName) {
        const auto row = rowOf(firstName);
        const bool shown =
            phone() ? row->view()->currentState() == GiftsSelectFriendsRendererControllerZentile::STATE_DISABLED
                    : row->scDisabled->visible();
        EXPECT_EQ(shown, !row->btnSelect->enabled()) << firstName;
        return shown;
    };
    EXPECT_TRUE(locked("Emil"));
    EXPECT_FALSE(locked("Dora"));

    // Ben joins group 2 from his row; the friend model's change files him there while the group is shown.
    send().setCurrentFilter(SendGiftsControllerZentile::FILTER_GROUP2);
    EXPECT_THAT(names(*send().listFriends), IsEmpty());
    send().setCurrentFilter(SendGiftsControllerZentile::FILTER_ALL);
    rowOf("Ben")->btnGroup2->setSelected(true);
    // The mask goes from 1 to 3: the bit of group 2 is added and that of group 1 stays.
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(friend/set_to_custom_list {"friend_id":"2","custom_list_mask":3})"));
    send().setCurrentFilter(SendGiftsControllerZentile::FILTER_GROUP2);
    EXPECT_THAT(names(*send().listFriends), ElementsAre("Ben"));
    // Changed through the model and not through a row, while group 2 is shown: the list has to
    // follow without the category being chosen again.
    game.get<FriendModel>()->setInCustomList("4", FriendCustomListEnum::LIST_2, true);
    EXPECT_THAT(names(*send().listFriends), ElementsAre("Ben", "Dora"));
    game.get<FriendModel>()->setInCustomList("2", FriendCustomListEnum::LIST_2, false);
    EXPECT_THAT(names(*send().listFriends), ElementsAre("Dora"));

    // Passing gems on may go to anybody.
    screen->onGiftBoxResend("g3");
    // Emil is not in group 2, which was shown last, so finding his row also needs the full list of
    // friends to be back.
    EXPECT_FALSE(locked("Emil"));
}

TEST_P(GiftsScreen, ChosenFriendsGoBackOneByOneOrByTheToggleOfTheirCategory) {
    open();
    chooseGift(0);
    send().selectFriend("1");
    send().selectFriend("2");
    EXPECT_THAT(chosen(), ElementsAre("Anna", "Ben"));
    if (!phone()) {
        // The chip takes the friend back to the lists, in place.
        const auto chips = rows<GiftsSelectedFriendsControllerZentile>(*send().listSelectedFriends);
        ASSERT_EQ(chips.size(), 2);
        tap(chips[0]->btnRemoveFriend);
        EXPECT_THAT(chosen(), ElementsAre("Ben"));
        // Anna returns to her old first place and not to the end of the list.
        EXPECT_THAT(names(*send().listFriends), ElementsAre("Anna", "Cleo", "Dora", "Emil", "Finn"));
        return;
    }
    // A plain reference into the controller, whose temporary Ref ends with this line; the screen's
    // hold on the controller keeps it valid.
    auto& mobile = cast<SendGiftsControllerMobileZentile>(screen->sendController()).get()[0];
    const auto toggle = cast<ui::ToggleButton>(send().btnSelectAll);
    // Ben alone is in group 1: the toggle there lets only him go, and Anna stays marked under all friends.
    send().setCurrentFilter(SendGiftsControllerZentile::FILTER_GROUP1);
    // The indexes are positions in the category shown: Ben is 0 in group 1, although he is 1 among
    // all friends.
    EXPECT_THAT(send().friendsContext()->selectedIndexes(), ElementsAre(0));
    EXPECT_EQ(toggle->text(), "Deselect all");
    // Switching the toggle off lets go of the chosen in this category only, which is why Anna
    // stays.
    toggle->setSelected(false);
    EXPECT_THAT(chosen(), ElementsAre("Anna"));
    EXPECT_THAT(names(mobile.selectedFriendsInFilter()), IsEmpty());
    send().setCurrentFilter(SendGiftsControllerZentile::FILTER_ALL);
    EXPECT_THAT(send().friendsContext()->selectedIndexes(), ElementsAre(0));
    // Anna alone is chosen and two gifts are left, so the toggle offers to select again.
    EXPECT_EQ(toggle->text(), "Select all");
    // A second tap on a chosen friend lets the friend go, even with no gift left.
    send().selectFriend("2");
    send().selectFriend("3");
    EXPECT_EQ(remaining(), "Gifts left to send: 0");
    // Letting go is tried before the allowance is looked at; otherwise a player with no gift left
    // could not change the choice.
    send().selectFriend("1");
    EXPECT_THAT(chosen(), ElementsAre("Ben", "Cleo"));
    EXPECT_THAT(send().friendsContext()->selectedIndexes(), ElementsAre(1, 2));

    // A send running out sends the picker back to the gift, and the marks stay.
    ASSERT_EQ(screen->state(), GiftsScreenControllerMobileZentile::SEND_GIFT_SELECT_FRIEND);
    // Emil's hour runs out at this time. That brings the phone back from the picker to the gift,
    // and Ben and Cleo must remain chosen and marked.
    jumpTo(SUNDAY_LATE_MS - 660'000 + 3'600'000);
    EXPECT_EQ(screen->state(), GiftsScreenControllerZentile::SEND_GIFT);
    EXPECT_THAT(chosen(), ElementsAre("Ben", "Cleo"));
    EXPECT_THAT(send().friendsContext()->selectedIndexes(), ElementsAre(1, 2));
}

/// The tablet's gift box pages with its four buttons, and each of them leaves gifts to see.
class ReceivedGiftsPaging : public GiftsScreen {};

// Six gifts make a full page of four and a last page of two. The end button goes to the start of
// that page (4, 5) and does not fill it up with earlier rows (2 to 5).
TEST_P(ReceivedGiftsPaging, TheEndButtonShowsTheLastGiftsAndTheBeginButtonBringsTheFirstBack) {
    open();
    ui::ListControl& list = *box().listReceivedGifts;
    ASSERT_EQ(list.dataProvider()->length(), 6);
    // Settles first, so the indexes are read after the page has changed.
    const auto shown = [&] {
        settle();
        std::vector<int> indexes;
        for (const auto& row : boxRows()) {
            indexes.push_back(row->index());
        }
        return indexes;
    };
    EXPECT_THAT(shown(), ElementsAre(0, 1, 2, 3));
    tap(box().btnEnd);
    EXPECT_THAT(shown(), ElementsAre(4, 5));
    // At the end both ways forward are off, and after going back to the beginning the begin button
    // is off.
    EXPECT_FALSE(box().btnEnd->enabled());
    EXPECT_FALSE(box().btnNext->enabled());
    tap(box().btnBegin);
    EXPECT_THAT(shown(), ElementsAre(0, 1, 2, 3));
    EXPECT_FALSE(box().btnBegin->enabled());
    tap(box().btnNext);
    EXPECT_THAT(shown(), ElementsAre(4, 5));
    tap(box().btnPrev);
    EXPECT_THAT(shown(), ElementsAre(0, 1, 2, 3));
}

/// The phone's gift box has no paging buttons beside its received gifts: a finger's drag and the wheel take the
/// player down to the last of the six.
class ReceivedGiftsScrolling : public GiftsScreen {};

TEST_P(ReceivedGiftsScrolling, ADragAndTheWheelReachTheLastGift) {
    open();
    ui::ListControl& list = *box().listReceivedGifts;
    ASSERT_EQ(list.dataProvider()->length(), 6);
    // If all six fitted at once, the end would be reached without any scrolling and the test would
    // prove nothing.
    ASSERT_GT(list.maxScrollPosition(), 0);

    EXPECT_GT(dragUpThenWheelDown(list), 0);
    EXPECT_EQ(list.scrollPosition(), list.maxScrollPosition());
    ASSERT_FALSE(boxRows().empty());
    // Index 5 is the last of the six, so the end of the scroll range really shows the last gift.
    EXPECT_EQ(boxRows().back()->index(), 5);
}

// Bool() runs each GiftsScreen test with false (tablet) and true (phone).
INSTANTIATE_TEST_SUITE_P(Layouts, GiftsScreen, testing::Bool(),
                         [](const auto& info) { return info.param ? "Phone" : "Tablet"; });
// A derived fixture is a suite of its own and needs its own values. It runs the tests written for
// it, not those of GiftsScreen again, and the single value ties it to the layout that has these
// controls.
INSTANTIATE_TEST_SUITE_P(Layouts, ReceivedGiftsPaging, testing::Values(false), [](const auto&) { return "Tablet"; });
INSTANTIATE_TEST_SUITE_P(Layouts, ReceivedGiftsScrolling, testing::Values(true), [](const auto&) { return "Phone"; });

} // namespace
} // namespace duzeva::game
