#include "ChildProcess.h"
#include "CpuQuota.h"
#include "DeviceFigures.h"
#include "Figures.h"
#include "Reported.h"
#include "devserver/DevServer.h"
#include "devserver/Seasons.h"
#include "game/core/Config.h"
#include "host/Savings.h"
#include "host/WorkerThreads.h"
#include "host/desktop/RendererChoice.h"
#include "host/testing/TemporaryFolder.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#include <signal.h>
#include <unistd.h>

namespace {

using namespace duzeva;
using perf::deviceFigures;
using perf::DeviceRun;
using perf::deviceTitle;
using perf::Figure;
using perf::figureOf;
using perf::glRendererOf;
using perf::Measured;
using perf::reportedNumber;
using perf::reportedText;
using namespace std::string_literals;

/// The client keeps each station's camera from run to run, and every process that stands on the station zooms in from
/// where that camera stands: so each would stand nearer than the one before it, and what it measured would depend on
/// which processes ran first. The kept cameras (the keys of the camera store, "QVL__CD_...") are taken out of the
/// client's preferences before each of them, so that every process stands where a new camera frames the station.
void forgetKeptCameras(const std::filesystem::path& client) {
    const std::filesystem::path path = client / "data" / "preferences";
    std::ifstream in(path);
    // No preferences yet means that no client has run in this folder, so there is no camera to
    // forget.
    if (!in) {
        return;
    }
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("QVL__CD_")) {
            kept += line + '\n';
        }
    }
    in.close();
    // The file is written anew from what was kept in memory, which is why the reading stream is
    // closed first. The measuring processes run one at a time and have been waited for, so none of
    // this run's clients is writing here meanwhile.
    std::ofstream(path, std::ios::trunc) << kept;
}

/// The last line in which a measuring process said why it failed, without the program's name; empty for none.
std::string lastFailure(const std::filesystem::path& log) {
    // The same prefix that `main` puts before a failure on the error stream; the two have to
    // change together, or the reason of a failed process is lost from the report.
    constexpr std::string_view PREFIX = "duzeva-perf: ";
    std::ifstream in(log);
    std::string failure;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(PREFIX)) {
            // A later match replaces an earlier one, as the processes of a run share one log and
            // the latest is the one that just failed. Of a message with several lines only the
            // first carries the prefix, so the rest is found in the log alone.
            failure = line.substr(PREFIX.size());
        }
    }
    return failure;
}

/// Runs this program again to measure one thing in a process of its own, and reads the "name value" lines it prints.
perf::Reported measureApart(const std::filesystem::path& program, const std::string& figure,
                            const std::vector<std::string>& arguments, const std::filesystem::path& log) {
    // These options are the other half of `main`: `--measure` names the branch that it takes
    // there, and `arguments` carry the hidden options that it accepts only beside `--measure`.
    std::vector<std::string> command = {program.string(), "--measure", figure};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The steady clock is read just before the start, so that a launch can be timed from before
    // its process existed. This works across the two processes because Linux gives them the same
    // steady clock.
    const auto launched = std::chrono::steady_clock::now().time_since_epoch();
    command.insert(
        command.end(),
        {"--launched", std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(launched).count())});
    // A measuring process that outlives this one would play on without its server, perhaps for good.
    perf::ChildProcess measuring(command, log, SIGKILL);
    // Read to its end before the wait: a process that filled the pipe with nobody reading would
    // block and never end.
    const std::string output = measuring.readOutput();
    if (measuring.wait() != 0) {
        const std::string failure = lastFailure(log);
        throw std::runtime_error(fmt::format("measuring {} failed{}; its log is {}", figure,
                                             failure.empty() ? "" : ": " + failure, log.string()));
    }
    perf::Reported values;
    std::size_t start = 0;
    while (start < output.size()) {
        // A last line without a newline still counts: `find` gives `npos`, the minimum cuts it to
        // the output's size, and `start` then passes the end and stops the loop.
        const std::size_t end = std::min(output.find('\n', start), output.size());
        const std::string line = output.substr(start, end - start);
        // Split at the first space, so a value may hold spaces itself: "renderer A B" gives "A B"
        // under "renderer". A line without a space is passed over, and a name printed twice keeps
        // its last value.
        if (const std::size_t space = line.find(' '); space != std::string::npos) {
            values[line.substr(0, space)] = line.substr(space + 1);
        }
        start = end + 1;
    }
    return values;
}

/// The CPU that the threads of this process other than its main one have spent: the stand-ins' threads, as the main
/// one only starts the measuring processes and waits for them, and its forks would count. None where no such thread's
/// could be read, as a kernel without the scheduler's statistics gives none.
std::optional<double> standInsCpuMs() {
    constexpr double NS_PER_MS = 1e6;
    std::optional<double> ms;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        // Each thread's folder is named by its id, and on Linux the main thread's id is that of
        // the process.
        if (task.path().filename() == std::to_string(getpid())) {
            continue;
        }
        // The first figure is the nanoseconds that the thread has run.
        std::ifstream stats(task.path() / "schedstat");
        double ranNs = 0;
        if (stats >> ranNs) {
            // The sum starts to exist with the first thread that can be read, so a measured zero
            // stays apart from "could not be read". Threads at 1,500,000 and 500,000 ns give 2.0
            // ms.
            ms = ms.value_or(0) + ranNs / NS_PER_MS;
        }
    }
    return ms;
}

