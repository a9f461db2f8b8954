#include "devserver/Database.h"
#include "devserver/Store.h"
#include "game/app/auth/AuthConfigManager.h"
#include "game/core/Config.h"
#include "host/testing/TemporaryFolder.h"
#include "platform/bridges/DesktopVideos.h"
#include "play/PlayError.h"
#include "play/Player.h"
#include "play/Script.h"
#include "support/host/ChildProgram.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <ranges>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace duzeva::play {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

/// 10 January 2026 at 09:00 UTC: no season of the sample world begins or ends in the hours that follow.
constexpr double DAY_WITHOUT_SEASON_CHANGE_MS = 1768035600000.0;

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

    Run play(const std::string& script, std::uint64_t seed = 1, const std::filesystem::path& dataFolder = {},
             const std::string& player = "new") {
        return play(script, {.seed = seed, .dataFolder = dataFolder, .playerKind = player});
    }

    /// What a run may change beside its script.
    struct Setting {
        std::uint64_t seed = 1;
        std::filesystem::path dataFolder;
        std::string playerKind = "new";
        bool phone = false;
        int width = 1280;
        int height = 720;
        platform::DesktopVideos videos = platform::DesktopVideos::Countdown;
        /// Where the clock starts, when not at a fresh player's moment.
        std::optional<double> startMs;
    };

    Run play(const std::string& script, const Setting& setting) {
        const std::filesystem::path file = std::filesystem::path(folder.path()) / "test.play";
        std::ofstream(file) << script;
        PlayOptions options{.script = file,
                            .servedContent = SERVED_CONTENT,
                            .packagedContent = PACKAGED_CONTENT,
                            .dataFolder = setting.dataFolder,
                            .outputFolder = folder.path(),
                            .seed = setting.seed,
                            .playerKind = setting.playerKind,
                            .renderer = host::Renderer::Processor};
        options.phone = setting.phone;
        options.width = setting.width;
        options.height = setting.height;
        options.videos = setting.videos;
        options.startMs = setting.startMs;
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
    // The second game runs in the same process as the first, as each test here does after the one before it, so
    // nothing that the first one measured or moved may carry over into it: its station stands where the first's did.
    const std::string script = std::string(AS_GUEST) +
                               "screenshot shot.png\ndump\nuntil btnShop/btnNotification\nwait 3\n"
                               "screenshot station.png\n";
    const Run first = play(script, 7);
    ASSERT_TRUE(first.passed) << first.errors;
    const std::string firstShot = read("shot.png");
    const std::string firstStation = read("station.png");
    const Run second = play(script, 7);
    ASSERT_TRUE(second.passed) << second.errors;

    EXPECT_THAT(first.output, HasSubstr("pbProgress ProgressBar"));
    EXPECT_EQ(first.output, second.output);
    EXPECT_GT(firstShot.size(), 10'000);
    EXPECT_TRUE(firstShot == read("shot.png"));
    EXPECT_TRUE(firstStation == read("station.png"));
}

TEST_F(Play, AStorageLeftOnACategoryOpensOnTheFirstOneInTheNextGame) {
    // The filter bars remember where the player left them until the application ends, and each game here is one.
    const std::string toStorage = std::string(AS_GUEST) +
                                  "until btnShop/btnNotification\nwait 3\n"
                                  "tap btnShop/btnNotification\nuntil btnStorage/btnNotification\n"
                                  "tap btnStorage/btnNotification\nuntil listMainCategory[5]/btnIcon/btnNotification\n";
    const auto category = [](const std::string& output) {
        const std::size_t start = output.find("\nlblCaptionCategory ");
        return start == std::string::npos ? std::string()
                                          : output.substr(start + 1, output.find('\n', start + 1) - start - 1);
    };
    const Run first = play(toStorage + "tap listMainCategory[5]/btnIcon/btnNotification\nwait 1\ndump\n");
    ASSERT_TRUE(first.passed) << first.errors;
    const Run second = play(toStorage + "wait 1\ndump\n");
    ASSERT_TRUE(second.passed) << second.errors;

    EXPECT_THAT(category(first.output), EndsWith("\"Flags\""));
    EXPECT_THAT(category(second.output), EndsWith("\"Everything\""));
}

TEST_F(Play, ATapThatCannotReachItsControlFailsAndSaysWhy) {
    const struct {
        std::string script;
        std::string reason;
    } cases[] = {
        {"until btnPlay\ntap btnNowhere\n", R"(line 2: tap btnNowhere: no control "btnNowhere" is shown)"},
        {std::string(AS_GUEST) + "tap S1\n", R"(line 7: tap S1: "S1" is disabled)"},
        {"until btnPlay\nfault refuse\nallow-error Auth request server error\ntap btnPlay\nuntil btnOk\ntap btnPlay\n",
         R"(line 6: tap btnPlay: "btnPlay" is covered by Group "Sign-in failed)"},
        {std::string(AS_GUEST) + "until btnShop/btnNotification\nhold-buildable building 99 1\n",
         R"(line 8: hold-buildable building 99 1: no building 99 is shown on the station)"},
        {std::string(AS_GUEST) + "until btnShop/btnNotification\nexpect-buildable building 2 5\n",
         R"(line 8: expect-buildable building 2 5: the station's building 2 stands at 34)"},
        {std::string(AS_GUEST) +
             "until btnShop/btnNotification\nexpect-tasks train/send_local_train_to_destination 1\n",
         R"(line 8: expect-tasks train/send_local_train_to_destination 1: the stand-in received )"
         R"(train/send_local_train_to_destination 0 times)"},
        {std::string(AS_GUEST) + "until btnShop/btnNotification\ntap-train loaded\n",
         "line 8: tap-train loaded: none of the player's trains stands on the station shown with a load to collect"},
        {"until btnPlay\ntap btnPlay@1\n",
         R"(line 2: tap btnPlay@1: "btnPlay" names 1 shown controls, so none is number 1)"},
        {"until btnPlay\ndrag-to btnPlay btnPlay 1\n",
         R"(line 2: drag-to btnPlay btnPlay 1: "drag-to" takes both shares of the target's width and height, or neither)"},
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
    // An answer that cannot be read is logged as an error, and sent again until the fault ends.
    const std::string garbled = "until btnPlay\nfault garble\ntap btnPlay\nwait 2\nfault none\nuntil btnAccept\n";
    const Run unannounced = play(garbled);
    EXPECT_FALSE(unannounced.passed);
    EXPECT_THAT(unannounced.errors, HasSubstr("error in the log: "));

    const Run announced = play("allow-error onResponse\n" + garbled);
    EXPECT_TRUE(announced.passed) << announced.errors;
}

/// One line of a dump: a control's path, kind, text and switch, and its rectangle in window pixels.
struct DumpedControl {
    std::string what;
    std::array<int, 4> box{};
};

std::vector<DumpedControl> dumped(const std::string& output) {
    static const std::regex LINE(R"(^(\S+ \S+) (-?\d+),(-?\d+) (\d+)x(\d+) (.*)$)");
    std::vector<DumpedControl> controls;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (std::smatch match; std::regex_match(line, match, LINE)) {
            controls.push_back(
                {.what = match[1].str() + " " + match[6].str(),
                 .box = {std::stoi(match[2]), std::stoi(match[3]), std::stoi(match[4]), std::stoi(match[5])}});
        }
    }
    return controls;
}

TEST_F(Play, TheDisplayListShowsTheSameControlsWhereTheSceneGraphShowsThem) {
    const std::string script = "until btnPlay\ndump\ntap btnPlay\nuntil btnAccept\ndump\ntap btnAccept\n"
                               "until btnShop/btnNotification\nwait 3\ndump\n";
    const Run sceneGraph = play(script);
    ASSERT_TRUE(sceneGraph.passed) << sceneGraph.errors;
    game::Config::UI_BACKEND = game::Config::UI_BACKEND_DISPLAY_LIST;
    const Run displayList = play(script);
    game::Config::UI_BACKEND = game::Config::UI_BACKEND_SCENE_GRAPH;
    ASSERT_TRUE(displayList.passed) << displayList.errors;

    const std::vector<DumpedControl> expected = dumped(sceneGraph.output);
    const std::vector<DumpedControl> shown = dumped(displayList.output);
    EXPECT_GT(expected.size(), 50);
    ASSERT_EQ(shown.size(), expected.size());
    // The backends measure a text to a pixel apart.
    constexpr int TEXT_MEASURE = 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].what, expected[i].what);
        for (std::size_t side = 0; side < 4; ++side) {
            EXPECT_NEAR(shown[i].box[side], expected[i].box[side], TEXT_MEASURE) << expected[i].what;
        }
    }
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
    // The station hall of a new player stands at cell 49 of the first build line. The holds and the drag find it
    // where the station shows it once the station is up, not at a fixed point after a fixed wait.
    const std::string script = std::string(AS_GUEST) + R"(until btnShop/btnNotification
wait 3
expect-buildable building 1 49
hold-buildable building 1 0.5
wait 1
dump
hold-buildable building 1 1.2
until grpRightControls/btnOk
expect lblStreet Build line 1
drag-buildable building 1 -300 0
tap grpRightControls/btnOk
wait 1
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

/// At the station, the cottage held until edit mode picks it up, moved 300 pixels of a window 720 high (30 cells) to
/// the left and set down.
constexpr const char* MOVE_THE_COTTAGE = R"(until btnShop/btnNotification
wait 3
hold-buildable building 2 1
until grpRightControls/btnOk
drag-buildable building 2 -300 0
tap grpRightControls/btnOk
wait 1
)";

TEST_F(Play, AScriptsPixelsAndItsNamedControlsMeanTheSameAtEverySizeAndOnBothLayouts) {
    // A point of the play button in pixels of a window 720 high, on both layouts; the consent's title, which no id
    // names, by its number among the parts without one; the cottage moved by 300 of those pixels.
    const std::string script = std::string(R"(until btnPlay
tap-at 640 560
until btnAccept
expect -@2 Your data
tap btnAccept
)") + MOVE_THE_COTTAGE + "expect-buildable building 2 4\n";
    for (const auto& [phone, width, height] : {std::tuple{false, 1280, 720}, {false, 1920, 1080}, {true, 1920, 1080}}) {
        const Run run = play(script, {.phone = phone, .width = width, .height = height});
        EXPECT_TRUE(run.passed) << width << "x" << height << (phone ? " phone" : "") << "\n" << run.errors;
    }
}

