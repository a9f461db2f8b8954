#pragma once

#include "host/Input.h"
#include "host/Window.h"
#include "host/desktop/DisplayConnection.h"
#include "host/processor/ProcessorDevice.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace duzeva::host {

class FrameLoop;

/// What the program draws the window's picture in.
enum class WindowSurface {
    /// A current OpenGL ES 2 context.
    OpenGl,
    /// Rows of pixels in the program's memory, of which the window shows the parts that it is told changed. Neither
    /// the window nor SDL loads any GL library for it.
    Pixels,
};

struct WindowOptions {
    std::string title = "Duzeva";
    int width = 1280;
    int height = 720;
    /// Draws into memory, with no display.
    bool offscreen = false;
    WindowSurface surface = WindowSurface::OpenGl;
};

/// Lets X11's input method keep in `folder` the table of composed keys (dead keys, the compose key) that it builds
/// from the locale's file, rather than reading that file again each time it opens, as SDL's video does when it starts:
/// some 15 ms of each start. The table is the same, and so is composed input: the library checks the kept table
/// against the file and builds it anew where that changed. It keeps tables for a user other than root, in a folder of
/// the user's own, which this makes of `folder` where needs be. A folder that the player named (`XCOMPOSECACHE`)
/// stands. Call it before any thread starts, as it sets the environment.
void keepComposeTableIn(const std::string& folder);

/// The value that `spareSessionBusLaunch` gives the session bus's address: no bus, asked for in no way that starts one.
inline constexpr const char* NO_SESSION_BUS = "disabled:";

/// Where the player's session has no message bus and there is no launcher to start one, lets SDL's video find that
/// out at once rather than through the message library's way of starting a bus of its own, which forks a child that
/// looks for the launcher in each folder of the path, in vain (some 5 ms of a start). Without a session bus SDL has no
/// input method and no screensaver to ask anything of, either way. A session whose bus has an address, or its socket
/// in the user's runtime folder, or a launcher on the path, is left as it is. Returns whether it set the address, to
/// `NO_SESSION_BUS`. Call it before any thread starts, as it sets the environment.
bool spareSessionBusLaunch();

/// The environment as the player's session gave it, for a program that the game starts: without what the game set
/// for SDL's own start (`keepComposeTableIn`, `spareSessionBusLaunch`). Ends with a null, as `environ` does.
std::vector<char*> environmentAsFound();

/// A desktop window, with a current OpenGL ES 2 context or with pixels in memory that it shows.
class SdlWindow : public Window {
public:
    /// Throws `HostError` when there is no display, or no OpenGL ES 2 for a window that draws with it.
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow() override;

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    int width() const override { return _width; }
    int height() const override { return _height; }
    void setKeepAwake(bool keepAwake) override;
    std::string clipboardText() const override;
    void setClipboardText(const std::string& text) override;
    void setTextInputActive(bool active) override;

    /// Passes on the desktop's events. It stops after a press or a release and leaves the rest for the next frame,
    /// so that each is seen at its own position however slow the frames are.
    void pumpEvents(Input& input, FrameLoop& loop);

    /// Sleeps until `deadline`, noting whether the display sent anything meanwhile, so that `pumpEvents` need not
    /// look where it did not (`Savings::eventsOnlyWhenSent`).
    void sleepUntil(std::chrono::steady_clock::time_point deadline);
    /// Sleeps until there is an event to pump.
    void waitForEvent();
    /// The same, but no longer than until `deadline`. Without a display, where no event can come and SDL would look
    /// for one every millisecond, it only sleeps.
    void waitForEventUntil(std::chrono::steady_clock::time_point deadline);

    /// Shows what was drawn in GL.
    void present();
    /// Whether `present` waits for the display's next refresh. On from the start.
    void setVerticalSync(bool on);

