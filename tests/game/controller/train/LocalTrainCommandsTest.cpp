/*
 * Plays the player's actions on local trains through events and checks state, rails, money and the
 * tasks queued for the server. The fixture loads its own locomotive, destinations and speed-up
 * price before the game starts. The helpers then send a train, act on it and answer the newest
 * dialog. A send may leave at once, be refused with an alert, or wait for the player's yes. The
 * last tests also follow the train's sub-state, which changes as time and frames advance.
 */
#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/Localization.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/RailType.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/destinations/IDestinationManager.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainViewData.h"
#include "runtime/Json.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// The player's own trains sent, called back and hurried home. "tank" costs 5 gold and earns 2 experience a trip.
class LocalTrains : public Test {
protected:
    LocalTrains() {
        // Definitions and data must be in place before the game starts. "fair" has four rails, one
        // for each train of the last test, and is the one destination here with a countdown. The
        // long destinations carry the warning flag, so a send to them asks first.
        game.addDefinitions(R"({
            "locomotive": [{"id": "dart", "dispatch_tax": 5, "dispatch_xp": 2, "speed": 600, "brake_time": 1,
                            "acceleration_time": 1, "width2": 600}],
            "destination_countdown": [{"id": 1, "is_active": 1, "active_time": 3600, "cooldown": 7200}],
            "destination": [{"id": "fair", "time": 100, "profit_multiplier": 10, "destination_countdown_id": 1,
                             "rail_count": 4},
                            {"id": "far", "time": 86340, "show_effectivity_warning": 1},
                            {"id": "day", "time": 90000, "show_effectivity_warning": 1},
                            {"id": "dayAndHalf", "time": 129600, "show_effectivity_warning": 1},
                            {"id": "dayAndQuarter", "time": 108000, "show_effectivity_warning": 1},
                            {"id": "twoDays", "time": 172800, "show_effectivity_warning": 1}]})");
        game.addData(R"({"destination_countdowns": [{"destination_countdown_id": 1, "start_time": 0}],
                         "trains_player": {"show_effectivity_warning": true}})");
        // With A and B at 0 only C counts, so a speed-up costs 4 gems in the tests below, however
        // much of the trip is left.
        game.definitions.setting("local_speed_up_matrix",
                                 parseJson(R"([{"from": 0, "to": 60, "A": 0, "B": 0, "C": 4}])"));
        game.start();
    }

    /// A train behind "dart", which pulls in and out within seconds.
    Ref<TrainModel> assembleDart() {
        // The train is first assembled as usual and then edited to pull one "timber" wagon behind
        // "dart". Editing keeps the train's uid, so the reference taken before stays good.
        const auto train = game.assemble(TrainType::LOCAL);
        game.trains()->editTrain(train->uid(), TrainType::LOCAL,
                                 TrainDescriptor::initByLocoAndWagons(game.definition<LocomotiveDefinition>("dart"),
                                                                      {game.definition<WagonDefinition>("timber")}));
        return train;
    }

    void setGold(double amount) { game.materials()->setPlayerMaterial(MaterialId::GOLD, amount); }

    // With ignoreEmptyTrain left false, a train that lacks passengers brings up a dialog instead
    // of leaving.
    void send(const TrainModel* train, const std::string& destinationId = "village", bool ignoreEmptyTrain = false) {
        const auto event = make<SendTrainEvent>(SendTrainEvent::SEND_TO_DESTINATION, train->uid(), destinationId);
        event->ignoreEmptyTrain = ignoreEmptyTrain;
        game.dispatch(event);
    }

    void act(const char* type, const TrainModel* train) { game.dispatch(make<TrainEvent>(type, train->uid())); }

    /// Answers the newest dialog.
    void answer(const std::string& action) {
        // At least one dialog must have been opened. The responder is held in a local, so it stays
        // alive even if handling the answer changes the dialog list.
        const auto responder = game.gui()->dialogs.back().responder;
        responder->onAction().dispatch(responder, action);
    }

    StationGame game;
};

