/*
 * Drives the send screen from picking receivers through loading to sending, and checks what it
 * shows, which events and tasks come out and what the player pays. A test first adds its special
 * definitions and data, then calls open, which starts the game, assembles the train and starts the
 * controller on it. From there it acts through pick, pickContractor or the buttons, and reads the
 * result back from rows, slotStates, the dialogs and the recorded answers. One fixture serves both
 * layouts through its bool parameter, and three empty subclasses hold the tests that make sense in
 * one layout only.
 */
#include "../GameUITest.h"
#include "core/context/Dispatcher.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ITDestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/friends/FriendEvents.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/international/InternationalEvents.h"
#include "game/model/international/InternationalTrainItems.h"
#include "game/model/international/InternationalViewData.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/view/international/InternationalTrainsControllerZentile.h"
#include "game/view/international/InternationalTrainsListControllerZentile.h"
#include "game/view/international/LoadRenderers.h"
#include "game/view/international/ReceiverItemRenderers.h"
#include "host/testing/OffscreenGraphics.h"
#include "support/game/model/TrainsGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListRenderer.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <iostream>
#include <optional>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

/// A friend of the player's with a station for steam locomotives, unless `eras` says otherwise.
std::string friendData(const char* first, const char* last, const char* eras = R"(["81"])", int mask = 0) {
    // The doubled braces come out as single ones, and `eras` goes in unquoted, so it has to be a
    // JSON array itself. For Zora this gives {"first_name": "Zora", "last_name": "Vale", "eras":
    // [], "custom_list_mask": 0}.
    return fmt::format(R"({{"first_name": "{}", "last_name": "{}", "eras": {}, "custom_list_mask": {}}})", first, last,
                       eras, mask);
}

/// The send screen in the phone's package (true) or the tablet's, for a wood train, with three friends: Mira and
/// Tomas, who have steam stations, and Zora, who has none.
class InternationalTrainsScreen : public GameUITest, public testing::WithParamInterface<bool> {
protected:
    InternationalTrainsScreen() {
        // A wagon takes 300 of its material.
        game.definitions.setting(GameSettingId::SHIPMENT_GOODS_BOOST, 300);
        // Material 1 is the gold that a dispatch is charged in as well, so with this wagon the
        // load and the tax draw on the same balance.
        game.addDefinitions(R"({"wagon": [{"id": "bullion", "material_id": "1", "click_xp": 1, "width2": 300}]})");
        // The keys 1, 2 and 3 are the ids that the tests pick by. Tomas's mask of 2 puts him in
        // group 2 from the start, while the other two are in no group.
        game.addData(fmt::format(R"({{"friends": {{"1": {}, "2": {}, "3": {}}}}})", friendData("Mira", "Holm"),
                                 friendData("Tomas", "Reed", R"(["81"])", 2), friendData("Zora", "Vale", "[]")));
    }

    ~InternationalTrainsScreen() override { endController(screen); }

