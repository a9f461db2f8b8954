#include "ClientOnStandIn.h"

#include "game/definitions/BuildableDefinition.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/station/BuildableDTO.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/IStationModel.h"
#include "runtime/Json.h"

#include <gmock/gmock.h>

namespace duzeva::devserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// When the winter fair next opens after the client's first clock, 22 December 2023: it comes every year.
constexpr double FAIR_START_MS = 1703203200 * 1000.0;
/// Between two runs of the engineer's last contract, which opens on the 7th of every month at 09:00 UTC and closes on
/// the 28th: 1 December 2023, and that month's opening.
constexpr double BETWEEN_OPENINGS_MS = 1701388800 * 1000.0;
constexpr double NEXT_OPENING_MS = 1701939600 * 1000.0;
/// After that fair, 6 January 2024, and when the next one opens, 22 December 2024.
constexpr double AFTER_THE_FAIR_MS = 1704499200 * 1000.0;
constexpr double NEXT_FAIR_MS = 1734825600 * 1000.0;

/// The contracts player of the sample content, at level 4: Ada the engineer (1) wants a workshop on her station
/// (100001), the harbour master (2) three timber wagons, the timber merchant (4) wood at every level, and the winter
/// fair (3) is still to come.
class ContractorRules : public testing::Test {
protected:
    ContractorRules() : play("contracts") {}

    static Value task(const char* module, const char* action, std::string_view params) {
        return Value::map({{"module_id", module}, {"action", action}, {"params", parseJson(params)}});
    }

    Value sections() { return play.initialData(); }

    Value collect(const std::string& contractorId, const std::string& placedIds) {
        return play.sendDataRequest({{"data", "contractor/collect_reward"},
                                     {"contractor_id", contractorId},
                                     {"reward_instance_ids", placedIds},
                                     {"wallpost_timestamp", "null"}});
    }

    /// The records of the results that tell of contractors.
    static std::vector<Value> contractorNews(const Value& results) {
        std::vector<Value> news;
        for (const Value& collection : results.items()) {
            for (const Value& result : collection.isList() ? collection.items() : std::vector{collection}) {
                if (result["module"] == Value("contractor") && result["data"]["contractor"].isMap()) {
                    news.push_back(result["data"]["contractor"]);
                }
            }
        }
        return news;
    }