TEST_F(LocalTrains, ExactlyTheTaxSendsTheTrainAndOneCoinLessShowsTheShortfall) {
    const auto train = game.assemble(TrainType::LOCAL);
    setGold(5);
    send(train);
    EXPECT_EQ(train->state(), TrainState::LOCAL_TO_DESTINATION);
    EXPECT_EQ(game.amount(MaterialId::GOLD), 0);
    EXPECT_EQ(game.player()->getExperience(), 2);
    // The expected load is taken from the train itself, so the check covers the shape of the task
    // and not the size of the profit.
    EXPECT_THAT(game.takeTasks(),
                ElementsAre(fmt::format(R"(train/send_local_train_to_destination {{"v":"3","destination_id":"village",)"
                                        R"("load":{},"train_id":"{}","departure":1700000000000}})",
                                        toJson(train->calculateRealProfit()->getLoadDynamicMap()), train->serverId())));

    const auto second = game.assemble(TrainType::LOCAL);
    setGold(4);
    send(second);
    EXPECT_EQ(second->state(), TrainState::LOCAL_AT_STATION);
    // One dialog in all: the paid send opened none, and the refused one opened the alert, whose
    // data holds the missing 5 - 4 = 1 coin.
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    const auto alert = cast<AlertData>(game.gui()->dialogs[0].data);
    EXPECT_EQ(cast<IMaterialsCollection>(alert->data())->getMaterialAmount(MaterialId::GOLD), 1);
    EXPECT_THAT(game.takeTasks(), IsEmpty());
}

TEST_F(LocalTrains, PassengerTrainTakesWhatWaitsOnlyOnceThePlayerAgrees) {
    const auto train = game.assemble(TrainType::LOCAL, {"coach"});
    setGold(10);
    send(train);
    EXPECT_EQ(cast<AlertData>(game.gui()->dialogs.back().data)->title, "[%TMM16%]") << "Nobody to carry";

    // Five people are enough to offer the trip but not to leave without asking. The train stays at
    // the station, and it loads the five only after the yes.
    game.materials()->setPlayerMaterial(MaterialId::PEOPLE, 5);
    send(train);
    EXPECT_EQ(train->state(), TrainState::LOCAL_AT_STATION);
    answer(ActionResponder::ACTION_YES);
    EXPECT_EQ(train->state(), TrainState::LOCAL_TO_DESTINATION);
    EXPECT_EQ(game.amount(MaterialId::PEOPLE), 0);
    EXPECT_EQ(train->calculateRealProfit()->getMaterialAmount(MaterialId::PEOPLE), 5);
}

TEST_F(LocalTrains, AnAgreementThatComesTooLateIsLoggedAndSendsNothing) {
    const auto train = game.assemble(TrainType::LOCAL, {"coach"});
    setGold(10);
    game.materials()->setPlayerMaterial(MaterialId::PEOPLE, 5);
    send(train);
    // The passengers vanish between the question and the answer, so the check has to be made again
    // when the yes comes. Otherwise the tax would be taken for an empty train.
    game.materials()->setPlayerMaterial(MaterialId::PEOPLE, 0);
    // Drops what was queued so far, so the empty list at the end speaks for the answer alone.
    game.takeTasks();
    answer(ActionResponder::ACTION_YES);
    EXPECT_THAT(game.log.takeMessages(), Contains(HasSubstr("Can't send empty train!")));
    EXPECT_EQ(train->state(), TrainState::LOCAL_AT_STATION);
    EXPECT_EQ(game.amount(MaterialId::GOLD), 10);
    EXPECT_THAT(game.takeTasks(), IsEmpty());
}

TEST_F(LocalTrains, ALongTripAsksFirstAndGivesItsLengthInHoursOrDays) {
    // Both texts are given so that the message shows which unit was chosen as well as the number.
    cast<Localization>(StaticContext::getLocalization())->parseCSV("TMW14,Away %s hours\nTMW15,Away %s days");
    setGold(100);
    const auto train = game.assemble(TrainType::LOCAL);
    // Below 86400 seconds the length is in hours, cut down: 86340 / 3600 = 23.98 gives 23. From a
    // day on it is in days with at most one decimal: 90000 / 86400 = 1.04 gives 1, 129600 gives
    // 1.5, 108000 is 1.25 and gives 1.3, and 172800 gives 2 without a decimal.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"far", "Away 23 hours"},           {"day", "Away 1 days"},
        {"dayAndHalf", "Away 1.5 days"},    {"twoDays", "Away 2 days"},
        {"dayAndQuarter", "Away 1.3 days"},
    };
    for (const auto& [destination, message] : cases) {
        send(train, destination);
        ASSERT_EQ(train->state(), TrainState::LOCAL_AT_STATION) << destination;
        EXPECT_EQ(cast<AlertData>(game.gui()->dialogs.back().data)->message, message);
        // A no leaves the train at the station, so the same train can ask about the next
        // destination.
        answer(ActionResponder::ACTION_NO);
    }
    // None of the refused trips may have reached the server.
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    send(train, "day");
    answer(ActionResponder::ACTION_YES);
    EXPECT_EQ(train->state(), TrainState::LOCAL_TO_DESTINATION);
}