    /// The contractors "quarry" and "port", an hour and two hours there and back, with stations for steam trains and
    /// no quest that a train could serve; the port is called `portName` when one is given.
    void addContractors(const std::string& portName = "") {
        // The extension "81" affects eras, and both contractors own it at level 1 in the data
        // below, which gives them their steam stations.
        game.definitions.add(ObjectType::EXTENSION2,
                             {{"id", "81"}, {"affecting", Value::list({"era"})}, {"levels", R"({"1": {}})"}});
        // The name travels through the text table: the CSV line defines PORT_NAME, and the port's
        // definition refers to that key. Without a name the key stays undefined and the
        // definition's field is empty.
        if (!portName.empty()) {
            texts->parseCSV("PORT_NAME," + portName + "\n");
        }
        game.addDefinitions(fmt::format(R"({{"contractor": [
            {{"id": "quarry", "order_id": 1, "it_total_duration": 3600, "start_time": 0, "end_time": 0}},
            {{"id": "port", "order_id": 2, "it_total_duration": 7200, "start_time": 0, "end_time": 0,
              "loca_name": "{}"}}]}})",
                                        portName.empty() ? "" : "PORT_NAME"));
        game.addData(
            R"({"extension2": {"quarry": {"owned_extension": {"81": 1}}, "port": {"owned_extension": {"81": 1}}},
            "contractor": {
                "quarry": {"contractor_def_id": "quarry", "station_id": "30", "is_finished": false,
                           "quest": {"level": 1, "is_finished": false, "progress": {}}},
                "port": {"contractor_def_id": "port", "station_id": "31", "is_finished": false,
                         "quest": {"level": 1, "is_finished": false, "progress": {}}}}})");
    }

    // Calls the list's handler directly, without a tap on a row. It returns right after the call,
    // because a pick may change the list that the loop is walking.
    void pickContractor(const std::string& id) {
        for (const auto& item : lists().contractorsList()) {
            if (item->id() == id) {
                lists().onContractorSelect(item);
                return;
            }
        }
        // FAIL leaves this helper only, which is why the helper has to return void; the test that
        // called it runs on, marked as failed.
        FAIL() << "no contractor " << id;
    }

    bool phone() const { return GetParam(); }
    const char* layout() const { return phone() ? "phone" : "tablet"; }

    // `acceptors` is the allowance of receivers, which may be more or less than the eight slots on
    // the screen. Definitions and data that a test needs have to be added before this call, since
    // the game starts and the train is assembled here.
    void open(int acceptors, const std::vector<std::string>& wagons = {"timber"},
              const std::string& locomotive = "tank") {
        game.addData(fmt::format(R"({{"trains_player": {{"int_train_acceptors": {}, "level": 5}}}})", acceptors));
        game.start();
        StaticContext::setLocalization(texts);
        // The amounts that the tests reckon with: 100 gold for the tax and for bullion, and 40 of
        // material 5 for the timber wagon. They are set after the start, and a test may lower them
        // again before it goes to the send step.
        game.materials()->setPlayerMaterial(MaterialId::GOLD, 100);
        game.materials()->setPlayerMaterial("5", 40);
        train = game.assemble(TrainType::IT, wagons, locomotive);
        const int width = phone() ? 1560 : 1280;
        display.emplace(width, 720);
        load(phone(), width, 720);
        game.context->mapBorrowed<ui::UIFactory>(factory);
        game.context->mapBorrowed<ILocalization>(texts);
        screen = createController<InternationalTrainsControllerZentile>(*game.context);
        // `answers` gathers the actions that the screen answers its responder with, such as the
        // close after a send.
        responder = respondAndStart(screen, make<InternationalTrainsViewConfig>(train, false), answers);
        framework->addChildAt(screen->view(), 0);
        settle();
    }

    /// A wagon that takes 300 gold behind a locomotive whose dispatch costs 30 of it.
    void openWithTaxOfThirty() {
        // The engine has to be defined before open, which assembles the train from it. With 100
        // gold held, its tax leaves 70 to load, well below the 300 that the wagon could take.
        game.addDefinitions(R"({"locomotive": [{"id": "hauler", "power": 2, "dispatch_tax": 30, "dispatch_xp": 2,
            "speed": 3, "brake_time": 2, "acceleration_time": 4, "width2": 600}]})");
        open(1, {"bullion"}, "hauler");
    }

    InternationalTrainsListControllerZentile& lists() const { return *screen->itemsListController(); }

    // Gives the list's rows of one controller type in the order of their index, whatever their
    // order in the pool. Renderers with another controller or a negative index are left out: a
    // pool with the indices 2, -1, 0 and 1 gives the rows 0, 1 and 2.
    template <class Row>
    std::vector<Ref<Row>> rows(ui::ListControl* list) const {
        std::vector<std::pair<int, Ref<Row>>> found;
        for (const auto& renderer : list->getRendererPool()) {
            if (const auto row = as<Row>(renderer->getController().get()); row && row->index() >= 0) {
                found.emplace_back(row->index(), row);
            }
        }
        // The projection sorts by the index alone, so the row references are never compared with
        // each other.
        std::ranges::sort(found, {}, &std::pair<int, Ref<Row>>::first);
        std::vector<Ref<Row>> ordered;
        for (auto& [index, row] : found) {
            ordered.push_back(row);
        }
        return ordered;
    }

    // Looks among the receivers too, because on the tablet a picked friend leaves the list for a
    // slot. Gives null when neither holds the id.
    Ref<FriendItemDTO> friendItem(const std::string& id) const {
        for (const auto& item : lists().allFriendsList()) {
            if (item->id() == id) {
                return item;
            }
        }
        for (const auto& item : screen->receiversVector()) {
            if (item->id() == id) {
                return item;
            }
        }
        return nullptr;
    }

    // One number for each slot drawn, from the first to the last. A row without a slot item counts
    // as -1 instead of being skipped, so the positions still match the slots.
    std::vector<int> slotStates() const {
        std::vector<int> states;
        for (const auto& row : rows<SelectedRecipientsViewRendererZentile>(lists().listSelectedRecipients)) {
            const auto slot = as<SelectedFriendItemDTO>(row->data().asObject());
            states.push_back(slot ? slot->state() : -1);
        }
        return states;
    }

    // Goes straight to the list's handler, past the row and its button. The phone's test of the
    // marks taps the rows instead, as the row's own part matters there.
    void pick(const std::string& id) { lists().onFriendSelect(friendItem(id)); }

    // Settles first, so that the picture shows the result of the latest step. The layout is part
    // of the name, which keeps the phone's picture apart from the tablet's.
    void picture(const std::string& name) {
        settle();
        std::cout << "screenshot: " << screenshot(fmt::format("{}-{}", name, layout())).string() << "\n";
    }

    // Members are destroyed in reverse order, so the graphics declared first outlive the game, the
    // train and the screen.
    std::optional<host::OffscreenGraphics> display;
    TrainsGame game;
    Ref<TrainModel> train;
    Ref<InternationalTrainsControllerZentile> screen;
    Ref<ActionResponder> responder;
    std::vector<std::string> answers;
};

// Short names let an expected row of slots read like the screen: {F, E, E, L} is one receiver, two
// free slots and a locked one.
constexpr int E = SelectedFriendItemDTO::EMPTY;
constexpr int F = SelectedFriendItemDTO::FULL;
constexpr int L = SelectedFriendItemDTO::LOCKED;

