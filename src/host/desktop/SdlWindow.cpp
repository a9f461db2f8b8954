#include "host/desktop/SdlWindow.h"

#include "host/FrameLoop.h"
#include "host/Savings.h"

#include "host/desktop/GlFunctions.h"
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

namespace duzeva::host {

namespace {

constexpr int MIN_WIDTH = 480;
constexpr int MIN_HEIGHT = 270;
constexpr int USUAL_REFRESH_RATE = 60;
/// After the display sent something, SDL's events are taken in every frame for this long: SDL settles a change of
/// focus a fifth of a second after it came, in whichever taking of events follows.
constexpr auto TAKE_EVERY_FRAME_AFTER_EVENTS = std::chrono::seconds(1);
/// Events are taken at least this often, whatever came: SDL keeps the screensaver off, turns a signal into a quit
/// and ends a window's flashing there.
constexpr auto LONGEST_WITHOUT_TAKING = std::chrono::milliseconds(250);

HostError sdlError(const std::string& what) {
    return HostError(what + ": " + SDL_GetError());
}

std::optional<Key> shortcutOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_a:
        return Key::SelectAll;
    case SDLK_c:
        return Key::Copy;
    case SDLK_x:
        return Key::Cut;
    case SDLK_v:
        return Key::Paste;
    default:
        return std::nullopt;
    }
}

std::optional<Key> keyOf(const SDL_Keysym& symbol) {
    static const std::map<SDL_Keycode, Key> KEYS = {
        {SDLK_ESCAPE, Key::Escape},  {SDLK_AC_BACK, Key::Escape},      {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
        {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},         {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},
    };
    if (const auto entry = KEYS.find(symbol.sym); entry != KEYS.end()) {
        return entry->second;
    }
    return (symbol.mod & KMOD_CTRL) != 0 ? shortcutOf(symbol.sym) : std::nullopt;
}

void handleKey(const SDL_KeyboardEvent& event, Input& input) {
    const std::optional<Key> key = keyOf(event.keysym);
    if (key && !(key == Key::Escape && event.repeat)) {
        input.pressKey(*key, (event.keysym.mod & KMOD_SHIFT) != 0);
    }
}

int buttonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

void handleWindowEvent(const SDL_WindowEvent& event, FrameLoop& loop) {
    if (event.event == SDL_WINDOWEVENT_MINIMIZED) {
        loop.setPaused(true);
    } else if (event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_MAXIMIZED ||
               event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        // Some desktops announce a restored window only by giving it the focus.
        loop.setPaused(false);
    }
}

/// The display and the surface drawn into of the current context, when it is one of EGL's.
struct EglDrawing {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
};

std::optional<EglDrawing> currentEglDrawing() {
    if (!egl().getCurrentDisplay) {
        return std::nullopt;
    }
    const EglDrawing current{egl().getCurrentDisplay(), egl().getCurrentSurface(EGL_DRAW)};
    if (current.display == EGL_NO_DISPLAY || current.surface == EGL_NO_SURFACE) {
        return std::nullopt;
    }
    return current;
}

/// Whether showing the current surface, when it is one of EGL's, does nothing, as it has one buffer or is a
/// pbuffer, such as a window of the offscreen driver. Unknown, and so false, elsewhere.
bool surfaceIsShownAsDrawn() {
    const std::optional<EglDrawing> current = currentEglDrawing();
    if (!current) {
        return false;
    }
    const auto [display, surface] = *current;
    EGLint buffer = EGL_BACK_BUFFER;
    if (egl().querySurface(display, surface, EGL_RENDER_BUFFER, &buffer) == EGL_TRUE && buffer == EGL_SINGLE_BUFFER) {
        return true;
    }
    // Showing a pbuffer changes nothing in it. A surface whose configuration can make pbuffers alone is one.
    EGLint id = 0;
    EGLConfig config = nullptr;
    EGLint found = 0;
    EGLint kinds = 0;
    if (egl().querySurface(display, surface, EGL_CONFIG_ID, &id) == EGL_TRUE) {
        const std::array<EGLint, 3> wanted = {EGL_CONFIG_ID, id, EGL_NONE};
        if (egl().chooseConfig(display, wanted.data(), &config, 1, &found) == EGL_TRUE && found == 1 &&
            egl().getConfigAttrib(display, config, EGL_SURFACE_TYPE, &kinds) == EGL_TRUE &&
            (kinds & (EGL_PBUFFER_BIT | EGL_WINDOW_BIT | EGL_PIXMAP_BIT)) == EGL_PBUFFER_BIT) {
            return true;
        }
    }
    return false;
}

/// Whether the current surface, when it is one of EGL's, keeps its content when it is shown: it has one buffer, as
/// a window of the offscreen driver has, or it can be asked to keep it. Unknown, and so false, elsewhere.
bool surfaceKeepsItsContent() {
    if (surfaceIsShownAsDrawn()) {
        return true;
    }
    const std::optional<EglDrawing> current = currentEglDrawing();
    if (!current) {
        return false;
    }
    const auto [display, surface] = *current;
    EGLint behavior = EGL_BUFFER_DESTROYED;
    if (egl().querySurface(display, surface, EGL_SWAP_BEHAVIOR, &behavior) == EGL_TRUE &&
        behavior == EGL_BUFFER_PRESERVED) {
        return true;
    }
    // A surface whose configuration allows it can be asked.
    return egl().surfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) == EGL_TRUE &&
           egl().querySurface(display, surface, EGL_SWAP_BEHAVIOR, &behavior) == EGL_TRUE &&
           behavior == EGL_BUFFER_PRESERVED;
}

