#include "Player.h"

#include "ClientHost.h"
#include "GameState.h"
#include "Gestures.h"
#include "PlayError.h"
#include "Screen.h"
#include "Walk.h"
#include "core/context/ApplicationContext.h"
#include "core/log/ILogTarget.h"
#include "core/log/Logger.h"
#include "core/net/ServerHttpRequest.h"
#include "core/time/IdTimer.h"
#include "core/time/Ticker.h"
#include "devserver/DevServer.h"
#include "game/app/DuzevaApplication.h"
#include "game/app/context/DuzevaContext.h"
#include "game/core/Config.h"
#include "game/core/ExternalAppServiceEvent.h"
#include "game/core/auth/IUserInfo.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/RequestMessages.h"
#include "game/services/gui/GUIService.h"
#include "game/view/gui/RootUIController.h"
#include "game/view/gui/UIControllersContext.h"
#include "host/Savings.h"
#include "host/desktop/DesktopScreen.h"
#include "host/desktop/GlDevice.h"
#include "host/desktop/Heap.h"
#include "host/overlay/Overlay.h"
#include "host/processor/ProcessorDevice.h"
#include "host/testing/PixelComparison.h"
#include "host/testing/StartProgram.h"
#include "host/testing/TemporaryFolder.h"
#include "host/testing/TwinGraphics.h"
#include "platform/HostDuzeva.h"
#include "platform/bridges/DesktopVideos.h"
#include "platform/services/HostSound.h"
#include "runtime/Class.h"
#include "runtime/Json.h"
#include "runtime/Number.h"
#include "runtime/Text.h"
#include "zentile2d/components/renderable/ui/GUI.h"
#include "zentile2d/node/GKeptDraws.h"
#include "zentile2d/ui/element/GUIElement.h"

#include <SDL.h>
#include <fmt/ranges.h>

#if defined(__SANITIZE_ADDRESS__)
#define DUZEVA_CHECKS_LEAKS
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DUZEVA_CHECKS_LEAKS
#endif
#endif
#ifdef DUZEVA_CHECKS_LEAKS
#include <sanitizer/lsan_interface.h>
#endif

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>

namespace duzeva::play {

namespace {

constexpr double FRAME_MS = ClientHost::FRAME_MS;
/// How long a tap waits for a text field to come over its control: past the hold that a resize puts on it.
constexpr double FIELD_WAIT_MS = 2000;
/// Monday 2026-01-05 09:00 UTC: a fresh player always starts at the same moment.
constexpr double FRESH_START_MS = 1767603600000.0;
/// How long `until` looks for its control, in game time.
constexpr double UNTIL_LIMIT_MS = 120'000;
/// How often `until` looks.
constexpr int UNTIL_EVERY_FRAMES = 6;
/// What a tap leaves the game to show its outcome.
constexpr double AFTER_TAP_MS = 500;
/// The moves of a `drag-to`, one a frame.
constexpr int DRAG_TO_MOVES = 24;
/// How long one exchange with a server may take, in game time: the scripts' lines that trickle an answer rely on it.
constexpr int EXCHANGE_LIMIT_MS = 30'000;
/// A script's positions and distances are pixels of a window this high: in another window they scale with its height,
/// as the station does, and as both layouts do at the same shape of window.
constexpr double SCRIPT_WINDOW_HEIGHT = 720;
constexpr int REFUSAL_CODE = 1005;
constexpr int UNAVAILABLE_STATUS = 503;
/// What a random walk leaves the game after each step: enough for most taps to show their outcome.
constexpr double AFTER_WALK_STEP_MS = 100;
/// Beside the screenshots: the gains that `gain-to` measured, for the processes that a `new-process` starts.
constexpr const char* GAINS_FILE = "gains.txt";
/// A long walk says how far it got this often.
constexpr int WALK_REPORT_EVERY = 1000;
/// Beside the screenshots, every step that the run's walks took, one a line.
constexpr const char* WALK_STEPS_FILE = "walk.txt";

/// Under the address checker, looks for leaks when it ends, if the checker is set to. Placed where the client and the
/// stand-in have ended but the window and the graphics driver have not: the driver leaves some of what it holds
/// behind when it is unloaded, which the check at the end of the process would report as ours.
struct LeakCheck {
    LeakCheck() = default;
    LeakCheck(const LeakCheck&) = delete;
    LeakCheck& operator=(const LeakCheck&) = delete;
    ~LeakCheck() {
#ifdef DUZEVA_CHECKS_LEAKS
        // A leak ends the process at once.
        std::cout.flush();
        std::cerr.flush();
        __lsan_do_leak_check();
#endif
    }
};

/// Twice the cache that this machine's cores share (32 MiB): read through, it leaves none of what was read before it
/// in any of the caches.
constexpr std::size_t COLD_SWEEP_BYTES = std::size_t{64} << 20;
constexpr std::size_t CACHE_LINE_BYTES = 64;

/// Takes what the frames read out of the processor's caches, as other work on a machine does over the desktop's sleep
/// between two drawn frames, by reading a word of each line of a buffer larger than the caches.
class CacheSweep {
public:
    void sweep() {
        std::uint64_t sum = 0;
        for (std::size_t word = 0; word < _words.size(); word += CACHE_LINE_BYTES / sizeof(std::uint64_t)) {
            sum += _words[word];
        }
        _sum = sum;
    }

private:
    // Filled, so that each of its pages is a page of its own, not the system's one page of zeros.
    std::vector<std::uint64_t> _words = std::vector<std::uint64_t>(COLD_SWEEP_BYTES / sizeof(std::uint64_t), 1);
    // What was read is kept, so that the reads are made.
    std::uint64_t _sum = 0;
};

/// Lets the frames of its lifetime pass undrawn.
struct Undrawn {
    explicit Undrawn(host::FrameLoop& loop) : loop(loop) { loop.setDrawing(false); }
    ~Undrawn() { loop.setDrawing(true); }
    host::FrameLoop& loop;
};

double seconds(const std::string& word) {
    const std::optional<double> value = parseDouble(word);
    if (!value || *value < 0 || !std::isfinite(*value)) {
        throw PlayError("\"" + word + "\" is not a number of seconds");
    }
    return *value * 1000;
}

float coordinate(const std::string& word) {
    const std::optional<double> value = parseDouble(word);
    if (!value || !std::isfinite(*value)) {
        throw PlayError("\"" + word + "\" is not a coordinate");
    }
    return static_cast<float>(*value);
}

/// A point's place across a control, from 0 at its left or top edge to 1 at its right or bottom edge.
float share(const std::string& word) {
    const std::optional<double> value = parseDouble(word);
    if (!value || *value < 0 || *value > 1) {
        throw PlayError("\"" + word + "\" is not a share of a control from 0 to 1");
    }
    return static_cast<float>(*value);
}

int whole(const std::string& word) {
    const std::optional<std::int64_t> value = parseInt(word);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) {
        throw PlayError("\"" + word + "\" is not a whole number");
    }
    return static_cast<int>(*value);
}

/// The number that a control shows, its groups of digits set apart by spaces or not, or none when it shows more.
std::optional<double> countOf(std::string_view shown) {
    // A plain space, a no-break space or a narrow one.
    constexpr std::string_view GROUP_MARKS[] = {" ", "\u00A0", "\u202F"};
    std::string digits;
    while (!shown.empty()) {
        const auto mark = std::ranges::find_if(GROUP_MARKS, [&](std::string_view m) { return shown.starts_with(m); });
        const std::size_t length = mark == std::end(GROUP_MARKS) ? 1 : mark->size();
        if (mark == std::end(GROUP_MARKS)) {
            digits += shown.front();
        }
        shown.remove_prefix(length);
    }
    const std::optional<std::int64_t> count = parseInt(digits);
    return count ? std::optional<double>(static_cast<double>(*count)) : std::nullopt;
}

/// Keeps the errors of the game's log for the player to judge. The console has the whole log.
class ErrorRecorder : public core::ILogTarget {
public:
    void log(const core::LogEntry& entry) override {
        if (entry.logLevel == core::LogLevel::ERROR || entry.logLevel == core::LogLevel::FATAL) {
            errors.push_back(entry.message);
        }
    }