TEST_P(InternationalTrainsScreen, AnAllowanceAboveTheSlotsShowsEveryOpenSlotAndSendsToThePickedFriend) {
    open(10);
    // The parentheses matter: they make eight elements of value E, where braces would make a list
    // of just the two numbers.
    EXPECT_EQ(slotStates(), std::vector<int>(8, E));
    if (!phone()) {
        EXPECT_EQ(lists().lblRecipientsNumber->text(), "0/8");
        EXPECT_FALSE(screen->btnLoadUp->enabled());
        EXPECT_EQ(screen->btnLoadUp->text(), texts->getString("FP34"));
    }
    // The list holds the locked friend as well; a lock marks her item but does not take it out.
    ASSERT_EQ(lists().allFriendsList().size(), 3U);
    EXPECT_FALSE(friendItem("1")->isLocked);
    EXPECT_FALSE(friendItem("2")->isLocked);
    EXPECT_TRUE(friendItem("3")->isLocked);
    picture("it-send-choose");

    pick("1");
    EXPECT_EQ(slotStates(), (std::vector<int>{F, E, E, E, E, E, E, E}));
    // The trip to a friend lasts 9000 seconds, which is two and a half hours.
    EXPECT_EQ(lists().lblTime->text(), "02:30:00");
    if (!phone()) {
        EXPECT_EQ(lists().lblRecipientsNumber->text(), "1/8");
        EXPECT_TRUE(screen->btnLoadUp->enabled());
        // The tablet's lists give up a pick.
        EXPECT_EQ(lists().allFriendsList().size(), 2U);
    }
    // This is a call to the list's controller, not a press of a button, so the same line serves
    // both layouts.
    lists().changeScreenToSend();
    EXPECT_EQ(screen->mainView()->currentState(), InternationalTrainsControllerZentile::STATE_SEND);
    ASSERT_EQ(lists().materialRows().size(), 1U);
    const auto& wood = lists().materialRows()[0];
    EXPECT_EQ(wood->materialId(), "5");
    // All that the player holds, which is less than the wagon takes.
    EXPECT_EQ(wood->maxAmount(), 40);
    // The slider starts at its most, the smaller of the 40 held and the 300 that fit, so an
    // untouched load already sends everything.
    EXPECT_EQ(wood->currentAmount(), 40);
    EXPECT_TRUE(screen->btnSend->enabled());
    picture("it-send-load");

    game.record({SendITTrainEvent::SEND_TRAIN});
    // Read before the send, so that the check of the stock compares it with what was on the slider
    // when the button was pressed.
    const double loaded = wood->currentAmount();
    screen->btnSend->onTriggered().dispatch();
    EXPECT_THAT(game.takeEvents(), ElementsAre(SendITTrainEvent::SEND_TRAIN));
    EXPECT_EQ(train->state(), TrainState::IT_ON_THE_ROAD_CANCELLABLE);
    EXPECT_EQ(game.amount("5"), 40 - loaded);
    // The tank's dispatch tax is 5 gold, and it is charged once, on top of the material that was
    // loaded.
    EXPECT_EQ(game.amount(MaterialId::GOLD), 100 - 5);
    const auto tasks = game.takeTasks();
    // The task is matched as text, which also fixes the form of the ids: a JSON array of quoted
    // strings with just the one receiver in it.
    ASSERT_THAT(tasks, testing::Contains(testing::HasSubstr(R"("friend_ids":["1"])")));
    EXPECT_THAT(answers, ElementsAre(ActionResponder::ACTION_CLOSE));
}

TEST_P(InternationalTrainsScreen, TheAllowanceLimitsThePicksAndARemovalMovesTheOthersUp) {
    addContractors();
    open(3);
    // An allowance of 3 opens three of the eight slots and leaves the other five locked.
    EXPECT_EQ(slotStates(), (std::vector<int>{E, E, E, L, L, L, L, L}));
    if (!phone()) {
        EXPECT_EQ(lists().lblRecipientsNumber->text(), "0/3");
    }
    pick("1");
    pick("2");
    pickContractor("quarry");
    // Picks are kept in the order they were made, so the first is Mira. Her item is held here to
    // check later that the same object goes back to the list.
    const auto mira = screen->receiversVector()[0];
    // A fourth pick finds no slot, and says nothing.
    pickContractor("port");
    EXPECT_EQ(screen->receiversVector().size(), 3U);
    EXPECT_TRUE(game.gui()->dialogs.empty());

    // These rows are fetched before the removal and read after it, which shows that the same slots
    // take on the names that moved up.
    const auto slots = rows<SelectedRecipientsViewRendererZentile>(lists().listSelectedRecipients);
    slots[0]->btnRemoveFriend->onTriggered().dispatch();
    ASSERT_EQ(screen->receiversVector().size(), 2U);
    // Tomas moves from the second place to the first and the quarry from the third to the second,
    // so the gap opens at the end of the three.
    EXPECT_EQ(screen->receiversVector()[0]->id(), "2");
    EXPECT_EQ(slotStates(), (std::vector<int>{F, F, E, L, L, L, L, L}));
    EXPECT_EQ(slots[0]->lblFriendName->text(), "Tomas");
    // The quarry has no text for its name here, so the slot is compared with whatever name the
    // item gives.
    EXPECT_EQ(slots[1]->lblFriendName->text(), screen->receiversVector()[1]->firstName());
    if (!phone()) {
        // Back in the list, in its place by name.
        EXPECT_EQ(lists().allFriendsList()[0], mira);
        EXPECT_EQ(lists().lblRecipientsNumber->text(), "2/3");
    }
}

