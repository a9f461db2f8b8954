#include "Figures.h"

#include "DeviceFigures.h"
#include "QuietFrames.h"
#include "Rig.h"
#include "Stacks.h"
#include "game/view/station/StationView.h"
#include "host/desktop/Desktop.h"
#include "host/processor/ProcessorDevice.h"
#include "platform/EndClient.h"
#include "platform/HostDuzeva.h"
#include "platform/entry/LogicHostAdapter.h"
#include "play/PlayError.h"
#include "play/Screen.h"

#include "host/desktop/GlFunctions.h"
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

namespace duzeva::perf {

namespace {

constexpr const char* HUD = "btnShop/btnNotification";
constexpr const char* SHOP = "lblCaptionSubCategory";
constexpr const char* STORAGE = "lblCapacity";
constexpr const char* TRAINS = "listTrains[0]/btnTrainDetail";
constexpr const char* TRAIN_DETAIL = "listTrainDetailItems[0]/lblCaption";
constexpr const char* EDIT = "btnCancelEditStation";
/// Enough turns to reach the end of the late-game player's local trains, which move some half a row a turn.
constexpr int RIDE_SCROLL_TURNS = 100;
constexpr float WHEEL_TURN_NOTCHES = 100;
/// What the station is given to finish its pictures and sheets before anything is measured.
constexpr int SETTLE_FRAMES = 10 * 60;
constexpr int IDLE_FRAMES = 5 * 60;
/// Each pan is a drag across the station, a move a frame.
constexpr int PANS = 6;
constexpr int PAN_MOVES = 100;
constexpr float PAN_LENGTH = 600;
/// What a screen is given to stand still after it shows.
constexpr int SCREEN_STAND_FRAMES = 30;
/// What a screen is given to load its pictures before its quiet frames are counted, and how long they are counted.
constexpr int SCREEN_SETTLE_FRAMES = 5 * 60;
constexpr int SCREEN_QUIET_FRAMES = 5 * 60;
constexpr int BASELINE_FRAMES = 60;

double median(std::vector<double> values, std::string_view what) {
    return percentile(std::move(values), 0.5, what);
}

/// Zooms in, so that there is room to pan.
void zoomIn(Rig& rig) {
    constexpr int NOTCHES = 3;
    host::input().moveMouse(
        {static_cast<float>(host::window().width()) / 2, static_cast<float>(host::window().height()) / 2});
    for (int i = 0; i < NOTCHES; ++i) {
        rig.input().scroll({0, 1});
        rig.frames(BASELINE_FRAMES / 2);
    }
}

void checkStillOnStation(const std::string& stretch);

/// Drags across the middle of the station, to and fro, and calls `onFrame` after each frame of the drags. With
/// `checkedAs`, throws between two drags where something covers the station, as the press and release of the next
/// drag could put it away unseen.
template <class OnFrame>
void pan(Rig& rig, OnFrame onFrame, const char* checkedAs = nullptr) {
    // Along the grass below the rails, left of the buttons over it, where a press takes hold of nothing.
    constexpr float ABOVE_BOTTOM = 135;
    constexpr float MIDDLE = 400;
    const float y = ABOVE_BOTTOM;
    const float middle = MIDDLE;
    for (int i = 0; i < PANS; ++i) {
        if (checkedAs && i > 0) {
            checkStillOnStation(checkedAs);
        }
        const float direction = i % 2 == 0 ? 1.0F : -1.0F;
        rig.input().drag({middle - direction * PAN_LENGTH / 2, y}, {middle + direction * PAN_LENGTH / 2, y}, PAN_MOVES);
        while (rig.input().hasStepsLeft()) {
            rig.frame();
            onFrame();
        }
    }
}

/// The main thread's CPU in the frames from a tap on `button` until what it opens shows and has stood for half a
/// second, the longest of those frames, and what as many frames of the screen before cost.
struct Opening {
    double cpuMs = 0;
    double beforeMs = 0;
    int frames = 0;
    double longestMs = 0;
};

Opening tapCost(Rig& rig, const std::string& button, const std::string& what, const std::function<bool()>& shows) {
    std::vector<double> before;
    for (int i = 0; i < BASELINE_FRAMES; ++i) {
        rig.frame();
        before.push_back(rig.last().cpuMs);
    }
    const double usual = median(before, "the frames before the tap");
    double cost = 0;
    int frames = 0;
    double longest = 0;
    const auto count = [&] {
        cost += rig.last().cpuMs;
        longest = std::max(longest, rig.last().cpuMs);
        ++frames;
    };
    const play::Screen screen;
    const play::ShownControl& control = screen.find(button);
    rig.input().click(
        {static_cast<float>(control.centerX()), static_cast<float>(host::window().height() - control.centerY())});
    while (rig.input().hasStepsLeft()) {
        rig.frame();
        count();
    }
    constexpr int LIMIT_FRAMES = 10 * 60;
    while (!shows()) {
        if (frames > LIMIT_FRAMES) {
            throw play::PlayError(what + " was not shown within ten seconds of the tap");
        }
        rig.frame();
        count();
    }
    for (int i = 0; i < SCREEN_STAND_FRAMES; ++i) {
        rig.frame();
        count();
    }
    return {.cpuMs = cost, .beforeMs = usual * frames, .frames = frames, .longestMs = longest};
}

Opening openingCost(Rig& rig, const std::string& button, const std::string& shown) {
    return tapCost(rig, button, "\"" + shown + "\"", [&] { return rig.isShown(shown); });
}

/// From a tap on `button` that closes a screen until the station shows again, without a screen over it.
Opening closingCost(Rig& rig, const std::string& button) {
    return tapCost(rig, button, "The station", [&] { return rig.atStation(); });
}

/// `kind` is "open" or "close".
void reportOpening(const std::string& name, const std::string& kind, const Opening& opening, std::ostream& output) {
    output << fmt::format(
        "{0}_{1}_cpu_ms {2:.1f}\n{0}_{1}_before_ms {3:.1f}\n{0}_{1}_frames {4}\n{0}_{1}_longest_ms {5:.1f}\n", name,
        kind, opening.cpuMs, opening.beforeMs, opening.frames, opening.longestMs);
}

/// Lets the screen that shows load its pictures, then counts its quiet frames as the player looks at it.
QuietFrames standing(Rig& rig, const std::string& name) {
    rig.frames(SCREEN_SETTLE_FRAMES);
    QuietFrames quiet(name, rig.last());
    for (int i = 0; i < SCREEN_QUIET_FRAMES; ++i) {
        rig.frame();
        quiet.add(rig.last());
    }
    return quiet;
}

const ScreenWay& wayTo(const std::string& name) {
    const auto found = std::ranges::find_if(screenWays(), [&](const ScreenWay& way) { return way.name == name; });
    if (found == screenWays().end()) {
        throw std::logic_error("no way to the screen " + name);
    }
    return *found;
}

/// Goes from the station to where the screen's own button shows, through the screens that it is opened from, and
/// gives the path of that button.
std::string reachButton(Rig& rig, const ScreenWay& way);

/// Opens the screen from the station, through the screens that it is opened from.
void open(Rig& rig, const ScreenWay& way) {
    const std::string button = reachButton(rig, way);
    rig.tap(button);
    rig.until(way.shown);
}

bool isTappable(const std::string& path) {
    try {
        const play::Screen screen;
        screen.checkTappable(screen.find(path));
        return true;
    } catch (const play::PlayError&) {
        return false;
    }
}

/// The lowest row of the way's list in view that offers its button once `then` is tapped in it, with that tapped;
/// empty for none.
std::string pickRowInView(Rig& rig, const ScreenWay& way) {
    // A row's menu shows in the frame after the tap; a few more let its layout settle.
    constexpr int ROW_MENU_FRAMES = 10;
    const play::Screen screen;
    std::vector<std::string> shown;
    for (const play::ShownControl& control : screen.controls()) {
        shown.push_back(control.path);
    }
    for (const std::string& row : rowsShowing(shown, way.pickedFrom, way.then)) {
        const std::string opener = row + "/" + way.then;
        if (!isTappable(opener)) {
            continue;
        }
        rig.tap(opener);
        rig.frames(ROW_MENU_FRAMES);
        if (rig.isShown(row + "/" + way.button)) {
            return row;
        }
        if (*way.closedInRow && isTappable(row + "/" + way.closedInRow)) {
            rig.tap(row + "/" + way.closedInRow);
            rig.frames(ROW_MENU_FRAMES);
        }
    }
    return "";
}

/// The lowest row of the way's list that offers its button, from the rows in view after its scroll and then a few
/// rows higher at a time.
std::string pickRow(Rig& rig, const ScreenWay& way) {
    // Some four rows a time, up to the top of the longest list.
    constexpr int TURNS_UP = 8;
    constexpr int TRIES = RIDE_SCROLL_TURNS / TURNS_UP + 1;
    rig.until(way.pickedFrom);
    for (int tried = 0; tried < TRIES; ++tried) {
        if (std::string row = pickRowInView(rig, way); !row.empty()) {
            return row;
        }
        rig.scroll(way.pickedFrom, TURNS_UP, WHEEL_TURN_NOTCHES);
    }
    throw play::PlayError(fmt::format("no row of \"{}\" offered \"{}\" after a tap on \"{}\"; shown were:\n{}",
                                      way.pickedFrom, way.button, way.then, play::Screen().dump()));
}

std::string reachButton(Rig& rig, const ScreenWay& way) {
    if (*way.from) {
        open(rig, wayTo(way.from));
    }
    if (*way.first) {
        rig.until(way.first);
        rig.tap(way.first);
    }
    if (*way.scrolled) {
        rig.until(way.scrolled);
        rig.scroll(way.scrolled, way.scrollDown, -WHEEL_TURN_NOTCHES);
    }
    if (*way.pickedFrom) {
        return pickRow(rig, way) + "/" + way.button;
    }
    if (*way.then) {
        rig.until(way.then);
        rig.tap(way.then);
    }
    rig.until(way.button);
    return way.button;
}

/// Goes back to the station from the screen. A list that its way scrolled keeps where it was: it is scrolled back
/// to its top, which is where the screens opened from it look.
void leave(Rig& rig, const ScreenWay& way) {
    rig.goToStation();
    if (*way.scrolled) {
        const ScreenWay& list = wayTo(way.from);
        rig.tap(reachButton(rig, list));
        rig.until(way.scrolled);
        rig.scroll(way.scrolled, way.scrollDown, WHEEL_TURN_NOTCHES);
        rig.until(list.shown);
        rig.goToStation();
    }
}

/// Each screen that a player stands in, opened from the station, left standing and counted, and closed again.
std::vector<QuietFrames> standInScreens(Rig& rig) {
    std::vector<QuietFrames> screens;
    for (const ScreenWay& way : measuredWays()) {
        open(rig, way);
        screens.push_back(standing(rig, way.name));
        leave(rig, way);
        rig.frames(BASELINE_FRAMES);
    }
    return screens;
}

/// The special ride, stood in as its train rides on. A ride that is left unfinished goes on at the next start.
QuietFrames standInTheRide(Rig& rig) {
    // A train sent from the list is offered a special ride some 20 s later; its train rides from the tutorial to the
    // first station's braking, and on towards the next.
    rig.tap("btnTrains/btnNotification");
    // The list opens on the kind of trains that it showed last.
    rig.until("btnLocalTrains");
    rig.tap("btnLocalTrains");
    rig.until("listTrains[0]/btnSendIt");
    rig.tap("listTrains[0]/btnSendIt");
    rig.until("listDestinations[0]/btnSend");
    rig.tap("listDestinations[0]/btnSend");
    rig.goToStation();
    rig.until("btnEnterSpecialTrainRide");
    rig.tap("btnEnterSpecialTrainRide");
    rig.until("btnTutorial");
    rig.tap("btnTutorial");
    rig.until("btnBrake");
    rig.tap("btnBrake");
    return standing(rig, RIDE);
}

void writeStacksOf(std::vector<QuietFrames>& stretches, const std::filesystem::path& stacks, bool append) {
    std::vector<AllocatingFrame> frames;
    for (QuietFrames& stretch : stretches) {
        std::ranges::move(stretch.stacks, std::back_inserter(frames));
    }
    std::ofstream file(stacks, append ? std::ios::app : std::ios::trunc);
    writeStacks(frames, file);
    if (!file) {
        throw std::runtime_error("cannot write the allocations' stacks to " + stacks.string());
    }
}

double peakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    constexpr double KIB_PER_MIB = 1024;
    return static_cast<double>(usage.ru_maxrss) / KIB_PER_MIB;
}

/// The control shown at that path, or null.
const play::ShownControl* findShown(const play::Screen& screen, const char* path) {
    try {
        return &screen.find(path);
    } catch (const play::PlayError&) {
        return nullptr;
    }
}

/// Whether the station and its main interface show, the loading screen gone. The station's scenery is built in the
/// frame in which its theme has loaded.
bool showsStation(const play::Screen& screen) {
    const game::StationView* station = game::StationView::getInstance();
    return findShown(screen, HUD) && !findShown(screen, "pbProgress") && station && !station->planes().empty();
}

/// A screen that a new day brings over the station, by a control that only it shows, and the button with which a
/// player puts it away.
struct Greeting {
    const char* what;
    std::vector<const char*> shows;
    const char* closedBy;
};

/// The day's reward, the timed present and the shop's news, which the first request after midnight brings.
const std::vector<Greeting>& dayGreetings() {
    static const std::vector<Greeting> greetings = {
        {"the daily reward", {"lblDay1Count"}, "btnCollect"},
        // Closed while it counts down, as when it is ready: it stays on offer from the station.
        {"the timed present", {"lblLocomotiveName", "grpAttributes"}, "btnClose"},
        {"the shop's news", {"listItems", "btnBegin"}, "btnClose"},
    };
    return greetings;
}

const Greeting* greetingOn(const play::Screen& screen) {
    for (const Greeting& greeting : dayGreetings()) {
        if (std::ranges::all_of(greeting.shows, [&](const char* path) { return screen.shows(path); })) {
            return &greeting;
        }
    }
    return nullptr;
}

/// Waits, frame by frame, until the station shows with nothing over it before `stretch` is measured, and names each
/// greeting of a new day to be put away as a player would; anything else that covers it for half a minute fails.
class StationClearing {
public:
    enum class Found {
        /// The station, with nothing over it: the stretch may begin.
        Station,
        /// A greeting whose button is to be tapped, at `buttonAt`.
        Greeting,
        /// Something still coming in or going, or the station given time to stand after a greeting went.
        Waiting,
        /// What covers the station stood for too long, as `failure` says.
        Failed,
    };

