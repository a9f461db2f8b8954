/*
 * Runs the contractors model and ContractsHelper on a TestGame filled with definition rows and
 * server records. A test first describes contractors with define(), then passes their records to
 * start(), which starts the game and from then on collects expiry events in `expired`. Time moves
 * only through game.advance(), and model changes are seen through events or through the returned
 * records. ContractsOrder builds on the same fixture with ten fixed contractors and checks how the
 * helper filters and sorts them.
 */
#include "game/model/contractors/ContractorsModel.h"
#include "game/definitions/QuestDefinition.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/ContractsHelper.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/station/IExtensionsModel.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Milliseconds, the unit game.advance() takes, while the season bounds in the definitions are in
// seconds.
constexpr int MINUTE_MS = 60'000;

/// A contractor record as the server sends it, at quest `level`.
std::string contractorRecord(const std::string& id, std::string_view extra = "", int level = 1) {
    // Yields one `"id": {...}` member without outer braces, so several can be joined into a
    // section and a lone one must be wrapped by the caller. `extra` lands after the quest object
    // and must bring its own leading comma. It may also repeat an earlier key such as "quest" to
    // override it.
    return fmt::format(R"("{0}": {{"contractor_def_id": "{0}", "station_id": "s{0}", "is_finished": false,
                          "quest": {{"level": {1}, "is_finished": false, "progress": {{}}}}{2}}})",
                       id, level, extra);
}

// Definitions and records must be in place before the game starts, so define() comes first and
// start() once after it.
class ContractorsModelTest : public testing::Test {
protected:
    // The pin counter is static and outlives a single test. Without this reset the numbers
    // expected from assignNextPinOrderId() would depend on which tests ran earlier in the process.
    ContractorsModelTest() { ContractorVO::NEXT_PIN_ORDERO_ID = 1; }

    /// A contractor of the table, whose season ends that many minutes after the start when `endMinutes` is given.
    void define(const std::string& id, std::optional<int> endMinutes = {}, std::string_view extra = "") {
        // A negative value gives a season that is already over: -1 ends 60 seconds before the
        // start, while 10 ends 600 seconds after it. Leaving the minutes out writes 0, which
        // stands for no season.
        const int end = endMinutes ? TestGame::START_SECONDS + *endMinutes * 60 : 0;
        // Each call adds one row to the contractor table, so a test builds its table by calling
        // define() repeatedly. Every row has from_level 1 and order_id 1, which leaves the season
        // and `extra` as the differences between contractors.
        game.addDefinitions(fmt::format(
            R"({{"contractor": [{{"id": "{}", "from_level": 1, "order_id": 1, "start_time": 0, "end_time": {}, "loca_name": "C{}"{}}}]}})",
            id, end, id, extra));
    }

    Ref<IContractorsModel> start(std::initializer_list<std::string> records) {
        std::string section;
        for (const std::string& record : records) {
            // The separator goes in only once something has been written, because JSON allows no
            // leading or trailing comma. An empty list therefore gives an empty contractor
            // section.
            section += (section.empty() ? "" : ", ") + record;
        }
        game.addData("{\"contractor\": {" + section + "}}");
        game.start();
        // The listener is added after game.start(), so `expired` holds only expiries announced
        // from that moment on, in the order they are dispatched.
        game.context->dispatcher()->addEventListener(ContractorEvent::HAS_EXPIRED,
                                                     unowned([this](core::DispatcherEvent* event) {
                                                         expired.push_back(cast<ContractorEvent>(event)->contractorId);
                                                     }));
        return game.get<IContractorsModel>();
    }

    TestGame game;
    std::vector<std::string> expired;
};

