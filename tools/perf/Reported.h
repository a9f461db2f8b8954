#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace duzeva::perf {

/// What a measuring process printed, one "name value" line a value, by name.
using Reported = std::map<std::string, std::string>;

/// A value that a figure needs and that its process did not report, or not as a number.
class MissingValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The value `name` as it was printed. Throws `MissingValue`, naming it, where it was not reported.
const std::string& reportedText(const Reported& values, const std::string& name);
/// The value `name` as a number. Throws `MissingValue`, naming it, where it was not reported or is no number.
double reportedNumber(const Reported& values, const std::string& name);

/// Each figure that a run prints: what it is, its value, and its limit.
struct Figure {
    std::string name;
    std::string text;
    /// Empty for a figure without a limit.
    std::string limit;
    bool met = true;
};

/// What a figure's values give: its text, and whether its limit was met (so for one without a limit).
struct Measured {
    std::string text;
    bool met = true;
};

/// The figure `name`, with `limit` (empty for none), as `measure` makes it from the reported values. Where a value that
/// it reads is missing, the figure names that value and is missed, limited or not, and the run's other figures are
/// still printed: a report that stopped at the first gap would hide what was measured, and one that left the figure
/// out would read as met.
Figure figureOf(std::string name, std::string limit, const std::function<Measured()>& measure);

/// The allocations in the frames of the stretch `stretch` of `frames` in which no timer fired, `when` saying when
/// that was ("while idle"): none may allocate. A stretch in which no such frame was counted misses the limit, as it
/// shows nothing that would meet it.
Figure quietFramesAllocating(const Reported& frames, const std::string& stretch, const std::string& when);

/// The draw calls of a frame while panning, from `frames`: none may have joined the one before. A pan in which no draw
/// call was counted misses the limit, as "none could join" would read as met where nothing was drawn.
Figure panDrawCalls(const Reported& frames);

/// A pan frame of the client on GL against a replay of its GL calls alone, from `frames`: at most 1.25 times as long,
/// judged only where GL named a renderer on a graphics processor, as GL's figures on the desktop are. Where a renderer
/// on the processor drew it, the game would take the processor's device, and the ratio is printed without a limit.
Figure panAgainstReplay(const Reported& frames);

} // namespace duzeva::perf