    /// `afterGreeting` when a greeting has just gone, so that the station must stand uncovered for a while.
    StationClearing(std::chrono::steady_clock::time_point now, std::string stretch, bool afterGreeting)
        : _since(now), _stretch(std::move(stretch)), _putAway(afterGreeting) {}

    Found look(std::chrono::steady_clock::time_point now) {
        const std::string cover = Rig::coverOfStation();
        if (cover.empty()) {
            if (!_uncoveredSince) {
                _uncoveredSince = now;
            }
            return !_putAway || now - *_uncoveredSince >= UNCOVERED_AFTER_GREETING ? Found::Station : Found::Waiting;
        }
        _uncoveredSince.reset();
        if (now - _since >= CLEARING_LIMIT) {
            failure = fmt::format("the station was not shown before {} was measured: {}", _stretch, cover);
            return Found::Failed;
        }
        const play::Screen screen;
        const Greeting* greeting = greetingOn(screen);
        const play::ShownControl* button = greeting ? findShown(screen, greeting->closedBy) : nullptr;
        if (!button || !isTappable(greeting->closedBy)) {
            // Still coming in, or something that no player expects here, which fails once the limit is reached.
            return Found::Waiting;
        }
        std::cerr << fmt::format("{} stood over the station before {}; put away by \"{}\"\n", greeting->what, _stretch,
                                 greeting->closedBy);
        buttonAt = {static_cast<float>(button->centerX()),
                    static_cast<float>(host::window().height() - button->centerY())};
        _putAway = true;
        return Found::Greeting;
    }

    host::Vector2 buttonAt;
    std::string failure;

private:
    /// How long what covers the station may take to come in and be put away, and how long the station is given to
    /// stand uncovered after a greeting was put away: the shop's news looks for the station every five seconds, and
    /// its screen then loads.
    static constexpr auto CLEARING_LIMIT = std::chrono::seconds(30);
    static constexpr auto UNCOVERED_AFTER_GREETING = std::chrono::seconds(10);