TEST_F(Play, AGameStartedAfterAnotherInTheSameProcessStillTakesTouchesOnTheStation) {
    const std::string atTheStation = std::string(AS_GUEST) + "until btnShop/btnNotification\nwait 3\n";
    ASSERT_TRUE(play(atTheStation).passed);
    const Run second = play(atTheStation + "hold-buildable building 2 1\nuntil grpRightControls/btnOk\n");
    EXPECT_TRUE(second.passed) << second.errors;
}

/// The names of the tasks that a run's `tasks` printed, each with how often it came.
std::map<std::string, int> taskCounts(const std::string& output) {
    std::map<std::string, int> counts;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // A task's name is "group/action" in lower case, which no control's path is.
        const std::string name = line.substr(0, line.find(' '));
        const bool isTask = name.size() < line.size() && std::ranges::count(name, '/') == 1 &&
                            std::ranges::all_of(name, [](char c) { return c == '/' || c == '_' || std::islower(c); });
        if (isTask) {
            ++counts[name];
        }
    }
    return counts;
}

/// Sends the second train of the list to the second destination, from the trains screen, and closes it.
constexpr const char* SEND_A_TRAIN = R"(
tap btnTrains/btnNotification
until listTrains[1]/btnSendIt
tap listTrains[1]/btnSendIt
until listDestinations[1]/btnSend
tap listDestinations[1]/btnSend
until listTrains[1]/btnTrainDetail
tap btnClose
)";

/// What the stand-in does to one answer in three: cuts it off, answers with a page that is no JSON, sends half, sends
/// it two bytes a second, answers with JSON that is no envelope or an object without "ok", gives another request's
/// answer, or writes the answer twice on its connection.
class LossyServer : public Play, public testing::WithParamInterface<const char*> {};

// Each fault is a test of its own, with its own clean run, so that one test plays two quarters of an hour, not four.
TEST_P(LossyServer, LosingOrGarblingAThirdOfItsAnswersItReceivesEveryActionOnce) {
    const std::string sendATrain = std::string(SEND_A_TRAIN) + "wait 5\n";
    const std::string start = std::string(AS_GUEST) + "until btnTrains/btnNotification\nwait 3\n";
    const std::string end = "fault none\nwait 150\ntasks\n";
    const Run clean = play(start + sendATrain + end);
    ASSERT_TRUE(clean.passed) << clean.errors;
    const std::map<std::string, int> expected = taskCounts(clean.output);
    ASSERT_EQ(expected.at("train/send_local_train_to_destination"), 1);

    const std::string fault = fmt::format("fault {} 1/3\n", GetParam());
    const Run faulty = play("allow-error [GameConnection] onError\n"
                            "allow-error [GameConnection] onResponse not valid JSON\n" +
                            start + fault + sendATrain + end);
    ASSERT_TRUE(faulty.passed) << fault << faulty.errors;
    EXPECT_EQ(taskCounts(faulty.output), expected) << fault << faulty.output;
}

INSTANTIATE_TEST_SUITE_P(Play, LossyServer,
                         testing::Values("drop", "garble", "truncate", "trickle", "nonenvelope", "unwrapped",
                                         "otheranswer", "twice"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

/// What the stand-in does to one answer in two from the first request on: the file lists, the login, the consent and
/// the start of the game all meet it.
class LossyStart : public Play, public testing::WithParamInterface<const char*> {};

TEST_P(LossyStart, TheGameStartsByItselfWithOneGuestForTheDevice) {
    const std::filesystem::path data = folder / "kept";
    const std::string script = fmt::format("allow-error onError\n"
                                           "allow-error onResponseError\n"
                                           "allow-error not valid JSON\n"
                                           "allow-error data error\n"
                                           "fault {} 1/2\n{}until btnTrains/btnNotification\nfault none\nwait 3\n",
                                           GetParam(), AS_GUEST);
    const Run run = play(script, 1, data);
    ASSERT_TRUE(run.passed) << GetParam() << run.errors;
    EXPECT_THAT(run.output, Not(HasSubstr("Something went wrong")));
    devserver::Database players(data / "server" / "players.sqlite");
    EXPECT_EQ(players.run("SELECT COUNT(*) AS count FROM players")["count"], 1);
}

INSTANTIATE_TEST_SUITE_P(Play, LossyStart,
                         testing::Values("drop", "garble", "truncate", "trickle", "nonenvelope", "unwrapped",
                                         "otheranswer", "twice"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

/// Plays a train's sending while the stand-in is down for `seconds` of game time with `fault`, and checks that once
/// it is back it has every action once, as a clean run of the same length has them.
class DownServer : public Play {
protected:
    void playDown(const std::string& fault, int seconds, bool told) {
        const std::string start = std::string(AS_GUEST) + "until btnTrains/btnNotification\nwait 3\n";
        const std::string sendATrain = SEND_A_TRAIN;
        // Some tasks come with the time, so the clean run is as long.
        const std::string rest = fmt::format("wait {}\ndump\nfault none\nwait 30\ndump\nwait 150\ntasks\n", seconds);
        const Run clean = play(start + sendATrain + rest);
        ASSERT_TRUE(clean.passed) << clean.errors;
        const std::map<std::string, int> expected = taskCounts(clean.output);
        ASSERT_EQ(expected.at("train/send_local_train_to_destination"), 1);

        const Run faulty = play(fmt::format("allow-error [GameConnection] onError\n"
                                            "allow-error [GameConnection] onResponseError\n"
                                            "{}fault {}\n{}{}",
                                            start, fault, sendATrain, rest));
        ASSERT_TRUE(faulty.passed) << faulty.errors;
        const std::map<std::string, int> received = taskCounts(faulty.output);
        if (!told) {
            EXPECT_EQ(received, expected) << faulty.output;
        } else {
            // Over so long a wait the game's own timed requests come later than in the clean run; none comes twice.
            EXPECT_EQ(received.at("train/send_local_train_to_destination"), 1);
            for (const auto& [task, count] : received) {
                EXPECT_LE(count, expected.contains(task) ? expected.at(task) : 0) << task;
            }
        }
        constexpr const char* NOTICE = "Reconnecting to the server...";
        const std::size_t notice = faulty.output.find(NOTICE);
        ASSERT_EQ(notice != std::string::npos, told);
        if (told) {
            const std::size_t secondDump = faulty.output.find('\n', faulty.output.find("lblCaptionText"));
            EXPECT_EQ(faulty.output.find(NOTICE, secondDump), std::string::npos) << "the notice went";
        }
    }
};

// The resends come further apart, up to ten seconds, and go on while the player plays.
TEST_F(DownServer, ForTwoMinutesWithNoAnswerItReceivesEveryActionOnceWhenItIsBack) {
    playDown("drop", 120, false);
}

TEST_F(DownServer, ForTwoMinutesWithAnErrorStatusItReceivesEveryActionOnceWhenItIsBack) {
    playDown("status 503", 120, false);
}

TEST_F(DownServer, ForTwoMinutesEndingEveryConnectionUnansweredItReceivesEveryActionOnceWhenItIsBack) {
    playDown("down", 120, false);
}

// After about ten minutes the player is told; once the server answers again the notice goes and the game goes on.
TEST_F(DownServer, ForElevenMinutesThePlayerIsToldUntilItIsBack) {
    playDown("status 503", 660, true);
}

/// A play in a process of its own, which a test may kill at any moment. Its output goes to files in `folder`.
class PlayProcess {
public:
    PlayProcess(const std::filesystem::path& script, const std::filesystem::path& data,
                const std::filesystem::path& folder)
        : _output(folder / "process.out") {
        std::vector<std::string> words = {PLAY_PROGRAM,     "--script",         script.string(), "--output",
                                          folder.string(),  "--served-content", SERVED_CONTENT,  "--packaged-content",
                                          PACKAGED_CONTENT, "--renderer",       "processor"};
        // Without a folder of its own, the run keeps its player in a temporary one.
        if (!data.empty()) {
            words.insert(words.end(), {"--data-dir", data.string()});
        }
        const std::string errors = (folder / "process.err").string();
        const int outputTo = open(_output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int errorsTo = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // Started to end with this test, as its stand-in server plays on otherwise should the test end at once.
        if (outputTo != -1 && errorsTo != -1) {
            _pid = host::startProgram(PLAY_PROGRAM, words, host::environmentWith({}), outputTo, errorsTo);
        }
        for (const int each : {outputTo, errorsTo}) {
            if (each != -1) {
                close(each);
            }
        }
        if (_pid <= 0) {
            _pid = 0;
            throw std::runtime_error("cannot start " + std::string(PLAY_PROGRAM));
        }
    }

    ~PlayProcess() { kill(); }

    pid_t process() const { return _pid; }

    /// Waits for the process to end by itself; true when its script passed.
    bool passes() {
        int status = 0;
        const bool ended = waitpid(_pid, &status, 0) == _pid;
        _pid = 0;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
    }

    /// Waits until `reached` holds, then kills the process; false when the process ended first.
    bool killWhen(const std::function<bool(const std::string& output)>& reached) {
        using namespace std::chrono;
        const auto deadline = steady_clock::now() + seconds(120);
        while (steady_clock::now() < deadline) {
            std::ifstream input(_output);
            if (reached({std::istreambuf_iterator<char>(input), {}})) {
                kill();
                return true;
            }
            if (waitpid(_pid, nullptr, WNOHANG) == _pid) {
                _pid = 0;
                return false;
            }
            std::this_thread::sleep_for(milliseconds(2));
        }
        return false;
    }

private:
    void kill() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
            _pid = 0;
        }
    }

    std::filesystem::path _output;
    pid_t _pid = 0;
};

/// How many files lie under `folder`, temporary ones included.
int filesUnder(const std::filesystem::path& folder) {
    std::error_code error;
    int count = 0;
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        count += entry->is_regular_file(error) ? 1 : 0;
    }
    return count;
}

/// The id of the player whose login the client keeps in `data`, or "" when it keeps none: the login file starts with
/// the provider's name and then the id, each with its length in two bytes, high byte first.
std::string keptPlayerId(const std::filesystem::path& data) {
    std::ifstream input(data / "data" / game::AuthConfigManager::AUTH_CONFIG_FILENAME, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(input), {}};
    std::size_t at = 0;
    std::string id;
    for (int i = 0; i < 2; ++i) {
        if (at + 2 > bytes.size()) {
            return "";
        }
        const std::size_t length =
            (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
        if (at + 2 + length > bytes.size()) {
            return "";
        }
        id = bytes.substr(at + 2, length);
        at += 2 + length;
    }
    return id;
}

/// Whether the stand-in that played with the client in `data` recorded the player's answer to the consent question.
bool hasConsented(const std::filesystem::path& data, const std::string& playerId) {
    devserver::Store store(data / "server" / "players.sqlite");
    return !store.consentTime(std::stoll(playerId)).isNull();
}

/// A moment to kill the client at: once it keeps that many files, or that many milliseconds after the station shows.
struct KillMoment {
    const char* name;
    int filesKept;
    int msInPlay;
};

class KilledClient : public Play, public testing::WithParamInterface<KillMoment> {};

// Each moment is a test of its own, as each plays the client twice and the six together came close to ten minutes
// under the sanitizers on a busy machine.
TEST_P(KilledClient, KilledAtThatMomentItStartsAgainWithItsAccount) {
    const std::filesystem::path script = folder / "killed.play";
    const std::filesystem::path kept = folder / "kept";
    std::ofstream(script)
        << AS_GUEST << "until btnTrains/btnNotification\nstate\n"
        << "tap btnTrains/btnNotification\nuntil listTrains[1]/btnSendIt\ntap listTrains[1]/btnSendIt\n"
        << "until listDestinations[1]/btnSend\ntap listDestinations[1]/btnSend\nwait 3600\n";
    const auto [moment, filesKept, msInPlay] = GetParam();
    const auto reached = [&kept, filesKept, msInPlay](const std::string& output) {
        if (filesKept > 0) {
            return filesUnder(kept / "data") >= filesKept;
        }
        if (output.find("\"level\"") == std::string::npos) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(msInPlay));
        return true;
    };
    {
        PlayProcess process(script, kept, folder.path());
        ASSERT_TRUE(process.killWhen(reached)) << moment << ": the run ended before it could be killed";
    }
    // A client that had its login when it was killed logs in with it, and is asked again only for a consent that the
    // server had not recorded; one that had no login yet logs in anew.
    const std::string id = keptPlayerId(kept);
    std::string again = id.empty() ? AS_GUEST : "";
    if (!id.empty() && !hasConsented(kept, id)) {
        again += "until btnAccept\ntap btnAccept\n";
    }
    again += "until btnTrains/btnNotification\nstate\n";
    const Run run = play(again, 1, kept);
    ASSERT_TRUE(run.passed) << moment << ": " << run.errors;
    EXPECT_THAT(run.output, HasSubstr("\"level\": 1")) << moment;
    if (!id.empty()) {
        EXPECT_EQ(keptPlayerId(kept), id) << moment;
    }
}

INSTANTIATE_TEST_SUITE_P(Play, KilledClient,
                         testing::Values(KillMoment{"AtTheStart", 1, 0}, KillMoment{"EarlyInTheFirstDownload", 5, 0},
                                         KillMoment{"LateInTheFirstDownload", 25, 0},
                                         KillMoment{"AsTheStationShows", 0, 0}, KillMoment{"WhileATrainIsSent", 0, 150},
                                         KillMoment{"InPlay", 0, 600}),
                         [](const testing::TestParamInfo<KillMoment>& info) { return std::string(info.param.name); });

/// Buys a coach in the shop, found by its name, and is back at the station.
constexpr const char* BUY_A_COACH = R"(tap btnShop/btnNotification
until listItems[0]/lblCaption
tap btnSearch
tap tiSearch
type Coach
wait 2
until listItems[0]/cfcBuyForMaterial/btnBuy
tap listItems[0]/cfcBuyForMaterial/btnBuy
until lblItemCountToBuy
tap btnBuy
wait 2
back
until btnShop/btnNotification
)";

TEST_F(Play, StartedAgainInANewProcessTheGameFindsWhatThePlayerDid) {
    const std::filesystem::path script = folder / "first.play";
    const std::filesystem::path kept = folder / "kept";
    // The cottage moves along its line, the bakery is sold for 40 gold and a coach bought for 80.
    std::ofstream(script) << AS_GUEST << MOVE_THE_COTTAGE << R"(tap btnCancelEditStation
until btnShop/btnNotification
hold-buildable building 3 1
until grpLeftControls/btnSell
tap grpLeftControls/btnSell
until btnConfirm
tap btnConfirm
wait 1
tap btnCancelEditStation
until btnShop/btnNotification
)" << BUY_A_COACH << "expect btnGold 960\n";
    {
        PlayProcess process(script, kept, folder.path());
        ASSERT_TRUE(process.passes()) << read("process.err");
    }
    const Run again = play(R"(until btnShop/btnNotification
wait 3
expect btnGold 960
expect-buildable building 2 4
expect-buildable building 3 none
tap btnShop/btnNotification
until btnStorage/btnNotification
tap btnStorage/btnNotification
until listItems[0]/scForMaterials/lblForMaterials
expect listItems[0]/lblCaption Coach
expect listItems[0]/scForMaterials/lblForMaterials 2
)",
                           1, kept);
    EXPECT_TRUE(again.passed) << again.errors;
}