    std::vector<std::string> errors;
};

} // namespace

/// The window, the host and the stand-in of one run, installed for as long as it lives, and the client on them.
class Session {
public:
    Session(const PlayOptions& options, std::ostream& output);
    ~Session();

    /// Plays the script to its end, or to a `new-process`, whose line it returns.
    std::optional<int> run(const std::vector<ScriptLine>& script);
    double clockMs() { return _host.clock().timestampMs(); }
    /// When the run began on the game's clock, in its first process.
    double runStartMs() const { return _runStartMs; }
    /// How many rolls of the seed the run's walks have used, in this process and those before it.
    std::uint64_t walkRolls() const { return _walker.rolled(); }
    /// What is shown, and a screenshot, after a failure.
    void report(std::ostream& errors);

private:
    void launch();
    void frame();
    void frames(double milliseconds);
    void wait(double milliseconds);
    /// The clock jumps on, as over a machine's sleep, and one long frame is drawn.
    void sleep(double milliseconds);
    /// That the newest address the game gave the browser since the last look contains `part`.
    void expectOpened(const std::string& part);
    /// What passes after a tap, a gesture, a key or a text.
    void afterInput();
    void judge();
    void execute(const ScriptLine& line);

    void tap(const std::string& path);
    /// Taps each of the player's trains that stands on the station shown with a load to collect, one after the
    /// other, until none is left; none at all is no failure.
    void collectTrains(const std::string& railKind);
    /// Runs frames until a text field of the path stands over its control, where a tap finds it.
    /// The screen as it stands once the text field of that path, if it is one, stands over its control.
    Screen waitForField(const std::string& path);
    void overlayTap(const std::string& label);
    /// The overlay's alert, as `dump` lists it: nothing when none shows.
    std::string alertDump() const;
    void tapAt(float x, float y);
    void drag(float fromX, float fromY, float toX, float toY);
    void dragWithin(const std::string& path, float fromX, float fromY, float toX, float toY);
    /// From the centre of one control to the point of another at those shares of its width and height.
    void dragTo(const std::string& fromPath, const std::string& toPath, float toX, float toY);
    void hold(float x, float y, double milliseconds);
    /// A script's position or distance in pixels of the window.
    static float scaled(float scriptPixels);
    /// A point of the scene as a point of the window; throws when it lies outside.
    std::pair<float, float> onWindow(std::pair<double, double> point) const;
    void until(const std::string& path);
    /// That one of the station's buildables of the kind and id stands at `at`, or with "none", that none does.
    void expectBuildable(const std::string& kind, const std::string& id, const std::string& at);
    void screenshot(const std::filesystem::path& file);
    /// With `PlayOptions::compareWith`: that the other renderer drew the screenshot at `path` within the share of
    /// differing pixels that two renderers may differ by.
    void compareRenderers(const host::Image& shown, const std::filesystem::path& path);
    void setFault(const std::vector<std::string>& words);
    void restart();
    /// The stand-in gives the player something of its own accord, through `give`, which the next answer brings.
    void giveFromServer(const std::function<void(devserver::DevServer&, devserver::PlayerId)>& give);
    void walk(int steps);
    void resize(int width, int height);
    void printState();
    /// What the player holds of each material, gold and gems included.
    std::map<std::string, double> holdings() const;
    /// Ends the gain of that name, begun by `gain-from`, and keeps it for the processes that a `new-process` starts.
    void measureGain(const std::string& name);
    /// That the control shows the number `count`, with what the gain of that name brought of that material added.
    void expectCount(const std::string& path, const std::string& count, const std::vector<std::string>& gain) const;
    void printTasks();
    /// That the stand-in received the task of that name so many times, its resends not counted.
    void expectTasks(const std::string& name, int count);
    /// Reads the run's own fault, which `applyScheduledFault` then begins and ends as the clock passes its times.
    void scheduleFault();
    void applyScheduledFault();
    const core::ApplicationContext& gameContext() const;
    /// The screen, popup and dialog on top, as "SHOP", "popup LEVEL_UP" and "dialog BUY_FOR_GEMS"; none before the
    /// game's interface is up.
    std::vector<std::string> shownIds() const;
    /// Keeps each id that shows for the first time, for the run's list of what it opened.
    void noteOpened();
    /// Writes that list to opened.txt beside the screenshots, one id a line, in the order of first showing.
    void writeOpened() const;
    /// Adds a step of a walk, as a failure names it, to the run's list of them.
    void noteWalkStep(const std::string& step);

    const PlayOptions& _options;
    std::ostream& _output;
    std::optional<host::TemporaryFolder> _temporary;
    std::filesystem::path _folder;

    host::DesktopScreen _screen;
    /// With `PlayOptions::compareWith`, the other renderer, which draws every frame beside the one that plays.
    struct Twin {
        Twin(const PlayOptions& options, host::GraphicsDevice& playing);

        std::optional<host::SdlWindow> glWindow;
        std::optional<host::GlDevice> gl;
        std::optional<host::ProcessorDevice> processor;
        std::optional<host::Installed<host::TwinGraphics>> both;
    };
    std::unique_ptr<Twin> _twin;
    LeakCheck _leakCheck;
    ClientHost _host;
    /// In a window, the game reads what the window passes on, and the script's gestures come as the desktop's events.
    std::unique_ptr<Gestures> _gestures;
    /// Whether the last frame drew, and so has a picture for the window to show.
    bool _drewLast = false;
    /// With `PlayOptions::coldFrames`, what takes the last drawn frame's reads out of the caches.
    std::unique_ptr<CacheSweep> _coldSweep;
    /// What the last frame showed, and its draws made whole, for `PlayOptions::onEveryFrame`.
    host::Image _shown;
    host::Image _shownWhole;

    /// The stand-in's clock, which follows the game's and never goes back.
    std::atomic<std::int64_t> _serverTimeMs = 0;
    double _runStartMs = 0;
    std::optional<devserver::DevServer> _server;
    std::string _builtInGateway;
    struct ScheduledFault {
        std::vector<std::string> words;
        std::int64_t startMs = 0;
        std::optional<std::int64_t> endMs;
        bool started = false;
    };
    std::optional<ScheduledFault> _scheduledFault;