TEST_F(ContractorsModelTest, SeasonalContractorsExpireInTheOrderOfTheirEndsAndSharedEndsTogether) {
    define("late", 10);
    define("early", 1);
    define("twin", 10);
    define("gone", -1);
    // Thirty days are 2,592,000,000 ms, more than a signed 32-bit count of milliseconds can hold
    // (2,147,483,647).
    define("far", 30 * 24 * 60);
    define("plain");
    // The records arrive with "late" before "early", so the expected order can't simply be the
    // order of the records. "late" and "twin" share an end, and among themselves they keep the
    // order given here.
    start({contractorRecord("late"), contractorRecord("early"), contractorRecord("twin"), contractorRecord("gone"),
           contractorRecord("far"), contractorRecord("plain")});

    // Stops at 59.9 s, just short of the end of "early" at 60 s. The next step of 200 ms reaches
    // 60.1 s and crosses it, and nine more minutes reach 10 min 0.1 s, just past the shared end of
    // "late" and "twin".
    game.advance(MINUTE_MS - 100);
    EXPECT_THAT(expired, IsEmpty());
    game.advance(200);
    EXPECT_THAT(expired, ElementsAre("early"));
    game.advance(9 * MINUTE_MS);
    EXPECT_THAT(expired, ElementsAre("early", "late", "twin"));
    // The one already over at the start is never reported, nor the one beyond a timeout's reach.
    game.advance(60 * MINUTE_MS);
    EXPECT_THAT(expired, ElementsAre("early", "late", "twin"));
}

TEST_F(ContractorsModelTest, PinOrdersGrowPastEveryOrderReceived) {
    define("a");
    define("b");
    define("c");
    // "c" brings no order_id and so starts unpinned. The highest order received is 7, so the next
    // one handed out is 8, whatever the order of the records.
    const auto model = start({contractorRecord("a", R"(, "order_id": 7)"), contractorRecord("b", R"(, "order_id": 3)"),
                              contractorRecord("c")});
    const auto c = model->getContractor("c");
    EXPECT_FALSE(c->isPinned());
    EXPECT_EQ(c->assignNextPinOrderId(), 8);
    EXPECT_TRUE(c->isPinned());
    // Clearing returns 0, the unpinned value, but doesn't give the number back: 8 has been used,
    // so the next pin gets 9.
    EXPECT_EQ(c->clearPinOrderId(), 0);
    EXPECT_EQ(c->assignNextPinOrderId(), 9);
}

TEST_F(ContractorsModelTest, AnUpdateReplacesTheNamedRecordsAndReportsThem) {
    define("a");
    define("b");
    const auto model = start({contractorRecord("a"), contractorRecord("b")});
    // Keeps the old record alive, so that it can be compared with the object that takes its place.
    const auto a = model->getContractor("a");
    // This flag is set on the object only and isn't part of the server record. It shows below that
    // an update builds a new object instead of merging into the old one, since the flag is gone
    // afterwards.
    a->setPlayAgainConfirmed(true);
    std::vector<std::vector<std::string>> reports;
    // Stores the id list of each event separately, so an event with no ids still counts as one
    // report.
    game.context->dispatcher()->addEventListener(
        ContractorsModelEvent::CONTRACTORS_CHANGED, unowned([&](core::DispatcherEvent* event) {
            reports.push_back(cast<ContractorsModelEvent>(event)->contractorIds);
        }));

    // Only "a" is named, so "b" stays as it was and the model still holds two contractors. The
    // unlock flag comes as the number 1 here and reads as true, just like a JSON true.
    model->updateContractors(parseJson("{" + contractorRecord("a", R"(, "__is_just_unlocked": 1)", 2) + "}"));
    // An empty update changes no record but is still announced, with an empty id list. Listeners
    // must therefore cope with an event that names nobody.
    model->updateContractors(parseJson("{}"));

    EXPECT_THAT(reports, ElementsAre(ElementsAre("a"), IsEmpty()));
    const auto replaced = model->getContractor("a");
    EXPECT_NE(replaced, a);
    EXPECT_FALSE(replaced->playAgainConfirmed());
    EXPECT_TRUE(replaced->isJustUnlocked);
    EXPECT_EQ(replaced->currentQuestLevel(), 2);
    // The progress map of this record is empty, yet a contractor whose quest has reached level 2
    // counts as having some progress.
    EXPECT_TRUE(replaced->hasSomeProgress());
    EXPECT_EQ(model->getContractors().size(), 2U);
    // An empty id gives null rather than some default contractor.
    EXPECT_EQ(model->getContractor(""), nullptr);
}

