#include "host/testing/TemporaryFolder.h"
#include "play/PlayError.h"
#include "play/Player.h"
#include "play/Script.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <sstream>

namespace duzeva::play {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* AS_GUEST = R"(# The login's first screen, then the consent.
until btnPlay
tap btnPlay
until btnAccept
tap btnAccept
until pbProgress
)";

/// Plays a script on the whole client, in a folder of its own.
class Play : public testing::Test {
protected:
    struct Run {
        bool passed = false;
        std::string output;
        std::string errors;
    };

    Run play(const std::string& script, std::uint64_t seed = 1) {
        const std::filesystem::path file = std::filesystem::path(folder.path()) / "test.play";
        std::ofstream(file) << script;
        const PlayOptions options{.script = file,
                                  .servedContent = SERVED_CONTENT,
                                  .packagedContent = PACKAGED_CONTENT,
                                  .outputFolder = folder.path(),
                                  .seed = seed};
        std::ostringstream output;
        std::ostringstream errors;
        const bool passed = duzeva::play::play(options, output, errors);
        return {passed, output.str(), errors.str()};
    }

    std::string read(const std::string& name) const {
        std::ifstream input(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(input), {}};
    }

    host::TemporaryFolder folder;
};

TEST_F(Play, TheSameScriptAndSeedGiveTheSameOutputTwice) {
    const std::string script = std::string(AS_GUEST) + "screenshot shot.png\ndump\n";
    const Run first = play(script, 7);
    ASSERT_TRUE(first.passed) << first.errors;
    const std::string firstShot = read("shot.png");
    const Run second = play(script, 7);
    ASSERT_TRUE(second.passed) << second.errors;

    EXPECT_THAT(first.output, HasSubstr("pbProgress ProgressBar"));
    EXPECT_EQ(first.output, second.output);
    EXPECT_GT(firstShot.size(), 10'000);
    EXPECT_TRUE(firstShot == read("shot.png"));
}

TEST_F(Play, ATapThatCannotReachItsControlFailsAndSaysWhy) {
    const struct {
        std::string script;
        std::string reason;
    } cases[] = {
        {"until btnPlay\ntap btnNowhere\n", R"(line 2: tap btnNowhere: no control "btnNowhere" is shown)"},
        {std::string(AS_GUEST) + "tap S1\n", R"(line 7: tap S1: "S1" is disabled)"},
        {"until btnPlay\nfault refuse\nallow-error Auth request server error\ntap btnPlay\nuntil btnOk\ntap btnPlay\n",
         R"(line 6: tap btnPlay: "btnPlay" is covered by ZentileGroup "Sign-in failed)"},
        {std::string(AS_GUEST) + "until btnShop/btnNotification\nhold-buildable building 99 1\n",
         R"(line 8: hold-buildable building 99 1: no building 99 is shown on the station)"},
        {std::string(AS_GUEST) + "until btnShop/btnNotification\nexpect-buildable building 2 5\n",
         R"(line 8: expect-buildable building 2 5: the station's building 2 stands at 34)"},
    };
    for (const auto& [script, reason] : cases) {
        const Run run = play(script);
        EXPECT_FALSE(run.passed) << script;
        EXPECT_THAT(run.errors, HasSubstr(reason));
        // The report shows what was on screen, and where its screenshot is.
        EXPECT_THAT(run.errors, HasSubstr("Shown controls:\n"));
        EXPECT_THAT(run.errors, HasSubstr("test-failure.png"));
    }
}

TEST_F(Play, AnErrorInTheLogFailsTheRunUnlessTheScriptAllowedIt) {
    const std::string refused = "until btnPlay\nfault refuse\ntap btnPlay\nuntil btnOk\n";
    const Run unannounced = play(refused);
    EXPECT_FALSE(unannounced.passed);
    EXPECT_THAT(unannounced.errors, HasSubstr("line 3: tap btnPlay: error in the log: "));

    const Run announced = play("allow-error Auth request server error\n" + refused);
    EXPECT_TRUE(announced.passed) << announced.errors;
}

TEST_F(Play, ARequestThatTheServerHoldsIsNotWaitedForAndIsAnsweredOnceTheFaultEnds) {
    const Run run = play("until btnPlay\nfault delay\ntap btnPlay\nwait 3\ndump\nfault none\nuntil btnAccept\n");
    ASSERT_TRUE(run.passed) << run.errors;
    // Meanwhile the login waits for its answer.
    EXPECT_THAT(run.output, HasSubstr("btnPlay Button 480,544 320x64 \"Play\" disabled\n"));
}

TEST(Script, NamesTheLineOfAnUnknownCommandOrAWrongNumberOfWords) {
    const struct {
        std::string source;
        std::string error;
    } cases[] = {
        {"# a comment\n\ntapp btnPlay\n", R"(line 3: unknown command "tapp")"},
        {"tap\n", R"(line 1: "tap" takes 1 word)"},
        {"tap-at 10\n", R"(line 1: "tap-at" takes 2 words)"},
        {"dump now\n", R"(line 1: "dump" takes 0 words)"},
    };
    for (const auto& [source, error] : cases) {
        EXPECT_THAT([&] { parseScript(source); }, testing::ThrowsMessage<PlayError>(testing::StrEq(error)));
    }
}

TEST(Script, TheLastWordOfTypeAndExpectIsTheRestOfTheLine) {
    const auto lines = parseScript("expect lblTitle  Your  station \ntype a b\nfault refuse 1009\n");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_THAT(lines[0].arguments, testing::ElementsAre("lblTitle", "Your  station"));
    EXPECT_THAT(lines[1].arguments, testing::ElementsAre("a b"));
    EXPECT_THAT(lines[2].arguments, testing::ElementsAre("refuse", "1009"));
}

TEST_F(Play, HoldingABuildingOpensEditModeWithItPickedUpAndDroppingItElsewhereMovesIt) {
    // The station hall of a new player stands at cell 49 of the first build line, at (1000, 390) on the screen.
    const std::string script = std::string(AS_GUEST) + R"(wait 30
hold 1000 390 0.5
wait 1
dump
hold 1000 390 1.2
until btnOk
expect lblStreet Build line 1
drag 1000 420 700 420
tap btnOk
wait 2
state
)";
    const Run run = play(script);
    ASSERT_TRUE(run.passed) << run.errors << run.output;
    // The dump after the short hold comes before the state; the panel that the long hold opened shows its move button.
    const std::size_t stateAt = run.output.rfind("\"buildables\"");
    ASSERT_NE(stateAt, std::string::npos);
    EXPECT_EQ(run.output.substr(0, stateAt).find("btnCancelEditStation"), std::string::npos)
        << "half a second's hold opens nothing";
    const std::string state = run.output.substr(stateAt);
    EXPECT_THAT(state, Not(HasSubstr("\"x\": 49,"))) << state;
}