TEST_P(InternationalTrainsScreen, AContractorsWholeNameFitsInsideItsReceiverSlot) {
    addContractors("Tobias the timber merchant");
    open(3);
    pickContractor("port");
    const auto slot = rows<SelectedRecipientsViewRendererZentile>(lists().listSelectedRecipients).at(0);
    const auto& name = *slot->lblFriendName;
    // The text is asserted before its size, as the measurements mean something only when the long
    // name is the one shown.
    ASSERT_EQ(name.text(), "Tobias the timber merchant");
    // The slot's list shows nothing below the slot, so a line that reaches further is cut off.
    EXPECT_LE(name.y() + name.textHeight(), slot->scDisabled->height());
    EXPECT_LE(name.textWidth(), name.width());
}

TEST_P(InternationalTrainsScreen, ALockedFriendShowsItsReasonAndChangesNothing) {
    open(3);
    pick("3");
    EXPECT_TRUE(screen->receiversVector().empty());
    // Asserted rather than expected, because the next line reads the first dialog.
    ASSERT_EQ(game.gui()->dialogs.size(), 1U);
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::ALERT);
    // The reason names the friend and the era of the train's own locomotive, so the expected text
    // is built from the tank's definition.
    const auto era = game.definition<LocomotiveDefinition>("tank")->eraLevelDef();
    EXPECT_EQ(friendItem("3")->lockReason, texts->getString("FP03", {"Zora Vale", era->getLocalizedName(texts)}));
    EXPECT_EQ(cast<AlertData>(game.gui()->dialogs[0].data)->message, friendItem("3")->lockReason);
    EXPECT_EQ(lists().lblTime->text(), "00:00:00");
}

TEST_P(InternationalTrainsScreen, BelowTheShipmentLevelEveryFriendIsLockedEvenWithTheEra) {
    // The minimum of 6 lies one above the level of 5 that open puts into the data.
    game.definitions.setting(GameSettingId::SHIPMENT_MIN_LEVEL, 6);
    open(3);
    for (const auto& item : lists().allFriendsList()) {
        EXPECT_TRUE(item->isLocked);
        // This holds for Zora too, who also lacks a station: the level is the reason given, not
        // the missing era.
        EXPECT_EQ(item->lockReason, texts->getString("FP02", {"6"}));
    }
}

TEST_P(InternationalTrainsScreen, TheSearchKeepsTheFriendsWhoseNamesHoldItInAnyCase) {
    open(3);
    if (phone()) {
        // The phone's view has no search field.
        EXPECT_FALSE(lists().searchInput());
        return;
    }
    // A row counts only while it has an item and its view is visible, so rows that the filter
    // hides are left out though their renderers stay in the pool.
    const auto shown = [this] {
        std::vector<std::string> names;
        for (const auto& row : rows<FriendItemViewRendererZentile>(lists().listSelectFriends)) {
            if (row->item() && row->view()->root()->visible()) {
                names.push_back(row->item()->firstName());
            }
        }
        return names;
    };
    // "OM" finds Tomas whatever the case, "ira h" reaches from Mira's first name across the blank
    // into Holm, and an empty text brings everyone back. The cases run one after another on the
    // same field, so each also replaces the filter before it.
    for (const auto& [text, names] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"OM", {"Tomas"}}, {"ira h", {"Mira"}}, {"", {"Mira", "Tomas", "Zora"}}}) {
        SCOPED_TRACE(text);
        lists().searchInput()->setText(text);
        // The delayed change is dispatched by hand, so the test does not have to wait for the
        // delay after typing.
        lists().searchInput()->onDelayedChange.dispatch();
        EXPECT_EQ(shown(), names);
    }
}

TEST_P(InternationalTrainsScreen, TheChargeMaterialLeavesItsTaxAndNeverGoesBelowNothing) {
    open(1, {"bullion"});
    pick("1");
    lists().changeScreenToSend();
    ASSERT_EQ(lists().materialRows().size(), 1U);
    // 100 gold held, less the locomotive's tax of 5, of the 300 that the wagon takes.
    EXPECT_EQ(lists().materialRows()[0]->maxAmount(), 95);

    // Sent at its most, the load and the tax take every coin.
    screen->btnSend->onTriggered().dispatch();
    EXPECT_EQ(game.amount(MaterialId::GOLD), 0);
}

TEST_P(InternationalTrainsScreen, ATaxAboveWhatIsHeldLeavesARowOfNothingThatIsDisabled) {
    open(1, {"bullion"});
    pick("1");
    // The gold drops after the pick but before the send step. The row's limit comes from what is
    // held at that later moment: 3 less a tax of 5 would be -2, and the row stops at 0.
    game.materials()->setPlayerMaterial(MaterialId::GOLD, 3);
    lists().changeScreenToSend();
    EXPECT_EQ(lists().materialRows()[0]->maxAmount(), 0);
    const auto sliders = rows<MaterialSliderViewRendererZentile>(lists().listMaterials);
    ASSERT_FALSE(sliders.empty());
    EXPECT_FALSE(sliders[0]->btnPlus->enabled());
    EXPECT_EQ(lists().materialRows()[0]->currentAmount(), 0);
}