    std::chrono::steady_clock::time_point _since;
    std::string _stretch;
    /// Whether a greeting was put away since the clearing began.
    bool _putAway;
    std::optional<std::chrono::steady_clock::time_point> _uncoveredSince;
};

/// Why the stretch `stretch` that has just ended was spoiled, naming what covers the station, with what was shown
/// then in the log; empty when nothing covers it.
std::string coveredWhile(const std::string& stretch) {
    const std::string cover = Rig::coverOfStation();
    if (cover.empty()) {
        return "";
    }
    std::cerr << "Shown then:\n" << play::Screen().dump() << '\n';
    return fmt::format("the station was covered while {}: {}", stretch, cover);
}

/// Makes sure that the station is what shows before `stretch` is measured: puts away the greetings of a new day as a
/// player would, and throws on anything else that stands over it. Counts frames rather than time, as a rig's
/// frames run as fast as they can on a clock of their own.
void clearStation(Rig& rig, const std::string& stretch) {
    // The shop's news looks for the station every five seconds, and its screen then loads.
    constexpr int UNCOVERED_AFTER_GREETING_FRAMES = 10 * 60;
    constexpr int LIMIT_FRAMES = 30 * 60;
    constexpr int EVERY_FRAMES = 10;
    bool putAway = false;
    int uncoveredFrames = 0;
    for (int waited = 0;; waited += EVERY_FRAMES) {
        const std::string cover = Rig::coverOfStation();
        if (cover.empty()) {
            if (!putAway || uncoveredFrames >= UNCOVERED_AFTER_GREETING_FRAMES) {
                return;
            }
            uncoveredFrames += EVERY_FRAMES;
        } else if (waited >= LIMIT_FRAMES) {
            std::cerr << "Shown then:\n" << play::Screen().dump() << '\n';
            throw play::PlayError(fmt::format("the station was not shown before {} was measured: {}", stretch, cover));
        } else if (const Greeting* greeting = greetingOn(play::Screen()); greeting && isTappable(greeting->closedBy)) {
            std::cerr << fmt::format("{} stood over the station before {}; put away by \"{}\"\n", greeting->what,
                                     stretch, greeting->closedBy);
            rig.tap(greeting->closedBy);
            putAway = true;
            uncoveredFrames = 0;
        }
        rig.frames(EVERY_FRAMES);
    }
}

/// Throws, naming what covers the station, when something came over it while `stretch` was measured.
void checkStillOnStation(const std::string& stretch) {
    if (const std::string failure = coveredWhile(stretch); !failure.empty()) {
        throw play::PlayError(failure);
    }
}

bool& onDisplay() {
    static bool on = false;
    return on;
}

DesktopSetting& desktopSetting() {
    static DesktopSetting setting;
    return setting;
}

/// Runs the client on the desktop's own host, in a window of the offscreen driver (or on the display), on the renderer
/// of `measureOnDesktopAs`: the processor's own, or GL, on whatever draws it for that window (the run's own Xvfb has
/// only Mesa's renderer on the processor). With the component that `makeDriver` makes beside it, until the loop quits.
void runOnDesktop(const ClientPlace& place,
                  const std::function<Ref<host::Component>(const host::Desktop&)>& makeDriver) {
    host::DesktopOptions options{.folder = place.folder.string(),
                                 .contentFolder = place.packagedContent.string(),
                                 .sound = false,
                                 .renderer = desktopSetting().renderer};
    options.window.offscreen = !onDisplay();
    options.window.width = desktopSetting().width;
    options.window.height = desktopSetting().height;
    host::Desktop desktop(options);
    platform::LogicHostAdapter::registerType(classOf<platform::HostDuzeva>());
    const auto adapter = make<platform::LogicHostAdapter>("HostDuzeva");
    Ref<platform::HostDuzeva> root = cast<platform::HostDuzeva>(adapter->rootComponent());
    // The game's error window would stand for good over what the driver waits for, so the first error ends the run.
    std::optional<std::string> uncaught;
    host::loop().setUncaughtErrorHandler([&](const std::string& message, const std::string& stackTrace) {
        if (!uncaught) {
            uncaught = fmt::format("{} ({})", message, stackTrace);
        }
        root->OnUncaughtException(message, stackTrace);
        host::loop().quit();
    });
    host::loop().add(adapter);
    host::loop().add(makeDriver(desktop));
    desktop.run();
    platform::endClient(root);
    if (uncaught) {
        throw play::PlayError("uncaught error: " + *uncaught);
    }
}

/// Lets a new player in, and notes when the first frame with the station's main interface is shown in the window.
/// What it costs itself is left out.
class LaunchWatcher : public host::Component {
public:
    explicit LaunchWatcher(const host::Desktop& desktop) : _desktop(desktop) {}

    void update() override {
        const auto start = std::chrono::steady_clock::now();
        const double cpuAtStart = threadCpuMs();
        if (frames == 0 && _desktop.renderer().renderer == host::Renderer::Gl) {
            // A renderer that names itself nothing is no graphics processor shown to be one: its figures go unjudged.
            glRenderer = glRendererNamed(host::gl().getString(GL_RENDERER));
        }
        if (!shownAt) {
            ++frames;
            drawnFrames += host::loop().isDrawing() ? 1 : 0;
        }
        if (_releaseNext) {
            host::input().setButton(0, false);
            _releaseNext = false;
        } else {
            look();
        }
        own += std::chrono::steady_clock::now() - start;
        _ownCpuMs += threadCpuMs() - cpuAtStart;
    }

    std::optional<std::chrono::steady_clock::time_point> shownAt;
    std::chrono::steady_clock::duration own{};
    /// The frames run and drawn until then, and the CPU that the process and its main thread had spent when it saw
    /// the station shown, less the watcher's own: a launch's own CPU, without what the stand-in spends answering it.
    int frames = 0;
    int drawnFrames = 0;
    double cpuMs = 0;
    double mainThreadCpuMs = 0;
    /// What GL names its renderer (`GL_RENDERER`), where GL draws the game and names one; nothing where the processor's
    /// device draws.
    std::optional<std::string> glRenderer;

private:
    void look() {
        // The frame before drew the station, and the desktop showed it after that frame's end. A picture is drawn
        // as the frame ends, and some are decoded only then, so the frame that first lays out the station is not yet
        // the one that shows it.
        if (_stationDrawn && _desktop.lastShownAt() != _shownBefore) {
            shownAt = *_desktop.lastShownAt() - own;
            // Looking for the station's controls walks the interface every frame, some 10 ms of a launch.
            cpuMs = processCpuMs() - _ownCpuMs;
            mainThreadCpuMs = threadCpuMs() - _ownCpuMs;
            host::loop().quit();
            return;
        }
        const play::Screen screen;
        const auto find = [&](const char* path) { return findShown(screen, path); };
        if (showsStation(screen)) {
            // The controls that a frame finds are those that the frame before laid out; this one draws them again,
            // unless the desktop leaves it undrawn.
            _stationDrawn = host::loop().isDrawing();
            _shownBefore = _desktop.lastShownAt();
            return;
        }
        for (const char* path : {"btnPlay", "btnAccept"}) {
            if (const play::ShownControl* control = find(path)) {
                host::input().moveMouse({static_cast<float>(control->centerX()),
                                         static_cast<float>(host::window().height() - control->centerY())});
                host::input().setButton(0, true);
                _releaseNext = true;
                return;
            }
        }
    }

    const host::Desktop& _desktop;
    bool _releaseNext = false;
    bool _stationDrawn = false;
    std::optional<std::chrono::steady_clock::time_point> _shownBefore;
    double _ownCpuMs = 0;
};

/// The pixels that the processor's device drew again in the last frame; none where another device draws.
std::optional<long long> redrawnPixels() {
    const auto* device = dynamic_cast<const host::ProcessorDevice*>(&host::graphics());
    return device ? std::optional(device->redrawnPixels()) : std::nullopt;
}

/// Drives the client on the desktop's own host as a player would: lets a new player in, waits for the station,
/// zooms in and lets it settle, then stands idle for `IDLE_SECONDS` and pans across it, then stands ten seconds
/// under the settings, and quits.
class DesktopPlayer : public host::Component {
public:
    explicit DesktopPlayer(const host::Desktop& desktop) : _desktop(desktop) {}