/// The savings that `--without` turns off, by their names there.
const std::vector<std::pair<std::string, bool host::Savings::*>>& savings() {
    // Pairs each name with a pointer to its field, so that the check of `--without`, and
    // `turnOff`, work from this one table. A saving that is not listed here cannot be turned off
    // from the command line.
    static const std::vector<std::pair<std::string, bool host::Savings::*>> all = {
        {"redraw-only-changes", &host::Savings::redrawOnlyChanges},
        {"opaque-without-blending", &host::Savings::opaqueWithoutBlending},
        {"hidden-not-drawn", &host::Savings::hiddenNotDrawn},
        {"show-only-changes", &host::Savings::showOnlyChanges},
        {"cut-to-what-shows", &host::Savings::cutToWhatShows},
        {"draw-in-kept-window", &host::Savings::drawInKeptWindow},
        {"damage-per-triangle", &host::Savings::damagePerTriangle},
        {"color-matrix-hides", &host::Savings::colorMatrixHides},
        {"clear-not-drawn", &host::Savings::clearNotDrawn},
        {"only-drawn-frames-while-idle", &host::Savings::onlyDrawnFramesWhileIdle},
        {"color-matrix-as-tint", &host::Savings::colorMatrixAsTint},
        {"cut-each-piece", &host::Savings::cutEachPiece},
        {"fewer-frames-while-still", &host::Savings::fewerFramesWhileStill},
        {"opaque-pieces-apart", &host::Savings::opaquePiecesApart},
        {"only-triangles-that-reach", &host::Savings::onlyTrianglesThatReach},
        {"draw-around-covers", &host::Savings::drawAroundCovers},
        {"tight-boxes", &host::Savings::tightBoxes},
        {"fewer-cores-while-idle", &host::Savings::fewerCoresWhileIdle},
        {"events-only-when-sent", &host::Savings::eventsOnlyWhenSent},
        {"lay-out-only-changes", &host::Savings::layOutOnlyChanges},
        {"unseen-quads-left-out", &host::Savings::unseenQuadsLeftOut},
        {"keep-still-draws", &host::Savings::keepStillDraws},
        {"still-quads-not-asked", &host::Savings::stillQuadsNotAsked},
        {"repeat-kept-runs", &host::Savings::repeatKeptRuns},
        {"repeat-standing-parts", &host::Savings::repeatStandingParts},
        {"keep-still-panels", &host::Savings::keepStillPanels},
        {"pass-over-unreached-elements", &host::Savings::passOverUnreachedElements},
        {"move-kept-picture", &host::Savings::moveKeptPicture},
        {"triangles-in-one-pass", &host::Savings::trianglesInOnePass},
        {"clear-corners-not-walked", &host::Savings::clearCornersNotWalked},
        {"keep-sampled-colors", &host::Savings::keepSampledColors},
        {"keep-turned-sampled-colors", &host::Savings::keepTurnedSampledColors},
        {"keep-shrunk-sampled-colors", &host::Savings::keepShrunkSampledColors},
        {"keep-slightly-shrunk-sampled-colors", &host::Savings::keepSlightlyShrunkSampledColors},
        {"keep-moved-sampled-colors", &host::Savings::keepMovedSampledColors},
        {"index-kept-samples", &host::Savings::indexKeptSamples},
        {"keep-what-lies-below", &host::Savings::keepWhatLiesBelow},
        {"rows-cut-under-covers", &host::Savings::rowsCutUnderCovers},
        {"small-movers-hide-nothing", &host::Savings::smallMoversHideNothing},
        {"move-turned-pieces", &host::Savings::moveTurnedPieces},
        {"name-repeated-corners", &host::Savings::nameRepeatedCorners},
        {"flat-insides-left-out", &host::Savings::flatInsidesLeftOut},
        {"put-below-around-covers", &host::Savings::putBelowAroundCovers},
        {"cut-changes-as-before", &host::Savings::cutChangesAsBefore},
        {"changes-only-where-shown", &host::Savings::changesOnlyWhereShown},
        {"pair-alike-draws", &host::Savings::pairAlikeDraws},
        {"keep-compose-table", &host::Savings::keepComposeTable},
        {"spare-session-bus-launch", &host::Savings::spareSessionBusLaunch},
        {"decode-each-file-once", &host::Savings::decodeEachFileOnce},
        {"color-matrix-in-steps", &host::Savings::colorMatrixInSteps},
        {"keep-covers-as-before", &host::Savings::keepCoversAsBefore},
        {"decode-before-batching", &host::Savings::decodeBeforeBatching},
        {"match-pieces-once", &host::Savings::matchPiecesOnce},
        {"add-runs-apart", &host::Savings::addRunsApart},
        {"covers-in-strips", &host::Savings::coversInStrips},
        {"align-paired-triangles", &host::Savings::alignPairedTriangles},
        {"cut-changes-once", &host::Savings::cutChangesOnce},
        {"box-changes-only-for-moves", &host::Savings::boxChangesOnlyForMoves},
        {"search-only-rows-that-end-ranges", &host::Savings::searchOnlyRowsThatEndRanges},
        {"draw-at-once-after-loading", &host::Savings::drawAtOnceAfterLoading},
    };
    return all;
}

std::vector<std::string> savingNames() {
    std::vector<std::string> names;
    for (const auto& [name, field] : savings()) {
        names.push_back(name);
    }
    return names;
}

// Changes the savings of this process alone, so a run also hands the names on to the processes
// that it starts. A name that is not in the table changes nothing; `main` lets only listed names
// through.
void turnOff(const std::string& name) {
    for (const auto& [each, field] : savings()) {
        if (each == name) {
            host::Savings::current().*field = false;
        }
    }
}

/// The figures that each measuring process reports, by the name of the process.
const std::vector<std::string>& measuringProcesses() {
    // "launch" names the launches alone, which every run measures first.
    static const std::vector<std::string> names = {"launch", "frames", "recording", "memory", "desktop", "ride"};
    return names;
}