TEST_P(InternationalTrainsScreen, ATaxOfThirtyLeavesSeventyOfAHundredAndSendingThemLeavesNothing) {
    openWithTaxOfThirty();
    pick("1");
    lists().changeScreenToSend();
    ASSERT_EQ(lists().materialRows().size(), 1U);
    // 100 held less the tax of 30, and far less than the wagon's 300.
    EXPECT_EQ(lists().materialRows()[0]->maxAmount(), 70);
    screen->btnSend->onTriggered().dispatch();
    // The load of 70 and the tax of 30 together use up the 100 exactly; a limit that forgot the
    // tax would ask for 130.
    EXPECT_EQ(game.amount(MaterialId::GOLD), 0);
}

TEST_P(InternationalTrainsScreen, TwentyHeldUnderATaxOfThirtyLeavesADisabledRowOfNothing) {
    openWithTaxOfThirty();
    pick("1");
    // 20 less 30 would be -10. The row is still listed with a limit of 0, but its plus button has
    // nothing to add.
    game.materials()->setPlayerMaterial(MaterialId::GOLD, 20);
    lists().changeScreenToSend();
    EXPECT_EQ(lists().materialRows()[0]->maxAmount(), 0);
    EXPECT_EQ(lists().materialRows()[0]->currentAmount(), 0);
    const auto sliders = rows<MaterialSliderViewRendererZentile>(lists().listMaterials);
    ASSERT_FALSE(sliders.empty());
    EXPECT_FALSE(sliders[0]->btnPlus->enabled());
}

TEST_P(InternationalTrainsScreen, ATypedAmountIsReadWithoutItsBlanksAndKeptInItsRange) {
    open(1);
    pick("1");
    lists().changeScreenToSend();
    const auto sliders = rows<MaterialSliderViewRendererZentile>(lists().listMaterials);
    ASSERT_FALSE(sliders.empty());
    MaterialSliderViewRendererZentile& row = *sliders[0];
    // A material with a limit of 3000 replaces the row's own, whose limit of 40 would leave no
    // room for amounts with a thousands blank.
    const auto material = make<it::MaterialDTO>("5", 3000);
    row.setData(Value(static_cast<const Object*>(material.get())));
    struct Case {
        const char* typed;
        double amount;
        const char* shown;
    };
    // The order of the cases counts, since all of them act on one row: "12.9" is cut to 12, and
    // the three inputs after it are refused, so the 12 stays. A number above the limit is pulled
    // down to it, but "0" and "-5" are not pulled up.
    for (const Case& typed : {Case{"2 500", 2500, "2 500"}, Case{"99999", 3000, "3 000"}, Case{"12.9", 12, "12"},
                              Case{"abc", 12, "12"}, Case{"-5", 12, "12"}, Case{"0", 12, "12"}}) {
        SCOPED_TRACE(typed.typed);
        row.amountInput()->setText(typed.typed);
        // Calls the handler itself rather than waiting for the field's delay. It also rewrites the
        // field, so "99999" reads "3 000" afterwards.
        row.onAmountInputDelayedChange();
        EXPECT_EQ(material->currentAmount(), typed.amount);
        EXPECT_EQ(row.amountInput()->text(), typed.shown);
    }
    row.amountInput()->setText("1");
    row.onAmountInputDelayedChange();
    // At 1 the minus button has no effect, so neither typing nor the button brings a row down to
    // 0.
    row.btnMinus->onTriggered().dispatch();
    EXPECT_EQ(material->currentAmount(), 1);
}

TEST_P(InternationalTrainsScreen, ATrainWithNowhereAbroadToGoIsNeverLoadedNorSent) {
    // Only cargo trains have a destination abroad here.
    open(2, {"coach"});
    game.record({SendITTrainEvent::SEND_TRAIN});
    pick("1");
    // The friend is picked, but without a destination there is no leg to time, so the time stays
    // at zero.
    EXPECT_EQ(lists().lblTime->text(), "00:00:00");
    if (!phone()) {
        EXPECT_FALSE(screen->btnLoadUp->enabled());
        EXPECT_EQ(game.gui()->dialogs.size(), 1U);
    }
    // A second receiver does not help either: the step stays where it was.
    pick("2");
    lists().changeScreenToSend();
    EXPECT_EQ(screen->mainView()->currentState(), InternationalTrainsControllerZentile::STATE_DEFAULT);
    // The button is triggered although the send step was never reached, which checks that the send
    // itself refuses and does not rely on the step alone.
    screen->btnSend->onTriggered().dispatch();
    EXPECT_THAT(game.takeEvents(), testing::IsEmpty());
    ASSERT_FALSE(game.gui()->dialogs.empty());
    // Earlier attempts may have left alerts of their own, so only the latest one is compared.
    EXPECT_EQ(cast<AlertData>(game.gui()->dialogs.back().data)->message, texts->getString("IT_NO_DESTINATION"));
    EXPECT_EQ(game.amount(MaterialId::GOLD), 100);
}