    void update() override {
        const auto now = std::chrono::steady_clock::now();
        switch (_phase) {
        case Phase::Reaching:
            reach(now);
            break;
        case Phase::Settling:
            if (stepsDone() && now - _since >= SETTLE) {
                clearStation(now, Phase::Idle);
            }
            break;
        case Phase::Clearing:
            clear(now);
            break;
        case Phase::Idle:
            if (const std::optional<Stretch> stretch = standStill(now)) {
                if (coveredDuring(now, "idle on the station", Phase::Idle)) {
                    break;
                }
                idle = *stretch;
                startPanning();
            }
            break;
        case Phase::Panning:
            // What the process spent since the last frame's update, its renderer's threads and the showing included.
            if (const double cpu = processCpuMs(); _lookedOverStation) {
                // The frame in which the station was looked over between two drags, which the figures leave out.
                _lookedOverStation = false;
                _lastPanCpuMs = cpu;
            } else {
                panFramesMs.push_back(_desktop.lastFrameMs());
                if (const std::optional<long long> pixels = redrawnPixels()) {
                    panRedrawnPixels.push_back(static_cast<double>(*pixels));
                }
                if (_lastPanCpuMs) {
                    panCpuMs.push_back(cpu - *_lastPanCpuMs);
                }
                _lastPanCpuMs = cpu;
            }
            if (stepsDone() && !coveredDuring(now, "panning", Phase::Panning)) {
                openScreen(now);
            }
            break;
        case Phase::Opening:
            if (stepsDone() && findShown(play::Screen(), STANDING_SHOWN)) {
                _phase = Phase::ScreenSettling;
                _since = now;
            } else if (now - _since >= OPENING_LIMIT) {
                std::cerr << "Shown when the settings had not opened:\n" << play::Screen().dump() << '\n';
                standingMissed = fmt::format("they did not open within {} s of the tap on \"{}\"",
                                             std::chrono::seconds(OPENING_LIMIT).count(), STANDING_BUTTON);
                quit();
            }
            break;
        case Phase::ScreenSettling:
            if (now - _since >= SCREEN_SETTLE) {
                _phase = Phase::Standing;
                startStretch(now);
            }
            break;
        case Phase::Standing:
            standing = standStill(now);
            if (standing) {
                quit();
            }
            break;
        case Phase::Done:
            break;
        }
        if (!_steps.empty()) {
            const std::function<void()> step = std::move(_steps.front());
            _steps.pop_front();
            step();
        }
    }

    /// What the process spent over a stretch of standing still, and the frames run and drawn in it; with
    /// `DesktopSetting::xServer`, what the X server spent meanwhile, none where its CPU could not be read at the
    /// stretch's start or end.
    struct Stretch {
        double cpuMs = 0;
        std::optional<double> xServerCpuMs;
        double seconds = 0;
        int frames = 0;
        int drawnFrames = 0;
        /// The pixels of the boxes that the processor's device drew again over the stretch: what it drew, which the
        /// machine's state does not change as it changes the CPU that drawing it took. None on another device.
        std::optional<long long> redrawnPixels;
    };

    Stretch idle;
    std::vector<double> panFramesMs;
    /// The process's CPU in each frame of the pan but the first.
    std::vector<double> panCpuMs;
    /// The pixels that the processor's device drew again in each frame of the pan; none on another device.
    std::vector<double> panRedrawnPixels;
    /// With a screen over the station that shows nothing that moves; none when it did not open, and then why.
    std::optional<Stretch> standing;
    std::string standingMissed;
    bool reached = false;
    /// Why the idle or the pan could not be measured on the station; empty when they were.
    std::string failure;

private:
    enum class Phase { Reaching, Settling, Clearing, Idle, Panning, Opening, ScreenSettling, Standing, Done };
    static constexpr auto SETTLE = std::chrono::seconds(8);
    static constexpr auto IDLE = std::chrono::seconds(IDLE_SECONDS);
    static constexpr auto STANDING = std::chrono::seconds(10);
    static constexpr auto SCREEN_SETTLE = std::chrono::seconds(3);
    static constexpr auto OPENING_LIMIT = std::chrono::seconds(10);

    /// The screen stood in after the pan, opened by its button on the station, and a control that shows when it has.
    static constexpr const char* STANDING_BUTTON = "btnSettings";
    static constexpr const char* STANDING_SHOWN = "btnLocations";

    bool stepsDone() const { return _steps.empty(); }

    void reach(std::chrono::steady_clock::time_point now) {
        if (!stepsDone()) {
            return;
        }
        const play::Screen screen;
        const auto find = [&](const char* path) { return findShown(screen, path); };
        if (showsStation(screen)) {
            reached = true;
            _phase = Phase::Settling;
            _since = now;
            zoomIn();
            return;
        }
        for (const char* path : {"btnPlay", "btnAccept"}) {
            if (const play::ShownControl* control = find(path)) {
                const host::Vector2 at{static_cast<float>(control->centerX()),
                                       static_cast<float>(host::window().height() - control->centerY())};
                _steps.emplace_back([at] { host::input().moveMouse(at); });
                _steps.emplace_back([] { host::input().setButton(0, true); });
                _steps.emplace_back([] { host::input().setButton(0, false); });
                return;
            }
        }
    }

    void zoomIn() {
        constexpr int NOTCHES = 3;
        constexpr int FRAMES_BETWEEN = 30;
        const host::Vector2 middle{static_cast<float>(host::window().width()) / 2,
                                   static_cast<float>(host::window().height()) / 2};
        _steps.emplace_back([middle] { host::input().moveMouse(middle); });
        for (int i = 0; i < NOTCHES; ++i) {
            _steps.emplace_back([] { host::input().scroll({0, 1}); });
            for (int frame = 0; frame < FRAMES_BETWEEN; ++frame) {
                _steps.emplace_back([] {});
            }
        }
    }

    /// Makes sure that the station is what shows before `next` is measured: puts away the greetings of a new day
    /// as a player would, and fails the run on anything else that stands over it. `afterGreeting` when one went in
    /// the stretch before, so that the next may come in first.
    void clearStation(std::chrono::steady_clock::time_point now, Phase next, bool afterGreeting = false) {
        _phase = Phase::Clearing;
        _next = next;
        _clearing.emplace(now, whatOf(next), afterGreeting);
    }

    void clear(std::chrono::steady_clock::time_point now) {
        if (!stepsDone()) {
            return;
        }
        switch (_clearing->look(now)) {
        case StationClearing::Found::Station:
            resume(now);
            break;
        case StationClearing::Found::Greeting:
            _steps.emplace_back([at = _clearing->buttonAt] { host::input().moveMouse(at); });
            _steps.emplace_back([] { host::input().setButton(0, true); });
            _steps.emplace_back([] { host::input().setButton(0, false); });
            break;
        case StationClearing::Found::Waiting:
            break;
        case StationClearing::Found::Failed:
            fail(_clearing->failure);
            break;
        }
    }

    void resume(std::chrono::steady_clock::time_point now) {
        if (_next == Phase::Idle) {
            _phase = Phase::Idle;
            startStretch(now);
        } else {
            startPanning();
        }
    }

    static const char* whatOf(Phase phase) { return phase == Phase::Idle ? "the idle stretch" : "the pan"; }

    /// Between two drags, in a frame that the pan's figures leave out, notes what covers the station, if anything
    /// does, for `coveredDuring`.
    void lookOverStation() {
        _lookedOverStation = true;
        if (!_coverInPan.empty()) {
            return;
        }
        _coverInPan = Rig::coverOfStation();
        _greetingInPan = !_coverInPan.empty() && greetingOn(play::Screen());
    }

    /// Whether something came over the station during the stretch `what` that has just ended, or between two of
    /// its drags, where the next one may have put it away. A greeting of a new day is put away and the stretch
    /// measured again, as often as there are greetings; anything else fails the run.
    bool coveredDuring(std::chrono::steady_clock::time_point now, const char* what, Phase stretch) {
        std::string cover = Rig::coverOfStation();
        bool greeting = !cover.empty() && greetingOn(play::Screen());
        if (cover.empty() && !_coverInPan.empty()) {
            cover = _coverInPan + " (seen between two drags)";
            greeting = _greetingInPan;
        }
        _coverInPan.clear();
        if (cover.empty()) {
            return false;
        }
        if (!greeting || _remeasured >= static_cast<int>(dayGreetings().size())) {
            fail(fmt::format("the station was covered while {}: {}", what, cover));
            return true;
        }
        ++_remeasured;
        std::cerr << fmt::format("the station was covered while {}, which is measured again: {}\n", what, cover);
        panFramesMs.clear();
        panCpuMs.clear();
        panRedrawnPixels.clear();
        _lastPanCpuMs.reset();
        clearStation(now, stretch, true);
        return true;
    }

    /// Ends the run with `why`, and leaves what was shown then in the log.
    void fail(std::string why) {
        std::cerr << "Shown when the run failed:\n" << play::Screen().dump() << '\n';
        failure = std::move(why);
        quit();
    }

    void startStretch(std::chrono::steady_clock::time_point now) {
        _since = now;
        _cpuAtStart = processCpuMs();
        _xServerCpuAtStart = xServerCpuMs();
        _stretch = {};
    }

    static std::optional<double> xServerCpuMs() {
        const int server = desktopSetting().xServer;
        return server > 0 ? cpuMsOf(server) : std::nullopt;
    }

