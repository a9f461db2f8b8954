/*
 * Checks how the values reported by a benchmark run become figures that are met, missed or shown
 * without a limit, for the processor's renderer and for GL. Most tests take a complete run in
 * which nothing is missed, overwrite or erase single keys, and compare the names or texts of the
 * figures that come out. What GL drew on decides whether limits apply at all, so the GL tests
 * differ mainly in the renderer name they report. The last test does the same for a pan measured
 * against its replay, from a small set of values of its own.
 */
#include "perf/DeviceFigures.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>

namespace duzeva::perf {
namespace {

using testing::HasSubstr;

/// A run whose every figure lies just inside the processor's limits.
DeviceRun runOf(host::Renderer renderer) {
    // The three desktop processes differ here in their idle CPU alone, because that limit depends
    // on the player and the screen: 2.5 for the new player, 3.5 for the late game and 5 at full HD
    // still pass.
    const auto desktop = [](const char* idle) {
        return Reported{{"idle_cpu_percent", idle},           {"idle_drawn_per_second", "30"},
                        {"idle_frames_per_second", "30"},     {"idle_x_server_cpu_percent", "2.9"},
                        {"desktop_pan_cpu_median_ms", "2.5"}, {"desktop_pan_cpu_p99_ms", "9"},
                        {"desktop_pan_median_ms", "6"},       {"desktop_pan_p99_ms", "16.6"},
                        {"desktop_pan_frames", "300"},        {"standing_cpu_percent", "2"},
                        {"standing_drawn_per_second", "10"},  {"standing_frames_per_second", "10"}};
    };
    return {.renderer = renderer,
            .cold = {{"launch_ms", "400"}},
            .warm = {{"launch_ms", "299"},
                     {"launch_frames", "200"},
                     {"launch_drawn_frames", "5"},
                     {"launch_cpu_ms", "200"},
                     {"launch_main_thread_cpu_ms", "100"},
                     {"stand_in_cpu_ms", "20 ms"}},
            .lateGame = desktop("3.5"),
            .newPlayer = desktop("2.5"),
            .fullHd = desktop("5"),
            .memory = {{"peak_memory_mib", "129"}, {"peak_memory_sampled_mib", "129"}, {"peak_memory_in", "the shop"}}};
}

// Gives the names in the order in which `deviceFigures` lists them, and the `ElementsAre` checks
// below rely on that order when two figures are missed.
std::vector<std::string> missed(const DeviceRun& run) {
    std::vector<std::string> names;
    for (const Figure& figure : deviceFigures(run, true, true, true)) {
        if (!figure.met) {
            names.push_back(figure.name);
        }
    }
    return names;
}

TEST(DeviceFigures, TheProcessorsDeviceMissesEachLimitJustPastIt) {
    // The unchanged run must miss nothing, or a miss in the cases below could not be put down to
    // the one value that they change.
    EXPECT_THAT(missed(runOf(host::Renderer::Processor)), testing::IsEmpty());
    // A case names the process by a pointer to a member, since the same key has a different limit
    // in another process: an idle CPU of 2.6 is too much for the new player, while the late-game
    // player passes with 3.5.
    const struct {
        Reported DeviceRun::* process;
        const char* value;
        const char* over;
        const char* missedFigure;
    } cases[] = {
        {&DeviceRun::newPlayer, "idle_cpu_percent", "2.6", "idle on the station for 30 s, the new player"},
        {&DeviceRun::lateGame, "idle_cpu_percent", "3.6", "idle on the station for 30 s, the late-game player"},
        {&DeviceRun::fullHd, "idle_cpu_percent", "5.1", "the late-game player at 1920x1080"},
        {&DeviceRun::newPlayer, "idle_drawn_per_second", "28", "idle on the station for 30 s, the new player"},
        {&DeviceRun::lateGame, "desktop_pan_cpu_median_ms", "2.6", "Panning the late-game station"},
        {&DeviceRun::memory, "peak_memory_mib", "130", "Peak memory"},
        {&DeviceRun::warm, "launch_ms", "300", "warm cache"},
        {&DeviceRun::lateGame, "idle_x_server_cpu_percent", "3.1", "CPU of the X server"},
    };
    for (const auto& each : cases) {
        // A fresh run for each case keeps one case's excess out of the next, so exactly one figure
        // may be missed.
        DeviceRun run = runOf(host::Renderer::Processor);
        (run.*each.process)[each.value] = each.over;
        EXPECT_THAT(missed(run), testing::ElementsAre(HasSubstr(each.missedFigure))) << each.value << " " << each.over;
    }
}

// What the processor's device drew again goes beside the CPU that drawing it took, so that two runs' CPU can be told
// apart from what they drew; a device that did not say, as GL, has nothing added.
TEST(DeviceFigures, TheIdleAndThePanSayWhatTheProcessorsDeviceDrewAgain) {
    DeviceRun run = runOf(host::Renderer::Processor);
    // Holds the run by reference, so the values added further down show in later calls.
    const auto textOf = [&](const char* name) {
        // The vector needs a name: `found` points into it and is read after the search.
        const std::vector<Figure> figures = deviceFigures(run, true, false, true);
        const auto found = std::ranges::find_if(
            figures, [&](const Figure& figure) { return figure.name.find(name) != std::string::npos; });
        return found == figures.end() ? std::string("no such figure") : found->text;
    };
    const char* idle = "idle on the station for 30 s, the late-game player";
    const char* pan = "Panning the late-game station";
    EXPECT_THAT(textOf(idle), testing::Not(HasSubstr("drawn again")));
    EXPECT_THAT(textOf(pan), testing::Not(HasSubstr("drawn again")));

    run.lateGame["idle_redrawn_pixels_per_drawn_frame"] = "70120";
    run.lateGame["desktop_pan_redrawn_pixels_median"] = "183936";
    EXPECT_THAT(textOf(idle),
                HasSubstr("30.0 frames drawn a second of 30 run; 70120 pixels drawn again a drawn frame"));
    EXPECT_THAT(textOf(pan), HasSubstr("of 300 frames; 183936 pixels drawn again a frame, median"));
    // The redrawn pixels add to the text only; they bring no limit with them.
    EXPECT_THAT(missed(run), testing::IsEmpty());
}

// GL drawn by Mesa's renderer on the processor is not what the game takes there, so it is shown beside ours, not
// judged; a value that its process did not report is still missed, as nothing was measured.
TEST(DeviceFigures, GlOnARendererOnTheProcessorIsPrintedWithoutALimit) {
    // The values set below would count as misses if judged: 31.4 and 185 both lie past what GL on
    // a graphics processor is allowed, where 26 and 185 are already missed.
    DeviceRun run = runOf(host::Renderer::Gl);
    run.warm["gl_renderer"] = "llvmpipe (LLVM 15.0.6, 256 bits)";
    run.lateGame["idle_cpu_percent"] = "31.4";
    run.lateGame["desktop_pan_median_ms"] = "26";
    run.memory["peak_memory_mib"] = "185";
    run.warm["launch_ms"] = "700";
    EXPECT_FALSE(isJudged(run));
    EXPECT_THAT(deviceTitle(run), HasSubstr("llvmpipe (LLVM 15.0.6, 256 bits), a renderer on the processor"));
    const std::vector<Figure> figures = deviceFigures(run, true, true, true);
    EXPECT_TRUE(std::ranges::all_of(figures, [](const Figure& figure) { return figure.met && figure.limit.empty(); }));
    const auto idle = std::ranges::find_if(figures, [](const Figure& figure) {
        return figure.name.find("idle on the station for 30 s, the late-game player") != std::string::npos;
    });
    // Stops the test here if the figure is absent, as the next line reads through the iterator. It
    // also shows that the list was not empty, for which `all_of` would have held trivially.
    ASSERT_NE(idle, figures.end());
    EXPECT_THAT(idle->text, HasSubstr("31.4% of a core"));

    run.memory.erase("peak_memory_mib");
    EXPECT_THAT(missed(run), testing::ElementsAre(HasSubstr("Peak memory")));

    // GL that reported no renderer is not taken for a graphics processor, so it goes unjudged as
    // well.
    run.warm.erase("gl_renderer");
    EXPECT_FALSE(isJudged(run));
}

// A driver may name no renderer, and what the benchmark reads of it must not read through a null name.
TEST(DeviceFigures, AGlRendererNamedNothingOrEmptyIsNone) {
    // The function takes the unsigned characters in which GL returns its strings, hence the cast
    // from a plain literal.
    const auto named = [](const char* name) { return glRendererNamed(reinterpret_cast<const unsigned char*>(name)); };
    EXPECT_EQ(named(nullptr), std::nullopt);
    EXPECT_EQ(named(""), std::nullopt);
    EXPECT_EQ(named("llvmpipe (LLVM 15.0.6, 256 bits)"), "llvmpipe (LLVM 15.0.6, 256 bits)");
}

TEST(DeviceFigures, GlOnAGraphicsProcessorIsJudgedAgainstItsOwnLimits) {
    DeviceRun run = runOf(host::Renderer::Gl);
    run.warm["gl_renderer"] = "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)";
    // An idle CPU of 20 and a peak of 150 MiB would both miss the processor's limits, which 3.6
    // and 130 already do, so meeting them here shows that GL has limits of its own.
    run.lateGame["idle_cpu_percent"] = "20";
    run.memory["peak_memory_mib"] = "150";
    EXPECT_TRUE(isJudged(run));
    EXPECT_THAT(deviceTitle(run), HasSubstr("GL on a graphics processor"));
    EXPECT_THAT(missed(run), testing::IsEmpty());

    run.lateGame["idle_cpu_percent"] = "26";
    run.memory["peak_memory_mib"] = "185";
    EXPECT_THAT(missed(run), testing::ElementsAre(HasSubstr("the late-game player"), HasSubstr("Peak memory")));
}

// The client's pan frame against a replay of its GL calls is GL's figure too: judged only where GL drew on a graphics
// processor, and still missed where a value was not reported.
TEST(DeviceFigures, ThePanAgainstItsReplayIsJudgedOnlyOnAGraphicsProcessor) {
    // A null pointer stands for a key that the process did not report; it is left out of the map
    // rather than set to an empty text.
    const struct {
        const char* renderer;
        const char* frameMs;
        bool judged;
        bool met;
    } cases[] = {
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", "12", true, true},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", "13", true, false},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "13", false, true},
        {nullptr, "13", false, true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", nullptr, false, false},
    };
    for (const auto& [renderer, frameMs, judged, met] : cases) {
        // With a replay of 10 ms the limit of 1.25x falls at 12.5 ms: 12 ms gives 1.2x and is met,
        // 13 ms gives 1.3x and is missed.
        Reported frames = {{"pan_replay_ms", "10"}, {"pan_frames", "600"}};
        if (renderer != nullptr) {
            frames["renderer"] = renderer;
        }
        if (frameMs != nullptr) {
            frames["pan_frame_ms"] = frameMs;
        }
        const Figure figure = panAgainstReplay(frames);
        // A null `const char*` makes fmt throw, so "none" takes its place in the message.
        const std::string what = fmt::format("{} at {}", renderer ? renderer : "none", frameMs ? frameMs : "none");
        EXPECT_EQ(figure.met, met) << what;
        // Without a frame time there is no ratio to show: the text names the absent key instead,
        // and the checks of limit and ratio are skipped.
        if (frameMs == nullptr) {
            EXPECT_THAT(figure.text, HasSubstr("pan_frame_ms")) << what;
            continue;
        }
        EXPECT_EQ(figure.limit, judged ? "at most 1.25x" : "") << what;
        EXPECT_THAT(figure.text, HasSubstr(judged ? "x (" : "so no limit is judged")) << what;
    }
}

} // namespace
} // namespace duzeva::perf
