#pragma once

#include "host/desktop/RendererChoice.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duzeva::perf {

/// What every measuring run of the client gets: the client's folder, and the content beside it.
struct ClientPlace {
    std::filesystem::path folder;
    std::filesystem::path packagedContent;
};

/// A screen that a player stands in, and how the benchmark reaches it: from the screen named `from`, or from the
/// station where that is empty, by a tap on `first` (where there is one) and then on `button`, until `shown` shows.
struct ScreenWay {
    const char* name;
    /// Where the player stands, as the figures name it: "in the shop".
    const char* where;
    const char* from;
    const char* button;
    const char* shown;
    const char* first = "";
    /// Whether the interface keeps it once it was opened, so that opening it again is held to the limit of a cached
    /// screen; a friend's station is built anew from the friend's for each visit.
    bool cached = true;
    /// A control that the wheel turns down over after `first`, how many times, and a control tapped then: a train
    /// that travels stands far down the list of trains, and its ride button is in its row's menu.
    const char* scrolled = "";
    int scrollDown = 0;
    const char* then = "";
    /// A control whose tap closes the screen, back to the station, when the back key does not: what that costs after
    /// the second opening is measured too.
    const char* closedBy = "";
    /// A list whose row is taken by what it offers rather than by its place, where rows change what they hold as the
    /// game's time runs: `then` and `button` are then paths inside a row, and the row taken is the lowest one in view
    /// in which `button` shows after a tap on `then`. A row that offers no `button` is closed again by `closedInRow`.
    const char* pickedFrom = "";
    const char* closedInRow = "";
};

/// The rows of the list `list` in which a control at `inRow` is among `shownPaths`, as paths that `play::Screen`
/// finds ("listTrains[26]"), from the lowest row up, each once.
std::vector<std::string> rowsShowing(const std::vector<std::string>& shownPaths, std::string_view list,
                                     std::string_view inRow);

/// The value at `share` of the way through `values` in order, 0.5 for the median. Throws, naming `what`, where there
/// are none: a figure taken of nothing would read as 0, which meets every limit.
double percentile(std::vector<double> values, double share, std::string_view what);

/// The CPU that a process of this machine has spent, in milliseconds; none where it cannot be read, or where the
/// process has ended, as one that waits to be reaped keeps the CPU that it had spent then.
std::optional<double> cpuMsOf(int process);

/// Every screen that a player stands in and opens more than once, parents before the screens opened from them. Each
/// is stood in for its allocations, and opened a second time for what that costs.
const std::vector<ScreenWay>& screenWays();

/// Measures only the screens of `screenWays` by these names (all of them when it is empty), in the order given, each
/// reached through the screens that it is opened from as before. Throws for a name that no screen has.
void measureOnly(const std::vector<std::string>& names);
/// Opens the desktop's window, for the processes on the desktop's own host, on the display that `DISPLAY` names, as a
/// player's is, rather than in the offscreen driver.
void measureOnDisplay(bool onDisplay);

/// How the processes on the desktop's own host draw: with which renderer (GL, on whatever draws it for the window, or
/// our own), in a window of what size, and which process is the X server whose CPU for the window is measured while
/// the station stands idle (none for 0).
struct DesktopSetting {
    host::Renderer renderer = host::Renderer::Gl;
    int width = 1280;
    int height = 720;
    int xServer = 0;
};
void measureOnDesktopAs(const DesktopSetting& setting);

/// The screens of `screenWays` that are measured, in the order that they are measured in.
std::vector<ScreenWay> measuredWays();

/// The special ride, stood in as its train rides to the next station; it is not opened twice.
inline constexpr const char* RIDE = "ride";

/// Allocations in the special ride's quiet and timer frames, as `measureFrames` counts them in the screens. The ride
/// is left unfinished, and goes on at the client's next start, so this comes after every other measurement.
void measureRide(const ClientPlace& place, std::ostream& output, const std::filesystem::path& stacks = {});

/// Each writes "name value" lines to `output`, one a figure, for the run that started them to read.

/// Starts the client on the desktop's host, without a display, and reports how many milliseconds passed from
/// `launchedAtNs` (on the steady clock) to the first frame that shows the station's main interface. A new player is
/// let in on the way.
void measureLaunch(const ClientPlace& place, std::int64_t launchedAtNs, std::ostream& output);

/// On the real renderer: a frame while panning against a replay of its drawing, allocations in frames in which no
/// timer fires, draw calls and quads. With a `stacks` file, writes the call stacks of those allocations there.
void measureFrames(const ClientPlace& place, std::ostream& output, const std::filesystem::path& stacks = {});

/// On the recording device: frame times while panning, and what opening a screen a second time costs.
void measureRecording(const ClientPlace& place, std::ostream& output);

/// On the desktop's own host, with its pacing, on the renderer of `measureOnDesktopAs`: the whole process's CPU while
/// the station stands idle for `IDLE_SECONDS`, the X server's for the window meanwhile, and the frames drawn there; and
/// while panning it, the whole frames and the process's CPU in each.
void measureDesktop(const ClientPlace& place, std::ostream& output);

/// On the desktop's own host, with its pacing, on the renderer of `measureOnDesktopAs`: the peak memory of a player's
/// start, panning the station and opening the shop and the storage, and the stretch in which it was reached.
void measureMemory(const ClientPlace& place, std::ostream& output);

} // namespace duzeva::perf
