/*
 * Waits for a frame's start on the X server's socket itself, so that the sleep also tells whether
 * bytes arrived, and asks separately for events that Xlib has already taken off that socket, which
 * polling cannot see.
 */
#include "host/desktop/DisplayConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cerrno>
#include <ctime>
#include <thread>

#include <poll.h>

namespace duzeva::host {

std::optional<DisplayConnection> DisplayConnection::of(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version before it fills `info`, and the call below fails without it.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr) {
        return std::nullopt;
    }
    return DisplayConnection(info.info.x11.display, ConnectionNumber(info.info.x11.display));
#else
    (void)window;
    return std::nullopt;
#endif
}

bool DisplayConnection::sleepQuietlyUntil(std::chrono::steady_clock::time_point deadline) const {
    const auto left = deadline - std::chrono::steady_clock::now();
    // A deadline already past gives false without a look at the socket.
    if (left <= std::chrono::steady_clock::duration::zero()) {
        return false;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    // `tv_nsec` must stay below a second: 1.25 s left becomes 1 and 250000000.
    const timespec timeout{
        .tv_sec = static_cast<time_t>(seconds.count()),
        .tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count())};
    pollfd watched{.fd = _socket, .events = POLLIN, .revents = 0};
    if (ppoll(&watched, 1, &timeout, nullptr) == 0) {
        return true;
    }
    // Something came, or a signal cut the wait short: the frame still starts on its beat.
    std::this_thread::sleep_until(deadline);
    return false;
}

bool DisplayConnection::holdsEvents() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    // Reads the length of Xlib's queue only, without touching the socket.
    return QLength(static_cast<Display*>(_display)) > 0;
#else
    return true;
#endif
}

} // namespace duzeva::host
