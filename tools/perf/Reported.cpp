/*
 * Turns the "name value" texts of a run into figures, each with its text, its limit and whether
 * that was met. The lookups throw `MissingValue` for what is absent or unreadable, and `figureOf`
 * turns that into an unmet figure, so that one missing value doesn't stop the others from being
 * reported.
 */
#include "Reported.h"

#include "host/desktop/RendererChoice.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <utility>

namespace duzeva::perf {

// The reference points into `values`, and holds only as long as that entry does.
const std::string& reportedText(const Reported& values, const std::string& name) {
    const auto found = values.find(name);
    if (found == values.end()) {
        throw MissingValue("no figure " + name + " was reported");
    }
    return found->second;
}

double reportedNumber(const Reported& values, const std::string& name) {
    const std::string& text = reportedText(values, name);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `from_chars` also reads "inf" and "nan", which compare with no limit in a useful way, so
    // they are refused like text.
    if (error != std::errc() || end == text.data() || !std::isfinite(value)) {
        throw MissingValue(fmt::format("the figure {} was reported as \"{}\", which is no number", name, text));
    }
    return value;
}

Figure figureOf(std::string name, std::string limit, const std::function<Measured()>& measure) {
    try {
        // `name` and `limit` are moved from only after `measure` has returned, so that they are
        // still whole in the handler when it throws.
        Measured measured = measure();
        return {std::move(name), std::move(measured.text), std::move(limit), measured.met};
    } catch (const MissingValue& missing) {
        // Other exceptions pass through. A figure without a limit gets one here, so that the unmet
        // result says what it failed.
        return {std::move(name), std::string("not measured: ") + missing.what(),
                limit.empty() ? "every value reported" : std::move(limit), false};
    }
}

Figure quietFramesAllocating(const Reported& frames, const std::string& stretch, const std::string& when) {
    return figureOf(fmt::format("Allocations in frames in which no timer fires, {}", when), "none", [&]() -> Measured {
        const double allocating = reportedNumber(frames, stretch + "_allocating_frames");
        const double quiet = reportedNumber(frames, stretch + "_quiet_frames");
        // With nothing counted, 0 allocating frames would meet the limit, so an empty stretch
        // counts as unmet.
        if (quiet <= 0) {
            return {"no frame without a timer was counted", false};
        }
        return {fmt::format("{:.0f} of {:.0f} frames allocate, at most {} times", allocating, quiet,
                            reportedText(frames, stretch + "_most_allocations")),
                allocating == 0};
    });
}

Figure panDrawCalls(const Reported& frames) {
    return figureOf("Draw calls in a frame while panning", "none could join", [&]() -> Measured {
        const double calls = reportedNumber(frames, "draw_calls");
        const double couldShare = reportedNumber(frames, "could_share");
        // Keeps the division below from a zero, and a run that drew nothing from passing. With 40
        // calls for 1000 quads the text says 25.0 a call, and a single call that could have joined
        // leaves the limit unmet.
        if (calls <= 0) {
            return {"no draw call was counted", false};
        }
        return {fmt::format("{} calls for {} quads ({:.1f} a call); {:.0f} could have joined the one before",
                            reportedText(frames, "draw_calls"), reportedText(frames, "quads"),
                            reportedNumber(frames, "quads") / calls, couldShare),
                couldShare == 0};
    });
}

Figure panAgainstReplay(const Reported& frames) {
    const auto renderer = frames.find("renderer");
    // Settled before `figureOf` is called, since the limit's text depends on it. A missing
    // renderer is no `MissingValue` here: the ratio is still reported, only without a limit.
    const bool judged = renderer != frames.end() && !host::isSoftwareGl(renderer->second);
    return figureOf("A frame while panning, against a replay of its GL calls", judged ? "at most 1.25x" : "",
                    [&]() -> Measured {
                        const double whole = reportedNumber(frames, "pan_frame_ms");
                        const double replay = reportedNumber(frames, "pan_replay_ms");
                        const double ratio = whole / replay;
                        std::string text = fmt::format("{:.2f}x ({:.2f} ms against {:.2f} ms, median of {} frames)",
                                                       ratio, whole, replay, reportedText(frames, "pan_frames"));
                        if (!judged) {
                            text += renderer == frames.end()
                                        ? "; GL named no renderer, so no limit is judged"
                                        : fmt::format("; GL drew on {}, a renderer on the processor, so no limit is "
                                                      "judged",
                                                      renderer->second);
                        }
                        // The bound itself passes: 5 ms against 4 ms is 1.25x and met, 5.2 ms is
                        // 1.30x and not. Unjudged, the figure is met whatever the ratio, provided
                        // that its values were reported.
                        return {std::move(text), !judged || ratio <= 1.25};
                    });
}

} // namespace duzeva::perf