/// Whether the current surface is as large as the window's drawable. A surface of the offscreen driver keeps the size
/// that the window opened at when the window is resized, and the rest of the window is drawn nowhere.
bool surfaceFills(int width, int height) {
    const std::optional<EglDrawing> current = currentEglDrawing();
    EGLint surfaceWidth = 0;
    EGLint surfaceHeight = 0;
    return current && egl().querySurface(current->display, current->surface, EGL_WIDTH, &surfaceWidth) == EGL_TRUE &&
           egl().querySurface(current->display, current->surface, EGL_HEIGHT, &surfaceHeight) == EGL_TRUE &&
           surfaceWidth == width && surfaceHeight == height;
}

/// The entries that the game put in its own environment for SDL's start. Each is a string of ours, so that an entry
/// of the same text that the player exported is told apart by where it lies.
std::vector<const char*>& entriesForSdl() {
    static std::vector<const char*> entries;
    return entries;
}

/// Sets `variable` for SDL's start, unless the player's environment names it already.
bool setForSdl(const std::string& variable, const std::string& value) {
    if (std::getenv(variable.c_str()) != nullptr) {
        return false;
    }
    // The environment keeps this very string, as long as the process lives.
    char* entry = strdup((variable + "=" + value).c_str());
    if (entry == nullptr || putenv(entry) != 0) {
        std::free(entry);
        return false;
    }
    entriesForSdl().push_back(entry);
    return true;
}

/// Whether the message library's launcher of session buses is on the path: where it is, the library asks it for the
/// bus of the display, which it finds or starts.
bool busLauncherOnPath() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return false;
    }
    std::string_view rest(path);
    while (true) {
        const std::size_t end = rest.find(':');
        const std::string_view folder = rest.substr(0, end);
        const std::string file = (folder.empty() ? std::string(".") : std::string(folder)) + "/dbus-launch";
        if (access(file.c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string_view::npos) {
            return false;
        }
        rest.remove_prefix(end + 1);
    }
}

/// Resets a hint of SDL, as it goes, to what the environment says.
class HintReset {
public:
    explicit HintReset(const char* name) : _name(name) {}
    ~HintReset() { SDL_ResetHint(_name); }

    HintReset(const HintReset&) = delete;
    HintReset& operator=(const HintReset&) = delete;

private:
    const char* _name;
};

} // namespace

void keepComposeTableIn(const std::string& folder) {
    constexpr const char* VARIABLE = "XCOMPOSECACHE";
    if (std::getenv(VARIABLE) != nullptr) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    }
    // Without it the table is read from its file as before.
    if (!error) {
        setForSdl(VARIABLE, folder);
    }
}

bool spareSessionBusLaunch() {
    constexpr const char* VARIABLE = "DBUS_SESSION_BUS_ADDRESS";
    if (std::getenv(VARIABLE) != nullptr) {
        return false;
    }
    // Where the message library looks when no address is named, before it starts a bus.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    if (runtime != nullptr && *runtime != '\0' &&
        std::filesystem::exists(std::filesystem::path(runtime) / "bus", error)) {
        return false;
    }
    if (busLauncherOnPath()) {
        return false;
    }
    return setForSdl(VARIABLE, NO_SESSION_BUS);
}

std::vector<char*> environmentAsFound() {
    const std::vector<const char*>& ours = entriesForSdl();
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::ranges::find(ours, *entry) == ours.end()) {
            environment.push_back(*entry);
        }
    }
    environment.push_back(nullptr);
    return environment;
}