TEST_F(ContractorsModelTest, RecordsReadTheirQuestAndAFutureOneReadsNoMore) {
    define("a", 5, R"(, "resource_id": "baker")");
    define("f");
    const auto model = start({contractorRecord("a"), R"("f": {"contractor_def_id": "f", "is_future": true,
                                                           "station_id": "x", "quest": {"level": 4}})"});
    // Although the record of "f" carries a station and a quest of level 4, neither is read once
    // is_future is set. The station stays empty, there is no current quest, and the quest level
    // falls back to 1.
    const auto future = model->getContractor("f");
    EXPECT_TRUE(future->isFuture());
    EXPECT_EQ(future->stationId(), "");
    EXPECT_EQ(future->currentQuest(), nullptr);
    EXPECT_EQ(future->currentQuestLevel(), 1);
    EXPECT_TRUE(future->showPlayAgain());

    // Built directly from JSON, without the model. One objective is at 0 and another at 2, and a
    // single amount above zero is enough for hasSomeProgress().
    const auto quest = make<QuestVO>(parseJson(R"({"level": 1, "is_finished": false,
        "progress": {"o1": {"amount": 0}, "exists": {"amount": 2}}})"));
    EXPECT_TRUE(quest->isLastQuestForNow());
    EXPECT_TRUE(quest->hasSomeProgress());
    EXPECT_EQ(quest->getCurrentProgressAmount("o1"), 0);
    // An objective without an entry gives NaN, which keeps it apart from "o1", whose recorded
    // amount is 0. NaN compares unequal even to itself, so the check needs std::isnan.
    EXPECT_TRUE(std::isnan(quest->getCurrentProgressAmount("o2")));

    const auto seasonal = model->getContractor("a");
    EXPECT_TRUE(seasonal->isSeasonal());
    // The season ends 5 minutes after the start and is asked about at 10 minutes. The answer stops
    // at 0 instead of going to minus 5 minutes.
    EXPECT_EQ(seasonal->getRemainingTime(TestGame::START_TIME + 10 * MINUTE_MS), 0);
    EXPECT_EQ(seasonal->fullName(), seasonal->firstName());
    // The avatar id comes from resource_id in the definition, not from the server record.
    EXPECT_EQ(seasonal->contractorAvatarId(), "baker");
    EXPECT_FALSE(model->getContractor("f")->isSeasonal());
}

// The count adds claimable rewards and fresh unlocks, so one contractor can count twice. At level
// 1 "ready" gives one for its reward and one for its unlock. "high" gives one for its unlock only,
// because its reward needs level 30, and "done" gives none, being finished altogether. That makes
// 3.
TEST_F(ContractorsModelTest, NewContractsCountRewardsWithinReachAndFreshUnlocks) {
    game.addDefinitions(
        R"({"contractor": [{"id": "high", "from_level": 30, "order_id": 1, "start_time": 0, "end_time": 0}]})");
    define("ready");
    define("done");
    // Meant as `extra`, this repeats the "quest" key that contractorRecord() has already written
    // and so replaces the unfinished quest.
    const std::string finishedQuest = R"(, "quest": {"level": 1, "is_finished": true, "progress": {}})";
    const auto model =
        start({contractorRecord("ready", std::string(finishedQuest) + R"(, "__is_just_unlocked": true)"),
               contractorRecord("done", std::string(finishedQuest) + R"(, "is_finished": true)"),
               contractorRecord("high", std::string(finishedQuest) + R"(, "__is_just_unlocked": true)")});
    // A key given twice keeps its last value.
    EXPECT_EQ(model->getNewContractsCount(1), 3);

    // Recording starts here, so only the events of the two clearing calls below are counted. The
    // second call finds nothing to clear, returns null and sends no event, which leaves exactly
    // one.
    game.record({ContractorsModelEvent::CONTRACTORS_CHANGED});
    const auto last = model->clearUnlockedContractorsAndGetLast();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(model->clearUnlockedContractorsAndGetLast(), nullptr);
    EXPECT_EQ(game.takeEvents().size(), 1U);
    // With both unlocks cleared, 3 drops to 1: the reward of "ready" remains because clearing
    // doesn't collect it.
    EXPECT_EQ(model->getNewContractsCount(1), 1);
}