TEST_P(InternationalTrainsScreen, ASendAgainPicksTheLastReceiversThatAreStillFriendsAndGoesToTheLoad) {
    open(3);
    // The train came back from Mira and from someone who is no friend any more.
    train->sendToITDestination(game.definition<ITDestinationDefinition>("abroad"), 9000, game.serverTime(), {},
                               {"1", "9"}, MaterialsAndXpLoad::createWithOneMaterial("5", 10));
    // The train is idle again after its trip. Its last receivers are 1, who is Mira, and 9, an id
    // that none of the three friends has.
    train->setState(TrainState::IT_IDLE);
    // The same controller is started a second time, so it is shut down first. The last argument of
    // the new config asks for the send again.
    screen->deinit();
    respondAndStart(screen, make<InternationalTrainsViewConfig>(train, false, true), answers);
    ASSERT_EQ(screen->receiversVector().size(), 1U);
    EXPECT_EQ(screen->receiversVector()[0]->id(), "1");
    EXPECT_EQ(screen->mainView()->currentState(), InternationalTrainsControllerZentile::STATE_SEND);
    EXPECT_FALSE(lists().materialRows().empty());
}

TEST_P(InternationalTrainsScreen, ATrainOnItsWayAlreadyClosesEveryScreenAndIsNotSentAgain) {
    open(1);
    pick("1");
    lists().changeScreenToSend();
    // The state changes behind the open screen, after the load step was reached, so only a check
    // at the moment of sending can notice it.
    train->setState(TrainState::IT_ON_THE_ROAD);
    // An extra screen is opened so that the empty list at the end shows that every screen was
    // closed and not just the train's.
    game.gui()->showViewScreen("MUSEUM", nullptr);
    game.record({SendITTrainEvent::SEND_TRAIN});
    screen->btnSend->onTriggered().dispatch();
    EXPECT_THAT(game.takeEvents(), testing::IsEmpty());
    EXPECT_THAT(game.gui()->screens, testing::IsEmpty());
}

TEST_P(InternationalTrainsScreen, ACargoTrainWithNothingOnItCannotBeSent) {
    open(1);
    pick("1");
    lists().changeScreenToSend();
    for (const auto& slider : rows<MaterialSliderViewRendererZentile>(lists().listMaterials)) {
        // Typing 0 is refused and the minus button stops at 1, so the amount is set on the
        // material itself, and the list's change handler is called by hand afterwards.
        slider->material()->setCurrentAmount(0);
    }
    lists().onMaterialChange();
    EXPECT_FALSE(screen->btnSend->enabled());
}

TEST_P(InternationalTrainsScreen, AGroupToggleMovesTheFriendInAndOutOfTheGroup) {
    open(1);
    game.record({FriendCustomGroupEvent::ADD, FriendCustomGroupEvent::REMOVE});
    const auto mira = friendItem("1");
    // This button filters the list by group, while the one of the same name on a friend's row puts
    // that friend into the group.
    lists().btnGroup2->setSelected(true);
    // Picking the filter shows group 2, where Tomas is already.
    if (phone()) {
        lists().btnAllFriends->setSelected(true);
    }
    const auto friendRows = rows<FriendItemViewRendererZentile>(lists().listSelectFriends);
    Ref<FriendItemViewRendererZentile> miraRow;
    // Mira is not in group 2, so the list has to show all friends again before her row can be
    // found.
    lists().btnAllFriends->setSelected(true);
    for (const auto& row : rows<FriendItemViewRendererZentile>(lists().listSelectFriends)) {
        // Found by the item object itself rather than by index, so the order of the list does not
        // matter.
        if (row->item() == mira) {
            miraRow = row;
        }
    }
    ASSERT_TRUE(miraRow);
    miraRow->btnGroup2->setSelected(true);
    EXPECT_THAT(lists().groupList(FriendCustomListEnum::LIST_2), testing::Contains(mira));
    miraRow->btnGroup2->setSelected(false);
    EXPECT_THAT(lists().groupList(FriendCustomListEnum::LIST_2), testing::Not(testing::Contains(mira)));
    // Exactly one event for each toggle on the row, in that order; the changes of the filter above
    // add none.
    EXPECT_THAT(game.takeEvents(), ElementsAre(FriendCustomGroupEvent::ADD, FriendCustomGroupEvent::REMOVE));
    // The friend in the model is back at no group, so the two toggles cancel out there as well as
    // in the screen's lists.
    EXPECT_EQ(game.get<FriendModel>()->getFriend("1")->customListMask(), 0);
}

/// The phone's lists keep their picks and mark them; the tablet's give them up to the slots instead.
class InternationalTrainsScreenOnAPhone : public InternationalTrainsScreen {};