TEST_F(LocalTrains, ACountdownStartsOnlyWithATrainThatReallyLeaves) {
    const auto manager = game.get<IDestinationManager>();
    const auto fair = game.definition<DestinationDefinition>("fair");
    setGold(100);
    const auto train = game.assemble(TrainType::LOCAL);
    send(train);
    ASSERT_EQ(manager->getCountdownDestinationState(fair), CountdownDestinationState::READY);
    // This train is already on its way to the village, so the second send is refused and logged.
    // If the countdown were started before that check, it would run with no train sent.
    send(train, "fair");
    EXPECT_THAT(game.log.takeMessages(), Contains(HasSubstr("SendLocalTrainToDestinationCommand: ")));
    EXPECT_EQ(manager->getCountdownDestinationState(fair), CountdownDestinationState::READY);

    // A fresh train that can leave is what turns the countdown from READY to ACTIVE.
    send(game.assemble(TrainType::LOCAL), "fair");
    EXPECT_EQ(manager->getCountdownDestinationState(fair), CountdownDestinationState::ACTIVE);
}

TEST_F(LocalTrains, CancellingGivesBackTheTaxButNotThePassengersOrTheExperience) {
    const auto train = game.assemble(TrainType::LOCAL, {"coach"});
    setGold(5);
    // With 20 people waiting the train leaves without a question, unlike with five, so no dialog
    // has to be answered here.
    game.materials()->setPlayerMaterial(MaterialId::PEOPLE, 20);
    send(train);
    game.takeTasks();
    act(TrainEvent::CANCEL_TRAIN, train);
    EXPECT_EQ(train->state(), TrainState::LOCAL_CANCELLED);
    EXPECT_EQ(game.amount(MaterialId::GOLD), 5);
    // The tax comes back, but the passengers who boarded do not return to the stock, and the 2
    // experience from the dispatch are kept.
    EXPECT_EQ(game.amount(MaterialId::PEOPLE), 0);
    EXPECT_EQ(game.player()->getExperience(), 2);
    EXPECT_THAT(game.takeTasks(),
                ElementsAre(fmt::format(R"(train/cancel_local_train {{"train_id":"{}"}})", train->serverId())));
}

TEST_F(LocalTrains, SpeedingUpTakesTheGemsAndBringsTheTrainHomeLoaded) {
    const auto train = game.assemble(TrainType::LOCAL);
    setGold(5);
    send(train);
    game.takeTasks();
    act(TrainEvent::SPEED_UP_TRAIN, train);
    ASSERT_EQ(game.gui()->dialogs.back().id, DialogId::SPEED_UP);
    EXPECT_EQ(cast<SpeedUpDTO>(game.gui()->dialogs.back().data)->gemsCost, 4);

    // One gem short: confirming opens the gems offer, and the train stays on its way.
    game.materials()->setPlayerMaterial(MaterialId::GEM, 3);
    answer(SpeedUpDTO::ACTION_CONFIRM_GEM);
    EXPECT_THAT(game.gui()->screens, ElementsAre(Field(&RecordingGUI::Opening::id, ScreenName::GEMS_OFFER)));
    EXPECT_EQ(train->state(), TrainState::LOCAL_TO_DESTINATION);

    game.materials()->setPlayerMaterial(MaterialId::GEM, 4);
    // The first dialog has been answered, so the speed-up is asked for again and the newest dialog
    // gets the answer.
    act(TrainEvent::SPEED_UP_TRAIN, train);
    answer(SpeedUpDTO::ACTION_CONFIRM_GEM);
    EXPECT_EQ(game.amount(MaterialId::GEM), 0);
    EXPECT_EQ(train->state(), TrainState::LOCAL_AT_STATION);
    // A sped-up train skips the rest of the trip but not its earnings, so it must stand at home
    // with its load.
    EXPECT_FALSE(train->isEmpty());
    EXPECT_THAT(
        game.takeTasks(),
        ElementsAre(fmt::format(R"(train/speed_up_local_train {{"train_id":"{}","gems_cost":4}})", train->serverId())));
}