/// The names of the tasks that a run's `tasks` printed, each with how often it came.
std::map<std::string, int> taskCounts(const std::string& output) {
    std::map<std::string, int> counts;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find('/') != std::string::npos && line.find(' ') != std::string::npos) {
            ++counts[line.substr(0, line.find(' '))];
        }
    }
    return counts;
}

TEST_F(Play, AServerThatLosesOrGarblesAThirdOfItsAnswersReceivesEveryActionOnce) {
    const std::string sendATrain = R"(
tap btnTrains/btnNotification
until listTrains[1]/btnSendIt
tap listTrains[1]/btnSendIt
until listDestinations[1]/btnSend
tap listDestinations[1]/btnSend
until listTrains[1]/btnTrainDetail
tap btnClose
wait 5
)";
    const std::string start = std::string(AS_GUEST) + "until btnTrains/btnNotification\nwait 3\n";
    const std::string end = "fault none\nwait 150\ntasks\n";
    const Run clean = play(start + sendATrain + end);
    ASSERT_TRUE(clean.passed) << clean.errors;
    const std::map<std::string, int> expected = taskCounts(clean.output);
    ASSERT_EQ(expected.at("train/send_local_train_to_destination"), 1);

    for (const std::string fault : {"fault drop 1/3\n", "fault garble 1/3\n"}) {
        const Run faulty = play("allow-error [GameConnection] onError\n"
                                "allow-error [GameConnection] onResponse not valid JSON\n" +
                                start + fault + sendATrain + end);
        ASSERT_TRUE(faulty.passed) << fault << faulty.errors;
        EXPECT_EQ(taskCounts(faulty.output), expected) << fault << faulty.output;
    }
}

/// The counts that each `census` of a run printed, in order. Each census lists its classes by name, so a name that
/// does not come after the one before begins the next census.
std::vector<std::map<std::string, int>> censuses(const std::string& output) {
    std::vector<std::map<std::string, int>> all;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("live ")) {
            continue;
        }
        const std::size_t space = line.rfind(' ');
        const std::string name = line.substr(5, space - 5);
        if (all.empty() || (!all.back().empty() && name <= all.back().rbegin()->first)) {
            all.emplace_back();
        }
        all.back()[name] = std::stoi(line.substr(space + 1));
    }
    return all;
}

/// Each class whose count differs, as "CLASS before -> after", with `rises` only those that grew.
std::string censusChanges(const std::map<std::string, int>& before, const std::map<std::string, int>& after,
                          bool risesOnly = false) {
    std::map<std::string, std::pair<int, int>> counts;
    for (const auto& [name, count] : before) {
        counts[name].first = count;
    }
    for (const auto& [name, count] : after) {
        counts[name].second = count;
    }
    std::string changes;
    for (const auto& [name, count] : counts) {
        if (count.second > count.first || (!risesOnly && count.second != count.first)) {
            changes += fmt::format("{} {} -> {}\n", name, count.first, count.second);
        }
    }
    return changes;
}

TEST_F(Play, EachRestartFreesTheGameThatEnded) {
    // Counted just after a restart, when the game that ended is gone and the next one is not built yet, only what
    // lives as long as the process is left. Within a game the count moves with the scene, its birds say.
    const std::string game = "until btnShop/btnNotification\nwait 3\n";
    const std::string restart = "restart\n" + game;
    std::string script = std::string(AS_GUEST) + game + restart + "restart\ncensus\n" + game;
    script += restart + restart + "restart\ncensus\n" + game;
    const Run run = play(script);
    ASSERT_TRUE(run.passed) << run.errors;
    const auto counts = censuses(run.output);
    ASSERT_EQ(counts.size(), 2);
    if (counts[0].empty()) {
        GTEST_SKIP() << "only debug builds count their objects";
    }
    EXPECT_GT(counts[0].at("UIFactory"), 0);
    EXPECT_EQ(censusChanges(counts[0], counts[1]), "") << "after the second restart and after the fifth";
}

} // namespace
} // namespace duzeva::play