TEST_F(Play, ANewProcessPlaysOnWithWhatTheLastOneLeft) {
    // A coach bought for 80 gold; the game then starts again in a new process.
    const std::string first =
        std::string(AS_GUEST) + "until btnShop/btnNotification\nwait 3\n" + BUY_A_COACH + R"(expect btnGold 920
screenshot before.png
new-process
until btnShop/btnNotification
wait 3
expect btnGold 920
tap btnShop/btnNotification
until btnStorage/btnNotification
tap btnStorage/btnNotification
until listItems[0]/scForMaterials/lblForMaterials
expect listItems[0]/lblCaption Coach
screenshot after.png
)";
    const struct {
        const char* name;
        std::string last;
        bool passes;
    } cases[] = {
        {"kept", "expect listItems[0]/scForMaterials/lblForMaterials 2\n", true},
        {"failing", "expect listItems[0]/scForMaterials/lblForMaterials 3\n", false},
    };
    for (const auto& [name, last, passes] : cases) {
        const std::filesystem::path output = folder / name;
        std::filesystem::create_directories(output);
        const std::filesystem::path script = output / "again.play";
        std::ofstream(script) << first << last;
        PlayProcess process(script, {}, output);
        EXPECT_EQ(process.passes(), passes) << name << "\n" << read(std::string(name) + "/process.err");
        // Both processes wrote to the same folder, and the second one's failure names its line.
        EXPECT_TRUE(std::filesystem::exists(output / "before.png")) << name;
        EXPECT_TRUE(std::filesystem::exists(output / "after.png")) << name;
        if (!passes) {
            EXPECT_THAT(read(std::string(name) + "/process.err"), HasSubstr("line 34: expect")) << name;
        }
    }
}

TEST_F(Play, AGainMeasuredBeforeANewProcessCountsInItsFiguresAndAGainOfNothingFails) {
    // The coach costs 80 gold of the new player's 1000: a gain of -80 in gold, material 1.
    const std::string measured = std::string(AS_GUEST) + "until btnShop/btnNotification\nwait 3\ngain-from coach\n" +
                                 BUY_A_COACH + "gain-to coach\nexpect-count btnGold 1000 + coach 1\n";
    const struct {
        const char* name;
        std::string script;
        bool passes;
    } cases[] = {
        {"kept", measured + "new-process\nuntil btnShop/btnNotification\nwait 3\nexpect-count btnGold 1000 + coach 1\n",
         true},
        {"counted-twice",
         measured + "new-process\nuntil btnShop/btnNotification\nwait 3\n"
                    "expect-count btnGold 920 + coach 1\n",
         false},
        {"nothing", std::string(AS_GUEST) + "until btnShop/btnNotification\ngain-from idle\nwait 1\ngain-to idle\n",
         false},
    };
    for (const auto& [name, script, passes] : cases) {
        const std::filesystem::path output = folder / name;
        std::filesystem::create_directories(output);
        std::ofstream(output / "gain.play") << script;
        PlayProcess process(output / "gain.play", {}, output);
        EXPECT_EQ(process.passes(), passes) << name << "\n" << read(std::string(name) + "/process.err");
    }
    EXPECT_THAT(read("counted-twice/process.err"), HasSubstr("\"btnGold\" shows \"920\", not 840"));
    EXPECT_THAT(read("nothing/process.err"), HasSubstr("as they were at \"gain-from idle\""));
}

TEST_F(Play, TheErrorsThatAScriptLetsPassBeforeANewProcessPassInItToo) {
    // The sign-in refused in the second process logs its refusal as an error.
    const std::filesystem::path script = folder / "refused.play";
    std::ofstream(script) << "allow-error Auth request server error\nuntil btnPlay\nnew-process\n"
                             "until btnPlay\nfault refuse\ntap btnPlay\nuntil btnOk\n";
    PlayProcess process(script, {}, folder.path());
    EXPECT_TRUE(process.passes()) << read("process.err");
}

TEST_F(Play, ThePaceThatAScriptSetsBeforeANewProcessHoldsInIt) {
    // Passengers come to the station as game time passes, so their count shows how much time the inputs let pass.
    const auto passengersShown = [&](const std::string& name, const std::string& before, const std::string& after) {
        const std::filesystem::path output = folder / name;
        std::filesystem::create_directories(output);
        const std::filesystem::path script = output / "paced.play";
        std::ofstream(script) << AS_GUEST << "until btnShop/btnNotification\nwait 3\n"
                              << before << "new-process\nuntil btnShop/btnNotification\n"
                              << after << "wheel 0\nwheel 0\nwheel 0\nwheel 0\ndump\n";
        PlayProcess process(script, {}, output);
        EXPECT_TRUE(process.passes()) << name << "\n" << read(name + "/process.err");
        std::smatch shown;
        const std::string dump = read(name + "/process.out");
        std::regex_search(dump, shown, std::regex("btnPassengers Button [^\n]*"));
        return shown.str();
    };
    const std::string pacedBefore = passengersShown("before", "pace 30\n", "");
    EXPECT_THAT(pacedBefore, HasSubstr("btnPassengers"));
    EXPECT_EQ(pacedBefore, passengersShown("after", "", "pace 30\n"));
    EXPECT_NE(pacedBefore, passengersShown("unpaced", "", ""));
}