TEST_F(ContractorsModelTest, QuestDefinitionsComeFromTheTableOrFromTheServerForEndlessOnes) {
    define("a");
    define("e", std::nullopt, R"(, "endless": 1)");
    // "q2" and "q2b" share contractor and level, so the lookup has to choose. The row listed first
    // wins.
    game.addDefinitions(R"({"quest": [
        {"id": "q1", "contractor_id": "a", "quest_level": 1},
        {"id": "q2", "contractor_id": "a", "quest_level": 2},
        {"id": "q2b", "contractor_id": "a", "quest_level": 2}]})");
    const auto model =
        start({contractorRecord("a", "", 2),
               R"("e": {"contractor_def_id": "e", "station_id": "se", "is_finished": false, "quest": {"level": 5,
              "is_finished": false, "progress": {}, "definition": {"id": "eq", "xp": 12, "final": false,
              "contractor_id": "e", "quest_level": 5, "start_time": 10, "dual_condition": true,
              "objective": {"x": {"type": "deliver"}}, "reward": [{"object_def_type": "xp"}]}}})"});

    // Without a level the lookup takes level 1, even though the contractor stands at level 2.
    // getCurrentQuestDefinition() is the call that follows the level of the record.
    EXPECT_EQ(model->getQuestDefinition("a")->id(), "q1");
    EXPECT_EQ(model->getCurrentQuestDefinition("a")->id(), "q2");
    EXPECT_EQ(model->getQuestDefinition("a", 2)->id(), "q2");
    // A level with no row in the table gives null, so callers must check.
    EXPECT_EQ(model->getQuestDefinition("a", 3), nullptr);
    // For an endless contractor the definition sent inside the quest is used whatever level is
    // asked for. Here 99 still returns the level 5 definition.
    const auto endless = model->getQuestDefinition("e", 99);
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(endless->id(), "eq");
    EXPECT_EQ(endless->objectTypeId(), EndlessQuestDefinition::OBJECT_TYPE_ID);
    // The record gives the start in seconds and the definition returns milliseconds: 10 becomes
    // 10,000.
    EXPECT_EQ(endless->startTime(), 10'000);
    EXPECT_TRUE(endless->isDualOrCondition());
    EXPECT_EQ(endless->objectives().size(), 1U);
    EXPECT_EQ(endless->rewards().size(), 1U);
    EXPECT_EQ(endless->objectiveLocaKey(), "");
    // A null value becomes the text of an empty JSON array.
    EXPECT_EQ(EndlessQuestDefinition::prepareDataToCorrectFormat(Value()), "[]");
}

/// Contractors with a station each but "locked", which has none. The table gives 0 for no season.
class ContractsOrder : public ContractorsModelTest {
protected:
    // Returns ids, so that an expected order reads as a plain list. The default player level of 10
    // lies below the from_level of 20 that "high" and "pinned" require, so both count as locked.
    // `model` must already be set, which SetUp() does before each test body.
    std::vector<std::string> order(ContractsSortOptions options, int playerLevel = 10) {
        std::vector<std::string> ids;
        const auto sorted = ContractsHelper::sortScreenContractors(model->getContractors(), *game.get<ITimeService>(),
                                                                   *game.get<IExtensionsModel>(), playerLevel, options);
        for (const auto& contractor : sorted) {
            ids.push_back(contractor->contractorId());
        }
        return ids;
    }

