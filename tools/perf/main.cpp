#include "Figures.h"
#include "devserver/DevServer.h"
#include "game/core/Config.h"
#include "host/Savings.h"
#include "host/testing/TemporaryFolder.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

namespace {

using namespace duzeva;
using namespace std::string_literals;

/// Each figure that a run prints: what it is, its value, and its limit.
struct Figure {
    std::string name;
    std::string text;
    /// Empty for a figure without a limit.
    std::string limit;
    bool met = true;
};

std::string quoted(const std::string& text) {
    std::string result = "'";
    for (const char c : text) {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

/// The client keeps each station's camera from run to run, and every process that stands on the station zooms in from
/// where that camera stands: so each would stand nearer than the one before it, and what it measured would depend on
/// which processes ran first. The kept cameras (the keys of the camera store, "QVL__CD_...") are taken out of the
/// client's preferences before each of them, so that every process stands where a new camera frames the station.
void forgetKeptCameras(const std::filesystem::path& client) {
    const std::filesystem::path path = client / "data" / "preferences";
    std::ifstream in(path);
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
    std::ofstream(path, std::ios::trunc) << kept;
}

/// The last line in which a measuring process said why it failed, without the program's name; empty for none.
std::string lastFailure(const std::filesystem::path& log) {
    constexpr std::string_view PREFIX = "duzeva-perf: ";
    std::ifstream in(log);
    std::string failure;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(PREFIX)) {
            failure = line.substr(PREFIX.size());
        }
    }
    return failure;
}

/// Runs this program again to measure one thing in a process of its own, and reads the "name value" lines it prints.
std::map<std::string, std::string> measureApart(const std::filesystem::path& program, const std::string& figure,
                                                const std::vector<std::string>& arguments,
                                                const std::filesystem::path& log) {
    std::string command = quoted(program.string()) + " --measure " + figure;
    for (const std::string& argument : arguments) {
        command += " " + quoted(argument);
    }
    const auto launched = std::chrono::steady_clock::now().time_since_epoch();
    command +=
        fmt::format(" --launched {} 2>>{}", std::chrono::duration_cast<std::chrono::nanoseconds>(launched).count(),
                    quoted(log.string()));
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        throw std::runtime_error("cannot start " + program.string());
    }
    std::map<std::string, std::string> values;
    std::string output;
    char buffer[4096];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, read);
    }
    if (pclose(pipe) != 0) {
        const std::string failure = lastFailure(log);
        throw std::runtime_error(fmt::format("measuring {} failed{}; its log is {}", figure,
                                             failure.empty() ? "" : ": " + failure, log.string()));
    }
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = std::min(output.find('\n', start), output.size());
        const std::string line = output.substr(start, end - start);
        if (const std::size_t space = line.find(' '); space != std::string::npos) {
            values[line.substr(0, space)] = line.substr(space + 1);
        }
        start = end + 1;
    }
    return values;
}

double number(const std::map<std::string, std::string>& values, const std::string& name) {
    const auto found = values.find(name);
    if (found == values.end()) {
        throw std::runtime_error("no figure " + name + " was reported");
    }
    return std::stod(found->second);
}