    Ref<ErrorRecorder> _log;
    std::size_t _judgedErrors = 0;
    std::vector<std::string> _allowedErrors = _options.allowedErrors;
    std::optional<host::Vector2> _pointer;
    /// Set by `pace`: the time that passes after an input instead of half a second.
    std::optional<double> _pace;
    Walker _walker;
    /// How many of the browser's addresses `expect-opened` has looked at.
    std::size_t _seenUrls = 0;
    /// Those of the process before the run, for after it.
    host::Savings _savings;
    /// The play clock runs ahead of real time, so the transport's real seconds would let a trickling line hold the
    /// game's connection for minutes of play: its exchanges end after as many seconds of play instead.
    int _timeLimitBefore = std::exchange(core::ServerHttpRequest::timeLimitMs, EXCHANGE_LIMIT_MS);
    std::vector<std::string> _opened;
    /// What the player held at each `gain-from`, by its name.
    std::map<std::string, std::map<std::string, double>, std::less<>> _gainsFrom;
    /// Each gain that `gain-to` measured, by its name: what it brought of each material, or took when below 0.
    std::map<std::string, std::map<std::string, double>, std::less<>> _gains;
    /// walk.txt beside the screenshots, which lists every step of the run's walks; opened at the first.
    std::ofstream _walkSteps;
};

namespace {

void writePng(const host::Image& image, const std::filesystem::path& path) {
    const auto png = image.encodePng();
    std::ofstream output(path, std::ios::binary);
    output.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!output) {
        throw PlayError("cannot write " + path.string());
    }
}

/// The file beside a screenshot, with a word added to its name: shot.png and shot-gl.png.
std::filesystem::path besideShot(const std::filesystem::path& shot, const std::string& word) {
    return shot.parent_path() / (shot.stem().string() + "-" + word + shot.extension().string());
}

std::filesystem::path folderOf(const PlayOptions& options, std::optional<host::TemporaryFolder>& temporary) {
    if (!options.dataFolder.empty()) {
        std::filesystem::create_directories(options.dataFolder);
        return std::filesystem::absolute(options.dataFolder);
    }
    temporary.emplace();
    return temporary->path();
}

/// Where a script's `new-process` stopped the run, for the next process to go on from.
struct NewProcess {
    int afterLine = 0;
    double clockMs = 0;
    double runStartMs = 0;
    std::uint64_t walkRolls = 0;
};