/// An X server of the run's own, on which the desktop's processes open their windows, so that what it spends for the
/// window is measured apart from whatever else a display shows.
class VirtualDisplay {
public:
    /// On display `number`, or on the first free one for -1. Throws when Xvfb does not start.
    explicit VirtualDisplay(int number) {
        // Xvfb is asked to write its display number to its standard output, which it does once it
        // takes connections. Reading that number below therefore both learns the display and waits
        // until it can be used. `-noreset` keeps the server as it is when its last client leaves,
        // as the measuring processes come and go one after another.
        std::vector<std::string> command = {"Xvfb"};
        if (number >= 0) {
            command.push_back(fmt::format(":{}", number));
        }
        command.insert(command.end(),
                       {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "1920x1080x24"});
        // Told to end with this process, whichever way that ends, so that a killed run leaves no X server behind.
        _server.emplace(command, std::filesystem::path(), SIGTERM);
        int shown = 0;
        // Blocks until the number comes or the output ends. The output ends without a number when
        // Xvfb could not start, for example because the display asked for is taken.
        if (std::fscanf(_server->output(), "%d", &shown) != 1) {
            _server.reset();
            throw std::runtime_error("Xvfb did not start" + (number < 0 ? "" : fmt::format(" on :{}", number)));
        }
        _number = shown;
        // Set in this process's environment, from which the measuring processes started later
        // inherit it.
        setenv("DISPLAY", fmt::format(":{}", shown).c_str(), 1);
    }

    ~VirtualDisplay() {
        // Taken back before the server ends, so that nothing started from here on looks for a
        // display that is going away.
        unsetenv("DISPLAY");
        _server.reset();
    }

    // Not copyable, as one object stands for one server process and for the `DISPLAY` that points
    // to it.
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    int process() const { return _server->id(); }
    int number() const { return _number; }

private:
    std::optional<perf::ChildProcess> _server;
    int _number = 0;
};

// What `main` has settled before the run starts: the paths are absolute where they are given,
// `renderers` holds no "auto" and names none twice. An empty `folder` asks for a temporary one,
// empty `stacks` for no stacks, and an empty `only` or `screens` for no restriction.
struct RunOptions {
    std::filesystem::path program;
    std::filesystem::path servedContent;
    std::filesystem::path packagedContent;
    std::filesystem::path folder;
    std::filesystem::path stacks;
    std::vector<std::string> only;
    std::vector<std::string> without;
    std::vector<std::string> screens;
    std::vector<host::Renderer> renderers;
    bool onDisplay = false;
    /// The X server's display for the desktop's processes: -1 for the first free one, -2 for none.
    int xvfbDisplay = -1;
    /// Where the stand-ins' clock starts, in milliseconds since 1970; none for the system's.
    std::optional<std::int64_t> clockStartMs;
    /// The ports of the stand-ins, in the order that they start; empty for free ones.
    std::vector<int> ports;
};

/// What `--renderers auto` measures: the renderer that the game would take for a window where the run opens its
/// windows, looked at before this process starts any thread. The run's own Xvfb has no graphics processor, so GL
/// there draws on the processor whatever the machine has.
host::RendererChoice autoRenderer(bool onDisplay, bool noXvfb) {
    // The real choice is asked for only where the windows do not open on the run's own Xvfb; there
    // the answer is known beforehand, and so is the reason that gets printed.
    if (onDisplay || noXvfb) {
        return host::chooseRenderer(host::Renderer::Auto, !onDisplay);
    }
    return {host::Renderer::Processor, "the windows open on the run's own Xvfb, where GL draws on the processor"};
}

/// Prints each figure with its mark, and gives whether every limit was met.
bool printFigures(const std::vector<Figure>& figures) {
    // A figure without a limit is printed without a mark, yet its `met` counts here too. So one
    // whose value was never reported fails the run, with its text naming the value that is
    // missing.
    bool allMet = true;
    for (const Figure& figure : figures) {
        std::cout << fmt::format("{:<4} {}\n     {}{}\n",
                                 figure.limit.empty() ? ""
                                 : figure.met         ? "ok"
                                                      : "MISS",
                                 figure.name, figure.text, figure.limit.empty() ? "" : "; limit: " + figure.limit);
        allMet = allMet && figure.met;
    }
    return allMet;
}