TEST_F(Play, AWalkInANewProcessGoesOnWithTheSeedsNextRollsInsteadOfRollingItsFirstAgain) {
    const std::filesystem::path script = folder / "walks.play";
    const std::string walk = "until btnShop/btnNotification\nwait 3\nwalk 8\n";
    std::ofstream(script) << "allow-error Auth request server error\n" << AS_GUEST << walk << "new-process\n" << walk;
    PlayProcess process(script, {}, folder.path());
    ASSERT_TRUE(process.passes()) << read("process.err");
    std::vector<std::string> steps;
    std::istringstream lines(read("walk.txt"));
    for (std::string line; std::getline(lines, line);) {
        steps.push_back(line);
    }
    ASSERT_EQ(steps.size(), 16) << read("walk.txt");
    // Both walks begin on the same station, where the same rolls would take the same steps.
    EXPECT_NE(std::vector(steps.begin(), steps.begin() + 8), std::vector(steps.begin() + 8, steps.end()))
        << read("walk.txt");
}

// The new process plays on with a stand-in server of its own: a run killed while it waits for it must not leave it.
TEST_F(Play, ANewProcessEndsWithTheOneThatStartedIt) {
    const std::filesystem::path script = folder / "long.play";
    std::ofstream(script) << "until btnPlay\nnew-process\nuntil btnPlay\nwait 3600\n";
    const host::AdoptingOrphans adopting;
    pid_t second = 0;
    {
        PlayProcess process(script, {}, folder.path());
        const pid_t first = process.process();
        // Killed only once the new process runs the rest of the script: between its fork and its start it is still
        // a copy of the first, which, left by a starter that ended that early, exits by itself.
        ASSERT_TRUE(process.killWhen([&](const std::string&) {
            std::ifstream children(fmt::format("/proc/{0}/task/{0}/children", first));
            if (!(children >> second)) {
                return false;
            }
            std::ifstream command(fmt::format("/proc/{}/cmdline", second));
            const std::string words{std::istreambuf_iterator<char>(command), {}};
            return words.find(std::string("--resume") + '\0') != std::string::npos;
        })) << read("process.err");
    }
    const std::optional<int> ended = adopting.statusWithin(second, std::chrono::seconds(10));
    ASSERT_TRUE(ended) << "the new process outlived the one that started it";
    EXPECT_TRUE(WIFSIGNALED(*ended) && WTERMSIG(*ended) == SIGKILL) << "it played on, and ended by itself";
}

TEST_F(Play, AGuestWhoLeavesBeforeTheGameStartsComesBackToTheSameAccount) {
    const std::filesystem::path kept = folder / "kept";
    const Run first = play("until btnPlay\ntap btnPlay\nuntil btnAccept\n", 1, kept);
    ASSERT_TRUE(first.passed) << first.errors;
    const std::string id = keptPlayerId(kept);
    ASSERT_FALSE(id.empty()) << "the new guest's login was not kept";

    const Run again = play("until btnAccept\ntap btnAccept\nuntil btnTrains/btnNotification\nstate\n", 1, kept);
    ASSERT_TRUE(again.passed) << again.errors;
    EXPECT_EQ(keptPlayerId(kept), id);
}

TEST_F(Play, ADamagedOrMissingCacheFileIsFetchedAgain) {
    const std::filesystem::path kept = folder / "kept";
    const std::string station = "until btnTrains/btnNotification\nwait 30\nstate\n";
    const Run first = play(AS_GUEST + station, 1, kept);
    ASSERT_TRUE(first.passed) << first.errors;

    const auto bytesOf = [](const std::filesystem::path& file) {
        std::ifstream input(file, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(input), {}};
    };
    const struct {
        std::string file;
        std::function<std::string(std::string)> damage;
    } cases[] = {
        {"content/misc/core_graphics.png",
         [](std::string bytes) {
             for (std::size_t i = 100; i < bytes.size(); i += 997) {
                 bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
             }
             return bytes;
         }},
        {"content/theme2/station1d.dat", [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"content/misc/balloons_chests.xml", [](const std::string&) { return std::string(); }},
        {"content/sound/click.ogg", nullptr},
    };
    std::map<std::string, std::string> originals;
    for (const auto& [file, damage] : cases) {
        const std::filesystem::path path = kept / "data" / file;
        originals[file] = bytesOf(path);
        ASSERT_FALSE(originals[file].empty()) << file;
        if (damage) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << damage(originals[file]);
        } else {
            std::filesystem::remove(path);
        }
    }

    const Run again = play(station + "screenshot fetched-again.png\n", 1, kept);
    ASSERT_TRUE(again.passed) << again.errors;
    EXPECT_THAT(again.output, HasSubstr("\"level\": 1"));
    for (const auto& [file, damage] : cases) {
        EXPECT_TRUE(bytesOf(kept / "data" / file) == originals[file]) << file;
    }
}

/// A screen as a player reaches it from the station: the controls tapped in turn, each once it shows, a control that
/// shows once the screen is open, and the back keys that close it again, then the controls tapped to close it.
struct MainScreen {
    const char* name;
    std::vector<const char*> taps;
    const char* shown;
    int backs = 1;
    /// The controls tapped in turn after the back keys, each once it shows, apart by spaces.
    const char* closedBy = "";
    /// What the player does once beforehand, so that the screen can be opened at all.
    const char* before = "";
    /// What the player does after each closing, so that the screen can be opened again.
    const char* after = "";
    /// What passes before the last tap, whose control shows only a while after the taps before it: undrawn, where
    /// looking for it would draw every sixth frame meanwhile.
    const char* beforeLastTap = "";
};

const MainScreen MAIN_SCREENS[] = {
    {"Shop", {"btnShop/btnNotification"}, "btnClose"},
    {"Storage", {"btnStorage/btnNotification"}, "btnClose"},
    {"Trains", {"btnTrains/btnNotification"}, "btnClose"},
    {"Passengers", {"btnPassengers"}, "listStations[0]/btnVisit"},
    {"EditStation", {"btnEditStation/btnNotification"}, "btnSave"},
    {"Materials", {"btnMaterials"}, "listMaterials[0]/btnSellMaterial"},
};

/// The screens of the features that a new player has not reached yet, which the late-game player has.
const MainScreen FEATURE_SCREENS[] = {
    {"Friends", {"btnFriends/btnNotification"}, "listFriends[0]/btnVisit"},
    {"InternationalTrains", {"btnTrains/btnNotification", "btnInternationalTrains"}, "btnInternationalHistory"},
    // A train of its locomotive from storage: a train of the list, once edited, goes to the end of the list.
    {"ConstructionYard", {"btnStorage/btnNotification", "listItems[0]/btnUse"}, "btnRemove", 2},
    {"Contracts", {"btnContracts/btnNotification"}, "btnClose"},
    {"Gifts", {"btnGifts/btnNotification"}, "btnSendGifts"},
    {"Museum", {"btnMuseum/btnNotification"}, "btnVisit/btnNotification"},
    {"Goals", {"btnAchievements/btnNotification"}, "listAchievements[0]/lblCaption"},
    {"GemStore", {"btnGems/btnNotification"}, "listPackages[1]/btnBuy"},
    {"Settings", {"btnSettings"}, "btnLocations"},
};

/// The late-game player's other screens that a player stands in: those opened from another screen, and the HUD's
/// smaller ones. The trains list opens on the kind of trains that it showed last, so the local ones are asked for.
const MainScreen INNER_SCREENS[] = {
    {"TrainDetail",
     {"btnTrains/btnNotification", "btnLocalTrains", "listTrains[0]/btnTrainDetail"},
     "listTrainDetailItems[0]/lblCaption",
     2},
    {"Destinations",
     {"btnTrains/btnNotification", "btnLocalTrains", "listTrains[0]/btnSendIt"},
     "listDestinations[0]/btnSend",
     2},
    {"InternationalHistory",
     {"btnTrains/btnNotification", "btnInternationalTrains", "btnInternationalHistory"},
     "listHistory[0]/lblName",
     3},
    {"MuseumList", {"btnMuseum/btnNotification", "btnVisit/btnNotification"}, "listTrains[0]/lblName", 2},
    {"MuseumPiece",
     {"btnMuseum/btnNotification", "btnVisit/btnNotification", "listTrains[0]/btnTrainDetail"},
     "lblInfo",
     3},
    {"MuseumStatistics", {"btnMuseum/btnNotification", "btnStatistics"}, "listOverview[0]/lblProgress", 2},
    {"Leaderboard", {"btnLeaderboards/btnNotification"}, "listEntries[0]/lblName"},
    {"ToDo", {"btnToDo"}, "listToDo[0]/lblText"},
    {"News", {"btnMessages/btnNotification"}, "btnOpenExternal"},
    // The friend whose station welcomes no new visitor with a popup, and who has a museum; home is a button away.
    {"FriendStation",
     {"btnFriends/btnNotification", "listFriends[1]/btnVisit"},
     "btnHome/btnNotification",
     0,
     "btnHome/btnNotification"},
    {"FriendMuseum",
     {"btnFriends/btnNotification", "listFriends[1]/btnVisit", "btnMuseum/btnNotification"},
     "listItems[0]/lblEra",
     1,
     "btnHome/btnNotification"},
    // The back key leaves the account's removal alone: its own back button goes back to the settings.
    {"AccountRemoval", {"btnSettings", "btnDeleteAccount"}, "btnContinue", 0, "btnBack btnClose"},
};

constexpr const char* LATE_GAME = "late-game";

/// Opens the screen by its taps, each once its control shows, and waits for the screen.
std::string opening(const MainScreen& screen) {
    std::string script;
    for (std::size_t i = 0; i < screen.taps.size(); ++i) {
        if (i + 1 == screen.taps.size()) {
            script += screen.beforeLastTap;
        }
        script += fmt::format("until {0}\ntap {0}\n", screen.taps[i]);
    }
    return script + fmt::format("until {}\n", screen.shown);
}

