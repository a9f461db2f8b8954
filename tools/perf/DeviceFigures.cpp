/*
 * Turns the values that one renderer's benchmark processes reported into a list of figures, each
 * with a name, a text, a limit and a verdict, and gives that list its title. Whether a run is
 * judged has one answer for both: the processor's renderer is, and GL is only where its warm
 * launch named a renderer that is not a software one. Values are looked up by the names that the
 * measuring code writes, so a name changed there must be changed here too.
 */
#include "DeviceFigures.h"

#include <fmt/format.h>

#include <functional>

namespace duzeva::perf {

std::optional<std::string> glRendererNamed(const unsigned char* name) {
    // Null is tested before the first byte is read, since glGetString gives null on an error.
    if (name == nullptr || *name == '\0') {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(name));
}

std::optional<std::string> glRendererOf(const DeviceRun& run) {
    // The name comes from the warm launch alone, so whether a GL run's idle, pan and memory
    // figures are judged rests on what that launch reported.
    const auto found = run.warm.find("gl_renderer");
    return found == run.warm.end() ? std::nullopt : std::optional(found->second);
}

bool isJudged(const DeviceRun& run) {
    if (run.renderer == host::Renderer::Processor) {
        return true;
    }
    // GL without a name is left unjudged just as a software renderer is: nothing then shows that a
    // graphics processor drew.
    const std::optional<std::string> renderer = glRendererOf(run);
    return renderer && !host::isSoftwareGl(*renderer);
}

namespace {

/// What the processor's device drew again, as `values` reported it under `name`, for a figure's text: how much a
/// run drew, which two runs' CPU can be weighed by; nothing where it was not reported, as on GL.
std::string redrawn(const Reported& values, const std::string& name, const char* what) {
    // The leading semicolon lets a caller append the result to a finished text: a value of 5200
    // gives "; 5200 pixels drawn again a drawn frame", and a missing one leaves the text as it
    // was.
    const auto found = values.find(name);
    return found == values.end() ? std::string() : fmt::format("; {} pixels drawn again {}", found->second, what);
}

} // namespace

std::vector<Figure> deviceFigures(const DeviceRun& run, bool withDesktop, bool withMemory, bool measuredX) {
    const bool ours = run.renderer == host::Renderer::Processor;
    const bool judged = isJudged(run);
    std::vector<Figure> figures;
    // An unjudged run loses the limit's text and the verdict here, but its figure still does the
    // same lookups through `measure`.
    const auto add = [&](std::string name, std::string limit, const std::function<Measured()>& measure) {
        if (judged) {
            figures.push_back(figureOf(std::move(name), std::move(limit), measure));
            return;
        }
        // A value that was not reported is still missed.
        figures.push_back(figureOf(std::move(name), "", [&]() -> Measured { return {measure().text}; }));
    };
    add("Launch to the first frame with theme and main interface, warm cache", ours ? "under 300 ms" : "under 600 ms",
        [&]() -> Measured {
            // measureLaunch writes whole milliseconds, so 299.6 arrives as 300 and misses a limit
            // of under 300. The cold launch is only quoted in the text.
            const double launch = reportedNumber(run.warm, "launch_ms");
            return {fmt::format("{:.0f} ms (the first launch, which logs in and downloads: {} ms)", launch,
                                reportedText(run.cold, "launch_ms")),
                    launch < (ours ? 300 : 600)};
        });
    add("The warm launch's frames and client CPU until the station shows, and the stand-in's CPU until it ends", "",
        [&]() -> Measured {
            return {fmt::format(
                "{} frames run, {} drawn; the client {} ms of CPU (its main thread {} ms), the stand-in {}",
                reportedText(run.warm, "launch_frames"), reportedText(run.warm, "launch_drawn_frames"),
                reportedText(run.warm, "launch_cpu_ms"), reportedText(run.warm, "launch_main_thread_cpu_ms"),
                reportedText(run.warm, "stand_in_cpu_ms"))};
        });
    if (withDesktop) {
        const auto idle = [&](const Reported& values, const std::string& who, double ourLimit, double glLimit) {
            // A limit of 0 stands for none: the limit's text stays empty and the verdict holds
            // whatever the CPU was. GL is given a limit only in the first of the three calls
            // below.
            const double limit = ours ? ourLimit : glLimit;
            add(fmt::format("CPU of the whole process, idle on the station for {} s, {}", IDLE_SECONDS, who),
                limit > 0 ? fmt::format("at most {:g}%, at least 29 drawn", limit) : "", [&]() -> Measured {
                    // Both numbers count towards the verdict. Against a limit of 3.5, a CPU of
                    // 3.4% with 28 frames drawn a second is a miss, so drawing fewer frames cannot
                    // buy a pass.
                    const double cpu = reportedNumber(values, "idle_cpu_percent");
                    const double drawn = reportedNumber(values, "idle_drawn_per_second");
                    return {fmt::format("{:.1f}% of a core, {:.1f} frames drawn a second of {} run{}", cpu, drawn,
                                        reportedText(values, "idle_frames_per_second"),
                                        redrawn(values, "idle_redrawn_pixels_per_drawn_frame", "a drawn frame")),
                            limit <= 0 || (cpu <= limit && drawn >= 29)};
                });
        };
        idle(run.lateGame, "the late-game player", 3.5, 25);
        idle(run.newPlayer, "the new player", 2.5, 0);
        idle(run.fullHd, "the late-game player at 1920x1080", 5, 0);
        if (measuredX) {
            add("CPU of the X server for the window meanwhile, the late-game player, under Xvfb",
                ours ? "at most 3%" : "", [&]() -> Measured {
                    // A server whose CPU could not be read is no server that spent nothing: the figure is missed.
                    const auto unmeasured = [](const Reported& values) {
                        const auto why = values.find("idle_x_server_unmeasured");
                        return why == values.end() ? std::string("no figure was reported") : why->second;
                    };
                    // The value at 1920x1080, or why there is none, only fills in the text; the
                    // verdict rests on `lateGame`.
                    const auto fullHd = run.fullHd.find("idle_x_server_cpu_percent");
                    const std::string atFullHd =
                        fullHd == run.fullHd.end() ? "not measured: " + unmeasured(run.fullHd) : fullHd->second + "%";
                    if (!run.lateGame.contains("idle_x_server_cpu_percent")) {
                        // The second value is the verdict: with nothing measured, the processor's
                        // renderer misses its limit, while GL, which has none here, does not.
                        return {"not measured: " + unmeasured(run.lateGame), !ours};
                    }
                    const double server = reportedNumber(run.lateGame, "idle_x_server_cpu_percent");
                    return {fmt::format("{:.1f}% of a core (at 1920x1080: {})", server, atFullHd),
                            !ours || server <= 3};
                });
        } else {
            add("CPU of the X server for the window", "",
                [] { return Measured{"not measured: the run had no X server of its own"}; });
        }
        add("Panning the late-game station: the process's CPU a frame, and each whole frame",
            ours ? "CPU median at most 2.5 ms, 99th percentile under 16.7 ms" : "median under 16.7 ms",
            [&]() -> Measured {
                // The two renderers are judged by different numbers. The processor's needs its CPU
                // median and the 99th percentile of the whole frame, so 2.40 ms and 17.10 ms miss;
                // GL needs only the whole frame's median. The 99th percentile of the CPU is
                // printed but not judged.
                const double panCpu = reportedNumber(run.lateGame, "desktop_pan_cpu_median_ms");
                const double panP99 = reportedNumber(run.lateGame, "desktop_pan_p99_ms");
                const double panMedian = reportedNumber(run.lateGame, "desktop_pan_median_ms");
                return {fmt::format("CPU median {:.2f} ms (99th percentile {} ms); whole frame median {:.2f} ms, 99th "
                                    "percentile {:.2f} ms, of {} frames{}",
                                    panCpu, reportedText(run.lateGame, "desktop_pan_cpu_p99_ms"), panMedian, panP99,
                                    reportedText(run.lateGame, "desktop_pan_frames"),
                                    redrawn(run.lateGame, "desktop_pan_redrawn_pixels_median", "a frame, median")),
                        ours ? panCpu <= 2.5 && panP99 < 16.7 : panMedian < 16.7};
            });
        if (run.lateGame.contains("standing_cpu_percent")) {
            add("CPU of the whole process with the settings standing over the station for 10 s, after the pan", "",
                [&]() -> Measured {
                    return {fmt::format("{}% of a core, {} frames drawn a second, of {} run",
                                        reportedText(run.lateGame, "standing_cpu_percent"),
                                        reportedText(run.lateGame, "standing_drawn_per_second"),
                                        reportedText(run.lateGame, "standing_frames_per_second"))};
                });
        } else {
            // The stretch is spoiled, as one covered by what should not be there.
            const auto missed = run.lateGame.find("standing_missed");
            // Added without `add` and with a verdict of false, so it is a miss even in a GL run
            // that is not judged.
            figures.push_back({"CPU with the settings standing over the station",
                               "not measured: " + (missed == run.lateGame.end() ? "they did not open" : missed->second),
                               "measured after the pan", false});
        }
    }
    if (withMemory) {
        add("Peak memory of the late-game player after the benchmark's play", ours ? "under 130 MiB" : "under 185 MiB",
            [&]() -> Measured {
                // The verdict uses the kernel's own peak. The sampled size beside it is read once
                // a frame, so it can miss a short peak, but it tells in which stretch the process
                // was largest.
                const double peak = reportedNumber(run.memory, "peak_memory_mib");
                return {fmt::format("{:.0f} MiB; at its largest {}, in {}", peak,
                                    reportedText(run.memory, "peak_memory_sampled_mib"),
                                    reportedText(run.memory, "peak_memory_in")),
                        peak < (ours ? 130 : 185)};
            });
    }
    return figures;
}

const char* deviceTitle(host::Renderer renderer) {
    return renderer == host::Renderer::Processor ? "our renderer on the processor" : "GL";
}

std::string deviceTitle(const DeviceRun& run) {
    if (run.renderer == host::Renderer::Processor) {
        return deviceTitle(run.renderer);
    }
    const std::optional<std::string> renderer = glRendererOf(run);
    if (!renderer) {
        return "GL, whose renderer was not named (its figures without a limit)";
    }
    // GL and its name are settled by now, so this only asks whether the name is a software
    // renderer's.
    if (isJudged(run)) {
        return fmt::format("GL on a graphics processor ({})", *renderer);
    }
    return fmt::format("GL on {}, a renderer on the processor (its figures without a limit, for comparison: the game "
                       "takes the processor's device where GL draws so)",
                       *renderer);
}

} // namespace duzeva::perf