// Runs everything in a fixed order: the launches and the desktop's figures for each renderer, then
// frames, recording and ride, then the report. Nothing is printed as a figure before all the
// measuring is done. Locals are declared in the order in which they are needed, and so end in the
// reverse of it.
int runAll(RunOptions run) {
    std::optional<host::TemporaryFolder> temporary;
    if (run.folder.empty()) {
        temporary.emplace();
        run.folder = temporary->path();
    }
    std::optional<VirtualDisplay> xvfb;
    if (run.xvfbDisplay != -2 && !run.onDisplay) {
        xvfb.emplace(run.xvfbDisplay);
    }
    // True wherever there is a display for the windows to open on, the player's or the run's own.
    // It is false only with `--no-xvfb` and without `--on-display`.
    const bool onDisplay = run.onDisplay || xvfb;
    // Without a folder to keep, the log lies beside the run's folder, which goes at the end, and stays if a figure was
    // missed or a process failed, so that the path that the report names can still be read; it is named as it stays.
    const std::filesystem::path log =
        temporary ? std::filesystem::path(temporary->path()).parent_path() / fmt::format("duzeva-perf-{}.log", getpid())
                  : run.folder / "measure.log";
    // Removes the log at the end of a run that kept no folder, met its limits and is not being
    // left by an exception. It ignores an error in removing, as a destructor must not throw. It
    // refers to `log`, so it has to be declared after it.
    struct LogKeeper {
        const std::filesystem::path& log;
        bool temporary;
        bool failed = false;
        ~LogKeeper() {
            if (temporary && !failed && std::uncaught_exceptions() == 0) {
                std::error_code ignored;
                std::filesystem::remove(log, ignored);
            }
        }
    } logKeeper{log, temporary.has_value()};
    // The stand-ins share one clock, which runs on from where the run starts it.
    std::function<std::int64_t()> clock;
    if (run.clockStartMs) {
        clock = [startMs = *run.clockStartMs, launched = std::chrono::steady_clock::now()] {
            using namespace std::chrono;
            return startMs + duration_cast<milliseconds>(steady_clock::now() - launched).count();
        };
    }
    /// A stand-in of its own for each kind of player, whose clients keep their folders beside it.
    struct Player {
        std::unique_ptr<devserver::DevServer> server;
        std::filesystem::path client;
    };
    std::size_t portsTaken = 0;
    // Ports are given out in the order of these calls, which the help of `--ports` describes and
    // `main` counts beforehand. Whoever adds or moves a call has to change both. `folder` has to
    // differ between players of one kind: "memory-gl" gives "server-memory-gl" and
    // "client-memory-gl".
    const auto player = [&](const std::string& kind, const std::string& folder) {
        const int port = portsTaken < run.ports.size() ? run.ports[portsTaken++] : devserver::DevServer::ANY_FREE_PORT;
        return Player{std::make_unique<devserver::DevServer>(
                          devserver::DevServer::Options{.contentFolder = run.servedContent,
                                                        .dataFolder = run.folder / ("server-" + folder),
                                                        .port = port,
                                                        .playerKind = kind,
                                                        // No offer's popup stands over the station.
                                                        .offerType = "none",
                                                        .clock = clock}),
                      run.folder / ("client-" + folder)};
    };
    // One player for all renderers and for the processes without a window. Its folder stays warm
    // after the first launch, so the later processes find the client logged in.
    const Player lateGame = player("late-game", "late-game");
    // Puts a process's command line together: where its server and folders are, then the caller's
    // `more`, then what the run was asked for. `onTheDisplay` says whether this figure opens a
    // window at all, and `onDisplay` whether the run has a display for it; the option is passed
    // only where both hold.
    const auto measureFor = [&](const Player& who, const std::string& figure, std::vector<std::string> more,
                                bool onTheDisplay) {
        std::cout << "  measuring " << figure << "..." << std::endl;
        const std::vector<std::string> arguments = {"--gateway",          who.server->gatewayUrl(),
                                                    "--data-dir",         who.client.string(),
                                                    "--packaged-content", run.packagedContent.string()};
        more.insert(more.begin(), arguments.begin(), arguments.end());
        // The savings are settings of a process, so each one started has to be told anew which of
        // them are off. The same goes for the screens below.
        for (const std::string& saving : run.without) {
            more.insert(more.end(), {"--without", saving});
        }
        for (const std::string& screen : run.screens) {
            more.insert(more.end(), {"--screens", screen});
        }
        if (onTheDisplay && onDisplay) {
            more.emplace_back("--on-display");
        }
        if (onTheDisplay && xvfb) {
            // The X server's process id, which lets the measuring process look up what that server
            // spends. It is given only for the run's own Xvfb, as another display's server also
            // works for other programs.
            more.insert(more.end(), {"--x-server", std::to_string(xvfb->process())});
        }
        if (figure != "launch") {
            // Done right before the start, as the process before may have stored a camera again.
            forgetKeptCameras(who.client);
        }
        return measureApart(run.program, figure, more, log);
    };
    // For the processes that open no window on the display: they run as the late-game player and
    // get no renderer and no X server.
    const auto measure = [&](const std::string& figure, std::vector<std::string> more = {}) {
        return measureFor(lateGame, figure, std::move(more), false);
    };
    // A process that fails is reported as a missed figure of its own, and the others are still measured and printed.
    std::set<std::string> failed;
    std::vector<Figure> failures;
    // Asked before a process is measured and again before its figures are made. After a failure
    // the second answer is no, so the report shows the one failure rather than a missed figure for
    // each value that never came.
    const auto wanted = [&](const std::string& process) {
        return !failed.contains(process) &&
               (run.only.empty() || std::ranges::find(run.only, process) != run.only.end());
    };
    // Gives whether `measuring` ran to its end, and lets the run go on if not. The failure becomes
    // a figure with a limit that it missed, so it is printed with its mark and fails the run.
    // Marking the log as wanted keeps the file that the message names.
    const auto attempt = [&](const std::string& what, const std::function<void()>& measuring) {
        try {
            measuring();
            return true;
        } catch (const std::exception& failure) {
            failed.insert(what);
            logKeeper.failed = true;
            failures.push_back({"Measuring " + what, failure.what(), "to end", false});
            std::cout << "  " << failure.what() << std::endl;
            return false;
        }
    };

    // GL's figures follow the cores that the run may use, as Mesa's renderer draws on a thread for each of them. Those
    // are the cores it is pinned to, or a control group's set of them, and where a group's quota of CPU time allows
    // less, what that quota allows.
    const unsigned allowedCores = host::WorkerThreads::allowedCores();
    // Mentioned only where it is tighter than the cores themselves: with 4 cores allowed, a quota
    // of 1.5 is printed and one of 8 is not.
    const std::optional<double> quota = perf::quotaCores();
    std::cout << fmt::format(
        "The release build, 1280x720 unless a figure says otherwise, on {} of the machine's {} cores{}, {}.{}\n",
        allowedCores, std::thread::hardware_concurrency(),
        quota && *quota < static_cast<double>(allowedCores)
            ? fmt::format(" (a control group's quota allows {:.2f} cores' time)", *quota)
            : "",
        xvfb        ? fmt::format("the desktop's windows on an X server of the run's own (:{})", xvfb->number())
        : onDisplay ? "the desktop's windows on the display"
                    : "without a display",
        temporary ? "" : " Log: " + log.string());
    std::vector<DeviceRun> devices;
    for (const host::Renderer renderer : run.renderers) {
        std::cout << "On " << deviceTitle(renderer) << ":\n";
        DeviceRun device{.renderer = renderer};
        const std::vector<std::string> with = {"--renderer", host::nameOf(renderer)};
        const auto withMore = [&](std::vector<std::string> more) {
            more.insert(more.begin(), with.begin(), with.end());
            return more;
        };
        // Everything about one renderer is a single attempt, so a failure in any step leaves this
        // renderer out of the report and goes on with the next one.
        const bool measured = attempt(fmt::format("on {}", deviceTitle(renderer)), [&] {
            // The first launch logs the player in and fills the cache; the second is measured.
            device.cold = measureFor(lateGame, "launch", with, true);
            const std::optional<double> standInBefore = standInsCpuMs();
            device.warm = measureFor(lateGame, "launch", with, true);
            const std::optional<double> standInAfter = standInsCpuMs();
            // Added by the run itself under a name like the reported ones, so that the device's
            // figures find it in the same map. Where there is no number, the text says why.
            device.warm["stand_in_cpu_ms"] = standInBefore && standInAfter
                                                 ? fmt::format("{:.1f} ms", *standInAfter - *standInBefore)
                                                 : "not measured, as its threads' scheduling could not be read";
            if (wanted("desktop")) {
                // Only after the launches above, which have logged this player in and filled its
                // folder.
                device.lateGame = measureFor(lateGame, "desktop", with, true);
                device.fullHd = measureFor(lateGame, "desktop", withMore({"--size", "1920x1080"}), true);
                // A new player of its own for each renderer, let in and given its pictures by a launch first.
                const Player fresh = player("new", fmt::format("new-{}", host::nameOf(renderer)));
                measureFor(fresh, "launch", with, true);
                device.newPlayer = measureFor(fresh, "desktop", with, true);
            }
            if (wanted("memory")) {
                // A late-game player of its own for each renderer, let in and given its pictures by a launch first:
                // the memory's play takes the special ride, which changes the player that the later processes
                // measure (a ride left unfinished goes on at the next start).
                const Player played = player("late-game", fmt::format("memory-{}", host::nameOf(renderer)));
                measureFor(played, "launch", with, true);
                device.memory = measureFor(played, "memory", with, true);
            }
        });
        // Only a complete set of values is kept: `deviceFigures` and the table at the end then
        // never meet a renderer that was measured halfway.
        if (measured) {
            devices.push_back(std::move(device));
        }
    }

    // Both stay empty where their process is not wanted or failed, and the figures made from them
    // are then left out by the same `wanted`.
    perf::Reported frames;
    perf::Reported recording;
    if (wanted("frames")) {
        attempt("frames", [&] {
            frames = measure("frames", run.stacks.empty() ? std::vector<std::string>{}
                                                          : std::vector{"--allocation-stacks"s, run.stacks.string()});
        });
    }
    if (wanted("recording")) {
        attempt("recording", [&] { recording = measure("recording"); });
    }
    if (wanted("ride")) {
        attempt("ride", [&] {
            // Its stacks follow those of the frames in the same file.
            const auto ride =
                measure("ride", run.stacks.empty() ? std::vector<std::string>{}
                                                   : std::vector{"--allocation-stacks"s, run.stacks.string()});
            // `insert` leaves a name that is already there alone, so where both processes report a
            // value under one name, the one from the frames stays.
            frames.insert(ride.begin(), ride.end());
        });
    }

    std::vector<Figure> figures;
    // `measure` is called before `figureOf` returns, so the closures below may refer to variables
    // of the loop that they stand in. A value that one of them misses turns into a missed figure
    // and does not end the report.
    const auto add = [&](std::string name, std::string limit, const std::function<Measured()>& measure) {
        figures.push_back(figureOf(std::move(name), std::move(limit), measure));
    };
    if (wanted("frames")) {
        figures.push_back(perf::panAgainstReplay(frames));
        // The first part is the prefix of the reported names, the second the words for the reader:
        // "idle" leads to "idle_timer_frames" and to "while idle". Each stretch gives the same
        // four figures.
        std::vector<std::pair<std::string, std::string>> stretches = {{"idle", "while idle"}, {"pan", "while panning"}};
        for (const perf::ScreenWay& way : perf::measuredWays()) {
            stretches.emplace_back(way.name, way.where);
        }
        if (wanted("ride")) {
            stretches.emplace_back(perf::RIDE, "in the special ride");
        }
        for (const auto& [key, when] : stretches) {
            figures.push_back(perf::quietFramesAllocating(frames, key, when));
            // "none" is a real limit, met at zero such frames, whereas the empty limit of the two
            // figures below means that they are shown and not judged.
            add(fmt::format("Timer frames that allocate though no model changed, {}", when), "none", [&]() -> Measured {
                const double timerAllocating = reportedNumber(frames, key + "_timer_allocating");
                return {fmt::format("{:.0f} of {} timer frames: {}", timerAllocating,
                                    reportedText(frames, key + "_timer_frames"),
                                    reportedText(frames, key + "_timer_allocating_list")),
                        timerAllocating == 0};
            });
            add(fmt::format("Frames in which a model changed and that allocate, {}", when), "", [&]() -> Measured {
                return {fmt::format(
                    "{} of {} timer frames and {} without a timer: {}", reportedText(frames, key + "_model_allocating"),
                    reportedText(frames, key + "_timer_frames"), reportedText(frames, key + "_change_frames"),
                    reportedText(frames, key + "_model_allocating_list"))};
            });
            add(fmt::format("Frames in which content arrived and that allocate, {}", when), "", [&]() -> Measured {
                return {fmt::format("{} of {} frames: {}", reportedText(frames, key + "_arrival_allocating"),
                                    reportedText(frames, key + "_arrival_frames"),
                                    reportedText(frames, key + "_arrival_allocating_list"))};
            });
        }
        figures.push_back(perf::panDrawCalls(frames));
    }
    if (wanted("ride")) {
        add("Closing the special ride, back to the station", "", [&]() -> Measured {
            return {fmt::format("{:.1f} ms of CPU in {} frames, against {:.1f} ms for as many frames before; the "
                                "longest frame {:.1f} ms",
                                reportedNumber(frames, "ride_close_cpu_ms"), reportedText(frames, "ride_close_frames"),
                                reportedNumber(frames, "ride_close_before_ms"),
                                reportedNumber(frames, "ride_close_longest_ms"))};
        });
    }
    if (wanted("recording")) {
        add("A frame while panning, on the recording device", "under 2 ms", [&]() -> Measured {
            const double p99 = reportedNumber(recording, "recording_p99_ms");
            return {fmt::format("{:.2f} ms at the 99th percentile (median {:.2f} ms, {} frames)", p99,
                                reportedNumber(recording, "recording_median_ms"),
                                reportedText(recording, "recording_frames")),
                    p99 < 2};
        });
        // The ways are those left by `--screens`, which `main` has applied in this process as well
        // as in the ones it started; otherwise figures would be made here for screens that no
        // process opened.
        for (const perf::ScreenWay& way : perf::measuredWays()) {
            const std::string screen = way.name;
            // Judged by what opening adds to the frames around it, and only for a cached screen.
            // 50 ms against 20 ms before is 30 ms more and meets the limit; 60 ms against 20 ms is
            // 40 ms more and misses it. A screen built anew passes in either case, as its figure
            // has no limit.
            const auto opening = [&]() -> Measured {
                const double cost = reportedNumber(recording, screen + "_open_cpu_ms");
                const double before = reportedNumber(recording, screen + "_open_before_ms");
                return {fmt::format("{:.1f} ms of CPU in {} frames, against {:.1f} ms for as many frames before", cost,
                                    reportedText(recording, screen + "_open_frames"), before),
                        !way.cached || cost - before < 33};
            };
            if (way.cached) {
                // `where + 3` skips the first three characters of the phrase, so that words like
                // "in the special ride" would read "the special ride" after "Opening". A way's
                // `where` therefore has to start with a lead of just that length.
                add(fmt::format("Opening a cached screen, {}, on the recording device", way.where + 3),
                    "under 33 ms beyond the frames before", opening);
            } else {
                add(fmt::format("Opening {} again, built anew, on the recording device", way.where + 3), "", opening);
            }
            // A way with an empty `closedBy` has no closing of its own to report.
            if (*way.closedBy) {
                add(fmt::format("Closing {} again, back to the station, on the recording device", way.where + 3), "",
                    [&]() -> Measured {
                        return {fmt::format("{:.1f} ms of CPU in {} frames, against {:.1f} ms for as many frames "
                                            "before; the longest frame {:.1f} ms",
                                            reportedNumber(recording, screen + "_close_cpu_ms"),
                                            reportedText(recording, screen + "_close_frames"),
                                            reportedNumber(recording, screen + "_close_before_ms"),
                                            reportedNumber(recording, screen + "_close_longest_ms"))};
                    });
            }
        }
    }

    if (wanted("frames")) {
        // Looked up directly rather than through `reportedText`, as a missing name here should be
        // said in the line and not throw.
        const auto renderer = frames.find("renderer");
        std::cout << "GL's renderer: " << (renderer == frames.end() ? "not reported" : renderer->second) << "\n";
    }
    if (!run.stacks.empty()) {
        std::cout << "The stacks of the allocations in frames without a timer: " << run.stacks.string() << '\n';
    }
    bool allMet = true;
    std::vector<std::vector<Figure>> byDevice;
    for (const DeviceRun& device : devices) {
        std::cout << "\nOn the desktop's own host and pacing, " << deviceTitle(device) << ":\n";
        byDevice.push_back(deviceFigures(device, wanted("desktop"), wanted("memory"), xvfb.has_value()));
        // `printFigures` stands first on purpose: the other way round, `&&` would skip the
        // printing of every later group once one limit was missed. The same holds for the groups
        // below.
        allMet = printFigures(byDevice.back()) && allMet;
    }
    if (!figures.empty()) {
        std::cout << "\nOn the client's own frames, on GL (its renderer named above) and the recording device:\n";
        allMet = printFigures(figures) && allMet;
    }
    if (!failures.empty()) {
        std::cout << "\nWhat could not be measured:\n";
        allMet = printFigures(failures) && allMet;
    }
    // Only a temporary run needs this, as the log of a kept folder stays in any case. Missed
    // limits count here as well as failed processes, so that the values behind them can be looked
    // into.
    if (temporary && !allMet) {
        logKeeper.failed = true;
        std::cout << "The log stays at " << log.string() << '\n';
    }
    // Worth printing only with at least two renderers that were measured to the end.
    if (byDevice.size() > 1) {
        // The same figures side by side, as the notes give them.
        std::cout << "\n| Figure |";
        for (const DeviceRun& device : devices) {
            // The column names what really drew where the device reported it, as "GL" alone says
            // little about whether a graphics processor was at work.
            const std::optional<std::string> renderer = glRendererOf(device);
            std::cout << ' ' << (renderer ? "GL on " + *renderer : deviceTitle(device.renderer)) << " |";
        }
        std::cout << "\n|---|";
        for (std::size_t column = 0; column < devices.size(); ++column) {
            std::cout << "---|";
        }
        std::cout << '\n';
        // Rows are matched by their position, so `deviceFigures` has to give the same figures in
        // the same order for every device; the name is taken from the first one.
        for (std::size_t row = 0; row < byDevice.front().size(); ++row) {
            std::cout << "| " << byDevice.front()[row].name << " |";
            for (const std::vector<Figure>& each : byDevice) {
                const Figure& figure = each[row];
                std::cout << ' ' << figure.text << (figure.limit.empty() || figure.met ? "" : " (MISS)") << " |";
            }
            std::cout << '\n';
        }
    }
    // Missed limits and failed processes both end here, so a script can go by the exit code alone.
    return allMet ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

// Serves both roles of the program. It reads the options, refuses those that do not fit the role,
// applies the settings that both roles share, and then either starts a run or, with `--measure`,
// takes one measurement and prints its values.
int main(int argc, char** argv) {
    // Without its dots, so that the content beside its folder is found when it is run as ./duzeva-perf.
    const std::filesystem::path program = std::filesystem::weakly_canonical(std::filesystem::absolute(argv[0]));
    // Found from the program's own place: for "/a/tools/duzeva-perf" the served content is
    // "/a/content" and the packaged content "/a/tools/content". Both can be set by options.
    std::filesystem::path servedContent = program.parent_path().parent_path() / "content";
    perf::ClientPlace place{.packagedContent = program.parent_path() / "content"};
    std::filesystem::path keep;
    std::filesystem::path stacks;
    std::vector<std::string> only;
    std::vector<std::string> without;
    std::vector<std::string> screens;
    // Decides the role: empty for a run of its own, otherwise the name of the one thing that this
    // process measures.
    std::string measure;
    bool onDisplay = false;
    std::string gateway;
    std::int64_t launched = 0;
    std::vector<std::string> rendererNames = {"processor", "gl"};
    int xvfbDisplay = -1;
    bool noXvfb = false;
    std::string clock;
    std::vector<int> ports;
    perf::DesktopSetting desktop;

    CLI::App app("Measures the Duzeva client with the late-game player of a stand-in server, and prints each figure "
                 "with its limit.");
    app.add_option("--served-content", servedContent, "The built content that the stand-in serves");
    app.add_option("--packaged-content", place.packagedContent, "The built content beside the client");
    app.add_option("--keep", keep, "Keep the client's and the server's files, and the log, in DIR");
    app.add_option("--allocation-stacks", stacks,
                   "Write the call stacks of the allocations in frames in which no timer fires to FILE (slower; a "
                   "build with line tables names their files and lines)");
    app.add_option(
           "--only", only,
           "Measure only these, besides the launches: frames, recording, memory, desktop or ride (each a process of "
           "its own), or launch for the launches alone")
        ->delimiter(',')
        ->check(CLI::IsMember(measuringProcesses()));
    app.add_option("--screens", screens,
                   "Stand in and open only these screens, by their names in the figures' keys (shop, friend_museum, "
                   "...), in this order, each reached as before through the screens that it is opened from")
        ->delimiter(',');
    app.add_option("--without", without, "Measure with these savings off, to see what each is worth")
        ->delimiter(',')
        ->check(CLI::IsMember(savingNames()));
    app.add_flag("--on-display", onDisplay,
                 "Open the window of the processes on the desktop's own host (the launches, desktop and memory) on "
                 "the display that DISPLAY names, as a player's, rather than on an X server of the run's own");
    CLI::Option* renderers =
        app.add_option("--renderers", rendererNames,
                       "Measure the desktop's own host on these renderers, in this order: processor (our own) and gl "
                       "(on whatever draws GL for the windows: on the run's own Xvfb, Mesa's renderer on the "
                       "processor), both by default; auto for the one that the game takes here")
            ->delimiter(',')
            ->check(CLI::IsMember({"auto", "processor", "gl"}));
    // The measuring processes are started with the renderer that they measure; a run names one to measure it alone.
    std::optional<std::string> rendererName;
    app.add_option("--renderer", rendererName,
                   "Measure the desktop's own host on this renderer alone: processor, gl or auto, as --renderers "
                   "with one")
        ->check(CLI::IsMember({"auto", "processor", "gl"}))
        ->excludes(renderers);
    app.add_option("--xvfb", xvfbDisplay,
                   "The display number of the X server that the run starts for the desktop's windows, whose CPU for "
                   "them it measures (by default the first free one)");
    app.add_option("--clock", clock,
                   "Start the stand-ins' clock at this date and time in UTC, as 2026-12-31T23:59:30, and let it run "
                   "on from there, to see what the game shows as a day turns; the system's clock by default")
        ->check([](const std::string& text) {
            try {
                devserver::clockMsOf(text);
                return std::string();
            } catch (const std::exception& failure) {
                return std::string(failure.what());
            }
        });
    app.add_option("--ports", ports,
                   "The ports of the stand-in servers, in the order that they start: the late-game player's, then "
                   "for each renderer a new player's where its desktop figures are measured and a late-game player's "
                   "of the memory's own where its memory is (by default free ones)")
        ->delimiter(',')
        ->check(CLI::Range(1, 65535));
    app.add_flag("--no-xvfb", noXvfb,
                 "Start no X server: the desktop's windows open in the offscreen driver, and the X server's CPU is "
                 "not measured");
    // The run starts itself again for each figure with these, which a run of its own refuses.
    CLI::Option* measuring = app.add_option("--measure", measure)->group("");
    // Gathered so that they can be checked together after parsing. An option meant only for the
    // started processes has to be added to this list, or a run of its own would accept it and
    // quietly make nothing of it.
    std::vector<CLI::Option*> measuringOnly = {app.add_option("--gateway", gateway)->group(""),
                                               app.add_option("--data-dir", place.folder)->group(""),
                                               app.add_option("--launched", launched)->group("")};
    app.add_option_function<std::string>(
           "--size",
           [&](const std::string& size) {
               // Both numbers are needed: "1920x" gives one and is refused. The size goes straight
               // into `desktop`, which keeps its own defaults when the option is not given.
               if (std::sscanf(size.c_str(), "%dx%d", &desktop.width, &desktop.height) != 2) {
                   throw CLI::ValidationError("--size", "takes a width and a height, as in 1920x1080");
               }
           })
        ->group("");
    measuringOnly.push_back(app.get_option("--size"));
    measuringOnly.push_back(app.add_option("--x-server", desktop.xServer)->group(""));
    // Returns from `main` by itself on a wrong option or a request for help, so what follows can
    // rely on the checks above.
    CLI11_PARSE(app, argc, argv);
    for (const CLI::Option* option : measuringOnly) {
        if (option->count() > 0 && measuring->count() == 0) {
            // -
            std::cerr << "duzeva-perf: --" << option->get_lnames().front()
                      << " is what a run gives the processes that it starts, and no option of a run's own (a run "
                         "starts stand-in servers of its own, on the ports of --ports)\n";
            return EXIT_FAILURE;
        }
    }

    for (const std::string& saving : without) {
        // A run passes the same names to the processes it starts, so this is also where the
        // savings go off in a measuring process, before its client starts.
        turnOff(saving);
    }
    // One option with two meanings: in a run of its own it shortens the list to one renderer,
    // while in a measuring process it sets the renderer that the desktop's host is given. The name
    // can be looked up without a test, as the option admits only the listed ones.
    if (rendererName && measure.empty()) {
        rendererNames = {*rendererName};
    } else if (rendererName) {
        desktop.renderer = *host::rendererNamed(*rendererName);
    }
    try {
        // Set before the roles part. The measuring process needs these to measure, and a run needs
        // the same choice of screens to name its figures.
        perf::measureOnly(screens);
        perf::measureOnDisplay(onDisplay);
        perf::measureOnDesktopAs(desktop);
        if (measure.empty()) {
            std::vector<host::Renderer> renderers;
            for (const std::string& name : rendererNames) {
                host::Renderer renderer = *host::rendererNamed(name);
                if (renderer == host::Renderer::Auto) {
                    const host::RendererChoice choice = autoRenderer(onDisplay, noXvfb);
                    std::cout << "auto takes " << host::nameOf(choice.renderer) << ": " << choice.reason << '\n';
                    renderer = choice.renderer;
                }
                // Each renderer is kept once, where it was first named: if "auto" takes the
                // processor's, "auto,processor" measures it a single time.
                if (std::ranges::find(renderers, renderer) == renderers.end()) {
                    renderers.push_back(renderer);
                }
            }
            std::optional<std::int64_t> clockStartMs;
            if (!clock.empty()) {
                clockStartMs = devserver::clockMsOf(clock);
            }
            const auto processWanted = [&](const char* process) {
                // The same rule as `wanted` in `runAll`, as it stands before any process has
                // failed.
                return only.empty() || std::ranges::find(only, process) != only.end();
            };
            const bool desktopWanted = processWanted("desktop");
            const bool memoryWanted = processWanted("memory");
            // The late-game player's server, and for each renderer one for the new player and one
            // for the memory's. With both wanted on two renderers that is 1 + 2 * 2 = 5, with the
            // desktop alone 1 + 1 * 2 = 3, and with the launches alone 1. It has to agree with the
            // calls of `player` in `runAll`.
            const std::size_t standIns = 1 + ((desktopWanted ? 1 : 0) + (memoryWanted ? 1 : 0)) * renderers.size();
            // Refused before any server starts, as a list of another length would leave some ports
            // unused or some servers on ports that nobody chose.
            if (!ports.empty() && ports.size() != standIns) {
                const char* each = desktopWanted && memoryWanted
                                       ? ", then for each renderer a new player's and the memory's own"
                                   : desktopWanted ? ", then a new player's for each renderer"
                                   : memoryWanted  ? ", then the memory's own for each renderer"
                                                   : "";
                std::cerr << fmt::format("duzeva-perf: --ports names {} port{}, and this run starts {} stand-in "
                                         "server{}: the late-game player's{}\n",
                                         ports.size(), ports.size() == 1 ? "" : "s", standIns, standIns == 1 ? "" : "s",
                                         each);
                return EXIT_FAILURE;
            }
            // Paths that were given are made absolute, as they are handed on to other processes;
            // an empty one stays empty, since `runAll` reads that as "not asked for".
            return runAll({.program = program,
                           .servedContent = servedContent,
                           .packagedContent = place.packagedContent,
                           .folder = keep.empty() ? keep : absolute(keep),
                           .stacks = stacks.empty() ? stacks : absolute(stacks),
                           .only = only,
                           .without = without,
                           .screens = screens,
                           .renderers = renderers,
                           .onDisplay = onDisplay,
                           .xvfbDisplay = noXvfb ? -2 : xvfbDisplay,
                           .clockStartMs = clockStartMs,
                           .ports = ports});
        }
        game::Config::GATEWAY_URL = gateway;
        place.folder = absolute(place.folder);
        // The names have to match those that `runAll` passes to `measureApart`. The values go to
        // the standard output, which the run reads as "name value" lines, so messages belong on
        // the error stream.
        if (measure == "launch") {
            perf::measureLaunch(place, launched, std::cout);
        } else if (measure == "frames") {
            perf::measureFrames(place, std::cout, stacks);
        } else if (measure == "recording") {
            perf::measureRecording(place, std::cout);
        } else if (measure == "memory") {
            perf::measureMemory(place, std::cout);
        } else if (measure == "ride") {
            perf::measureRide(place, std::cout, stacks);
        } else if (measure == "desktop") {
            perf::measureDesktop(place, std::cout);
        } else {
            std::cerr << "duzeva-perf: nothing to measure by the name " << measure << '\n';
            return EXIT_FAILURE;
        }
    } catch (const std::exception& failure) {
        // Starts with the prefix by which `lastFailure` finds the reason again in the log of a
        // run.
        std::cerr << "duzeva-perf: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