/// Opens the screen and closes it by its back keys.
std::string openAndClose(const MainScreen& screen) {
    std::string script = opening(screen);
    for (int i = 0; i < screen.backs; ++i) {
        script += "back\n";
    }
    std::istringstream closedBy(screen.closedBy);
    for (std::string control; closedBy >> control;) {
        script += fmt::format("until {0}\nwait 0.5\ntap {0}\n", control);
    }
    return script + screen.after;
}

constexpr const char* AT_THE_STATION = "until btnShop/btnNotification\n";

/// The special ride, which the stand-in offers as the late-game player sends a local train, the first in the list
/// that can go, left from its home button once it has begun: its end is confirmed, and then its reward, nothing. The
/// train goes on a trip of five minutes, which leaves room for a ride on it, so that a ride can be offered however
/// many came before; the offer comes some 20 to 30 s after the send, which pass undrawn. The stand-in offers the next
/// ride only ten minutes after the last one ended, which the clock jumps. Trains that came home with their loads and
/// found a free rail meanwhile are collected, so that the list keeps trains that can go.
const MainScreen SPECIAL_RIDE = {"SpecialRide",
                                 {"btnTrains/btnNotification", "btnLocalTrains", "btnSendIt@0",
                                  "listDestinations[1]/btnSend", "btnClose", "btnEnterSpecialTrainRide"},
                                 "btnTutorial",
                                 0,
                                 "btnTutorial btnHome btnConfirm btnConfirm",
                                 "",
                                 "until btnShop/btnNotification\nsleep 601\ncollect-trains\n",
                                 "wait 30\n"};

/// A screen, and the player of the stand-in who has it.
using PlayersScreen = std::tuple<const char*, MainScreen>;

std::string screenName(const testing::TestParamInfo<PlayersScreen>& info) {
    return std::get<MainScreen>(info.param).name;
}

/// A ride along with a train that the new player sent away, from the train's menu in the trains, left by its home
/// button (the back key leaves it alone). Its trip lasts five minutes.
const MainScreen TRAIN_RIDE = {
    "TrainRide",
    {"btnTrains/btnNotification", "listTrains[1]/btnRightArrow", "listTrains[1]/scTrainMenu/btnTrainRide"},
    "btnHorn",
    0,
    "btnHome",
    "tap btnTrains/btnNotification\nuntil listTrains[1]/btnSendIt\ntap listTrains[1]/btnSendIt\n"
    "until listDestinations[1]/btnSend\ntap listDestinations[1]/btnSend\nuntil listTrains[1]/btnTrainDetail\n"
    "tap btnClose\nuntil btnShop/btnNotification\nwait 5\n"};

/// Where else a walk begins, by the player of the stand-in who has it: the features' dialogs and the screens within
/// them that their scripts reach, each the way that its script goes.
const PlayersScreen WALK_STARTS[] = {
    {LATE_GAME,
     {"InternationalSend",
      {"btnTrains/btnNotification", "btnInternationalTrains", "listTrains[0]/btnSendIt"},
      "listSelectedRecipients"}},
    {LATE_GAME, {"Locations", {"btnSettings", "btnLocations"}, "listLocations"}},
    {"new",
     {"Chest",
      {},
      "listChestItems[1]/lblCaption",
      0,
      "",
      "tap btnFriends/btnNotification\nuntil listFriends[2]/btnVisit\ntap listFriends[2]/btnVisit\nuntil btnCollect\n"
      "wait 1\ntap btnCollect\nwait 1\ntap-chest\n"}},
    {"new",
     {"IncompleteTrain",
      {"listStorageItems[1]/scMainGroup/btnAddOneSmall", "btnSendToStation"},
      "btnConfirm",
      0,
      "",
      "tap btnTrains/btnNotification\nuntil listTrains[2]/btnAddTrain\ntap listTrains[2]/btnAddTrain\n"
      "until listStorageItems[0]/scMainGroup/btnBuy\ntap listStorageItems[0]/scMainGroup/btnBuy\n"
      "until listItems[0]/cfcBuyForMaterial/btnBuy\ntap listItems[0]/cfcBuyForMaterial/btnBuy\n"
      "until lblItemCountToBuy\ntap btnBuy\nwait 2\nback\nuntil listStorageItems[0]/scMainGroup/lblItemName\n"
      "drag-to listStorageItems[0]/scMainGroup/dragDropSource dtscTrainPreview\nuntil lblProgressNumber\n"}},
    {"collector",
     {"UseFlags",
      {"btnShop/btnNotification", "btnStorage/btnNotification", "listMainCategory[5]/btnIcon/btnNotification",
       "listItems[0]/btnUse"},
      "lblItemCountToUse"}},
    {"new", {"LocomotiveOffer", {}, "btnBuyWagons", 0, "", "offer 2\n"}},
    {"new", {"GemOffer", {}, "listPrimaryPackages[0]/btnBuy", 0, "", "offer 4\n"}},
    {"new", {"MaterialOffer", {}, "listPrimaryPackages[0]/btnBuy", 0, "", "offer 5\n"}},
    {"new", {"FlashOffer", {}, "lblDiscount", 0, "", "offer 6\n"}},
    {"new",
     {"MysteryDepotPreview",
      {"listItems[0]/btnThumb"},
      "listMysteryDepotCrates[0]/lblChance",
      0,
      "",
      "tap btnShop/btnNotification\nuntil listItems[0]/lblCaption\ntap btnSearch\ntap tiSearch\ntype shed\n"}},
    {"new",
     {"MysteryDepotReward",
      {"listItems[0]/cfcBuyForMaterial/btnBuyForGems", "btnConfirm"},
      "btnCollect",
      0,
      "",
      "tap btnShop/btnNotification\nuntil listItems[0]/lblCaption\ntap btnSearch\ntap tiSearch\ntype shed\n"}},
    {"new",
     {"UseWagon",
      {"btnStorage/btnNotification", "listItems[0]/btnUse"},
      "lblItemCountToUse",
      0,
      "",
      "tap btnShop/btnNotification\nuntil listItems[0]/lblCaption\ntap btnSearch\ntap tiSearch\ntype Coach\nwait 2\n"
      "until listItems[0]/cfcBuyForMaterial/btnBuy\ntap listItems[0]/cfcBuyForMaterial/btnBuy\nuntil "
      "lblItemCountToBuy\n"
      "tap btnBuy\nwait 2\n"}},
    // Once the extra tracks and their refit are bought, the shop offers the hyperloop refit, which asks first.
    {LATE_GAME,
     {"HyperloopRefit",
      {},
      "btnConfirm",
      0,
      "",
      "tap btnShop/btnNotification\nuntil lblCaptionCategory\ntap btnTopRightArrow\nwait 1\n"
      "tap listMainCategory[8]/btnIcon/btnNotification\nuntil listItems[9]/lblCaption\n"
      "tap listItems[8]/cfcBuyForMaterial/btnBuy\nwait 3\ntap listItems[8]/cfcBuyForMaterial/btnBuy\nwait 3\n"
      "tap listItems[8]/cfcBuyForMaterial/btnBuy\nwait 3\ntap listItems[8]/cfcBuyForMaterial/btnBuy\n"}},
    {"contracts",
     {"ItemInUse",
      {"btnContracts/btnNotification", "listContractors[3]/btnOpen", "cfcObjectives/btnPlayAgain",
       "grpContractObjectives/btnHit"},
      "btnConfirm"}},
    {"new", TRAIN_RIDE},
    // Mr Zize's gem train comes in on the rail that a train sent off leaves free.
    {"new",
     {"ZizeTrain",
      {},
      "btnWatchAd",
      0,
      "",
      "tap-train 0\nuntil listDestinations[0]/btnSend\ntap listDestinations[0]/btnSend\nwait 75\ntap-visitor 0\n"}},
    {"full-storage",
     {"StorageFull",
      {"btnShop/btnNotification", "listItems[0]/cfcBuyForMaterial/btnBuy"},
      "scLockedMaterial/lblLevelMaterial"}},
    // The winter fair ends a quarter of an hour after the player visits it; the machine sleeps through the wait.
    {"contracts",
     {"ContractorExpired",
      {},
      "btnConfirm",
      0,
      "",
      "tap btnContracts/btnNotification\nuntil listContractors[1]/btnOpen\ntap listContractors[1]/btnOpen\n"
      "until btnVisit\ntap btnVisit\nuntil btnShop/btnNotification\nwait 2\nsleep 900\n"}},
    {"new", {"SellFromStation", {"grpLeftControls/btnSell"}, "btnConfirm", 0, "", "hold-buildable building 3 1\n"}},
    {LATE_GAME,
     {"GoldLimit",
      {"btnGoldWarning"},
      "btnConfirm",
      0,
      "",
      "tap btnMaterials\nuntil listMaterials[1]/btnSellMaterial\ntap listMaterials[1]/btnSellMaterial\nuntil btnSell\n"
      "drag-to sldAmount/-@2 sldAmount/-@0 1 0.5\ntap btnSell\nuntil btnConfirm\ntap btnConfirm\nwait 1\nback\n"
      "wait 1\n"}},
};

class Walking : public Play, public testing::WithParamInterface<PlayersScreen> {};

TEST_P(Walking, ThirtyRandomStepsFromInsideAFeatureRaiseNoError) {
    // Each walk plays a game of its own, so that none begins where another left the player. A walk that reaches the
    // account's forms sends what it typed there, mostly nothing, and the server's refusal is logged as an error.
    const auto& [player, screen] = GetParam();
    const std::string script = std::string("allow-error Auth request server error\n") + AS_GUEST + AT_THE_STATION +
                               "wait 3\n" + screen.before + opening(screen) + "walk 30\n";
    const Run run = play(script, 1, {}, player);
    EXPECT_TRUE(run.passed) << run.errors;
}

std::string walkName(const testing::TestParamInfo<MainScreen>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Features, Walking,
                         testing::Combine(testing::Values(LATE_GAME), testing::ValuesIn(FEATURE_SCREENS)), screenName);