    void SetUp() override {
        // The season bounds are set around the start of the game: "future" begins 60 seconds
        // later, while "over" and "claimable" ended 60 seconds before.
        const int now = TestGame::START_SECONDS;
        game.addDefinitions(fmt::format(R"({{"contractor": [
            {{"id": "open2", "order_id": 2, "start_time": 0, "end_time": 0}}, {{"id": "open1", "order_id": 1, "start_time": 0, "end_time": 0}},
            {{"id": "fin1", "order_id": 1, "start_time": 0, "end_time": 0}}, {{"id": "fin3", "order_id": 3, "start_time": 0, "end_time": 0}},
            {{"id": "high", "order_id": 5, "from_level": 20, "start_time": 0, "end_time": 0}}, {{"id": "locked", "order_id": 4, "start_time": 0, "end_time": 0}},
            {{"id": "pinned", "order_id": 9, "from_level": 20, "start_time": 0, "end_time": 0}},
            {{"id": "future", "order_id": 1, "start_time": {0}, "end_time": 0}},
            {{"id": "over", "order_id": 1, "start_time": 1, "end_time": {1}}},
            {{"id": "claimable", "order_id": 6, "start_time": 1, "end_time": {1}}}]}})",
                                        now + 60, now - 60));
        std::string owners;
        // Lists every contractor of the table except "locked", which stays locked for lack of an
        // extension and not because of its level.
        for (const char* id : {"open2", "open1", "fin1", "fin3", "high", "pinned", "future", "over", "claimable"}) {
            owners += fmt::format(R"(, "{}": {{"owned_extension": {{}}}})", id);
        }
        game.addData(R"({"extension2": {"player": {"owned_extension": {}})" + owners + "}}");
        const std::string finished = R"(, "is_finished": true)";
        // The quest is finished but the contractor isn't, so a reward is still waiting. That is
        // what separates "claimable" from "over", whose season ended at the same time.
        const std::string claimable = R"(, "quest": {"level": 1, "is_finished": true, "progress": {}})";
        model = start({contractorRecord("open2"), contractorRecord("open1"), contractorRecord("fin1", finished),
                       contractorRecord("fin3", finished), contractorRecord("high"), contractorRecord("locked"),
                       contractorRecord("pinned", R"(, "order_id": 1)"), contractorRecord("future"),
                       contractorRecord("over"), contractorRecord("claimable", claimable)});
    }

    Ref<IContractorsModel> model;
};

TEST_F(ContractsOrder, ListsOpenThenLockedThenFinishedFromTheHighest) {
    // Open and locked contractors go up by order_id: 1 and 2, then 4, 5 and 9. Finished ones go
    // down, 3 before 1. "future", "over" and "claimable" are left out, and the pin of "pinned" has
    // no effect without its option.
    EXPECT_THAT(order({}), ElementsAre("open1", "open2", "locked", "high", "pinned", "fin3", "fin1"));
    // A pin outranks the level lock, so "pinned" leads although the player is too low for it. The
    // other locked contractors move behind the finished ones.
    EXPECT_THAT(order({.lockedAtEnd = true, .pinnedOnTop = true}),
                ElementsAre("pinned", "open1", "open2", "fin3", "fin1", "locked", "high"));
    // Only the ended season with a waiting reward comes back, while "over" stays out. "claimable"
    // joins the open contractors, behind "open2", because its order_id is 6.
    EXPECT_THAT(order({.includeExpiredClaimableSeasonalContractor = true}),
                ElementsAre("open1", "open2", "claimable", "locked", "high", "pinned", "fin3", "fin1"));
}

TEST_F(ContractsOrder, TheCollectStateNeedsTheLevelAndAFinishedQuest) {
    const auto claimable = model->getContractor("claimable");
    // The definition of "claimable" sets no from_level, so level 1 is enough. "open1" fails at the
    // same level because its quest isn't finished.
    EXPECT_TRUE(ContractsHelper::isCollectState(DuzevaPlayerVO(parseJson(R"({"level": 1})")), *claimable));
    EXPECT_FALSE(
        ContractsHelper::isCollectState(DuzevaPlayerVO(parseJson(R"({"level": 1})")), *model->getContractor("open1")));
    EXPECT_FALSE(ContractsHelper::isLocked(*model->getContractor("open1"), 1, nullptr, *game.get<IExtensionsModel>()));
    // Level 19 is one short of the 20 that "high" requires, and "high" does have its extension, so
    // the level alone locks it.
    EXPECT_TRUE(ContractsHelper::isLocked(*model->getContractor("high"), 19, nullptr, *game.get<IExtensionsModel>()));
}

} // namespace
} // namespace duzeva::game