    /// Puts a copy of a train that the player sent to a contractor at its station, and has the player collect it.
    Value collectCopy(const std::string& contractorId, const std::string& locomotive, const Value& wagons,
                      const std::string& profit) {
        play.changeOnServer([&](const Value& sections) {
            if (!sections["train_it_contractors"].isMap()) {
                sections.set("train_it_contractors", Value::map());
            }
            sections["train_it_contractors"].set("9_" + contractorId, Value::map({{"train_id", "9"},
                                                                                  {"contractor_def_id", contractorId},
                                                                                  {"locomotive_def_id", locomotive},
                                                                                  {"wagon_ids", wagons},
                                                                                  {"total_load", ""}}));
        });
        return play.sendTasks(Value::list({task("train", "click_out_contractor_it",
                                                R"({"train_id": "9", "contractor_def_id": ")" + contractorId +
                                                    R"(", "train_profit": )" + profit + "}")}));
    }

    ClientOnStandIn play;
};

TEST_F(ContractorRules, ALoginGivesEachStartedContractorItsRecordStationAndHoldings) {
    const Value data = sections();
    const Value& records = data["contractor"];
    EXPECT_EQ(toJson(records["1"]), R"({"contractor_def_id":"1","station_id":"100001","is_finished":false,)"
                                    R"("order_id":0,"quest":{"level":1,"is_finished":false,)"
                                    R"("progress":{"1":{"amount":0}}}})");
    EXPECT_EQ(toJson(records["3"]), R"({"contractor_def_id":"3","is_future":true,"order_id":0})");
    const Value& endless = records["4"]["quest"]["definition"];
    EXPECT_EQ(endless["id"], Value("endless-4-1"));
    EXPECT_EQ(toJson(endless["objective"].at(0)["amount"]), "100");
    // The stations come only when asked for.
    EXPECT_FALSE(data["station"].has("100001"));
    EXPECT_EQ(data["material"]["1"]["1"]["amount"], Value(500));
    EXPECT_EQ(data["storage"]["1"]["capacity"], Value(20));
    EXPECT_EQ(toJson(data["extension2"]["2"]), R"({"owned_extension":{"81":1}})");

    // Once the fair has started, a later login completes its record.
    play.restartClient(data, FAIR_START_MS + 1000);
    const Value later = sections();
    EXPECT_EQ(later["contractor"]["3"]["station_id"], Value("100003"));
    EXPECT_EQ(later["material"]["3"]["1"]["amount"], Value(200));
    EXPECT_EQ(toJson(later["contractor"]["1"]), toJson(records["1"])) << "A record that the player has stays";
}

TEST_F(ContractorRules, TheWinterFairComesBackEveryYearWithAFreshContractAndStation) {
    play.restartClient(sections(), FAIR_START_MS + 1000);
    const Value first = sections()["contractor"]["3"];
    ASSERT_EQ(first["station_id"], Value("100003"));
    play.changeOnServer([](const Value& sections) {
        sections["contractor"]["3"].set("quest", parseJson(R"({"level": 1, "is_finished": true, "progress": {}})"));
        sections["material"]["3"]["1"].set("amount", 7);
    });

    // Between two fairs the player's record is the last one's, as the client shows its end.
    play.restartClient(sections(), AFTER_THE_FAIR_MS);
    EXPECT_EQ(sections()["contractor"]["3"]["quest"]["is_finished"], Value(true));

    play.restartClient(sections(), NEXT_FAIR_MS + 1000);
    const Value next = sections();
    EXPECT_EQ(toJson(next["contractor"]["3"]), toJson(first));
    EXPECT_EQ(next["material"]["3"]["1"]["amount"], Value(200));
    EXPECT_FALSE(next.has("contractor_seasons")) << "The stand-in keeps its seasons to itself";
}

TEST_F(ContractorRules, AWorkshopOnTheEngineersStationFinishesHerQuestWhoseRewardIsPaidOnce) {
    const double experience = sections()["trains_player"]["xp"].asDouble();
    play.client().dispatch(make<game::ContractorEvent>(game::ContractorEvent::VISIT, "1"));
    play.flush();
    const auto stations = play.client().stations();
    const std::string station = stations->getContractorStationUid("1");
    ASSERT_EQ(stations->currentStationUid(), station);

    const auto workshop = play.client().definition<game::BuildingDefinition>("9");
    const auto item = game::BuildableDTO::createFromDefinition(workshop, "73", "", 1, 1);
    item->x = 30;
    item->planeIndex = 1;
    play.client().dispatch(make<game::StationBuildableEvent>(game::StationBuildableEvent::BUILDABLE_BUY, station,
                                                             game::ObjectType::BUILDING, game::BuildableDTO::NEW_ID,
                                                             item));
    const Value placed = play.flush();
    const auto news = contractorNews(placed);
    ASSERT_THAT(news, testing::SizeIs(1)) << toJson(placed) << play.client().gui()->dialogs.size();
    EXPECT_EQ(news.at(0)["1"]["quest"]["is_finished"], Value(true));
    EXPECT_EQ(toJson(news.at(0)["1"]["owned_extension"]), R"({"81":1})");
    const Value bought = sections();
    EXPECT_EQ(bought["material"]["1"]["1"]["amount"], Value(300));
    EXPECT_EQ(bought["material"]["1"]["5"]["amount"], Value(150));

    const Value collected = collect("1", R"({"2": "123"})");
    const auto moved = contractorNews(collected);
    ASSERT_THAT(moved, testing::SizeIs(1)) << toJson(collected);
    EXPECT_EQ(toJson(moved.at(0)["1"]["quest"]),
              R"({"level":2,"is_finished":false,"progress":{"1":{"amount":0},"2":{"amount":0}}})");
    const Value after = sections();
    EXPECT_EQ(after["trains_player"]["xp"].asDouble(), experience + 20 + 40) << "The workshop's and the quest's";
    EXPECT_EQ(after["material"]["player"]["1"]["amount"].asDouble(),
              bought["material"]["player"]["1"]["amount"].asDouble() + 300);

    const Value again = collect("1", R"({"2": "124"})");
    EXPECT_EQ(again.at(0).at(0)["success"], Value(false));
    const Value last = sections();
    EXPECT_EQ(toJson(last["contractor"]["1"]), toJson(after["contractor"]["1"]));
    EXPECT_EQ(last["trains_player"]["xp"], after["trains_player"]["xp"]);

    // Level 2 wants the old cottage gone: selling it counts.
    const auto cleared = contractorNews(play.sendTasks(Value::list(
        {task("station", "sell_station_object", R"({"station_id": "100001", "type": "building", "id": "2"})")})));
    ASSERT_THAT(cleared, testing::SizeIs(1));
    EXPECT_EQ(toJson(cleared.at(0)["1"]["quest"]["progress"]), R"({"1":{"amount":1},"2":{"amount":0}})");

    // A fresh visit finds the lamp that the reward put there.
    const Value answer = play.sendDataRequest({{"data", "contractor/get_station_data"}, {"station_id", "100001"}});
    const Value& decorations = answer.at(0).at(0)["data"]["get_station_data"]["station"]["100001"]["decoration"];
    ASSERT_THAT(decorations.items(), testing::SizeIs(1));
    EXPECT_EQ(toJson(decorations.at(0)), R"({"id":"123","def_id":"3","x":20,"y":1,"z_index":0,)"
                                         R"("cant_sell_and_move_at_contractor":true})");
}

TEST_F(ContractorRules, TheShareOfACollectedTrainCountsForTheObjectivesThatItServes) {
    // The timber merchant asks for 100 wood; the harbour master for three timber wagons (wagon 2).
    collectCopy("4", "1", Value::list({"2"}), R"({"5": 60})");
    EXPECT_EQ(sections()["contractor"]["4"]["quest"]["progress"]["1"]["amount"], Value(60));
    const auto news = contractorNews(collectCopy("4", "1", Value::list({"2"}), R"({"5": 60})"));
    ASSERT_THAT(news, testing::SizeIs(1));
    EXPECT_EQ(news.at(0)["4"]["quest"]["is_finished"], Value(true)) << "120 of 100";

    EXPECT_THAT(contractorNews(collectCopy("2", "1", Value::list({"2", "1", "2"}), "{}")), testing::SizeIs(1));
    EXPECT_EQ(sections()["contractor"]["2"]["quest"]["progress"]["1"]["amount"], Value(2));
    // A train of other wagons does nothing for it, and tells nothing.
    EXPECT_THAT(contractorNews(collectCopy("2", "1", Value::list({"1"}), "{}")), IsEmpty());

    // The endless quest's reward is its level's, and the next level asks for more.
    const auto next = contractorNews(collect("4", "{}"));
    ASSERT_THAT(next, testing::SizeIs(1));
    EXPECT_EQ(next.at(0)["4"]["quest"]["definition"]["id"], Value("endless-4-2"));
    EXPECT_EQ(toJson(next.at(0)["4"]["quest"]["definition"]["objective"].at(0)["amount"]), "200");
}

TEST_F(ContractorRules, AQuestCountsOnlyOnceItHasStartedAndEitherObjectiveFinishesAnEitherOrQuest) {
    // The engineer's third contract, wood or a steam train of the first level, has closed for the month.
    play.restartClient(sections(), BETWEEN_OPENINGS_MS);
    play.changeOnServer([](const Value& sections) {
        sections["contractor"]["1"].set("quest", parseJson(R"({"level": 3, "is_finished": false,
            "progress": {"1": {"amount": 0}, "2": {"amount": 0}}})"));
    });
    EXPECT_THAT(contractorNews(collectCopy("1", "1", Value::list({"1"}), "{}")), IsEmpty());

    play.restartClient(sections(), NEXT_OPENING_MS + 1000);
    const auto news = contractorNews(collectCopy("1", "1", Value::list({"1"}), "{}"));
    ASSERT_THAT(news, testing::SizeIs(1));
    EXPECT_EQ(toJson(news.at(0)["1"]["quest"]),
              R"({"level":3,"is_finished":true,"progress":{"1":{"amount":0},"2":{"amount":1}}})");
}

TEST_F(ContractorRules, ALocomotiveThatAContractPaysIntoThePlayersStorageJoinsTheMuseumOnce) {
    // The harbour master's last contract pays the kingfisher (locomotive 3), which the player's museum lacks.
    play.changeOnServer([](const Value& sections) {
        sections["contractor"]["2"].set("quest", parseJson(R"({"level": 2, "is_finished": true,
            "progress": {"1": {"amount": 1}}})"));
    });
    const Value results = collect("2", "{}");
    EXPECT_EQ(sections()["museum2"]["data"], Value("1,3"));
    EXPECT_NE(toJson(results).find(R"("add_locomotive":{"def_id":"3"})"), std::string::npos) << toJson(results);
}

TEST_F(ContractorRules, WhatNamesNoContractorOfThePlayersFailsAloneAndChangesNothing) {
    const Value before = sections()["contractor"];
    const Value results = play.sendTasks(Value::list({
        task("contractor", "pin", R"({"contractor_id": "1", "order_id": 4})"),
        task("contractor", "pin", R"({"contractor_id": "99", "order_id": 5})"),
        task("contractor", "pin", R"({"contractor_id": "2", "order_id": -1})"),
        task("contractor", "unpin", R"({"contractor_id": "99"})"),
    }));
    std::vector<bool> succeeded;
    for (const Value& result : results.items()) {
        succeeded.push_back(result.size() == 0 || result.at(0)["success"] == Value(true));
    }
    EXPECT_THAT(succeeded, ElementsAre(true, false, false, false));
    EXPECT_EQ(results.at(0).size(), 0U) << "The client has the pin already";
    const Value after = sections()["contractor"];
    EXPECT_EQ(after["1"]["order_id"], Value(4));
    EXPECT_EQ(after["2"]["order_id"], before["2"]["order_id"]);

    EXPECT_EQ(
        play.sendDataRequest({{"data", "contractor/get_station_data"}, {"station_id", "1"}}).at(0).at(0)["success"],
        Value(false))
        << "The player's own station is no contractor's";
    EXPECT_EQ(collect("2", "{}").at(0).at(0)["success"], Value(false)) << "No reward waits";
    EXPECT_EQ(collect("99", "{}").at(0).at(0)["success"], Value(false));
}

} // namespace
} // namespace duzeva::devserver