    /// A window of pixels: its pixels, which stay where they are until the window changes size, when
    /// `surfaceChanges` counts up; nothing where they are not of 32 bits in an order of `PixelOrder`, which
    /// `showFrom` then converts.
    std::optional<PixelSurface> pixels();
    /// How often the window's pixels were made anew, as at a new size; each time, they hold nothing drawn.
    std::uint64_t surfaceChanges() const { return _surfaceChanges; }
    /// A window of pixels: sends those of the rectangles to the display, and only those.
    void show(std::span<const ScreenRect> rects);
    /// The same for the whole window.
    void showAll();
    /// Copies the rectangles from `source`, as large as the window, into the window's pixels of another format, and
    /// shows them.
    void showFrom(const PixelSurface& source, std::span<const ScreenRect> rects);

    /// A surface of one buffer keeps it, and so does one that keeps its buffer from one showing to the next, while it
    /// is as large as the window: one left at an earlier size does not hold the whole picture.
    bool keepsWhatItShows() const override { return _keepsWhatItShows; }

    /// Of the display that the window is on, in hertz. Kept for `REFRESH_RATE_KEPT` at most, and found again once the
    /// window moved or a display changed.
    int refreshRate() const;
    static constexpr std::chrono::seconds REFRESH_RATE_KEPT{1};

    /// Reads the window's size, and for a window of pixels finds them again if they were made anew, as
    /// `pumpEvents` does: for a window whose events another takes.
    void followSize();

    /// The desktop's id of the window, which its events carry.
    std::uint32_t id() const;
    /// Asks the desktop for that size, in pixels; the window has it once `pumpEvents` has seen the change.
    void setSize(int width, int height);

    /// Whether the desktop has asked for the window's picture again since the last call, as when it was covered.
    bool takeExposed() { return std::exchange(_exposed, false); }

private:
    /// Starts the video and opens the window; on failure, neither stays.
    void start(const WindowOptions& options);
    void open(const WindowOptions& options);
    /// Opens the window with its context or its pixels; false when either failed, with what did open left to
    /// `closeWindow`.
    bool createWindow(const WindowOptions& options);

    void closeWindow();
    void close();
    /// Whether SDL's taking of events could find or settle anything now; true wherever that is not known.
    bool mayHaveEvents(std::chrono::steady_clock::time_point now) const;
    void handleEvent(const SDL_Event& event, Input& input, FrameLoop& loop);
    void handleFinger(const SDL_Event& event, Input& input);
    Vector2 toScreen(int windowX, int windowY) const;

    SDL_Window* _window = nullptr;
    WindowSurface _surface = WindowSurface::OpenGl;
    void* _context = nullptr;
    /// A window of pixels: those that it shows, as SDL last gave them.
    SDL_Surface* _pixels = nullptr;
    std::uint64_t _surfaceChanges = 0;
    int _width = 0;
    int _height = 0;
    /// The small id of each finger that is down, by the desktop's own.
    std::map<std::int64_t, int> _fingerIds;
    bool _exposed = false;
    /// Whether the window changed size since its pixels were last found.
    bool _resized = false;
    /// Showing the surface does nothing, not even draw what was drawn so far.
    bool _shownAsDrawn = false;
    bool _surfaceKeepsItsContent = false;
    bool _keepsWhatItShows = false;
    /// Whether the window is SDL's offscreen one, which has no events to wait for.
    bool _invisible = false;
    /// A window of pixels on X11: its connection to the server, which only SDL reads.
    std::optional<DisplayConnection> _connection;
    /// Whether the display sent nothing over the last sleep, and nothing was taken since.
    bool _quietSinceSleep = false;
    /// Until when SDL's events are taken in every frame, as it settles some of what came a little later, and when
    /// they are taken next at the latest.
    std::chrono::steady_clock::time_point _takeEveryFrameUntil{};
    std::chrono::steady_clock::time_point _takeNextBy{};
    /// The refresh rate as last found, and when; nothing once the window moved or a display changed.
    mutable int _refreshRate = 0;
    mutable std::optional<std::chrono::steady_clock::time_point> _refreshRateFoundAt;
};

} // namespace duzeva::host