SdlWindow::SdlWindow(const WindowOptions& options) : _surface(options.surface) {
    // SDL reads the driver as its video starts: the one asked for here is let go of however the start ends.
    const HintReset driver(SDL_HINT_VIDEODRIVER);
    if (options.offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // SDL turns an interrupt into a quit event, and without a display nobody may be reading events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (_surface == WindowSurface::Pixels) {
        // Left to itself, SDL on Linux makes a GL context to find out whether to show a window's pixels through GL,
        // which would load the very driver that such a window spares; and so it would on a desktop that has no way of
        // its own to show them. SDL reads this each time it makes the pixels, so it stays while the window does.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        start(options);
        return;
    }
    // On X11 SDL opens OpenGL ES through GLX, whose window says nothing of what it keeps, so the picture is kept
    // apart and copied to it in every drawn frame. Through EGL the window's surface can keep what it showed, and the
    // changed parts are drawn straight into it. SDL settles which as its video starts, and keeps it until the video
    // stops, so where EGL makes no window or context the video stops and starts again with GLX. A player who set
    // SDL_VIDEO_X11_FORCE_EGL chose: the environment outweighs this hint, and their choice is not second-guessed.
    // The hint means nothing to the offscreen driver or to Wayland.
    const bool playerChose = SDL_getenv(SDL_HINT_VIDEO_X11_FORCE_EGL) != nullptr;
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    try {
        start(options);
    } catch (const HostError&) {
        SDL_ResetHint(SDL_HINT_VIDEO_X11_FORCE_EGL);
        if (playerChose) {
            throw;
        }
        start(options);
    }
    SDL_ResetHint(SDL_HINT_VIDEO_X11_FORCE_EGL);
}

void SdlWindow::start(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw sdlError("Cannot reach the display");
    }
    try {
        open(options);
    } catch (const HostError&) {
        close();
        throw;
    }
}

SdlWindow::~SdlWindow() {
    close();
}

void SdlWindow::open(const WindowOptions& options) {
    // Without a display SDL would quietly fall back to a window that nobody can see.
    const bool invisible = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
    _invisible = invisible;
    if (invisible && !options.offscreen && !SDL_getenv("SDL_VIDEODRIVER")) {
        throw HostError("Cannot reach the display: there is no X11 or Wayland desktop.");
    }
    if (_surface == WindowSurface::Pixels) {
        if (!createWindow(options)) {
            throw sdlError(_window ? "Cannot draw in the window" : "Cannot open the window");
        }
        SDL_SetWindowMinimumSize(_window, std::min(MIN_WIDTH, options.width), std::min(MIN_HEIGHT, options.height));
        followSize();
        // The pixels are the program's own memory, which SDL never clears: they hold what was shown until the window
        // makes them anew, and then they count as changed.
        _keepsWhatItShows = true;
        // Only SDL and the X library read this connection while the window draws pixels. GL's driver reads it on
        // its own, and may take in events that neither a watch of it nor the library's queue would show.
        _connection = DisplayConnection::of(_window);
        SDL_StopTextInput();
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    if (!createWindow(options)) {
        throw sdlError(_window ? "Cannot start OpenGL ES 2" : "Cannot open the window");
    }
    // Only now, with GL chosen and its context made, is anything of GL looked up.
    loadGlFunctions();
    SDL_SetWindowMinimumSize(_window, std::min(MIN_WIDTH, options.width), std::min(MIN_HEIGHT, options.height));
    SDL_GL_SetSwapInterval(1);
    SDL_GL_GetDrawableSize(_window, &_width, &_height);
    _shownAsDrawn = surfaceIsShownAsDrawn();
    _surfaceKeepsItsContent = surfaceKeepsItsContent();
    _keepsWhatItShows = _surfaceKeepsItsContent && surfaceFills(_width, _height);
    SDL_StopTextInput();
}

bool SdlWindow::createWindow(const WindowOptions& options) {
    const bool gl = _surface == WindowSurface::OpenGl;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_RESIZABLE | (gl ? SDL_WINDOW_OPENGL : 0));
    if (!gl) {
        _pixels = _window ? SDL_GetWindowSurface(_window) : nullptr;
        return _pixels != nullptr;
    }
    _context = _window ? SDL_GL_CreateContext(_window) : nullptr;
    return _context != nullptr;
}

void SdlWindow::closeWindow() {
    if (_context) {
        SDL_GL_DeleteContext(std::exchange(_context, nullptr));
    }
    // The window's pixels go with it, and so does its connection.
    _pixels = nullptr;
    _connection.reset();
    if (_window) {
        SDL_DestroyWindow(std::exchange(_window, nullptr));
    }
}