    /// Counts a frame of a stretch of standing still; once the stretch has lasted its time, what it spent.
    std::optional<Stretch> standStill(std::chrono::steady_clock::time_point now) {
        _stretch.drawnFrames += host::loop().hasNewPicture() ? 1 : 0;
        ++_stretch.frames;
        if (const std::optional<long long> pixels = redrawnPixels()) {
            _stretch.redrawnPixels = _stretch.redrawnPixels.value_or(0) + *pixels;
        }
        if (now - _since < (_phase == Phase::Idle ? IDLE : STANDING)) {
            return std::nullopt;
        }
        _stretch.cpuMs = processCpuMs() - _cpuAtStart;
        if (const std::optional<double> xServerNow = xServerCpuMs(); xServerNow && _xServerCpuAtStart) {
            _stretch.xServerCpuMs = *xServerNow - *_xServerCpuAtStart;
        }
        _stretch.seconds = std::chrono::duration<double>(now - _since).count();
        return _stretch;
    }

    /// Taps the button of the screen to stand in, where the pan left the pointer.
    void openScreen(std::chrono::steady_clock::time_point now) {
        _phase = Phase::Opening;
        _since = now;
        const play::ShownControl* button = findShown(play::Screen(), STANDING_BUTTON);
        if (!button) {
            std::cerr << "Shown when the settings were to open:\n" << play::Screen().dump() << '\n';
            standingMissed = fmt::format("\"{}\" did not show after the pan", STANDING_BUTTON);
            quit();
            return;
        }
        const host::Vector2 at{static_cast<float>(button->centerX()),
                               static_cast<float>(host::window().height() - button->centerY())};
        _steps.emplace_back([at] { host::input().moveMouse(at); });
        _steps.emplace_back([] { host::input().setButton(0, true); });
        _steps.emplace_back([] { host::input().setButton(0, false); });
    }

    void quit() {
        host::loop().quit();
        _phase = Phase::Done;
    }

    /// The drags of `pan`, a move a frame.
    void startPanning() {
        _phase = Phase::Panning;
        constexpr float Y = 135;
        constexpr float MIDDLE = 400;
        for (int i = 0; i < PANS; ++i) {
            if (i > 0) {
                _steps.emplace_back([this] { lookOverStation(); });
            }
            const float direction = i % 2 == 0 ? 1.0F : -1.0F;
            const host::Vector2 from{MIDDLE - direction * PAN_LENGTH / 2, Y};
            const host::Vector2 to{MIDDLE + direction * PAN_LENGTH / 2, Y};
            _steps.emplace_back([from] { host::input().moveMouse(from); });
            _steps.emplace_back([] { host::input().setButton(0, true); });
            for (int move = 1; move <= PAN_MOVES; ++move) {
                const float progress = static_cast<float>(move) / PAN_MOVES;
                const host::Vector2 at{std::lerp(from.x, to.x, progress), Y};
                _steps.emplace_back([at] { host::input().moveMouse(at); });
            }
            _steps.emplace_back([] { host::input().setButton(0, false); });
        }
    }

    const host::Desktop& _desktop;
    Phase _phase = Phase::Reaching;
    /// What `Phase::Clearing` goes on to once the station shows.
    Phase _next = Phase::Idle;
    std::optional<StationClearing> _clearing;
    /// How many stretches were measured again after a greeting came over them.
    int _remeasured = 0;
    /// What was seen over the station between two drags of the pan, and whether it was a greeting.
    std::string _coverInPan;
    bool _greetingInPan = false;
    /// Whether the last frame's update looked over the station.
    bool _lookedOverStation = false;
    std::chrono::steady_clock::time_point _since;
    std::deque<std::function<void()>> _steps;
    double _cpuAtStart = 0;
    std::optional<double> _xServerCpuAtStart;
    std::optional<double> _lastPanCpuMs;
    Stretch _stretch;
};

/// A size in bytes in MiB.
double mebibytesOf(std::size_t bytes) {
    constexpr double BYTES_PER_MIB = 1024.0 * 1024.0;
    return static_cast<double>(bytes) / BYTES_PER_MIB;
}

/// The resident size of this process now, in bytes.
std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

/// Plays the client on the desktop's own host through a list of steps, as a player would: each is asked once a frame
/// whether it is done, and the next starts in the frame after it is. Notes the stretch in which the process was
/// largest. A step that is not done in time ends the run, with what it waited for.
class StepPlayer : public host::Component {
public:
    /// Returns true once it is done.
    using Step = std::function<bool()>;

    void update() override {
        if (const std::size_t resident = residentBytes(); resident > largestBytes) {
            largestBytes = resident;
            largestIn = _stretch;
        }
        if (_steps.empty()) {
            return;
        }
        if (_steps.front().expand) {
            expandFirst();
            return;
        }
        if (std::chrono::steady_clock::now() - _stepStarted > STEP_LIMIT) {
            fail(fmt::format("{}: {} took more than two minutes", _stretch, _steps.front().what));
            return;
        }
        const bool stepDone = _steps.front().step();
        if (!failure.empty()) {
            // The step found that the run cannot go on.
            fail(failure);
            return;
        }
        if (stepDone) {
            _steps.pop_front();
            _stepStarted = std::chrono::steady_clock::now();
            if (_steps.empty()) {
                done = true;
                host::loop().quit();
            }
        }
    }

    /// Names the stretch that the steps added after it make up. The log gets the resident size as each begins, so
    /// that it shows where the process grew.
    void stretch(std::string name) {
        then("starting " + name, [this, name = std::move(name)] {
            std::cerr << fmt::format("{:.0f} MiB resident, at most {:.0f} so far, as {} begins\n",
                                     mebibytesOf(residentBytes()), mebibytesOf(largestBytes), name);
            _stretch = name;
            _stretchesBegun.try_emplace(name, std::chrono::steady_clock::now());
            return true;
        });
    }

    void then(std::string what, Step step) { _steps.push_back({std::move(what), std::move(step), {}}); }

    /// Plays the rounds that `playRound` adds, one after another and each given its number from 1, while under
    /// `length` has passed since the stretch `since` began; the steps added after this call follow the last round.
    void repeatFor(std::string since, std::chrono::seconds length, std::function<void(int)> playRound) {
        auto rounds =
            std::make_shared<Rounds>(Rounds{.since = std::move(since), .length = length, .play = std::move(playRound)});
        laterRound(std::move(rounds));
    }

    /// Lets the frames run for that long.
    void wait(std::chrono::milliseconds time) {
        auto since = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
        then("waiting", [since, time] {
            const auto now = std::chrono::steady_clock::now();
            if (!*since) {
                *since = now;
            }
            return now - **since >= time;
        });
    }

    /// Presses at the control's centre once it shows, and lets go in the next frame.
    void tap(const char* path) {
        then(fmt::format("\"{}\" to show", path), [path] {
            const play::Screen screen;
            const play::ShownControl* control = findShown(screen, path);
            if (!control) {
                return false;
            }
            host::input().moveMouse(centreOf(*control));
            host::input().setButton(0, true);
            return true;
        });
        then("letting go", [] {
            host::input().setButton(0, false);
            return true;
        });
    }

    /// Presses at the control's centre once a tap there has reached it, enabled and in the same place, for a few
    /// frames, and lets go in the next frame: a dialog's buttons take no tap while they come in.
    void tapOnceTappable(const char* path) {
        constexpr int SETTLED_FRAMES = 10;
        auto settled = std::make_shared<std::pair<host::Vector2, int>>(host::Vector2{-1, -1}, 0);
        then(fmt::format("\"{}\" to be tappable", path), [path, settled] {
            const play::Screen screen;
            const play::ShownControl* control = findShown(screen, path);
            if (!control) {
                settled->second = 0;
                return false;
            }
            try {
                screen.checkTappable(*control);
            } catch (const play::PlayError&) {
                settled->second = 0;
                return false;
            }
            const host::Vector2 centre = centreOf(*control);
            if (centre.x != settled->first.x || centre.y != settled->first.y) {
                *settled = {centre, 0};
            }
            if (++settled->second < SETTLED_FRAMES) {
                host::input().moveMouse(centre);
                return false;
            }
            host::input().moveMouse(centre);
            host::input().setButton(0, true);
            return true;
        });
        then("letting go", [] {
            host::input().setButton(0, false);
            return true;
        });
    }

    void until(const char* path) {
        then(fmt::format("\"{}\" to show", path), [path] { return findShown(play::Screen(), path) != nullptr; });
    }