/// Starts the process again with the words that started it, the data folder kept and the clock where it stood, to
/// play the rest of the script; waits for it, and returns whether it passed. What it prints goes where this
/// process's output goes.
bool playOnInANewProcess(const PlayOptions& options, bool addDataFolder, const NewProcess& next, std::ostream& output,
                         std::ostream& errors) {
    if (options.commandLine.empty()) {
        errors << options.script.string() << ": line " << next.afterLine
               << ": new-process: only a player started as a process of its own can start a new one\n";
        return false;
    }
    std::vector<std::string> words;
    for (std::size_t i = 0; i < options.commandLine.size(); ++i) {
        // The last process's place in the script gives way to this one's.
        if (options.commandLine[i] == "--resume") {
            i += RESUME_WORDS;
            continue;
        }
        words.push_back(options.commandLine[i]);
    }
    if (addDataFolder) {
        words.insert(words.end(), {"--data-dir", options.dataFolder.string()});
    }
    words.insert(words.end(), {"--resume", std::to_string(next.afterLine), fmt::format("{:.0f}", next.clockMs),
                               fmt::format("{:.0f}", next.runStartMs), std::to_string(next.walkRolls)});
    output.flush();
    errors.flush();
    std::cout.flush();
    std::cerr.flush();
    std::vector<std::string> environment;
    for (char** each = environ; *each != nullptr; ++each) {
        environment.emplace_back(*each);
    }
    // Told to end with this one, as it plays on with a stand-in server of its own.
    const pid_t child = host::startProgram("/proc/self/exe", words, environment, STDOUT_FILENO, STDERR_FILENO);
    if (child == -1) {
        errors << options.script.string() << ": cannot start a new process: " << std::strerror(errno) << '\n';
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            errors << options.script.string() << ": lost the new process: " << std::strerror(errno) << '\n';
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

double startOf(const PlayOptions& options) {
    if (options.startMs) {
        return *options.startMs;
    }
    if (options.dataFolder.empty()) {
        return FRESH_START_MS;
    }
    // A kept player lives on from run to run, so its clock is the machine's.
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

} // namespace

Session::Session(const PlayOptions& options, std::ostream& output)
    : _options(options),
      _output(output),
      _folder(folderOf(options, _temporary)),
      _screen(host::WindowOptions{.width = options.width, .height = options.height, .offscreen = !options.window},
              options.renderer),
      _twin(options.compareWith ? std::make_unique<Twin>(options, _screen.graphics()) : nullptr),
      _host({.folder = _folder,
             .packagedContent = options.packagedContent,
             .startMs = startOf(options),
             .seed = options.seed}),
      _gestures(options.window ? windowGestures(_screen.window().id()) : scriptedGestures(_host.input())),
      _builtInGateway(game::Config::GATEWAY_URL),
      _pace(options.resumed ? options.resumed->paceMs : std::nullopt),
      _walker(options.seed, options.resumed ? options.resumed->walkRolls : 0),
      _savings(std::exchange(host::Savings::current(), options.savings)) {
    host::giveLargeBlocksBack();
    _screen.setKeepsPicture(true);
    // Every run but an unchecked one also shows that the UI laid out where it was marked is where it would be laid out
    // whole, that each still subtree whose draws would be kept from the last frame draws them so when walked, and
    // that where the pointer's walk keeps a UI subtree's reach, it is the one that the subtree has.
    zentile::GUI::checkLayout = !options.unchecked;
    zentile::GKeptDraws::check = !options.unchecked;
    zentile::GUIElement::checkReach = !options.unchecked;
    if (options.coldFrames) {
        _coldSweep = std::make_unique<CacheSweep>();
    }
    platform::installDesktopVideos(options.videos);
    _host.system().reported.dpi = host::dpiOf(options.phone ? host::FormFactor::Phone : host::FormFactor::Tablet);
    _serverTimeMs = static_cast<std::int64_t>(_host.clock().timestampMs());
    _runStartMs = options.resumed ? options.resumed->runStartMs : _host.clock().timestampMs();
    if (options.gatewayUrl.empty()) {
        const std::filesystem::path player = options.servedContent / "players" / (options.playerKind + ".json");
        if (!std::filesystem::exists(player)) {
            throw PlayError(fmt::format("the stand-in has no player of the kind \"{}\": {} is missing",
                                        options.playerKind, player.string()));
        }
        _server.emplace(devserver::DevServer::Options{
            .contentFolder = options.servedContent,
            .dataFolder = _folder / "server",
            .playerKind = options.playerKind,
            .offerType = options.offerType,
            .clock = [this] { return _serverTimeMs.load(); },
        });
        _host.http().heldCount = [this] { return _server->heldRequestCount(); };
        game::Config::GATEWAY_URL = _server->gatewayUrl();
    } else {
        game::Config::GATEWAY_URL = options.gatewayUrl;
    }
    scheduleFault();
    launch();
}

Session::~Session() {
    // The client ends while the stand-in still answers.
    _host.end();
    game::Config::GATEWAY_URL = _builtInGateway;
    host::Savings::current() = _savings;
    core::ServerHttpRequest::timeLimitMs = _timeLimitBefore;
    zentile::GUI::checkLayout = false;
    zentile::GKeptDraws::check = false;
    zentile::GUIElement::checkReach = false;
    platform::installDesktopVideos(platform::DesktopVideos::None);
}

void Session::launch() {
    _log = make<ErrorRecorder>();
    core::Logger::addLogTarget(_log);
    _judgedErrors = 0;
    _host.launch();
}

void Session::frame() {
    _host.advanceClock();
    // The requests of the last frame are answered before the stand-in's clock and fault move on: it reads both from
    // another thread, so a request that reached it late would otherwise meet the next frame's time, and a draw seeded
    // by the time would come out otherwise from one run to the next.
    _host.settle();
    _serverTimeMs = std::max(_serverTimeMs.load(), static_cast<std::int64_t>(_host.clock().timestampMs()));
    applyScheduledFault();
    if (_options.window) {
        if (std::exchange(_drewLast, false)) {
            _screen.present();
        }
        _gestures->beginFrame();
        _screen.pumpEvents(_host.input(), _host.loop());
    }
    if (_options.onEveryFrame) {
        _host.loop().setDrawing(true);
    }
    _host.runFrame();
    _drewLast = _host.loop().hasNewPicture();
    noteOpened();
    if (_options.onEveryFrame) {
        // What shows first: drawing the frame again whole may draw over it. Both are read into the pictures of the
        // frame before, whose memory is used again. A frame whose draws are those drawn whole last time would be
        // drawn whole just as then, so that picture stands; what the savings show is still read in every frame.
        const bool madeAgain = _screen.recordedLastFrame();
        if (host::GlDevice* gl = _screen.gl()) {
            gl->readScreen(_shown);
            if (!gl->drawsAsLastDrawnWhole()) {
                gl->readScreenDrawnWhole(_shownWhole);
            }
        } else {
            _shown = _screen.graphics().readScreen();
            _shownWhole = _screen.readScreenDrawnWhole();
        }
        _options.onEveryFrame(_shown, _shownWhole, madeAgain);
    }
    judge();
    if (_coldSweep && _host.loop().isDrawing()) {
        _coldSweep->sweep();
    }
}

void Session::frames(double milliseconds) {
    for (double left = milliseconds; left > FRAME_MS / 2; left -= FRAME_MS) {
        frame();
    }
}

void Session::wait(double milliseconds) {
    // Every frame of the wait but the last passes undrawn, so that long waits take little real time.
    if (milliseconds > FRAME_MS * 1.5) {
        try {
            const Undrawn undrawn(_host.loop());
            frames(milliseconds - FRAME_MS);
        } catch (...) {
            // The failure's screenshot shows the game as it stands, not the screen of an undrawn frame.
            try {
                frame();
            } catch (...) {
            }
            throw;
        }
    }
    frames(std::min(milliseconds, FRAME_MS));
}

void Session::sleep(double milliseconds) {
    // No pause reaches the game: it only finds that its next frame took this long.
    _host.clock().advance(milliseconds);
    frame();
}

void Session::expectOpened(const std::string& part) {
    const std::vector<std::string>& opened = _host.system().openedUrls;
    if (opened.size() <= _seenUrls) {
        throw PlayError("the game opened no address in the browser since the last look");
    }
    _seenUrls = opened.size();
    if (!text::contains(opened.back(), part)) {
        throw PlayError(fmt::format("the browser last opened \"{}\"", opened.back()));
    }
}

void Session::afterInput() {
    // What the game shows on the way to the outcome is drawn by the same code as the outcome itself.
    wait(_pace.value_or(AFTER_TAP_MS));
}

void Session::judge() {
    for (; _judgedErrors < _log->errors.size(); ++_judgedErrors) {
        const std::string& error = _log->errors[_judgedErrors];
        const bool allowed =
            std::ranges::any_of(_allowedErrors, [&](const std::string& part) { return text::contains(error, part); });
        if (!allowed) {
            ++_judgedErrors;
            throw PlayError("error in the log: " + error);
        }
    }
}

std::optional<int> Session::run(const std::vector<ScriptLine>& script) {
    if (_options.resumed) {
        // The process before this one wrote what the run had opened until then.
        std::ifstream list(_options.outputFolder / "opened.txt");
        for (std::string id; std::getline(list, id);) {
            _opened.push_back(id);
        }
        // And the gains that it measured, as "NAME MATERIAL AMOUNT".
        std::ifstream gains(_options.outputFolder / GAINS_FILE);
        std::string name;
        std::string material;
        for (double amount = 0; gains >> name >> material >> amount;) {
            _gains[name][material] = amount;
        }
    } else {
        std::filesystem::remove(_options.outputFolder / GAINS_FILE);
        std::filesystem::remove(_options.outputFolder / "screenshots.txt");
        std::filesystem::remove(_options.outputFolder / WALK_STEPS_FILE);
    }
    // The client starts on its own: the script begins at its first screen.
    frame();
    for (const ScriptLine& line : script) {
        if (line.command == "new-process") {
            writeOpened();
            return line.number;
        }
        try {
            execute(line);
            // Whoever runs the script may read its output while it still plays, as a test that kills it does.
            _output.flush();
            if (const auto missing = Screen().missingTexts(); !missing.empty()) {
                throw PlayError("a missing text is on screen: " + missing.front());
            }
        } catch (const PlayError& failure) {
            throw PlayError(fmt::format("line {}: {}: {}", line.number, line.text, failure.what()));
        } catch (const std::exception& failure) {
            throw PlayError(fmt::format("line {}: {}: {}", line.number, line.text, failure.what()));
        }
    }
    writeOpened();
    return std::nullopt;
}

void Session::execute(const ScriptLine& line) {
    const std::string& command = line.command;
    const auto& words = line.arguments;
    if (command == "tap") {
        tap(words[0]);
    } else if (command == "tap-at") {
        tapAt(scaled(coordinate(words[0])), scaled(coordinate(words[1])));
    } else if (command == "tap-train") {
        const std::string kind = words.size() > 1 ? words[1] : "";
        const auto [x, y] = words[0] == "loaded" ? loadedTrainOnStation(gameContext(), kind)
                                                 : trainOnRail(gameContext(), whole(words[0]), kind);
        tapAt(static_cast<float>(x), static_cast<float>(y));
    } else if (command == "collect-trains") {
        collectTrains(words.empty() ? "" : words[0]);
    } else if (command == "tap-visitor") {
        const auto [x, y] = visitorOnStation(gameContext(), whole(words[0]));
        tapAt(static_cast<float>(x), static_cast<float>(y));
    } else if (command == "tap-chest") {
        const auto [x, y] = chestOnStation(gameContext());
        tapAt(static_cast<float>(x), static_cast<float>(y));
    } else if (command == "drag") {
        drag(scaled(coordinate(words[0])), scaled(coordinate(words[1])), scaled(coordinate(words[2])),
             scaled(coordinate(words[3])));
    } else if (command == "drag-within") {
        dragWithin(words[0], share(words[1]), share(words[2]), share(words[3]), share(words[4]));
    } else if (command == "drag-to") {
        if (words.size() == 3) {
            throw PlayError("\"drag-to\" takes both shares of the target's width and height, or neither");
        }
        dragTo(words[0], words[1], words.size() > 2 ? share(words[2]) : 0.5F,
               words.size() > 2 ? share(words[3]) : 0.5F);
    } else if (command == "hold") {
        hold(scaled(coordinate(words[0])), scaled(coordinate(words[1])), seconds(words[2]));
    } else if (command == "hold-buildable") {
        const auto [x, y] = onWindow(buildableOnScreen(words[0], words[1]));
        hold(x, y, seconds(words[2]));
    } else if (command == "drag-buildable") {
        const auto [x, y] = onWindow(buildableOnScreen(words[0], words[1]));
        drag(x, y, x + scaled(coordinate(words[2])), y + scaled(coordinate(words[3])));
    } else if (command == "wheel") {
        _gestures->scroll(static_cast<float>(whole(words[0])));
        afterInput();
    } else if (command == "type") {
        _gestures->typeText(words[0]);
        afterInput();
    } else if (command == "back") {
        _gestures->pressKey(host::Key::Escape);
        afterInput();
    } else if (command == "resize") {
        resize(whole(words[0]), whole(words[1]));
    } else if (command == "wait") {
        wait(seconds(words[0]));
    } else if (command == "sleep") {
        sleep(seconds(words[0]));
    } else if (command == "pace") {
        _pace = seconds(words[0]);
    } else if (command == "until") {
        until(words[0]);
    } else if (command == "expect") {
        const Screen screen;
        const ShownControl& shown = screen.find(words[0]);
        if (const std::string text = shown.text(); text != words[1]) {
            throw PlayError(fmt::format("\"{}\" shows \"{}\"", shown.path, text));
        }
    } else if (command == "expect-count") {
        expectCount(words[0], words[1], {words.begin() + 2, words.end()});
    } else if (command == "gain-from") {
        _gainsFrom[words[0]] = holdings();
    } else if (command == "gain-to") {
        measureGain(words[0]);
    } else if (command == "expect-enabled" || command == "expect-disabled") {
        const Screen screen;
        const ShownControl& shown = screen.find(words[0]);
        if (shown.enabled != (command == "expect-enabled")) {
            throw PlayError(fmt::format("\"{}\" is {}", shown.path, shown.enabled ? "enabled" : "disabled"));
        }
    } else if (command == "expect-hidden") {
        if (Screen().shows(words[0])) {
            throw PlayError(fmt::format("\"{}\" is shown", words[0]));
        }
    } else if (command == "expect-opened") {
        expectOpened(words[0]);
    } else if (command == "expect-buildable") {
        expectBuildable(words[0], words[1], words[2]);
    } else if (command == "overlay-tap") {
        overlayTap(words[0]);
    } else if (command == "dump") {
        _output << Screen().dump() << alertDump();
    } else if (command == "state") {
        printState();
    } else if (command == "screenshot") {
        screenshot(words[0]);
    } else if (command == "fault") {
        setFault(words);
        frame();
    } else if (command == "census") {
        // The every-second ticker keeps what left it until its next tick, up to a second later, and what nobody
        // holds any more goes at the end of the frame: both are let go of first, or the count would hang on where
        // that second stands.
        core::Ticker::EverySecond()->removeTickers();
        collectGarbage();
        for (const auto& [name, count] : Class::census()) {
            _output << "live " << name << ' ' << count << '\n';
        }
        auto pooled = Class::pooledCensus();
        // The sound channels kept for reuse that have stopped wait for a next play, each with its timer.
        if (const int spares = platform::HostSound::spareChannels(); spares > 0) {
            pooled[classOf<platform::HostSoundChannel>().name()] += spares;
            pooled[classOf<core::IdTimer>().name()] += spares;
        }
        for (const auto& [name, count] : pooled) {
            _output << "pooled " << name << ' ' << count << '\n';
        }
    } else if (command == "tasks") {
        printTasks();
    } else if (command == "expect-tasks") {
        expectTasks(words[0], whole(words[1]));
    } else if (command == "offer") {
        giveFromServer(
            [&](devserver::DevServer& server, devserver::PlayerId player) { server.giveOffer(player, words[0]); });
    } else if (command == "whats-new") {
        giveFromServer([](devserver::DevServer& server, devserver::PlayerId player) { server.giveWhatsNew(player); });
    } else if (command == "day-part") {
        giveFromServer(
            [&](devserver::DevServer& server, devserver::PlayerId player) { server.setDayPart(player, words[0]); });
    } else if (command == "restart") {
        restart();
    } else if (command == "walk") {
        walk(whole(words[0]));
    } else if (command == "allow-error") {
        _allowedErrors.push_back(words[0]);
    }
}

void Session::tap(const std::string& path) {
    const Screen screen = waitForField(path);
    const ShownControl& shown = screen.find(path);
    screen.checkTappable(shown);
    tapAt(static_cast<float>(shown.centerX()), static_cast<float>(shown.centerY()));
}

Screen Session::waitForField(const std::string& path) {
    // A host field is placed over its control as a frame is drawn, and hides for a moment after a resize while the
    // layout settles: until then a tap at the control would miss it.
    for (double waited = 0;; waited += FRAME_MS) {
        Screen screen;
        if (!screen.awaitsField(path)) {
            return screen;
        }
        if (waited >= FIELD_WAIT_MS) {
            throw PlayError(fmt::format("the text field \"{}\" did not come over its control within {:.0f} s", path,
                                        FIELD_WAIT_MS / 1000));
        }
        frame();
    }
}

void Session::collectTrains(const std::string& railKind) {
    std::optional<std::string> collected;
    while (const std::optional<std::string> train = loadedTrainId(gameContext(), railKind)) {
        // A tap that collected nothing would find the same train again, and again.
        if (train == collected) {
            throw PlayError(fmt::format("a tap on train {} did not collect its load", *train));
        }
        const auto [x, y] = loadedTrainOnStation(gameContext(), railKind);
        tapAt(static_cast<float>(x), static_cast<float>(y));
        collected = train;
    }
}

void Session::overlayTap(const std::string& label) {
    const host::Alert& alert = host::overlay().alert();
    if (!alert.isVisible()) {
        throw PlayError("the overlay shows no alert");
    }
    const auto& buttons = alert.buttons();
    const auto button = std::ranges::find(buttons, label, &host::AlertButton::label);
    if (button == buttons.end()) {
        std::vector<std::string> labels;
        for (const host::AlertButton& shown : buttons) {
            labels.push_back('"' + shown.label + '"');
        }
        throw PlayError(fmt::format("the alert \"{}\" has no button \"{}\", only {}", alert.title(), label,
                                    labels.empty() ? "none" : text::join(labels, ", ")));
    }
    const auto index = static_cast<std::size_t>(button - buttons.begin());
    // The buttons are where the last drawn frame put them.
    frame();
    const host::Rect bounds = alert.buttonBounds(index);
    tapAt(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
}

std::string Session::alertDump() const {
    const host::Alert& alert = host::overlay().alert();
    if (!alert.isVisible()) {
        return {};
    }
    std::string lines = fmt::format("alert \"{}\" \"{}\"\n", alert.title(), alert.message());
    for (const host::AlertButton& button : alert.buttons()) {
        lines += fmt::format("alert button \"{}\"\n", button.label);
    }
    return lines;
}

void Session::dragWithin(const std::string& path, float fromX, float fromY, float toX, float toY) {
    const Screen screen;
    const ShownControl& shown = screen.find(path);
    screen.checkTappable(shown);
    const auto at = [&shown](float shareX, float shareY) {
        return std::pair{static_cast<float>(shown.left + shown.width * shareX),
                         static_cast<float>(shown.top + shown.height * shareY)};
    };
    const auto [x1, y1] = at(fromX, fromY);
    const auto [x2, y2] = at(toX, toY);
    drag(x1, y1, x2, y2);
}

void Session::dragTo(const std::string& fromPath, const std::string& toPath, float toX, float toY) {
    const Screen screen;
    const ShownControl& from = screen.find(fromPath);
    screen.checkTappable(from);
    const ShownControl& to = screen.find(toPath);
    // Slowly enough that what follows the finger sees it on its way, on every layout alike.
    _gestures->drag({static_cast<float>(from.centerX()), static_cast<float>(from.centerY())},
                    {static_cast<float>(to.left + to.width * toX), static_cast<float>(to.top + to.height * toY)},
                    DRAG_TO_MOVES);
    while (_gestures->hasStepsLeft()) {
        frame();
    }
    afterInput();
}

void Session::tapAt(float x, float y) {
    _gestures->click({x, y});
    while (_gestures->hasStepsLeft()) {
        frame();
    }
    afterInput();
}

void Session::drag(float fromX, float fromY, float toX, float toY) {
    _gestures->drag({fromX, fromY}, {toX, toY});
    while (_gestures->hasStepsLeft()) {
        frame();
    }
    afterInput();
}

void Session::hold(float x, float y, double milliseconds) {
    _gestures->moveMouse({x, y});
    frame();
    _gestures->setButton(true);
    frames(milliseconds);
    _gestures->setButton(false);
    afterInput();
}

float Session::scaled(float scriptPixels) {
    return static_cast<float>(scriptPixels * host::window().height() / SCRIPT_WINDOW_HEIGHT);
}

std::pair<float, float> Session::onWindow(std::pair<double, double> point) const {
    const auto [x, y] = point;
    if (x < 0 || y < 0 || x >= host::window().width() || y >= host::window().height()) {
        throw PlayError(fmt::format("it shows at {:.0f},{:.0f}, outside the window", x, y));
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

void Session::expectBuildable(const std::string& kind, const std::string& id, const std::string& at) {
    const std::vector<int> positions = buildablesAt(gameContext(), kind, id);
    const bool none = at == "none";
    if (none ? positions.empty() : std::ranges::find(positions, whole(at)) != positions.end()) {
        return;
    }
    std::vector<std::string> standing;
    for (const int x : positions) {
        standing.push_back(std::to_string(x));
    }
    throw PlayError(fmt::format("the station's {} {} stands {}", kind, id,
                                standing.empty() ? "nowhere" : "at " + text::join(standing, ", ")));
}

void Session::until(const std::string& path) {
    std::string reason;
    for (double waited = 0; waited <= UNTIL_LIMIT_MS; waited += FRAME_MS * UNTIL_EVERY_FRAMES) {
        try {
            Screen().find(path);
            return;
        } catch (const PlayError& missing) {
            reason = missing.what();
        }
        // Only the frame that each look follows is drawn.
        wait(FRAME_MS * UNTIL_EVERY_FRAMES);
    }
    throw PlayError(fmt::format("after {} s, {}", UNTIL_LIMIT_MS / 1000, reason));
}

void Session::screenshot(const std::filesystem::path& file) {
    const std::filesystem::path path = file.is_absolute() ? file : _options.outputFolder / file;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    const host::Image shown = host::graphics().readScreen();
    writePng(shown, path);
    if (_twin) {
        compareRenderers(shown, path);
    }
    // Beside the pictures, what each of them shows.
    std::ofstream shows(_options.outputFolder / "screenshots.txt", std::ios::app);
    shows << file.generic_string();
    for (const std::string& id : shownIds()) {
        shows << ' ' << id;
    }
    shows << '\n';
}

Session::Twin::Twin(const PlayOptions& options, host::GraphicsDevice& playing) {
    if (options.window) {
        throw PlayError("a run in a window draws with one renderer only");
    }
    host::GraphicsDevice* other = nullptr;
    if (*options.compareWith == host::Renderer::Gl) {
        glWindow.emplace(host::WindowOptions{.width = options.width, .height = options.height, .offscreen = true});
        gl.emplace(*glWindow);
        gl->setKeepsPicture(true);
        other = &*gl;
    } else {
        processor.emplace(options.width, options.height);
        processor->setKeepsPicture(true);
        other = &*processor;
    }
    both.emplace(playing, *other);
}

void Session::compareRenderers(const host::Image& shown, const std::filesystem::path& path) {
    const host::Image other = _twin->both->readSecondScreen();
    const host::PixelComparison comparison = host::PixelComparison::of(shown, other);
    if (comparison.passes()) {
        return;
    }
    const char* otherName = host::nameOf(*_options.compareWith);
    writePng(other, besideShot(path, otherName));
    writePng(host::PixelComparison::differences(shown, other), besideShot(path, "difference"));
    throw PlayError(fmt::format(
        "{:.2f}% of the pixels of {} differ by more than {} in a channel from what {} drew, more than {:.1f}%: its "
        "picture is beside it, and the differing pixels in {}",
        100 * comparison.share(), path.filename().string(), host::PixelComparison::CHANNEL_TOLERANCE, otherName,
        100 * host::PixelComparison::MOST_DIFFERING_SHARE, besideShot(path, "difference").filename().string()));
}

void Session::setFault(const std::vector<std::string>& words) {
    using Kind = devserver::Fault::Kind;
    static const std::map<std::string, Kind, std::less<>> KINDS = {{"none", Kind::None},
                                                                   {"drop", Kind::Drop},
                                                                   {"delay", Kind::Delay},
                                                                   {"garble", Kind::Garble},
                                                                   {"refuse", Kind::Refuse},
                                                                   {"status", Kind::Status},
                                                                   {"truncate", Kind::Truncate},
                                                                   {"trickle", Kind::Trickle},
                                                                   {"nonenvelope", Kind::NonEnvelope},
                                                                   {"down", Kind::Down},
                                                                   {"nodata", Kind::NoData},
                                                                   {"wrongtypes", Kind::WrongTypes},
                                                                   {"unwrapped", Kind::Unwrapped},
                                                                   {"otheranswer", Kind::OtherAnswer},
                                                                   {"twice", Kind::Twice}};
    const auto kind = KINDS.find(words[0]);
    if (kind == KINDS.end()) {
        throw PlayError(
            "a fault is one of none, drop, delay, garble, truncate, trickle, nonenvelope, nodata, wrongtypes, "
            "unwrapped, otheranswer, twice, down, refuse and status");
    }
    if (!_server) {
        throw PlayError("faults need the stand-in, and this run plays against another server");
    }
    // After the kind: a code for a refusal or a status, and a share of the answers, as in "1/3".
    int code = kind->second == Kind::Status ? UNAVAILABLE_STATUS : REFUSAL_CODE;
    int every = 1;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i].starts_with("1/")) {
            every = whole(words[i].substr(2));
            if (every < 1) {
                throw PlayError("a share of the answers is 1/N, with N at least 1");
            }
        } else {
            code = whole(words[i]);
        }
    }
    const bool hasCode = kind->second == Kind::Refuse || kind->second == Kind::Status;
    _server->setFault({.kind = kind->second, .code = hasCode ? code : 0, .every = every});
}

void Session::scheduleFault() {
    if (_options.fault.empty()) {
        return;
    }
    std::vector<std::string> words;
    std::istringstream spoken(_options.fault);
    for (std::string word; spoken >> word;) {
        words.push_back(word);
    }
    if (words.empty() || words.size() > 3) {
        throw PlayError(fmt::format("a fault is a kind, a code and a share, as a script's fault takes them, not \"{}\"",
                                    _options.fault));
    }
    const auto start = static_cast<std::int64_t>(_runStartMs + _options.faultFromSeconds * 1000);
    _scheduledFault = ScheduledFault{
        .words = std::move(words),
        .startMs = start,
        .endMs = _options.faultForSeconds > 0
                     ? std::optional<std::int64_t>(start + static_cast<std::int64_t>(_options.faultForSeconds * 1000))
                     : std::nullopt};
    // A kind that does not exist fails the run before it plays.
    setFault(_scheduledFault->words);
    _server->setFault({});
}

void Session::applyScheduledFault() {
    if (!_scheduledFault) {
        return;
    }
    ScheduledFault& fault = *_scheduledFault;
    const std::int64_t now = _serverTimeMs.load();
    if (!fault.started && now >= fault.startMs) {
        fault.started = true;
        setFault(fault.words);
    }
    if (fault.started && fault.endMs && now >= *fault.endMs) {
        _server->setFault({});
        _scheduledFault.reset();
    }
}

void Session::resize(int width, int height) {
    if (const std::string problem = host::WindowSizes::problemWith(width, height); !problem.empty()) {
        throw PlayError(problem);
    }
    _screen.window().setSize(width, height);
    _screen.pumpEvents(_host.input(), _host.loop());
    if (_twin && _twin->processor) {
        _twin->processor->resize(width, height);
    } else if (_twin) {
        _twin->glWindow->setSize(width, height);
        _twin->glWindow->followSize();
    }
    if (host::window().width() != width || host::window().height() != height) {
        throw PlayError(fmt::format("the window stayed at {}x{}", host::window().width(), host::window().height()));
    }
    frames(AFTER_TAP_MS);
}

void Session::restart() {
    const auto& application = _host.root()->application();
    if (!application || !application->context()) {
        throw PlayError("the game has not started, so it cannot restart");
    }
    // The game ends once the server has answered what it had not yet got, which takes a few frames.
    const Ref<game::DuzevaContext> old = application->context();
    old->dispatch(make<game::ExternalAppServiceEvent>(game::ExternalAppServiceEvent::RESTART_APPLICATION));
    for (double waited = 0; application->context() == old; waited += FRAME_MS) {
        if (waited > UNTIL_LIMIT_MS) {
            throw PlayError("the game did not end for the restart");
        }
        frame();
    }
    frames(AFTER_TAP_MS);
}

void Session::walk(int steps) {
    for (int step = 1; step <= steps; ++step) {
        const WalkStep next = _walker.next(Screen(), host::window().width(), host::window().height());
        std::string done;
        switch (next.kind) {
        case WalkStep::Kind::Tap:
            done = fmt::format("tap-at {:.0f} {:.0f}{}", next.x, next.y, next.aim.empty() ? "" : " on " + next.aim);
            _gestures->click({next.x, next.y});
            break;
        case WalkStep::Kind::Drag:
            done = fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f}", next.x, next.y, next.toX, next.toY);
            _gestures->drag({next.x, next.y}, {next.toX, next.toY});
            break;
        case WalkStep::Kind::Back:
            done = "back";
            _gestures->pressKey(host::Key::Escape);
            break;
        }
        noteWalkStep(fmt::format("step {} of the walk ({})", step, done));
        try {
            // Only the frame that ends the step is drawn: what the player sees in between is drawn by the same code.
            {
                const Undrawn undrawn(_host.loop());
                do {
                    frame();
                } while (_gestures->hasStepsLeft());
            }
            wait(AFTER_WALK_STEP_MS);
        } catch (const PlayError& failure) {
            throw PlayError(fmt::format("step {} of the walk ({}): {}", step, done, failure.what()));
        }
        if (step % WALK_REPORT_EVERY == 0) {
            _output << fmt::format("walked {} of {} steps", step, steps) << std::endl;
        }
    }
    _output << fmt::format("the run has opened {}", fmt::join(_opened, ", ")) << std::endl;
}

std::vector<std::string> Session::shownIds() const {
    const auto& application = _host.root() ? _host.root()->application() : nullptr;
    const auto context = application && application->context() ? application->context()->applicationContext() : nullptr;
    const auto gui = context ? as<game::GUIService>(context->getService<game::IGUIService>()) : nullptr;
    const auto root = gui ? as<game::RootUIController>(gui->rootUIController()) : nullptr;
    if (!root || !root->screens()) {
        return {};
    }
    std::vector<std::string> shown;
    const auto add = [&shown](const std::string& prefix, const game::UIControllersContext& layer) {
        if (const std::string id = layer.currentControllerId(); !id.empty()) {
            shown.push_back(prefix + id);
        }
    };
    add("", *root->screens());
    add("popup ", *root->popups());
    add("dialog ", *root->dialogs());
    return shown;
}

void Session::noteOpened() {
    for (std::string& id : shownIds()) {
        if (std::ranges::find(_opened, id) == _opened.end()) {
            _opened.push_back(std::move(id));
        }
    }
}

void Session::noteWalkStep(const std::string& step) {
    if (!_walkSteps.is_open()) {
        std::filesystem::create_directories(_options.outputFolder);
        // The processes of a run add to one list.
        _walkSteps.open(_options.outputFolder / WALK_STEPS_FILE, std::ios::app);
    }
    // A control's text may run over several lines; the list keeps one step a line.
    std::string line = step;
    std::ranges::replace(line, '\n', ' ');
    // Written as it goes, so that the list still ends with the step that a crash stopped at.
    _walkSteps << line << std::endl;
}

void Session::writeOpened() const {
    std::filesystem::create_directories(_options.outputFolder);
    std::ofstream list(_options.outputFolder / "opened.txt");
    for (const std::string& id : _opened) {
        list << id << '\n';
    }
}

const core::ApplicationContext& Session::gameContext() const {
    const auto& application = _host.root()->application();
    if (!application || !application->context() || !application->context()->applicationContext()) {
        throw PlayError("the game has not started");
    }
    return *application->context()->applicationContext();
}

void Session::printState() {
    constexpr int INDENT = 2;
    _output << toJson(gameState(gameContext()), INDENT) << '\n';
}

std::map<std::string, double> Session::holdings() const {
    std::map<std::string, double> amounts;
    for (const auto& [material, amount] : gameState(gameContext())["materials"].entries()) {
        amounts[material] = amount.asDouble();
    }
    return amounts;
}

void Session::measureGain(const std::string& name) {
    const auto from = _gainsFrom.find(name);
    if (from == _gainsFrom.end()) {
        throw PlayError(fmt::format("no \"gain-from {}\" began that gain", name));
    }
    std::map<std::string, double> gain;
    std::map<std::string, double> now = holdings();
    for (const auto& [material, before] : from->second) {
        now.try_emplace(material, 0);
    }
    for (const auto& [material, amount] : now) {
        const auto before = from->second.find(material);
        if (const double change = amount - (before == from->second.end() ? 0 : before->second); change != 0) {
            gain[material] = change;
        }
    }
    _gainsFrom.erase(from);
    // A gain of nothing means that what it was to measure did not happen between its two lines.
    if (gain.empty()) {
        throw PlayError(fmt::format("the player's materials are as they were at \"gain-from {}\"", name));
    }
    std::vector<std::string> changes;
    for (const auto& [material, amount] : gain) {
        changes.push_back(fmt::format("{} {:+}", material, amount));
    }
    _output << fmt::format("gain {}: {}", name, fmt::join(changes, ", ")) << '\n';
    _gains[name] = gain;
    std::ofstream kept(_options.outputFolder / GAINS_FILE);
    for (const auto& [gainName, materials] : _gains) {
        for (const auto& [material, amount] : materials) {
            kept << gainName << ' ' << material << ' ' << fmt::format("{}", amount) << '\n';
        }
    }
}

void Session::expectCount(const std::string& path, const std::string& count,
                          const std::vector<std::string>& gain) const {
    if (!gain.empty() && (gain.size() != 3 || gain[0] != "+")) {
        throw PlayError("\"expect-count\" takes a path and a count, and may add \"+ GAIN MATERIAL\"");
    }
    const std::optional<double> base = parseDouble(count);
    if (!base) {
        throw PlayError(fmt::format("\"{}\" is not a count", count));
    }
    double expected = *base;
    if (!gain.empty()) {
        const auto measured = _gains.find(gain[1]);
        if (measured == _gains.end()) {
            throw PlayError(fmt::format("no \"gain-to {}\" measured that gain", gain[1]));
        }
        const auto amount = measured->second.find(gain[2]);
        expected += amount == measured->second.end() ? 0 : amount->second;
    }
    const Screen screen;
    const ShownControl& shown = screen.find(path);
    const std::string text = shown.text();
    if (countOf(text) != expected) {
        throw PlayError(fmt::format("\"{}\" shows \"{}\", not {}", shown.path, text, expected));
    }
}

void Session::giveFromServer(const std::function<void(devserver::DevServer&, devserver::PlayerId)>& give) {
    const auto& application = _host.root()->application();
    if (!_server || !application || !application->context()) {
        throw PlayError("the stand-in gives offers and news to a game that has started");
    }
    const auto& context = application->context()->applicationContext();
    const std::optional<std::int64_t> player = parseInt(context->getService<game::IUserInfo>()->playerId());
    try {
        give(*_server, player.value_or(0));
    } catch (const std::exception& failure) {
        throw PlayError(failure.what());
    }
    // A ping fetches it at once, as the next answer of any request would.
    context->getService<game::IConnectionService>()->sendRequestMessage(make<game::PingMessage>());
    frames(AFTER_TAP_MS);
}

void Session::expectTasks(const std::string& name, int count) {
    if (!_server) {
        throw PlayError("only the stand-in lists the tasks it received");
    }
    const auto tasks = _server->receivedTasks();
    const auto received = std::ranges::count_if(tasks, [&](const auto& task) { return task.name == name; });
    if (received != count) {
        throw PlayError(fmt::format("the stand-in received {} {} times", name, received));
    }
}

void Session::printTasks() {
    if (!_server) {
        throw PlayError("only the stand-in lists the tasks it received");
    }
    for (const devserver::ReceivedTask& task : _server->receivedTasks()) {
        _output << task.name << ' ' << task.paramsJson << '\n';
    }
}

void Session::report(std::ostream& errors) {
    writeOpened();
    try {
        errors << "Shown controls:\n" << Screen().dump();
        const std::filesystem::path file = _options.outputFolder / (_options.script.stem().string() + "-failure.png");
        screenshot(file);
        errors << "Screenshot: " << file.string() << '\n';
    } catch (const std::exception& failure) {
        errors << "(the screen could not be shown: " << failure.what() << ")\n";
    }
}

bool play(const PlayOptions& given, std::ostream& output, std::ostream& errors) {
    std::vector<ScriptLine> script;
    try {
        script = readScript(given.script);
    } catch (const PlayError& failure) {
        errors << given.script.string() << ": " << failure.what() << '\n';
        return false;
    }
    PlayOptions options = given;
    if (options.resumed) {
        // The errors that the script let pass before the last process ended may come up in this one too, and the
        // pace that it set holds on.
        for (const ScriptLine& line : script) {
            if (line.number > options.resumed->afterLine) {
                continue;
            }
            if (line.command == "allow-error") {
                options.allowedErrors.push_back(line.arguments[0]);
            } else if (line.command == "pace") {
                options.resumed->paceMs = seconds(line.arguments[0]);
            }
        }
        std::erase_if(script, [&](const ScriptLine& line) { return line.number <= options.resumed->afterLine; });
    }
    // A run that goes on in a new process keeps the player in a folder that outlives the first, on a fresh clock.
    std::optional<host::TemporaryFolder> kept;
    const bool goesOn =
        std::ranges::any_of(script, [](const ScriptLine& line) { return line.command == "new-process"; });
    if (goesOn && options.dataFolder.empty()) {
        kept.emplace();
        options.dataFolder = kept->path();
        options.startMs = options.startMs.value_or(FRESH_START_MS);
    }
    std::optional<Session> session;
    NewProcess next;
    try {
        session.emplace(options, output);
        const std::optional<int> stop = session->run(script);
        if (!stop) {
            output << fmt::format("{}: {} lines passed\n", options.script.filename().string(), script.size());
            return true;
        }
        next = {.afterLine = *stop,
                .clockMs = session->clockMs(),
                .runStartMs = session->runStartMs(),
                .walkRolls = session->walkRolls()};
        // The game ends as when its window closes; the stand-in keeps its players in the folder.
        session.reset();
    } catch (const std::exception& failure) {
        errors << options.script.string() << ": " << failure.what() << '\n';
        if (session) {
            session->report(errors);
        }
        return false;
    }
    return playOnInANewProcess(options, given.dataFolder.empty(), next, output, errors);
}

} // namespace duzeva::play