/// The savings that `--without` turns off, by their names there.
const std::vector<std::pair<std::string, bool host::Savings::*>>& savings() {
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
        {"lay-out-only-changes", &host::Savings::layOutOnlyChanges},
        {"unseen-quads-left-out", &host::Savings::unseenQuadsLeftOut},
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

void turnOff(const std::string& name) {
    for (const auto& [each, field] : savings()) {
        if (each == name) {
            host::Savings::current().*field = false;
        }
    }
}

/// The figures that each measuring process reports, by the name of the process.
const std::vector<std::string>& measuringProcesses() {
    static const std::vector<std::string> names = {"frames", "recording", "memory", "desktop", "ride"};
    return names;
}

int runAll(const std::filesystem::path& program, const std::filesystem::path& servedContent,
           const std::filesystem::path& packagedContent, std::filesystem::path folder,
           const std::filesystem::path& stacks, const std::vector<std::string>& only,
           const std::vector<std::string>& without, const std::vector<std::string>& screens, bool onDisplay) {
    std::optional<host::TemporaryFolder> temporary;
    if (folder.empty()) {
        temporary.emplace();
        folder = temporary->path();
    }
    devserver::DevServer server({.contentFolder = servedContent,
                                 .dataFolder = folder / "server",
                                 .playerKind = "late-game",
                                 // No offer's popup stands over the station.
                                 .offerType = "none"});
    const std::filesystem::path client = folder / "client";
    const std::filesystem::path log = folder / "measure.log";
    const std::vector<std::string> arguments = {"--gateway",     server.gatewayUrl(),  "--data-dir",
                                                client.string(), "--packaged-content", packagedContent.string()};
    const auto measure = [&](const std::string& figure, std::vector<std::string> more = {}) {
        std::cout << "  measuring " << figure << "..." << std::endl;
        more.insert(more.begin(), arguments.begin(), arguments.end());
        for (const std::string& saving : without) {
            more.insert(more.end(), {"--without", saving});
        }
        for (const std::string& screen : screens) {
            more.insert(more.end(), {"--screens", screen});
        }
        if (onDisplay) {
            more.emplace_back("--on-display");
        }
        if (figure != "launch") {
            forgetKeptCameras(client);
        }
        return measureApart(program, figure, more, log);
    };

    std::cout << fmt::format("The late-game player on the release build, 1280x720, {}, on Mesa's renderer on the "
                             "processor. Log: {}\n",
                             onDisplay ? "the desktop's windows on the display" : "without a display", log.string());
    // The first launch logs the player in and fills the cache; the second is measured.
    const auto cold = measure("launch");
    const auto warm = measure("launch");
    const auto wanted = [&](const std::string& process) {
        return only.empty() || std::ranges::find(only, process) != only.end();
    };
    std::map<std::string, std::string> frames;
    std::map<std::string, std::string> recording;
    std::map<std::string, std::string> memory;
    std::map<std::string, std::string> desktop;
    if (wanted("frames")) {
        frames = measure("frames", stacks.empty() ? std::vector<std::string>{}
                                                  : std::vector{"--allocation-stacks"s, stacks.string()});
    }
    if (wanted("recording")) {
        recording = measure("recording");
    }
    if (wanted("memory")) {
        memory = measure("memory");
    }
    if (wanted("desktop")) {
        desktop = measure("desktop");
    }
    if (wanted("ride")) {
        // Its stacks follow those of the frames in the same file.
        const auto ride = measure("ride", stacks.empty() ? std::vector<std::string>{}
                                                         : std::vector{"--allocation-stacks"s, stacks.string()});
        frames.insert(ride.begin(), ride.end());
    }

    std::vector<Figure> figures;
    if (wanted("frames")) {
        const double whole = number(frames, "pan_frame_ms");
        const double replay = number(frames, "pan_replay_ms");
        const double ratio = whole / replay;
        figures.push_back({"A frame while panning, against a replay of its GL calls",
                           fmt::format("{:.2f}x ({:.2f} ms against {:.2f} ms, median of {} frames)", ratio, whole,
                                       replay, frames.at("pan_frames")),
                           "at most 1.25x", ratio <= 1.25});
        std::vector<std::pair<std::string, std::string>> stretches = {{"idle", "while idle"}, {"pan", "while panning"}};
        for (const perf::ScreenWay& way : perf::measuredWays()) {
            stretches.emplace_back(way.name, way.where);
        }
        if (wanted("ride")) {
            stretches.emplace_back(perf::RIDE, "in the special ride");
        }
        for (const auto& [key, when] : stretches) {
            const double allocating = number(frames, key + "_allocating_frames");
            figures.push_back({fmt::format("Allocations in frames in which no timer fires, {}", when),
                               fmt::format("{:.0f} of {} frames allocate, at most {} times", allocating,
                                           frames.at(key + "_quiet_frames"), frames.at(key + "_most_allocations")),
                               "none", allocating == 0});
            const double timerAllocating = number(frames, key + "_timer_allocating");
            figures.push_back({fmt::format("Timer frames that allocate though no model changed, {}", when),
                               fmt::format("{:.0f} of {} timer frames: {}", timerAllocating,
                                           frames.at(key + "_timer_frames"), frames.at(key + "_timer_allocating_list")),
                               "none", timerAllocating == 0});
            figures.push_back(
                {fmt::format("Frames in which a model changed and that allocate, {}", when),
                 fmt::format("{} of {} timer frames and {} without a timer: {}", frames.at(key + "_model_allocating"),
                             frames.at(key + "_timer_frames"), frames.at(key + "_change_frames"),
                             frames.at(key + "_model_allocating_list")),
                 ""});
            figures.push_back(
                {fmt::format("Frames in which content arrived and that allocate, {}", when),
                 fmt::format("{} of {} frames: {}", frames.at(key + "_arrival_allocating"),
                             frames.at(key + "_arrival_frames"), frames.at(key + "_arrival_allocating_list")),
                 ""});
        }
        const double couldShare = number(frames, "could_share");
        figures.push_back(
            {"Draw calls in a frame while panning",
             fmt::format("{} calls for {} quads ({:.1f} a call); {:.0f} could have joined the one before",
                         frames.at("draw_calls"), frames.at("quads"),
                         number(frames, "quads") / std::max(1.0, number(frames, "draw_calls")), couldShare),
             "none could join", couldShare == 0});
    }
    if (wanted("ride")) {
        figures.push_back(
            {"Closing the special ride, back to the station",
             fmt::format("{:.1f} ms of CPU in {} frames, against {:.1f} ms for as many frames before; the longest "
                         "frame {:.1f} ms",
                         number(frames, "ride_close_cpu_ms"), frames.at("ride_close_frames"),
                         number(frames, "ride_close_before_ms"), number(frames, "ride_close_longest_ms")),
             ""});
    }
    const double launch = number(warm, "launch_ms");
    figures.push_back(
        {"Launch to the first frame with theme and main interface, warm cache, in a window of the offscreen driver",
         fmt::format("{:.0f} ms (the first launch, which logs in and downloads: {} ms)", launch, cold.at("launch_ms")),
         "under 600 ms", launch < 600});
    if (wanted("recording")) {
        figures.push_back({"A frame while panning, on the recording device",
                           fmt::format("{:.2f} ms at the 99th percentile (median {:.2f} ms, {} frames)",
                                       number(recording, "recording_p99_ms"), number(recording, "recording_median_ms"),
                                       recording.at("recording_frames")),
                           "under 2 ms", number(recording, "recording_p99_ms") < 2});
        for (const perf::ScreenWay& way : perf::measuredWays()) {
            const std::string screen = way.name;
            const double cost = number(recording, screen + "_open_cpu_ms");
            const double before = number(recording, screen + "_open_before_ms");
            const std::string text =
                fmt::format("{:.1f} ms of CPU in {} frames, against {:.1f} ms for as many frames before", cost,
                            recording.at(screen + "_open_frames"), before);
            if (way.cached) {
                figures.push_back({fmt::format("Opening a cached screen, {}, on the recording device", way.where + 3),
                                   text, "under 33 ms beyond the frames before", cost - before < 33});
            } else {
                figures.push_back(
                    {fmt::format("Opening {} again, built anew, on the recording device", way.where + 3), text, ""});
            }
            if (*way.closedBy) {
                figures.push_back(
                    {fmt::format("Closing {} again, back to the station, on the recording device", way.where + 3),
                     fmt::format("{:.1f} ms of CPU in {} frames, against {:.1f} ms for as many frames before; the "
                                 "longest frame {:.1f} ms",
                                 number(recording, screen + "_close_cpu_ms"), recording.at(screen + "_close_frames"),
                                 number(recording, screen + "_close_before_ms"),
                                 number(recording, screen + "_close_longest_ms")),
                     ""});
            }
        }
    }
    if (wanted("memory")) {
        const double peak = number(memory, "peak_memory_mib");
        figures.push_back({"Peak memory on the desktop's host and pacing, with the software renderer",
                           fmt::format("{:.0f} MiB; at its largest {}, in {}", peak,
                                       memory.at("peak_memory_sampled_mib"), memory.at("peak_memory_in")),
                           "under 185 MiB", peak < 185});
    }
    if (wanted("desktop")) {
        const double idleCpu = number(desktop, "idle_cpu_percent");
        figures.push_back({"CPU of the whole process, idle on the station for 10 s, on the desktop's host and pacing",
                           fmt::format("{:.1f}% of a core", idleCpu), "at most 25%", idleCpu <= 25});
        const double drawn = number(desktop, "idle_drawn_per_second");
        figures.push_back({"Frames drawn a second there",
                           fmt::format("{:.1f} drawn, of {} run", drawn, desktop.at("idle_frames_per_second")),
                           "at least 29", drawn >= 29});
        const double panMedian = number(desktop, "desktop_pan_median_ms");
        figures.push_back({"A whole frame while panning, on the desktop's host and pacing",
                           fmt::format("median {:.2f} ms, 99th percentile {} ms, of {} frames", panMedian,
                                       desktop.at("desktop_pan_p99_ms"), desktop.at("desktop_pan_frames")),
                           "median under 16.7 ms", panMedian < 16.7});
        if (desktop.contains("standing_cpu_percent")) {
            figures.push_back(
                {"CPU of the whole process with the settings standing over the station for 10 s, after the "
                 "pan, on the desktop's host and pacing",
                 fmt::format("{}% of a core, {} frames drawn a second, of {} run", desktop.at("standing_cpu_percent"),
                             desktop.at("standing_drawn_per_second"), desktop.at("standing_frames_per_second"))});
        } else {
            figures.push_back({"CPU with the settings standing over the station", "not measured: they did not open"});
        }
    }

    if (wanted("frames")) {
        std::cout << "Renderer: " << frames.at("renderer") << "\n";
    }
    if (!stacks.empty()) {
        std::cout << "The stacks of the allocations in frames without a timer: " << stacks.string() << '\n';
    }
    std::cout << '\n';
    bool allMet = true;
    for (const Figure& figure : figures) {
        std::cout << fmt::format("{:<4} {}\n     {}{}\n",
                                 figure.limit.empty() ? ""
                                 : figure.met         ? "ok"
                                                      : "MISS",
                                 figure.name, figure.text, figure.limit.empty() ? "" : "; limit: " + figure.limit);
        allMet = allMet && figure.met;
    }
    return allMet ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
    // Without its dots, so that the content beside its folder is found when it is run as ./duzeva-perf.
    const std::filesystem::path program = std::filesystem::weakly_canonical(std::filesystem::absolute(argv[0]));
    std::filesystem::path servedContent = program.parent_path().parent_path() / "content";
    perf::ClientPlace place{.packagedContent = program.parent_path() / "content"};
    std::filesystem::path keep;
    std::filesystem::path stacks;
    std::vector<std::string> only;
    std::vector<std::string> without;
    std::vector<std::string> screens;
    std::string measure;
    bool onDisplay = false;
    std::string gateway;
    std::int64_t launched = 0;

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
           "its own)")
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
                 "the display that DISPLAY names, as a player's, rather than in the offscreen driver");
    // The run starts itself again for each figure with these.
    app.add_option("--measure", measure)->group("");
    app.add_option("--gateway", gateway)->group("");
    app.add_option("--data-dir", place.folder)->group("");
    app.add_option("--launched", launched)->group("");
    CLI11_PARSE(app, argc, argv);

    for (const std::string& saving : without) {
        turnOff(saving);
    }
    try {
        perf::measureOnly(screens);
        perf::measureOnDisplay(onDisplay);
        if (measure.empty()) {
            return runAll(program, servedContent, place.packagedContent, keep.empty() ? keep : absolute(keep),
                          stacks.empty() ? stacks : absolute(stacks), only, without, screens, onDisplay);
        }
        game::Config::GATEWAY_URL = gateway;
        place.folder = absolute(place.folder);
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
        std::cerr << "duzeva-perf: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