TEST_P(InternationalTrainsScreenOnAPhone, ARowIsMarkedExactlyWhileItsFriendIsAReceiver) {
    open(2);
    lists().btnAllFriends->setSelected(true);
    // Reads the marks from the state of each row's view, so it checks what is drawn and not just
    // the list of receivers.
    const auto marked = [this] {
        std::vector<std::string> names;
        for (const auto& row : rows<FriendItemViewRendererZentile>(lists().listSelectFriends)) {
            if (row->view()->currentState() == FriendItemViewMobileRendererZentile::SELECTED_STATE) {
                names.push_back(row->item()->firstName());
            }
        }
        return names;
    };
    // The rows are fetched anew for each tap, and at() throws when the index has no row. The
    // friends stand by name: 0 is Mira, 1 is Tomas and 2 is Zora.
    const auto tap = [this](std::size_t index) {
        rows<FriendItemViewRendererZentile>(lists().listSelectFriends).at(index)->btnSelect->onTriggered().dispatch();
    };
    // Zora is locked: the row hands her on, she is refused with her reason, and no mark stays.
    tap(2);
    EXPECT_EQ(game.gui()->dialogs.size(), 1U);
    EXPECT_TRUE(marked().empty());
    tap(0);
    tap(1);
    EXPECT_THAT(marked(), ElementsAre("Mira", "Tomas"));
    // Full: a tap on another row changes nothing, and one on a marked row lets its friend go.
    tap(2);
    EXPECT_EQ(game.gui()->dialogs.size(), 1U);
    tap(0);
    EXPECT_THAT(marked(), ElementsAre("Tomas"));
    const auto slots = rows<SelectedRecipientsViewRendererZentile>(lists().listSelectedRecipients);
    // With Mira gone, Tomas has moved up into the first slot. Freeing a slot has to clear the mark
    // on his row as well.
    slots[0]->btnRemoveFriend->onTriggered().dispatch();
    EXPECT_TRUE(marked().empty());
    EXPECT_TRUE(screen->receiversVector().empty());
}

TEST_P(InternationalTrainsScreen, TheTripTakesAsLongAsItsLongestLeg) {
    addContractors();
    open(3);
    ASSERT_EQ(lists().contractorsList().size(), 2U);
    pickContractor("port");
    EXPECT_EQ(lists().lblTime->text(), "02:00:00");
    // The quarry's hour is shorter than the port's two, so nothing changes: the legs are neither
    // added up to three hours nor replaced by the latest pick.
    pickContractor("quarry");
    EXPECT_EQ(lists().lblDuration->text(), "02:00:00");
    // The friend's leg abroad takes two and a half hours.
    pick("1");
    // The longest of 7200, 3600 and 9000 seconds is the friend's 9000.
    EXPECT_EQ(lists().lblTime->text(), "02:30:00");
}

TEST_P(InternationalTrainsScreen, ContractorsThatGainNothingBringOneWarningWhoseAnswerSendsGoesBackOrCloses) {
    addContractors();
    open(3);
    game.record({SendITTrainEvent::SEND_TRAIN});
    // Picks both contractors, tries to send and gives back the responder of the warning. The
    // dialogs are cleared just before the send so that only its own warning is counted. The lambda
    // returns a value, which rules out the ASSERT macros, so at(0) throws if no dialog came.
    const auto warn = [this] {
        pickContractor("quarry");
        pickContractor("port");
        lists().changeScreenToSend();
        game.gui()->dialogs.clear();
        screen->btnSend->onTriggered().dispatch();
        EXPECT_THAT(game.takeEvents(), testing::IsEmpty());
        EXPECT_EQ(game.gui()->dialogs.size(), 1U);
        return game.gui()->dialogs.at(0).responder;
    };
    const auto closed = warn();
    EXPECT_EQ(cast<AlertData>(game.gui()->dialogs[0].data)->message, texts->getString("TMW19"));
    closed->onAction().dispatch(closed, ActionResponder::ACTION_CLOSE);
    EXPECT_THAT(game.takeEvents(), testing::IsEmpty());
    // Closing the warning closes the send screen too: its own responder gets the close, and
    // nothing is sent.
    EXPECT_THAT(answers, ElementsAre(ActionResponder::ACTION_CLOSE));

    // Opened again, the screen starts afresh.
    screen->deinit();
    responder = respondAndStart(screen, make<InternationalTrainsViewConfig>(train, false), answers);
    EXPECT_TRUE(screen->receiversVector().empty());
    // "back" keeps the screen open on its receivers, in the selection step.
    const auto backed = warn();
    // The first round already left a close in `answers`, so the test compares the count before and
    // after instead of expecting an empty list.
    const std::size_t answered = answers.size();
    backed->onAction().dispatch(backed, InternationalTrainsControllerZentile::ACTION_BACK);
    EXPECT_THAT(game.takeEvents(), testing::IsEmpty());
    EXPECT_EQ(answers.size(), answered);
    EXPECT_EQ(screen->mainView()->currentState(), InternationalTrainsControllerZentile::STATE_DEFAULT);
    EXPECT_EQ(screen->receiversVector().size(), 2U);

    // The warning is brought up by hand this time, as warn would pick the two contractors a second
    // time.
    lists().changeScreenToSend();
    game.gui()->dialogs.clear();
    screen->btnSend->onTriggered().dispatch();
    ASSERT_EQ(game.gui()->dialogs.size(), 1U);
    const auto ignored = game.gui()->dialogs.at(0).responder;
    std::vector<std::string> contractors;
    // takeEvents shows only which event came, so a listener copies the contractor ids out of it
    // while it is being dispatched.
    game.context->dispatcher()->addEventListener(SendITTrainEvent::SEND_TRAIN,
                                                 unowned([&contractors](core::DispatcherEvent* event) {
                                                     contractors = cast<SendITTrainEvent>(event)->contractorIds;
                                                 }));
    ignored->onAction().dispatch(ignored, InternationalTrainsControllerZentile::ACTION_IGNORE);
    EXPECT_THAT(game.takeEvents(), ElementsAre(SendITTrainEvent::SEND_TRAIN));
    // The ids arrive in the order of the picks, which had survived the step back.
    EXPECT_THAT(contractors, ElementsAre("quarry", "port"));
}