void SdlWindow::close() {
    closeWindow();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (_surface == WindowSurface::Pixels) {
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
}

void SdlWindow::followSize() {
    if (_surface == WindowSurface::OpenGl) {
        SDL_GL_GetDrawableSize(_window, &_width, &_height);
        // What a surface keeps is only the whole picture while it is as large as the window.
        _keepsWhatItShows = _surfaceKeepsItsContent && surfaceFills(_width, _height);
        return;
    }
    // SDL makes the pixels anew here after the window changed size, and frees the old ones.
    SDL_Surface* const before = _pixels;
    const int widthBefore = _width;
    const int heightBefore = _height;
    _pixels = SDL_GetWindowSurface(_window);
    if (!_pixels) {
        throw sdlError("Cannot draw in the window");
    }
    _width = _pixels->w;
    _height = _pixels->h;
    if (_pixels != before || _width != widthBefore || _height != heightBefore || std::exchange(_resized, false)) {
        ++_surfaceChanges;
    }
}

std::optional<PixelSurface> SdlWindow::pixels() {
    if (!_pixels || _pixels->format->BytesPerPixel != 4) {
        return std::nullopt;
    }
    std::optional<PixelOrder> order;
    switch (_pixels->format->format) {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888:
        order = PixelOrder::Bgra;
        break;
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGR888:
        order = PixelOrder::Rgba;
        break;
    default:
        return std::nullopt;
    }
    return PixelSurface{
        .pixels = _pixels->pixels, .width = _pixels->w, .height = _pixels->h, .pitch = _pixels->pitch, .order = *order};
}

void SdlWindow::show(std::span<const ScreenRect> rects) {
    // A frame changes at most a few boxes, so they go in a few calls at most, with nothing allocated.
    constexpr std::size_t AT_ONCE = 16;
    std::array<SDL_Rect, AT_ONCE> batch{};
    std::size_t count = 0;
    const auto send = [&] {
        if (count > 0 && SDL_UpdateWindowSurfaceRects(_window, batch.data(), static_cast<int>(count)) != 0) {
            throw sdlError("Cannot show the window's picture");
        }
        count = 0;
    };
    for (const ScreenRect& rect : rects) {
        batch[count++] = {rect.x, rect.y, rect.width, rect.height};
        if (count == AT_ONCE) {
            send();
        }
    }
    send();
}

void SdlWindow::showAll() {
    if (SDL_UpdateWindowSurface(_window) != 0) {
        throw sdlError("Cannot show the window's picture");
    }
}

void SdlWindow::showFrom(const PixelSurface& source, std::span<const ScreenRect> rects) {
    const Uint32 format = source.order == PixelOrder::Bgra ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> from(
        SDL_CreateRGBSurfaceWithFormatFrom(source.pixels, source.width, source.height, 32, source.pitch, format),
        SDL_FreeSurface);
    if (!from) {
        throw sdlError("Cannot show the window's picture");
    }
    // The screen's alpha means nothing here, and blending by it would dim the picture.
    SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_NONE);
    for (const ScreenRect& rect : rects) {
        SDL_Rect part{rect.x, rect.y, rect.width, rect.height};
        SDL_Rect into = part;
        if (SDL_BlitSurface(from.get(), &part, _pixels, &into) != 0) {
            throw sdlError("Cannot show the window's picture");
        }
    }
    show(rects);
}

void SdlWindow::setKeepAwake(bool keepAwake) {
    if (keepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

std::string SdlWindow::clipboardText() const {
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void SdlWindow::setClipboardText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

void SdlWindow::setTextInputActive(bool active) {
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool SdlWindow::mayHaveEvents(std::chrono::steady_clock::time_point now) const {
    // SDL's queue holds what a press left for the next frame, and what its other threads sent; text input may be
    // composed through an input method that talks over another connection.
    return !_connection || !_quietSinceSleep || !Savings::current().eventsOnlyWhenSent || _connection->holdsEvents() ||
           now < _takeEveryFrameUntil || now >= _takeNextBy || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) ||
           SDL_IsTextInputActive();
}

void SdlWindow::pumpEvents(Input& input, FrameLoop& loop) {
    const auto now = std::chrono::steady_clock::now();
    if (!mayHaveEvents(now)) {
        _quietSinceSleep = false;
        return;
    }
    if (!_quietSinceSleep || (_connection && _connection->holdsEvents())) {
        _takeEveryFrameUntil = now + TAKE_EVERY_FRAME_AFTER_EVENTS;
    }
    _quietSinceSleep = false;
    _takeNextBy = now + LONGEST_WITHOUT_TAKING;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event, input, loop);
        if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
            break;
        }
    }
    followSize();
}