INSTANTIATE_TEST_SUITE_P(SpecialRide, Walking,
                         testing::Combine(testing::Values(LATE_GAME), testing::Values(SPECIAL_RIDE)), screenName);
INSTANTIATE_TEST_SUITE_P(Inner, Walking, testing::Combine(testing::Values(LATE_GAME), testing::ValuesIn(INNER_SCREENS)),
                         screenName);
INSTANTIATE_TEST_SUITE_P(Dialogs, Walking, testing::ValuesIn(WALK_STARTS), screenName);

/// A screen whose way is long, takes days of the player's time or needs the videos settled by hand, and the script
/// that shows it on its way: a walk from it plays the script's own lines up to its screenshot of the screen.
struct ScriptedScreen {
    const char* id;
    const char* player;
    const char* script;
    const char* screenshot;
    platform::DesktopVideos videos = platform::DesktopVideos::Countdown;
    /// An error in the log that the screen's own buttons bring about, which the walk may meet.
    const char* allowedError = "";
};

const ScriptedScreen SCRIPTED_SCREENS[] = {
    {"LEVEL_UP", "new", "level2.tablet.play", "level-up.png"},
    {"TIMED_DEST_FINISHED", "new", "timed-destination.play", "timed-dest-finished.png"},
    {"TIMED_DEST_UNLOCKED", "new", "timed-destination.play", "timed-dest-unlocked.png"},
    {"RATE_BOX", "new", "ratebox.play", "ratebox-question.png"},
    {"CROSS_PROMO", "new", "side.play", "side-promo.png"},
    {"BILLS_TRAIN_BONUS", "new", "zize-bonus.play", "zize-bonus.png"},
    // Its error button fails the video, which the game logs as an error before it tells the player.
    {"VIDEO_REWARD_DEBUG_DIALOG", "new", "zize-train-videos-debug.play", "zize-video-debug.png",
     platform::DesktopVideos::Debug, "Playing video reward failed"},
};

/// The script's lines before it takes the screenshot FILE, less the screenshots that it takes on the way, which the
/// walk does not need; empty when the script takes no screenshot of that name.
std::string wayOf(const std::filesystem::path& script, const std::string& screenshot) {
    std::ifstream input(script);
    std::string way;
    for (std::string line; std::getline(input, line);) {
        if (line == "screenshot " + screenshot) {
            return way;
        }
        if (!line.starts_with("screenshot ")) {
            way += line + "\n";
        }
    }
    return {};
}

class WalkingFromAScript : public Play, public testing::WithParamInterface<ScriptedScreen> {};

TEST_P(WalkingFromAScript, ThirtyRandomStepsFromTheScreenThatTheScriptShowsRaiseNoError) {
    const ScriptedScreen& screen = GetParam();
    const std::string way = wayOf(std::filesystem::path(PLAY_SCRIPTS) / screen.script, screen.screenshot);
    ASSERT_FALSE(way.empty()) << screen.script << " takes no screenshot " << screen.screenshot;
    std::string allowed = "allow-error Auth request server error\n";
    if (*screen.allowedError != '\0') {
        allowed += fmt::format("allow-error {}\n", screen.allowedError);
    }
    const Run run = play(allowed + way + "walk 30\n", {.playerKind = screen.player, .videos = screen.videos});
    ASSERT_TRUE(run.passed) << run.errors;
    // opened.txt names a popup or dialog after its kind, as "popup LEVEL_UP".
    std::istringstream opened(read("opened.txt"));
    bool shown = false;
    for (std::string line; std::getline(opened, line) && !shown;) {
        shown = line == screen.id || line.ends_with(std::string(" ") + screen.id);
    }
    EXPECT_TRUE(shown) << "the run never showed " << screen.id;
}

std::string scriptedScreenName(const testing::TestParamInfo<ScriptedScreen>& info) {
    return info.param.id;
}

INSTANTIATE_TEST_SUITE_P(Scripted, WalkingFromAScript, testing::ValuesIn(SCRIPTED_SCREENS), scriptedScreenName);

// Objects are counted by class only in builds with assertions; an optimised build has no census to compare.
#ifndef NDEBUG

/// What each `census` of a run counted in use, in order: its live objects less those that a pool keeps idle. Each
/// census lists its live classes by name and then its pooled ones, so that a live name that does not come after the
/// one before, or that follows a pooled one, begins the next census.
std::vector<std::map<std::string, int>> censuses(const std::string& output) {
    std::vector<std::map<std::string, int>> all;
    std::string lastLive;
    bool pooledListed = false;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const bool live = line.starts_with("live ");
        if (!live && !line.starts_with("pooled ")) {
            continue;
        }
        const std::size_t from = live ? 5 : 7;
        const std::size_t space = line.rfind(' ');
        const std::string name = line.substr(from, space - from);
        const int count = std::stoi(line.substr(space + 1));
        if (live && (all.empty() || pooledListed || name <= lastLive)) {
            all.emplace_back();
            pooledListed = false;
        }
        if (live) {
            all.back()[name] = count;
            lastLive = name;
        } else if (!all.empty()) {
            pooledListed = true;
            all.back()[name] -= count;
        }
    }
    return all;
}

/// Each class whose count differs, as "CLASS before -> after"; with `allowedRise`, only each that rose by more.
std::string censusChanges(const std::map<std::string, int>& before, const std::map<std::string, int>& after,
                          std::optional<int> allowedRise = std::nullopt) {
    std::map<std::string, std::pair<int, int>> counts;
    for (const auto& [name, count] : before) {
        counts[name].first = count;
    }
    for (const auto& [name, count] : after) {
        counts[name].second = count;
    }
    std::string changes;
    for (const auto& [name, count] : counts) {
        const bool changed = allowedRise ? count.second - count.first > *allowedRise : count.second != count.first;
        if (changed) {
            changes += fmt::format("{} {} -> {}\n", name, count.first, count.second);
        }
    }
    return changes;
}

class Restarting : public Play, public testing::WithParamInterface<const char*> {};

TEST_P(Restarting, EachRestartFreesTheGameThatEnded) {
    // Counted just after a restart, when the game that ended is gone and the next one is not built yet, only what
    // lives as long as the process is left. Within a game the count moves with the scene, its birds say. Each game
    // opens every screen that the player stands in, so that what they keep ends with it. The new player's train
    // is sent once, and its trip outlasts the games.
    const std::string player = GetParam();
    std::vector<MainScreen> screens(std::begin(MAIN_SCREENS), std::end(MAIN_SCREENS));
    if (player == LATE_GAME) {
        screens.insert(screens.end(), std::begin(FEATURE_SCREENS), std::end(FEATURE_SCREENS));
        screens.insert(screens.end(), std::begin(INNER_SCREENS), std::end(INNER_SCREENS));
        screens.push_back(SPECIAL_RIDE);
    } else {
        screens.push_back(TRAIN_RIDE);
    }
    std::string game = std::string(AT_THE_STATION) + "wait 3\npace 0.1\n";
    for (const MainScreen& screen : screens) {
        game += openAndClose(screen) + AT_THE_STATION;
    }
    const std::string restart = "restart\n" + game;
    std::string script = std::string(AS_GUEST) + AT_THE_STATION + "wait 3\n";
    for (const MainScreen& screen : screens) {
        script += screen.before;
    }
    script += game + restart + "restart\ncensus\n" + game;
    script += restart + restart + "restart\ncensus\n" + game;
    // On a day that no season begins or ends within the run's hours, so that the two counts see the same content: a
    // season that moves on between them dates the definitions anew.
    const Run run = play(script, {.playerKind = player, .startMs = DAY_WITHOUT_SEASON_CHANGE_MS});
    ASSERT_TRUE(run.passed) << run.errors;
    auto counts = censuses(run.output);
    ASSERT_EQ(counts.size(), 2);
    ASSERT_FALSE(counts[0].empty()) << "the census counted nothing";
    EXPECT_GT(counts[0].at("UIFactory"), 0);
    // Sound instances belong to the process's mixer, and how many are alive just after a restart depends on the
    // frame that the restart lands on: 2 or 3, from one restart to the next, with nothing left behind.
    // A font makes each glyph, a piece of its texture, when a text first asks for it, and keeps it as long as the
    // font, which lives with the process: a later game that shows a digit not shown before adds one. Those are left
    // out of the textures, so that a texture that a game leaves behind still counts.
    for (auto& count : counts) {
        count.erase("SoundInstance");
        if (const auto glyphs = count.find("GTextureChar"); glyphs != count.end()) {
            count["GTexture"] -= glyphs->second;
            count.erase(glyphs);
        }
    }
    // The music that fades out as a game ends may still be fading at one count and not at another, with its channel
    // and timers: a rise of one or two. What each game left behind would rise by three.
    EXPECT_EQ(censusChanges(counts[0], counts[1], 2), "") << "after the second restart and after the fifth";
}

INSTANTIATE_TEST_SUITE_P(Players, Restarting, testing::Values("new", LATE_GAME),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == LATE_GAME ? std::string("LateGame")
                                                                         : std::string(info.param);
                         });

TEST_F(Play, TheShopStorageTrainsAndNewsAreMadeBeforeTheirFirstOpeningAndThatOpeningUsesThem) {
    // The screens kept ready are made in the frame after the first one drawn once the load is over, and a wait draws
    // only its last frame: the census waits one frame more.
    std::string script = std::string(AS_GUEST) + "until btnShop/btnNotification\nwait 1\nwait 0.1\ncensus\n";
    for (const char* button : {"btnShop/btnNotification", "btnStorage/btnNotification", "btnTrains/btnNotification"}) {
        script += fmt::format("tap {}\nuntil btnClose\nback\nuntil btnShop/btnNotification\n", button);
    }
    script += "wait 1\ncensus\n";
    const Run run = play(script);
    ASSERT_TRUE(run.passed) << run.errors;
    const auto counts = censuses(run.output);
    ASSERT_EQ(counts.size(), 2);
    for (const char* controller : {"ShopScreenControllerZentile", "StorageScreenController",
                                   "TrainManagementScreenController", "NewsSystemViewController"}) {
        EXPECT_EQ(counts[0].contains(controller) ? counts[0].at(controller) : 0, 1) << controller << " at the start";
        EXPECT_EQ(counts[1].contains(controller) ? counts[1].at(controller) : 0, 1) << controller << " once opened";
    }
}