/// The tablet's send step lists every material of the load, four rows at a time; the phone's shows the one that its
/// material switch picks.
class InternationalLoadScrolling : public InternationalTrainsScreen {};

TEST_P(InternationalLoadScrolling, ADragAndTheWheelReachTheLastMaterialOfAFiveMaterialLoad) {
    game.addDefinitions(R"({"wagon": [{"id": "bricks", "material_id": "7", "click_xp": 1, "width2": 200},
        {"id": "fuel", "material_id": "8", "click_xp": 1, "width2": 200},
        {"id": "glass", "material_id": "9", "click_xp": 1, "width2": 200}]})");
    // Five wagons with five different materials make five rows, one more than the tablet shows at
    // a time, so the list has something to scroll.
    open(1, {"timber", "nails", "bricks", "fuel", "glass"});
    pick("1");
    lists().changeScreenToSend();
    // The list is laid out for the new step before its scroll range is read.
    settle();
    ASSERT_EQ(lists().materialRows().size(), 5U);
    ui::ListControl& list = *lists().listMaterials;
    // Without a range to scroll, the comparison with the end would hold at 0 and prove nothing.
    ASSERT_GT(list.maxScrollPosition(), 0);

    EXPECT_GT(dragUpThenWheelDown(list), 0);
    EXPECT_EQ(list.scrollPosition(), list.maxScrollPosition());
    const auto shown = rows<MaterialSliderViewRendererZentile>(&list);
    ASSERT_FALSE(shown.empty());
    // The last row drawn holds the very object that is last in the load, so the end of the range
    // really shows the end of the list.
    EXPECT_EQ(shown.back()->material(), lists().materialRows().back());
}

/// The phone lists the contractors two a row, with neither arrows nor a slider beside them: more of them than the
/// list shows are reached by a finger's drag and the wheel.
class InternationalContractorsScrolling : public InternationalTrainsScreen {};

TEST_P(InternationalContractorsScrolling, ADragAndTheWheelReachTheLastOfSevenContractors) {
    std::string definitions;
    std::string data;
    for (int order = 1; order <= 7; ++order) {
        // JSON allows no comma before the first element, so only the second and later entries get
        // one in front.
        const char* separator = order == 1 ? "" : ", ";
        definitions += fmt::format(
            R"({}{{"id": "c{}", "order_id": {}, "it_total_duration": 3600, "start_time": 0, "end_time": 0}})",
            separator, order, order);
        // The ids run from c1 to c7 and the stations from 31 to 37. No stations for an era are
        // added for these contractors, and the list holds all seven even so.
        data += fmt::format(R"({}"c{}": {{"contractor_def_id": "c{}", "station_id": "{}", "is_finished": false,
            "quest": {{"level": 1, "is_finished": false, "progress": {{}}}}}})",
                            separator, order, order, 30 + order);
    }
    game.addDefinitions(R"({"contractor": [)" + definitions + "]}");
    game.addData(R"({"contractor": {)" + data + "}}");
    open(1);
    ui::ListControl& list = *lists().listSelectContractors;
    ASSERT_EQ(lists().contractorsList().size(), 7U);
    ASSERT_GT(list.maxScrollPosition(), 0);

    EXPECT_GT(dragUpThenWheelDown(list), 0);
    EXPECT_EQ(list.scrollPosition(), list.maxScrollPosition());
    const auto shown = rows<ContractorItemViewRendererZentile>(&list);
    ASSERT_FALSE(shown.empty());
    // Indices start at 0, so the seventh contractor has index 6.
    EXPECT_EQ(shown.back()->index(), 6);
    // A renderer in the pool may be hidden, so having the last row there is not enough.
    EXPECT_TRUE(shown.back()->view()->root()->visible());
    picture("international-contractors-scrolled");
}

INSTANTIATE_TEST_SUITE_P(Layouts, InternationalTrainsScreen, testing::Bool(),
                         [](const auto& info) { return info.param ? "Phone" : "Tablet"; });
// A suite of its own lets these tests run in one layout, while the base fixture's suite gets both
// values. An empty subclass is enough for that, since GoogleTest groups tests by the name of the
// fixture.
INSTANTIATE_TEST_SUITE_P(Layouts, InternationalTrainsScreenOnAPhone, testing::Values(true),
                         [](const auto&) { return "Phone"; });
INSTANTIATE_TEST_SUITE_P(Layouts, InternationalLoadScrolling, testing::Values(false),
                         [](const auto&) { return "Tablet"; });
INSTANTIATE_TEST_SUITE_P(Layouts, InternationalContractorsScrolling, testing::Values(true),
                         [](const auto&) { return "Phone"; });

} // namespace
} // namespace duzeva::game