    /// Sends a train from the list to its first destination, and once the station offers the special ride that
    /// this brings, takes it past the tutorial and the first braking, stands in it for `stand`, and leaves it by its
    /// home button, taking the station's rewards: the station shows again, the ride over.
    void takeTheRide(std::chrono::milliseconds stand) {
        tap("btnTrains/btnNotification");
        // The list opens on the kind of trains that it showed last.
        tapOnceTappable("btnLocalTrains");
        tapOnceTappable("listTrains[0]/btnSendIt");
        tapOnceTappable("listDestinations[0]/btnSend");
        backToStation();
        // Offered some 20 s after the train left.
        tapOnceTappable("btnEnterSpecialTrainRide");
        tapOnceTappable("btnTutorial");
        tapOnceTappable("btnBrake");
        wait(stand);
        // The home button shows before the ride has loaded, and takes a tap only after.
        tapOnceTappable("btnHome");
        tapOnceTappable("btnConfirm");
        // The rewards, without a video on offer here.
        until("listMaterials");
        tapOnceTappable("btnConfirm");
        backToStation();
    }

    /// Turns the wheel over the middle of the window by that many notches, in where positive and out where
    /// negative, a notch each half second.
    void zoomBy(int notches) {
        constexpr auto BETWEEN = std::chrono::milliseconds(500);
        then("the pointer at the middle", [] {
            host::input().moveMouse(
                {static_cast<float>(host::window().width()) / 2, static_cast<float>(host::window().height()) / 2});
            return true;
        });
        const float notch = notches > 0 ? 1.0F : -1.0F;
        for (int i = 0; i < std::abs(notches); ++i) {
            then("a notch of the wheel", [notch] {
                host::input().scroll({0, notch});
                return true;
            });
            wait(BETWEEN);
        }
    }

    /// Lets a new player in where the login or the terms stand in the way, until the station shows.
    void reachStation() {
        auto pressed = std::make_shared<bool>(false);
        then("the station to show", [pressed] {
            if (*pressed) {
                host::input().setButton(0, false);
                *pressed = false;
                return false;
            }
            const play::Screen screen;
            if (showsStation(screen)) {
                return true;
            }
            for (const char* path : {"btnPlay", "btnAccept"}) {
                if (const play::ShownControl* control = findShown(screen, path)) {
                    host::input().moveMouse(centreOf(*control));
                    host::input().setButton(0, true);
                    *pressed = true;
                    break;
                }
            }
            return false;
        });
    }

    /// Closes what stands over the station, a screen at a time, by the back key.
    void backToStation() {
        constexpr auto BETWEEN = std::chrono::milliseconds(500);
        auto last = std::make_shared<std::chrono::steady_clock::time_point>();
        then("the station to show again", [last, BETWEEN] {
            if (Rig::atStation()) {
                return true;
            }
            const auto now = std::chrono::steady_clock::now();
            if (now - *last >= BETWEEN) {
                host::input().pressKey(host::Key::Escape);
                *last = now;
            }
            return false;
        });
    }

    /// Waits until nothing covers the station before `stretch`: puts away the greetings of a new day as a player
    /// would, and fails the run on anything else that stands over it.
    void clearStation(std::string stretch) {
        auto clearing = std::make_shared<std::optional<StationClearing>>();
        auto pressed = std::make_shared<bool>(false);
        then("nothing over the station", [this, clearing, pressed, stretch = std::move(stretch)] {
            if (*pressed) {
                host::input().setButton(0, false);
                *pressed = false;
                return false;
            }
            const auto now = std::chrono::steady_clock::now();
            if (!*clearing) {
                clearing->emplace(now, stretch, false);
            }
            switch ((*clearing)->look(now)) {
            case StationClearing::Found::Station:
                return true;
            case StationClearing::Found::Greeting:
                host::input().moveMouse((*clearing)->buttonAt);
                host::input().setButton(0, true);
                *pressed = true;
                return false;
            case StationClearing::Found::Waiting:
                return false;
            case StationClearing::Found::Failed:
                std::cerr << "Shown when the run failed:\n" << play::Screen().dump() << '\n';
                failure = (*clearing)->failure;
                return false;
            }
            return false;
        });
    }

    /// Fails the run where something covers the station, which spoils `stretch`.
    void checkStation(std::string stretch) {
        then("nothing over the station", [this, stretch = std::move(stretch)] {
            failure = coveredWhile(stretch);
            return true;
        });
    }

    /// Zooms in on the middle of the station, so that there is room to pan.
    void zoomIn() {
        constexpr int NOTCHES = 3;
        constexpr auto BETWEEN = std::chrono::milliseconds(500);
        then("the pointer at the middle", [] {
            host::input().moveMouse(
                {static_cast<float>(host::window().width()) / 2, static_cast<float>(host::window().height()) / 2});
            return true;
        });
        for (int i = 0; i < NOTCHES; ++i) {
            then("a notch of the wheel", [] {
                host::input().scroll({0, 1});
                return true;
            });
            wait(BETWEEN);
        }
    }

    /// The drags of `pan`, a move a frame, on a station that nothing covers, before each drag and after the last:
    /// the press and release of a drag could put away unseen what came over the station in the one before.
    void pan() {
        constexpr float Y = 135;
        constexpr float MIDDLE = 400;
        clearStation("the pan");
        for (int i = 0; i < PANS; ++i) {
            if (i > 0) {
                checkStation("panning");
            }
            const float direction = i % 2 == 0 ? 1.0F : -1.0F;
            const host::Vector2 from{MIDDLE - direction * PAN_LENGTH / 2, Y};
            const host::Vector2 to{MIDDLE + direction * PAN_LENGTH / 2, Y};
            then("a press", [from] {
                host::input().moveMouse(from);
                host::input().setButton(0, true);
                return true;
            });
            for (int move = 1; move <= PAN_MOVES; ++move) {
                const float progress = static_cast<float>(move) / PAN_MOVES;
                then("a move", [at = host::Vector2{std::lerp(from.x, to.x, progress), Y}] {
                    host::input().moveMouse(at);
                    return true;
                });
            }
            then("letting go", [] {
                host::input().setButton(0, false);
                return true;
            });
        }
        checkStation("panning");
    }

    bool done = false;
    std::string failure;
    std::size_t largestBytes = 0;
    std::string largestIn;

private:
    /// A step, or, with `expand`, a place in the list where what `expand` adds comes once it is reached.
    struct Pending {
        std::string what;
        Step step;
        std::function<void()> expand;
    };
    struct Rounds {
        std::string since;
        std::chrono::seconds length;
        std::function<void(int)> play;
        int played = 0;
    };
    static constexpr auto STEP_LIMIT = std::chrono::minutes(2);

    /// Puts what the first step adds in its place, before the steps that follow it.
    void expandFirst() {
        const std::function<void()> expand = std::move(_steps.front().expand);
        _steps.pop_front();
        std::deque<Pending> after = std::exchange(_steps, {});
        expand();
        std::ranges::move(after, std::back_inserter(_steps));
        _stepStarted = std::chrono::steady_clock::now();
        if (_steps.empty()) {
            done = true;
            host::loop().quit();
        }
    }

    /// A round where this place in the list is reached, and another after it, while the rounds' time lasts.
    void laterRound(std::shared_ptr<Rounds> rounds) {
        _steps.push_back({"another round", {}, [this, rounds] {
                              const auto begun = _stretchesBegun.find(rounds->since);
                              if (begun == _stretchesBegun.end() ||
                                  std::chrono::steady_clock::now() - begun->second >= rounds->length) {
                                  return;
                              }
                              rounds->play(++rounds->played);
                              laterRound(rounds);
                          }});
    }

    static host::Vector2 centreOf(const play::ShownControl& control) {
        return {static_cast<float>(control.centerX()), static_cast<float>(host::window().height() - control.centerY())};
    }

    void fail(std::string what) {
        failure = std::move(what);
        _steps.clear();
        host::loop().quit();
    }

    std::deque<Pending> _steps;
    std::chrono::steady_clock::time_point _stepStarted = std::chrono::steady_clock::now();
    std::string _stretch = "the start";
    /// When each stretch first began.
    std::map<std::string, std::chrono::steady_clock::time_point> _stretchesBegun;
};

} // namespace