TEST_F(LocalTrains, ATrainSpedUpWhileLeavingHomeComesBackOntoItsRail) {
    const auto train = assembleDart();
    // A newly assembled train first has to pull in. Twenty seconds are enough for "dart" to come
    // to rest.
    game.advance(20'000);
    ASSERT_EQ(train->subState(), TrainSubState::IDLE);
    setGold(5);
    game.materials()->setPlayerMaterial(MaterialId::GEM, 4);
    send(train);
    // One frame is enough to start the departure, which catches the train while it is still
    // leaving its own station.
    game.frames.step();
    ASSERT_EQ(train->subState(), TrainSubState::DEPARTING);
    act(TrainEvent::SPEED_UP_TRAIN, train);
    answer(SpeedUpDTO::ACTION_CONFIRM_GEM);
    // The state changes at once, while the sub-state still has to play the arrival. The two are
    // separate, and only the second needs the time that follows.
    EXPECT_EQ(train->state(), TrainState::LOCAL_AT_STATION);
    EXPECT_EQ(train->subState(), TrainSubState::ARRIVING);
    game.advance(20'000);
    EXPECT_EQ(train->subState(), TrainSubState::IDLE);
    // Exactly one entry: the train must be neither missing from its rail nor listed twice.
    EXPECT_THAT(game.mainRails()->getTrains(), ElementsAre(train));
}

TEST_F(LocalTrains, ATrainSpedUpOnItsWayHomeLeavesTheDestinationsRailWhereverItIsInLeaving) {
    // Once its stay is over, a train may still be pulling in, lowering its pantograph, about to go or going.
    const std::vector<std::string> phases = {TrainSubState::ARRIVING, TrainSubState::PANTOGRAPH_DOWN,
                                             TrainSubState::IDLE, TrainSubState::DEPARTING};
    // Adds one rail for each phase, so that all the trains find a place at home.
    game.stations()->incrementPlayerStationsRails(RailType::CASSIC, static_cast<int>(phases.size()));
    std::vector<Ref<TrainModel>> trains;
    for (std::size_t count = 0; count < phases.size(); ++count) {
        trains.push_back(assembleDart());
    }
    game.advance(20'000);
    // For four trains that is 5 * 4 = 20 gold for the taxes and 4 * 4 = 16 gems for the speed-ups.
    setGold(5.0 * static_cast<double>(trains.size()));
    game.materials()->setPlayerMaterial(MaterialId::GEM, 4.0 * static_cast<double>(trains.size()));
    for (const auto& train : trains) {
        send(train, "fair");
    }
    // Picks a moment when the stay is over but the trains still occupy the destination's rails.
    // The two assertions at the top of the loop confirm both, so a change to the trip times stops
    // the test there.
    game.advance(56'500);
    const auto destinationRails = game.stations()->getDestinationStation("fair")->railsModel();
    // Empties the log, so the check in the loop sees only messages caused by the speed-ups.
    game.log.takeMessages();

    for (std::size_t index = 0; index < phases.size(); ++index) {
        SCOPED_TRACE(phases[index]);
        const auto& train = trains[index];
        ASSERT_EQ(train->state(), TrainState::LOCAL_TO_STATION);
        ASSERT_TRUE(destinationRails->hasTrain(train->uid()));
        // The trains were sent together and go through their phases together, so each phase is set
        // by hand.
        train->setSubState(phases[index]);
        act(TrainEvent::SPEED_UP_TRAIN, train);
        answer(SpeedUpDTO::ACTION_CONFIRM_GEM);
        EXPECT_EQ(train->state(), TrainState::LOCAL_AT_STATION);
        // Whatever the phase, the train has to leave the destination's rail and appear on the one
        // at home. A train left behind would keep a rail of "fair" occupied.
        EXPECT_FALSE(destinationRails->hasTrain(train->uid()));
        EXPECT_TRUE(game.mainRails()->hasTrain(train->uid()));
        EXPECT_THAT(game.log.takeMessages(), IsEmpty());
    }
    EXPECT_THAT(destinationRails->getTrains(), IsEmpty());
}

} // namespace
} // namespace duzeva::game
