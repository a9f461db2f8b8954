#pragma once

#include <chrono>
#include <optional>

struct SDL_Window;

namespace duzeva::host {

/// The connection to the X server under an SDL window, read by nobody here: it tells whether the server has sent
/// anything that SDL's taking of events would find, without taking it.
class DisplayConnection {
public:
    /// The window's connection, or nothing where the window is not on X11 (Wayland, the offscreen driver).
    static std::optional<DisplayConnection> of(SDL_Window* window);

    /// Sleeps until `deadline`, as the thread's own sleep does, watching the connection meanwhile. Returns false where
    /// the server sent something before it, or the watch failed; the sleep lasts until `deadline` either way.
    bool sleepQuietlyUntil(std::chrono::steady_clock::time_point deadline) const;

    /// Whether the X library holds events that it has read but nobody has taken yet, as a reply waited for brings the
    /// events that came before it.
    bool holdsEvents() const;

private:
    DisplayConnection(void* display, int socket) : _display(display), _socket(socket) {}

    void* _display;
    int _socket;
};

} // namespace duzeva::host