/// The station lives on while a screen opens and closes: its balloons, smoke and sounds come and go, and move a few
/// counts.
constexpr int SCENE_CHANGES = 10;

/// Opens a screen a hundred times more after its first opening, in even stretches, and counts what is in use after
/// the first opening and after each stretch.
class Reopenings : public Play {
protected:
    std::vector<std::map<std::string, int>> censusesOverReopenings(const std::string& player, const MainScreen& screen,
                                                                   int stretches, int openings = 100) {
        return censusesOverRounds({.playerKind = player}, screen.before, openAndClose(screen), stretches, openings);
    }

    /// The same for a round that opens and closes one or more screens, dialogs or popups, played after `before` and
    /// ending at the station.
    std::vector<std::map<std::string, int>> censusesOverRounds(const Setting& setting, const std::string& before,
                                                               const std::string& round, int stretches,
                                                               int openings = 100) {
        std::string script = std::string(AS_GUEST) + AT_THE_STATION + "wait 3\n" + before + "pace 0.1\n";
        const std::string counted = round + AT_THE_STATION + "wait 2\ncensus\n";
        script += counted;
        for (int stretch = 0; stretch < stretches; ++stretch) {
            // The counted opening that ends the stretch is one of its hundredth part.
            for (int i = 1; i < openings / stretches; ++i) {
                script += round;
            }
            script += counted;
        }
        const Run run = play(script, setting);
        EXPECT_TRUE(run.passed) << run.errors;
        auto counts = censuses(run.output);
        if (!counts.empty() && counts[0].empty()) {
            ADD_FAILURE() << "the census counted nothing";
        }
        return counts;
    }
};

class Reopening : public Reopenings, public testing::WithParamInterface<PlayersScreen> {};

TEST_P(Reopening, AHundredMoreOpeningsOfAScreenKeepNoMoreObjectsThanTheFirst) {
    const auto& [player, screen] = GetParam();
    const auto counts = censusesOverReopenings(player, screen, 1);
    ASSERT_EQ(counts.size(), 2);
    // What a pool keeps idle, such as the puffs of smoke that the trains share, is not counted.
    EXPECT_EQ(censusChanges(counts[0], counts[1], SCENE_CHANGES), "")
        << "after the first opening of " << screen.name << " and after the 101st";
}

class ReopeningInner : public Reopenings, public testing::WithParamInterface<MainScreen> {};

/// Each class that rose by more than the station's own changes in both halves of the openings, as "CLASS first ->
/// middle -> last".
std::string risenInBothHalves(const std::vector<std::map<std::string, int>>& counts) {
    std::set<std::string> names;
    for (const auto& count : counts) {
        std::ranges::copy(std::views::keys(count), std::inserter(names, names.end()));
    }
    std::string risenInBoth;
    for (const std::string& name : names) {
        const auto countAt = [&](int census) {
            const auto found = counts[census].find(name);
            return found == counts[census].end() ? 0 : found->second;
        };
        if (countAt(1) - countAt(0) > SCENE_CHANGES && countAt(2) - countAt(1) > SCENE_CHANGES) {
            risenInBoth += fmt::format("{} {} -> {} -> {}\n", name, countAt(0), countAt(1), countAt(2));
        }
    }
    return risenInBoth;
}

TEST_P(ReopeningInner, AHundredMoreOpeningsOfAScreenKeepNoMoreObjectsThanTheFirstInEitherHalf) {
    // The late-game station is busy. Over a hundred openings of the screens that take longer to reach, some of its
    // trains come home and stand there, each with its nodes and animations, which rise by more than the station's
    // other changes; one that leaves takes them again. What the screen keeps of each opening rises in both halves of
    // the hundred, a train that came home in one of them.
    const MainScreen& screen = GetParam();
    const auto counts = censusesOverReopenings(LATE_GAME, screen, 2);
    ASSERT_EQ(counts.size(), 3);
    EXPECT_EQ(risenInBothHalves(counts), "")
        << "after the first opening of " << screen.name << ", the 51st and the 101st";
}

TEST_F(Reopenings, AHundredMoreSpecialRidesKeepNoMoreObjectsThanTheFirstInEitherHalf) {
    // A hundred rides, each with its quiet time, take some eighteen hours of game time. The late-game player's day
    // is at nine in the morning: the rides begin just after the next midnight, once the new day's reward, timed
    // present and news are taken and closed, so that the day does not change during the rides.
    MainScreen rides = SPECIAL_RIDE;
    rides.before = "allow-error The server did not answer within\nsleep 54060\nuntil lblDay1Count\ntap btnCollect\n"
                   "until cfcCountdown/lblH1\ntap btnClose\nuntil listItems[0]/cfcBuyForMaterial/btnBuy\n"
                   "tap btnClose\nuntil btnShop/btnNotification\nwait 3\n";
    auto counts = censusesOverReopenings(LATE_GAME, rides, 2);
    ASSERT_EQ(counts.size(), 3);
    // The ride goes on a journey of the train's era and kind, drawn at random, and shows the stations of its
    // destinations, which the stations model keeps once made, one for each destination that a journey names: those
    // rise until every journey has been taken once.
    for (auto& count : counts) {
        for (const char* kept : {"BuildingVO", "DecorationVO", "StationSummaryVO"}) {
            count.erase(kept);
        }
    }
    EXPECT_EQ(risenInBothHalves(counts), "") << "after the first ride, the 51st and the 101st";
}

/// A dialog or a popup, or a screen that the game opens by itself, as its script reaches it: by the player of the
/// stand-in and on the layout that the script plays. What the player does once beforehand makes it reachable at all;
/// each round opens every id of the group once and closes it again, ending at the station. Ids that one way reaches
/// share a round.
struct Reopened {
    const char* name;
    /// The ids that a round opens.
    const char* ids;
    const char* player;
    std::string before;
    std::string round;
    bool phone = false;
    platform::DesktopVideos videos = platform::DesktopVideos::Countdown;
};

/// Opens the shop and searches it for a name.
std::string searchTheShop(std::string_view name) {
    return fmt::format("tap btnShop/btnNotification\nuntil listItems[0]/lblCaption\ntap btnSearch\ntap tiSearch\n"
                       "type {}\n",
                       name);
}

/// Opens the shop's dialog that asks how many coaches to buy.
const std::string OPEN_BUYING_A_COACH = searchTheShop("Coach") + R"(until listItems[0]/cfcBuyForMaterial/btnBuy
tap listItems[0]/cfcBuyForMaterial/btnBuy
until lblItemCountToBuy
)";

// Beside these, the game opens some only once for each thing that happens in it (a level reached, a friend's first
// visit, a chest, a contract that ended), when the stand-in says, so no script can open them a hundred times; the view
// tests open those as their commands do.
const Reopened REOPENED[] = {
    {"Shop", "BUY_FOR_GEMS_CONFIRM MYSTERY_DEPOT_BOX_PREVIEW BUY_MORE", "new", R"()",
     searchTheShop("shed") + R"(until listItems[0]/cfcBuyForMaterial/btnBuyForGems
tap listItems[0]/cfcBuyForMaterial/btnBuyForGems
until btnConfirm
back
until listItems[0]/btnThumb
tap listItems[0]/btnThumb
until listMysteryDepotCrates[0]/lblChance
back
until listItems[0]/cfcBuyForMaterial/btnBuyForGems
tap btnClose
until btnShop/btnNotification
)" + OPEN_BUYING_A_COACH +
         R"(back
until listItems[0]/cfcBuyForMaterial/btnBuy
tap btnClose
)"},
    {"Storage", "USE_WAGON SELL_ITEM", "new", OPEN_BUYING_A_COACH + R"(tap btnBuy
wait 2
tap btnClose
until btnShop/btnNotification
)",
     R"(tap btnShop/btnNotification
until btnStorage/btnNotification
tap btnStorage/btnNotification
until listItems[0]/btnUse
tap listItems[0]/btnUse
until lblItemCountToUse
back
until listItems[0]/btnSellItem
tap listItems[0]/btnSellItem
until btnSell
back
until listItems[0]/btnSellItem
tap btnClose
)"},
    {"EditMode", "SELL_BUILDABLE_FROM_STATION", "new", R"()",
     R"(hold-buildable building 3 1
until grpLeftControls/btnSell
tap grpLeftControls/btnSell
until btnConfirm
back
until btnCancelEditStation
wait 0.5
tap btnCancelEditStation
)"},
    {"Materials", "EVENT_MATERIAL_INFO SELL_MATERIAL", "new", R"()",
     R"(tap btnMaterials
until btnInfo
tap btnInfo
until lblNumberOfFlags
back
until listMaterials[0]/btnSellMaterial
tap listMaterials[0]/btnSellMaterial
until btnSell
back
until listMaterials[0]/btnSellMaterial
back
)"},
    {"SpeedUp", "SPEED_UP", "new",
     R"(tap-train 1
until listDestinations[0]/btnSend
tap listDestinations[0]/btnSend
until btnShop/btnNotification
wait 1
tap-train 0
until listDestinations[1]/btnSend
tap listDestinations[1]/btnSend
until btnShop/btnNotification
wait 16
)",
     R"(tap btnTrains/btnNotification
