#pragma once

#include "host/desktop/RendererChoice.h"
#include "host/desktop/SdlWindow.h"

#include <memory>
#include <optional>

namespace duzeva::host {

class FrameLoop;
class GlDevice;
class Image;
class Input;
class ProcessorDevice;

/// The game's window and the graphics device that draws in it, of the kind chosen as the program starts: GL in the
/// window's context, or the processor's renderer in the window's pixels. Both are installed as the host's window and
/// graphics device while this lives. This is the one place where a renderer is chosen and its device made.
class DesktopScreen {
public:
    /// With `Renderer::Auto`, looks at the machine first (`chooseRenderer`), so it must come before any thread or
    /// video of the process. Throws `HostError` when the window or the device cannot be made.
    DesktopScreen(WindowOptions options, Renderer renderer);
    /// Opens the window for `choice`, already made for `asked`. Where `asked` was `Auto` and the choice GL, a window
    /// or a GL device that cannot be made, as the driver lacks a function that the GL device calls or refuses its
    /// shaders, gives the processor's renderer instead, and `reason` says why.
    DesktopScreen(WindowOptions options, Renderer asked, RendererChoice choice);
    ~DesktopScreen();

    DesktopScreen(const DesktopScreen&) = delete;
    DesktopScreen& operator=(const DesktopScreen&) = delete;

    /// `Gl` or `Processor`, never `Auto`.
    Renderer renderer() const { return _choice.renderer; }
    /// Why that one: as asked, or what the machine showed.
    const std::string& reason() const { return _choice.reason; }
    const RendererChoice& choice() const { return _choice; }

    SdlWindow& window() { return *_window; }
    GraphicsDevice& graphics();
    /// The device, when it is of that kind; null otherwise.
    GlDevice* gl();
    ProcessorDevice* processor();

    /// While on, and while the savings allow it, the device keeps its picture from frame to frame and draws again only
    /// what changed (`GlDevice::setKeepsPicture`, `ProcessorDevice::setKeepsPicture`). Off from the start.
    void setKeepsPicture(bool keeps);

    /// Passes on the desktop's events, as `SdlWindow::pumpEvents` does, and follows what they did to the window: a
    /// window that lost its picture gets it again, and a window whose pixels were made anew lends the new ones to the
    /// processor's renderer, which then draws the whole of them.
    void pumpEvents(Input& input, FrameLoop& loop);

    /// Shows the frame that was drawn last: GL's swap, or the parts of the window's pixels that changed in it, and only
    /// those while `Savings::showOnlyChanges` is on.
    void present();

    /// What the last frame shows when its draws are made again whole, without the savings, for a test that compares
    /// the two. On GL read `graphics().readScreen()` first, as the draws may be made again in the window.
    Image readScreenDrawnWhole();
    /// Whether `readScreenDrawnWhole` makes the last frame's draws again, rather than reading what they showed.
    bool recordedLastFrame() const;

private:
    /// Lends the window's pixels to the processor's renderer, or where they are of another format, lets it draw in a
    /// picture of its own of their size, which `present` converts.
    void lendPixels();

    RendererChoice _choice;
    std::unique_ptr<Installed<SdlWindow>> _window;
    std::unique_ptr<Installed<GlDevice>> _gl;
    std::unique_ptr<Installed<ProcessorDevice>> _processor;
    /// The window's `surfaceChanges` when its pixels were last lent.
    std::uint64_t _lentChanges = 0;
    /// Whether the processor's renderer draws into the window's own pixels rather than into a picture of its own.
    bool _drawsInWindow = false;
};

} // namespace duzeva::host