double percentile(std::vector<double> values, double share, std::string_view what) {
    if (values.empty()) {
        throw play::PlayError(fmt::format("nothing was measured for {}", what));
    }
    std::ranges::sort(values);
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

std::optional<double> cpuMsOf(int process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return std::nullopt;
    }
    // The name in brackets may hold spaces; the fields after it are counted from its end, the state first.
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 2 > line.size()) {
        return std::nullopt;
    }
    std::istringstream fields(line.substr(nameEnd + 2));
    std::string state;
    if (!(fields >> state) || state == "Z" || state == "X") {
        return std::nullopt;
    }
    std::string field;
    constexpr int USER_TIME_FIELD = 10;
    for (int i = 0; i < USER_TIME_FIELD && fields >> field; ++i) {
    }
    double userTicks = 0;
    double systemTicks = 0;
    if (!(fields >> userTicks >> systemTicks)) {
        return std::nullopt;
    }
    return 1000 * (userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

const std::vector<ScreenWay>& screenWays() {
    static const std::vector<ScreenWay> ways = {
        {"shop", "in the shop", "", HUD, SHOP},
        {"storage", "in the storage", "shop", "btnStorage/btnNotification", STORAGE},
        {"trains", "in the trains", "", "btnTrains/btnNotification", TRAINS},
        {"train_detail", "in a train's detail", "trains", TRAINS, TRAIN_DETAIL},
        {"yard", "in the construction yard", "train_detail", "btnEditTrain", "btnRemove"},
        {"international", "in the international trains", "trains", "btnInternationalTrains", "btnInternationalHistory",
         "btnLocalTrains"},
        {"international_history", "in the international trains' history", "international", "btnInternationalHistory",
         "listHistory[0]/lblName"},
        {"edit", "in edit mode", "", "btnEditStation/btnNotification", EDIT},
        {"friends", "in the friends", "", "btnFriends/btnNotification", "listFriends[0]/btnVisit"},
        {"contracts", "in the contracts", "", "btnContracts/btnNotification", "lblContractProgress"},
        {"gifts", "in the gifts", "", "btnGifts/btnNotification", "btnSendGifts"},
        {"museum", "in the museum", "", "btnMuseum/btnNotification", "lblLevel"},
        {"museum_list", "in the museum's list", "museum", "btnVisit/btnNotification", "listTrains[0]/lblName"},
        {"museum_detail", "in a museum piece's detail", "museum_list", "listTrains[0]/btnTrainDetail", "lblInfo"},
        {"museum_statistics", "in the museum's statistics", "museum", "btnStatistics", "listOverview[0]/lblProgress"},
        {"goals", "in the goals", "", "btnAchievements/btnNotification", "listAchievements[0]/lblCaption"},
        {"settings", "in the settings", "", "btnSettings", "btnLocations"},
        {"gem_store", "in the gem store", "", "btnGems/btnNotification", "listPackages[1]/btnBuy"},
        {"leaderboard", "in the leaderboard", "", "btnLeaderboards/btnNotification", "listEntries[0]/lblName"},
        {"summary", "in the station summary", "", "btnPassengers", "listStations[0]/btnVisit"},
        {"todo", "in the to-do list", "", "btnToDo", "listToDo[0]/lblText"},
        {"news", "in the news", "", "btnMessages/btnNotification", "btnOpenExternal"},
        // Its button's tip stands over the to-do list's and the news' buttons while the pointer rests on it.
        {"materials", "in the materials", "", "btnMaterials", "listMaterials[0]/btnSellMaterial"},
        {"destinations", "in the destinations", "trains", "listTrains[0]/btnSendIt", "listDestinations[0]/btnSend",
         "btnLocalTrains"},
        // The friend whose station welcomes no new visitor with a popup, and who has a museum.
        {"friend_station", "at a friend's station", "friends", "listFriends[1]/btnVisit", "btnHome/btnNotification", "",
         false},
        {"friend_museum", "in a friend's museum", "friend_station", "btnMuseum/btnNotification", "listItems[0]/lblEra"},
        // The list stands the trains on the rails first, then the others by their arrival, so the trains on their
        // way stand low in it. Which of them are on their way, rather than at a destination or home and waiting for a
        // track, changes as the run's time goes on: the row is the lowest whose menu offers a ride.
        {.name = "train_ride",
         .where = "in a ride along with a train",
         .from = "trains",
         .button = "scTrainMenu/btnTrainRide",
         .shown = "btnHorn",
         .first = "btnLocalTrains",
         .scrolled = "listTrains",
         .scrollDown = RIDE_SCROLL_TURNS,
         .then = "btnRightArrow",
         .closedBy = "btnHome",
         .pickedFrom = "listTrains",
         .closedInRow = "btnLeftArrow"},
    };
    return ways;
}

std::vector<std::string> rowsShowing(const std::vector<std::string>& shownPaths, std::string_view list,
                                     std::string_view inRow) {
    std::vector<int> rows;
    const std::string opening = std::string(list) + "[";
    const std::string ending = "]/" + std::string(inRow);
    for (const std::string& path : shownPaths) {
        if (!path.ends_with(ending)) {
            continue;
        }
        const std::string_view head = std::string_view(path).substr(0, path.size() - ending.size());
        const std::size_t start = head.rfind('/') == std::string_view::npos ? 0 : head.rfind('/') + 1;
        const std::string_view row = head.substr(start);
        if (!row.starts_with(opening)) {
            continue;
        }
        const std::string_view digits = row.substr(opening.size());
        int number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error == std::errc{} && end == digits.data() + digits.size()) {
            rows.push_back(number);
        }
    }
    std::ranges::sort(rows, std::greater<>{});
    const auto [first, last] = std::ranges::unique(rows);
    rows.erase(first, last);
    std::vector<std::string> paths;
    for (const int row : rows) {
        paths.push_back(fmt::format("{}{}]", opening, row));
    }
    return paths;
}

namespace {

std::vector<std::string>& onlyScreens() {
    static std::vector<std::string> names;
    return names;
}

} // namespace

void measureOnly(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        wayTo(name);
    }
    onlyScreens() = names;
}

void measureOnDisplay(bool on) {
    onDisplay() = on;
}

void measureOnDesktopAs(const DesktopSetting& setting) {
    desktopSetting() = setting;
}

std::vector<ScreenWay> measuredWays() {
    if (onlyScreens().empty()) {
        return screenWays();
    }
    std::vector<ScreenWay> ways;
    for (const std::string& name : onlyScreens()) {
        ways.push_back(wayTo(name));
    }
    return ways;
}

void measureDesktop(const ClientPlace& place, std::ostream& output) {
    Ref<DesktopPlayer> player;
    runOnDesktop(place, [&](const host::Desktop& desktop) { return player = make<DesktopPlayer>(desktop); });
    if (!player->failure.empty()) {
        throw play::PlayError(player->failure);
    }
    if (!player->reached || player->panFramesMs.empty()) {
        throw play::PlayError("the client ended before it showed the station and was panned");
    }
    const auto write = [&](const char* name, const DesktopPlayer::Stretch& stretch) {
        output << fmt::format("{0}_cpu_percent {1:.1f}\n{0}_frames_per_second {2:.1f}\n{0}_drawn_per_second {3:.1f}\n",
                              name, 100 * stretch.cpuMs / (1000 * stretch.seconds), stretch.frames / stretch.seconds,
                              stretch.drawnFrames / stretch.seconds);
        if (stretch.redrawnPixels && stretch.drawnFrames > 0) {
            output << fmt::format("{}_redrawn_pixels_per_drawn_frame {}\n", name,
                                  *stretch.redrawnPixels / stretch.drawnFrames);
        }
        if (const int server = desktopSetting().xServer; server > 0 && stretch.xServerCpuMs) {
            output << fmt::format("{}_x_server_cpu_percent {:.1f}\n", name,
                                  100 * *stretch.xServerCpuMs / (1000 * stretch.seconds));
        } else if (server > 0) {
            output << fmt::format("{}_x_server_unmeasured the X server (process {}) had ended or its CPU could not be "
                                  "read from /proc\n",
                                  name, server);
        }
    };
    write("idle", player->idle);
    if (player->standing) {
        write("standing", *player->standing);
    } else {
        output << "standing_missed " << (player->standingMissed.empty() ? "they did not open" : player->standingMissed)
               << '\n';
    }
    output << fmt::format("desktop_pan_median_ms {:.2f}\ndesktop_pan_p99_ms {:.2f}\ndesktop_pan_frames {}\n",
                          median(player->panFramesMs, "the pan's frames"),
                          percentile(player->panFramesMs, 0.99, "the pan's frames"), player->panFramesMs.size());
    output << fmt::format("desktop_pan_cpu_median_ms {:.2f}\ndesktop_pan_cpu_p99_ms {:.2f}\n",
                          median(player->panCpuMs, "the pan's CPU a frame"),
                          percentile(player->panCpuMs, 0.99, "the pan's CPU a frame"));
    if (!player->panRedrawnPixels.empty()) {
        output << fmt::format("desktop_pan_redrawn_pixels_median {:.0f}\n",
                              median(player->panRedrawnPixels, "the pan's pixels drawn again"));
    }
}