until listTrains[1]/btnSpeedUp
tap listTrains[1]/btnSpeedUp
until btnConfirm
back
until listTrains[1]/btnSpeedUp
tap btnClose
)"},
    {"Offers", "PACKAGE_OFFER PACKAGE_OFFER_DEZAR PACKAGE_OFFER_DEZAR_MATERIAL PACKAGE_FLASH_OFFER", "new", R"()",
     R"(offer 2
until btnBuyWagons
back
until btnShop/btnNotification
offer 4
until listPrimaryPackages[0]/btnBuy
back
until btnShop/btnNotification
offer 5
until listPrimaryPackages[0]/btnBuy
back
until btnShop/btnNotification
offer 6
until lblDiscount
back
)"},
    {"FullStorage", "STORAGE_CAPACITY_REACHED", "full-storage", R"()",
     R"(tap btnShop/btnNotification
until listItems[0]/cfcBuyForMaterial/btnBuy
tap listItems[0]/cfcBuyForMaterial/btnBuy
until scLockedMaterial/lblLevelMaterial
back
until listItems[0]/cfcBuyForMaterial/btnBuy
tap btnClose
)"},
    {"Gifts", "REMOVE_GIFT", "new", R"()",
     R"(tap btnGifts/btnNotification
until listReceivedGifts[2]/btnReject
tap listReceivedGifts[2]/btnReject
until btnConfirm
back
until listReceivedGifts[2]/btnReject
tap btnClose
)"},
    {"Level", "LEVEL_INFO", "new", R"()",
     R"(tap btnLevel
until btnClose
back
)",
     true},
    {"Promo", "CROSS_PROMO", "new",
     R"(tap-train 0
until listDestinations[0]/btnSend
tap listDestinations[0]/btnSend
until btnShop/btnNotification
wait 6
sleep 86400
until lblDay1Count
tap btnCollect
until cfcCountdown/lblH1
tap btnClose
until listItems[0]/cfcBuyForMaterial/btnBuy
tap btnClose
until btnShop/btnNotification
wait 2
restart
until cfcCountdown/lblH1
wait 3
tap btnClose
until btnCrossPromo
wait 2
)",
     R"(tap btnCrossPromo
until btnOpenExternal
tap btnClose
)"},
    {"Zize", "BILLS_TRAIN_VIDEO_REWARD_DIALOG", "new",
     R"(tap-train 0
until listDestinations[0]/btnSend
tap listDestinations[0]/btnSend
wait 75
)",
     R"(tap-visitor 0
until btnWatchAd
tap btnClose
)"},
    {"ZizeDebug", "BILLS_TRAIN_VIDEO_REWARD_DIALOG VIDEO_REWARD_DEBUG_DIALOG", "new",
     R"(tap-train 0
until listDestinations[0]/btnSend
tap listDestinations[0]/btnSend
wait 75
)",
     R"(tap-visitor 0
until btnWatchAd
tap btnWatchAd
until btnClicked
back
until btnWatchAd
tap btnClose
)",
     false, platform::DesktopVideos::Debug},
    {"GoldLimit", "MATERIAL_LIMIT_REACHED", LATE_GAME,
     R"(tap btnMaterials
until listMaterials[1]/btnSellMaterial
tap listMaterials[1]/btnSellMaterial
until btnSell
drag-to sldAmount/-@2 sldAmount/-@0 1 0.5
tap btnSell
until btnConfirm
tap btnConfirm
wait 1
back
wait 1

tap btnClose
until btnShop/btnNotification
)",
     R"(tap btnGoldWarning
until btnConfirm
back
)"},
    {"Refit", "HYPERLOOP_REFIT_CONFIRM", LATE_GAME,
     R"(tap btnShop/btnNotification
until lblCaptionCategory
tap btnTopRightArrow
wait 1
tap listMainCategory[8]/btnIcon/btnNotification
until listItems[9]/lblCaption
tap listItems[8]/cfcBuyForMaterial/btnBuy
wait 3
tap listItems[8]/cfcBuyForMaterial/btnBuy
wait 3
tap listItems[8]/cfcBuyForMaterial/btnBuy
wait 3
tap btnClose
until btnShop/btnNotification
)",
     R"(tap btnShop/btnNotification
until listItems[8]/cfcBuyForMaterial/btnBuy
tap listItems[8]/cfcBuyForMaterial/btnBuy
until btnConfirm
back
until listItems[8]/cfcBuyForMaterial/btnBuy
tap btnClose
)"},
    {"International", "ALERT", LATE_GAME, R"()",
     R"(tap btnTrains/btnNotification
until lblFreeSlots
tap btnInternationalTrains
wait 1
tap listTrains[0]/btnSendIt
until listSelectedRecipients
tap listSelectContractors[0]/btnSelect
tap listSelectContractors[0]/btnSelect
tap btnLoadUp
tap btnSend
until scButtons/ignore
back
until lblFreeSlots
tap btnClose
)"},
    {"Locations", "LOCATION_PICKER", LATE_GAME, R"()",
     R"(tap btnSettings
until btnLocations
tap btnLocations
until listLocations
back
until btnLocations
back
)"},
    {"ItemInUse", "ITEM_IN_USE_DIALOG", "contracts",
     R"(tap btnContracts/btnNotification
until listContractors[3]/btnOpen
tap listContractors[3]/btnOpen
until cfcObjectives/btnPlayAgain
tap cfcObjectives/btnPlayAgain
until grpContractObjectives/btnHit
tap grpContractObjectives/btnHit
until btnConfirm
tap btnConfirm
until lblFreeSlots
tap btnClose
until btnShop/btnNotification
)",
     R"(tap btnContracts/btnNotification
until listContractors[3]/btnOpen
tap listContractors[3]/btnOpen
until grpContractObjectives/btnHit
tap grpContractObjectives/btnHit
until btnConfirm
tap btnConfirm
until lblFreeSlots
tap btnClose
)"},
    {"UseFlags", "USE_FLAG", "collector", R"()",
     R"(tap btnShop/btnNotification
until btnStorage/btnNotification
tap btnStorage/btnNotification
until listMainCategory[5]/btnIcon/btnNotification
tap listMainCategory[5]/btnIcon/btnNotification
until listItems[0]/btnUse
tap listItems[0]/btnUse
until lblItemCountToUse
back
until listItems[0]/btnUse
tap btnClose
)"},
    {"Days", "DAILY_REWARD MINI_GAME_RESULT", "new",
     R"(allow-error The server did not answer within
tap-train 0
until listDestinations[0]/btnSend
tap listDestinations[0]/btnSend
until btnShop/btnNotification
wait 6
sleep 86400
until lblDay1Count
wait 1
tap btnCollect
until cfcCountdown/lblH1
tap btnClose
until listItems[0]/lblCaption
tap btnClose
until btnShop/btnNotification
wait 2
sleep 86400
until lblDay1Count
wait 1
tap btnCollect
until listItems[0]/lblCaption
tap btnClose
until btnShop/btnNotification
wait 2
)",
     R"(sleep 86400
until lblDay1Count
wait 1
tap btnCollect
until btnShop/btnNotification
wait 1
tap btnGems/btnNotification
until btnMinigameClaim
wait 2
tap btnMinigameClaim
wait 1.4
until grpMiniGame/btnClose
tap grpMiniGame/btnClose
wait 1
tap btnClose
)"},
    {"GemStore", "PROGRESS_MODAL BOUGHT_PACKAGE_RECEIVED", "new", R"()",
     R"(tap btnGems/btnNotification
until listPackages[1]/btnBuy
tap listPackages[1]/btnBuy
wait 1
overlay-tap Buy
until btnConfirm
tap btnConfirm
wait 1
tap btnClose
until btnShop/btnNotification
)"},
    {"Yard", "INCOMPLETE_TRAIN", "new",
     R"(tap btnTrains/btnNotification
until listTrains[2]/btnAddTrain
tap listTrains[2]/btnAddTrain
until listStorageItems[0]/scMainGroup/btnBuy
tap listStorageItems[0]/scMainGroup/btnBuy
until listItems[0]/cfcBuyForMaterial/btnBuy
tap listItems[0]/cfcBuyForMaterial/btnBuy
until lblItemCountToBuy
tap btnBuy
wait 2
back
until listStorageItems[0]/scMainGroup/lblItemName
back
wait 1
back
until btnShop/btnNotification
)",
     R"(tap btnTrains/btnNotification
until listTrains[2]/btnAddTrain
tap listTrains[2]/btnAddTrain
until listStorageItems[0]/scMainGroup/lblItemName
drag-to listStorageItems[0]/scMainGroup/dragDropSource dtscTrainPreview
until lblProgressNumber
tap listStorageItems[1]/scMainGroup/btnAddOneSmall
tap btnSendToStation
until btnConfirm
back
wait 1
back
wait 1
back
)"},
    {"WhatsNew", "WHATS_NEW", "new", "", R"(whats-new
until listItems[0]/lblCaption
wait 1
tap btnClose
)"},
    // Once visited, Mr Zize's station keeps what it has for the player to collect from the list.
    {"FriendCollect", "FRIEND_SPAWN_COLLECT", "new", R"(tap btnFriends/btnNotification
until listFriends[1]/btnVisit
tap listFriends[1]/btnVisit
until lblName
wait 3
tap btnHome/btnNotification
until btnEditStation/btnNotification
wait 2
)",
     R"(tap btnFriends/btnNotification
until listFriends[1]/btnCollect
tap listFriends[1]/btnCollect
until btnConfirm
back
until listFriends[1]/btnCollect
back
)"},
};

class ReopeningDialogs : public Reopenings, public testing::WithParamInterface<Reopened> {};

TEST_P(ReopeningDialogs, AHundredMoreOpeningsOfEachKeepNoMoreObjectsThanTheFirstInEitherHalf) {
    const Reopened& group = GetParam();
    const auto counts = censusesOverRounds({.playerKind = group.player, .phone = group.phone, .videos = group.videos},
                                           group.before, group.round, 2);
    ASSERT_EQ(counts.size(), 3);
    EXPECT_EQ(risenInBothHalves(counts), "")
        << "after the first opening of " << group.ids << ", the 51st and the 101st";
}

INSTANTIATE_TEST_SUITE_P(MainInterface, Reopening,
                         testing::Combine(testing::Values("new"), testing::ValuesIn(MAIN_SCREENS)), screenName);
INSTANTIATE_TEST_SUITE_P(Features, Reopening,
                         testing::Combine(testing::Values(LATE_GAME), testing::ValuesIn(FEATURE_SCREENS)), screenName);
INSTANTIATE_TEST_SUITE_P(Ride, Reopening, testing::Combine(testing::Values("new"), testing::Values(TRAIN_RIDE)),
                         screenName);
INSTANTIATE_TEST_SUITE_P(Inner, ReopeningInner, testing::ValuesIn(INNER_SCREENS), walkName);
INSTANTIATE_TEST_SUITE_P(Dialogs, ReopeningDialogs, testing::ValuesIn(REOPENED),
                         [](const testing::TestParamInfo<Reopened>& info) { return std::string(info.param.name); });

#endif

} // namespace
} // namespace duzeva::play