void SdlWindow::sleepUntil(std::chrono::steady_clock::time_point deadline) {
    if (!_connection || !Savings::current().eventsOnlyWhenSent) {
        std::this_thread::sleep_until(deadline);
        return;
    }
    _quietSinceSleep = _connection->sleepQuietlyUntil(deadline);
}

void SdlWindow::waitForEvent() {
    _quietSinceSleep = false;
    SDL_WaitEvent(nullptr);
}

void SdlWindow::waitForEventUntil(std::chrono::steady_clock::time_point deadline) {
    _quietSinceSleep = false;
    if (_invisible) {
        std::this_thread::sleep_until(deadline);
        return;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left > 0) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<long long>(left, std::numeric_limits<int>::max())));
    }
}

void SdlWindow::setVerticalSync(bool on) {
    if (_surface == WindowSurface::OpenGl) {
        SDL_GL_SetSwapInterval(on ? 1 : 0);
    }
}

void SdlWindow::present() {
    if (_surface != WindowSurface::OpenGl) {
        return;
    }
    // Showing such a surface hands nothing to the renderer. Mesa's renderer on the processor would then gather the
    // draws of frame after frame, tens of megabytes of them, and draw them long after they were shown; and where it
    // fell behind it would gather more frames still. A window's swap draws the frame before it shows it, and so
    // does this.
    if (_shownAsDrawn) {
        gl().finish();
    }
    SDL_GL_SwapWindow(_window);
}

std::uint32_t SdlWindow::id() const {
    return SDL_GetWindowID(_window);
}

void SdlWindow::setSize(int width, int height) {
    SDL_SetWindowSize(_window, width, height);
}

int SdlWindow::refreshRate() const {
    // The pacing asks twice a frame. SDL finds the rate through the window's display in a few dozen cycles while its
    // data is in the caches, but some 10,000 at the start of an idle frame, after the sleep before it.
    const auto now = std::chrono::steady_clock::now();
    if (_refreshRateFoundAt && now - *_refreshRateFoundAt < REFRESH_RATE_KEPT) {
        return _refreshRate;
    }
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_window), &mode);
    _refreshRate = mode.refresh_rate > 0 ? mode.refresh_rate : USUAL_REFRESH_RATE;
    _refreshRateFoundAt = now;
    return _refreshRate;
}

void SdlWindow::handleEvent(const SDL_Event& event, Input& input, FrameLoop& loop) {
    switch (event.type) {
    case SDL_QUIT:
        loop.quit();
        break;
    case SDL_APP_LOWMEMORY:
        loop.reportLowMemory();
        break;
    case SDL_DISPLAYEVENT:
        _refreshRateFoundAt.reset();
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window, loop);
        if (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
            _refreshRateFoundAt.reset();
        }
        _exposed = _exposed || event.window.event == SDL_WINDOWEVENT_EXPOSED;
        _resized = _resized || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        break;
    case SDL_MOUSEMOTION:
        input.moveMouse(toScreen(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        input.moveMouse(toScreen(event.button.x, event.button.y));
        input.setButton(buttonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL:
        input.scroll({event.wheel.preciseX, event.wheel.preciseY});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event, input);
        break;
    case SDL_KEYDOWN:
        handleKey(event.key, input);
        break;
    case SDL_TEXTINPUT:
        input.typeText(event.text.text);
        break;
    default:
        break;
    }
}

void SdlWindow::handleFinger(const SDL_Event& event, Input& input) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) {
        return;
    }
    const Vector2 position{finger.x * static_cast<float>(_width), (1 - finger.y) * static_cast<float>(_height)};
    const auto known = _fingerIds.find(finger.fingerId);
    if (known != _fingerIds.end()) {
        const bool lifted = event.type == SDL_FINGERUP;
        input.setTouch(known->second, position, lifted ? TouchPhase::Ended : TouchPhase::Moved);
        if (lifted) {
            _fingerIds.erase(known);
        }
    } else if (event.type == SDL_FINGERDOWN) {
        int id = 0;
        while (std::ranges::any_of(_fingerIds, [&](const auto& entry) { return entry.second == id; })) {
            ++id;
        }
        _fingerIds[finger.fingerId] = id;
        input.setTouch(id, position, TouchPhase::Began);
    }
}

Vector2 SdlWindow::toScreen(int windowX, int windowY) const {
    return {static_cast<float>(windowX), static_cast<float>(_height - windowY)};
}

} // namespace duzeva::host
