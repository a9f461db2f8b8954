#pragma once

#include "host/Geometry.h"
#include "host/Services.h"

#include <string>

namespace duzeva::host {

/// The window sizes that show the whole game: landscape, from 960x540 to 7680x4320, from 4:3 to 21:9. Smaller ones
/// shrink the interface's text below what can be read.
struct WindowSizes {
    static constexpr int MIN_WIDTH = 960;
    static constexpr int MIN_HEIGHT = 540;
    static constexpr int MAX_WIDTH = 7680;
    static constexpr int MAX_HEIGHT = 4320;

    /// What is wrong with a window of that size, for its user; empty when nothing is.
    static std::string problemWith(int width, int height);
};

/// The game's one window, which is its screen.
class Window {
public:
    using Service = Window;

    virtual ~Window() = default;

    /// In pixels. The size changes only between frames, and without notice: whoever cares compares it each frame.
    virtual int width() const = 0;
    virtual int height() const = 0;

    /// The part that no notch or home indicator covers, from the top left corner. On a desktop that is all of it.
    virtual Rect safeArea() const { return {0, 0, static_cast<float>(width()), static_cast<float>(height())}; }

    /// Keeps the screen from dimming or locking.
    virtual void setKeepAwake(bool keepAwake) = 0;

    virtual std::string clipboardText() const = 0;
    virtual void setClipboardText(const std::string& text) = 0;

    /// Lets the desktop's input method compose text, which is wanted only while a text field has the focus.
    virtual void setTextInputActive(bool active) = 0;

    /// Whether what was drawn on the window's own surface is still there after it was shown, so that the next frame
    /// needs to draw there only what changed. False where the surface's content is lost or unknown after showing.
    virtual bool keepsWhatItShows() const { return false; }
};

inline Window& window() {
    return requireService<Window>("window");
}

} // namespace duzeva::host