void measureLaunch(const ClientPlace& place, std::int64_t launchedAtNs, std::ostream& output) {
    Ref<LaunchWatcher> watcher;
    runOnDesktop(place, [&](const host::Desktop& desktop) { return watcher = make<LaunchWatcher>(desktop); });
    if (!watcher->shownAt) {
        throw play::PlayError("the client ended before it showed the station");
    }
    const std::chrono::steady_clock::time_point launched{std::chrono::nanoseconds(launchedAtNs)};
    const std::chrono::duration<double, std::milli> took = *watcher->shownAt - launched;
    output << fmt::format("launch_ms {:.0f}\nlaunch_frames {}\nlaunch_drawn_frames {}\nlaunch_cpu_ms {:.1f}\n"
                          "launch_main_thread_cpu_ms {:.1f}\n",
                          took.count(), watcher->frames, watcher->drawnFrames, watcher->cpuMs,
                          watcher->mainThreadCpuMs);
    if (watcher->glRenderer) {
        output << "gl_renderer " << *watcher->glRenderer << '\n';
    }
}

void measureFrames(const ClientPlace& place, std::ostream& output, const std::filesystem::path& stacks) {
    Rig rig({.folder = place.folder, .packagedContent = place.packagedContent, .allocationStacks = !stacks.empty()});
    rig.reachStation();
    zoomIn(rig);
    rig.frames(SETTLE_FRAMES);
    // A renderer that names itself nothing is reported as none, which the run prints as not reported.
    if (const std::optional<std::string> renderer = glRendererNamed(host::gl().getString(GL_RENDERER))) {
        output << "renderer " << *renderer << '\n';
    }

    clearStation(rig, "the idle stretch");
    QuietFrames idle("idle", rig.last());
    for (int i = 0; i < IDLE_FRAMES; ++i) {
        rig.frame();
        idle.add(rig.last());
    }
    checkStillOnStation("idle on the station");
    QuietFrames panning("pan", rig.last());
    std::vector<double> drawCalls;
    std::vector<double> quads;
    int couldShare = 0;
    pan(
        rig,
        [&] {
            panning.add(rig.last());
            const TeeGraphics::Counts& counts = rig.tee()->counts();
            drawCalls.push_back(counts.drawCalls);
            quads.push_back(counts.quads);
            couldShare = std::max(couldShare, counts.couldShare);
        },
        "panning");
    checkStillOnStation("panning");
    reportQuiet(idle, output);
    reportQuiet(panning, output);
    output << fmt::format("draw_calls {:.0f}\nquads {:.0f}\ncould_share {}\n",
                          median(drawCalls, "the pan's draw calls"), median(quads, "the pan's quads"), couldShare);

    std::vector<double> whole;
    std::vector<double> replay;
    clearStation(rig, "the pan against its replay");
    rig.tee()->setKeeping(true);
    pan(
        rig,
        [&] {
            whole.push_back(rig.last().wallMs);
            const auto start = std::chrono::steady_clock::now();
            rig.tee()->replay();
            host::gl().finish();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            replay.push_back(took.count());
        },
        "panning against its replay");
    rig.tee()->setKeeping(false);
    checkStillOnStation("panning against its replay");
    output << fmt::format("pan_frame_ms {:.3f}\npan_replay_ms {:.3f}\npan_frames {}\n",
                          median(whole, "the pan against its replay"), median(replay, "the pan's replay"),
                          whole.size());

    std::vector<QuietFrames> stretches = standInScreens(rig);
    for (const QuietFrames& screen : stretches) {
        reportQuiet(screen, output);
    }
    if (!stacks.empty()) {
        stretches.push_back(std::move(idle));
        stretches.push_back(std::move(panning));
        writeStacksOf(stretches, stacks, false);
    }
}

void measureRide(const ClientPlace& place, std::ostream& output, const std::filesystem::path& stacks) {
    Rig rig({.folder = place.folder, .packagedContent = place.packagedContent, .allocationStacks = !stacks.empty()});
    rig.reachStation();
    rig.frames(SETTLE_FRAMES);
    std::vector<QuietFrames> ride{standInTheRide(rig)};
    reportQuiet(ride.front(), output);
    if (!stacks.empty()) {
        writeStacksOf(ride, stacks, true);
    }
    // Left from its home button, with the reward of the station played: the station shows again.
    rig.untilTappable("btnHome");
    rig.tap("btnHome");
    rig.untilTappable("btnConfirm");
    rig.tap("btnConfirm");
    // The rewards, without a video on offer here.
    rig.until("listMaterials");
    rig.untilTappable("btnConfirm");
    reportOpening(RIDE, "close", closingCost(rig, "btnConfirm"), output);
}

void measureRecording(const ClientPlace& place, std::ostream& output) {
    Rig rig({.folder = place.folder, .packagedContent = place.packagedContent, .recording = true});
    rig.reachStation();
    zoomIn(rig);
    rig.frames(SETTLE_FRAMES);
    std::vector<double> times;
    for (int i = 0; i < 2; ++i) {
        pan(rig, [&] { times.push_back(rig.last().wallMs); });
    }
    output << fmt::format("recording_p99_ms {:.3f}\nrecording_median_ms {:.3f}\nrecording_frames {}\n",
                          percentile(times, 0.99, "the pan on the recording device"),
                          median(times, "the pan on the recording device"), times.size());

    // The first openings load what the screens need; the second ones, from the screen they are opened from, are
    // measured.
    const std::vector<ScreenWay> ways = measuredWays();
    for (const ScreenWay& way : ways) {
        open(rig, way);
        leave(rig, way);
    }
    for (const ScreenWay& way : ways) {
        const std::string button = reachButton(rig, way);
        reportOpening(way.name, "open", openingCost(rig, button, way.shown), output);
        if (*way.closedBy) {
            rig.untilTappable(way.closedBy);
            reportOpening(way.name, "close", closingCost(rig, way.closedBy), output);
        }
        leave(rig, way);
    }
}

void measureMemory(const ClientPlace& place, std::ostream& output) {
    constexpr auto SETTLE = std::chrono::seconds(10);
    constexpr auto PLAY_AROUND = std::chrono::minutes(5);
    // Each opened by its button on the station's bar and put away by the back key.
    static constexpr std::array LOOKED_AROUND = {"shop",    "trains",    "contracts",   "gifts",   "museum", "goals",
                                                 "friends", "gem_store", "leaderboard", "summary", "todo",   "news"};
    static constexpr auto STAND = std::chrono::seconds(1);
    static constexpr auto RIDE_STAND = std::chrono::seconds(5);
    const auto player = make<StepPlayer>();
    player->stretch("loading");
    player->reachStation();
    player->stretch("the station");
    player->zoomIn();
    player->wait(SETTLE);
    player->stretch("panning");
    player->pan();
    player->stretch("the shop");
    player->tap(HUD);
    player->until(SHOP);
    player->wait(STAND);
    player->stretch("the storage");
    player->tap("btnStorage/btnNotification");
    player->until(STORAGE);
    player->wait(STAND);
    player->stretch("back on the station");
    player->backToStation();
    player->wait(STAND);
    // Taken by a player of this process's own: a ride left unfinished would go on at the next start.
    player->stretch("the special ride");
    player->takeTheRide(RIDE_STAND);
    player->stretch("back on the station after the ride");
    player->wait(STAND);
    // Then as a player goes on looking around, until five minutes have passed since the station first showed: the
    // station panned at other zooms, and the screens that its bar opens, each put away again.
    // Each stretch of a round is named with its number, so that the peak tells whether the rounds grow.
    player->repeatFor("the station", PLAY_AROUND, [&player = *player](int round) {
        player.stretch(fmt::format("panning zoomed out, round {}", round));
        player.zoomBy(-1);
        player.pan();
        player.zoomBy(-1);
        player.pan();
        player.stretch(fmt::format("panning zoomed in again, round {}", round));
        player.zoomBy(2);
        player.pan();
        for (const char* name : LOOKED_AROUND) {
            const ScreenWay& way = wayTo(name);
            // "in the shop" as "the shop".
            player.stretch(fmt::format("{}, round {}", way.where + 3, round));
            player.tap(way.button);
            player.until(way.shown);
            player.wait(STAND);
            player.backToStation();
        }
    });
    player->stretch("back on the station");
    player->wait(STAND);
    runOnDesktop(place, [&](const host::Desktop&) { return player; });
    if (!player->done) {
        throw play::PlayError(player->failure.empty() ? "the client ended before the memory run did" : player->failure);
    }
    if (player->largestBytes == 0) {
        throw play::PlayError("the process's resident size could not be read from /proc/self/statm");
    }
    output << fmt::format("peak_memory_mib {:.0f}\npeak_memory_sampled_mib {:.0f}\npeak_memory_in {}\n",
                          peakMemoryMiB(), mebibytesOf(player->largestBytes), player->largestIn);
}

} // namespace duzeva::perf
