#pragma once

#include "host/processor/ProcessorDevice.h"

#include <cstdint>
#include <memory>
#include <span>

struct SDL_Window;

namespace duzeva::host {

/// A window's pixels in memory that its X server shares, shown by asking the server to copy the rectangles that
/// changed and going on at once. SDL's own pixels wait for the server's answer at every showing, a round trip of a
/// frame's end; here the server's word that it has copied them is awaited only before the pixels are next written,
/// when it has long come, so that no frame is written while the server still reads the last and no showings pile
/// up behind a slow server.
class X11SharedPixels {
public:
    /// Pixels of the window's size for an SDL window on an X11 display, through a connection of their own to it;
    /// null where the window is on no X11 display, the server cannot share memory with the program (as over a
    /// network), or the window's pixels are not of 32 bits in an order of `PixelOrder`.
    static std::unique_ptr<X11SharedPixels> open(SDL_Window* window, int width, int height);
    ~X11SharedPixels();

    X11SharedPixels(const X11SharedPixels&) = delete;
    X11SharedPixels& operator=(const X11SharedPixels&) = delete;

    /// The pixels, which stay where they are until `resize`.
    PixelSurface surface() const;
    int width() const;
    int height() const;

    /// Makes the pixels anew at that size, holding nothing drawn; false, with none left, where they cannot be made.
    bool resize(int width, int height);

    /// Asks the server to copy the rectangles, clipped to the pixels, into the window, after what it was asked
    /// before; returns before it has.
    void show(std::span<const ScreenRect> rects);
    /// Returns once the server has copied all that it was asked to, so that the pixels may be written.
    void awaitShown();

private:
    struct Connection;

    explicit X11SharedPixels(std::unique_ptr<Connection> connection);
    bool makePixels(int width, int height);
    void letGoOfPixels();

    std::unique_ptr<Connection> _x;
};

} // namespace duzeva::host
