#include "host/desktop/DesktopScreen.h"

#include "host/Savings.h"
#include "host/Services.h"
#include "host/desktop/GlDevice.h"
#include "host/processor/ProcessorDevice.h"

namespace duzeva::host {

namespace {

WindowOptions withSurfaceFor(WindowOptions options, Renderer renderer) {
    options.surface = renderer == Renderer::Processor ? WindowSurface::Pixels : WindowSurface::OpenGl;
    return options;
}

} // namespace

DesktopScreen::DesktopScreen(WindowOptions options, Renderer renderer)
    : DesktopScreen(options, renderer, chooseRenderer(renderer, options.offscreen)) {}

DesktopScreen::DesktopScreen(WindowOptions options, Renderer asked, RendererChoice choice)
    : _choice(std::move(choice)) {
    // Where the machine's GL made a context for the probe but cannot serve the game, as when its driver lacks a
    // function that the GL device calls or refuses its shaders, the processor's renderer draws instead, in a window
    // of its own; asked for GL, the player is told.
    const bool mayFallBack = asked == Renderer::Auto && _choice.renderer == Renderer::Gl;
    try {
        _window = std::make_unique<Installed<SdlWindow>>(withSurfaceFor(options, _choice.renderer));
        if (_choice.renderer == Renderer::Gl) {
            _gl = std::make_unique<Installed<GlDevice>>(*_window);
            return;
        }
    } catch (const HostError& error) {
        if (!mayFallBack) {
            throw;
        }
        _window.reset();
        _choice = {Renderer::Processor, std::string("GL could not be used: ") + error.what()};
        _window = std::make_unique<Installed<SdlWindow>>(withSurfaceFor(std::move(options), _choice.renderer));
    }
    const std::optional<PixelSurface> pixels = _window->pixels();
    _processor = std::make_unique<Installed<ProcessorDevice>>(_window->width(), _window->height(),
                                                              pixels ? pixels->order : PixelOrder::Bgra);
    lendPixels();
}

DesktopScreen::~DesktopScreen() {
    // The device lets go of the window's pixels before the window goes.
    _processor.reset();
    _gl.reset();
    _window.reset();
}

GraphicsDevice& DesktopScreen::graphics() {
    if (_gl) {
        return *_gl;
    }
    return *_processor;
}

GlDevice* DesktopScreen::gl() {
    return _gl.get();
}

ProcessorDevice* DesktopScreen::processor() {
    return _processor.get();
}

void DesktopScreen::setKeepsPicture(bool keeps) {
    if (_gl) {
        _gl->setKeepsPicture(keeps);
    } else {
        _processor->setKeepsPicture(keeps);
    }
}

void DesktopScreen::lendPixels() {
    _lentChanges = _window->surfaceChanges();
    const std::optional<PixelSurface> pixels = _window->pixels();
    _drawsInWindow = pixels && pixels->order == _processor->order();
    if (_drawsInWindow) {
        _processor->drawInto(*pixels);
    } else {
        _processor->resize(_window->width(), _window->height());
    }
}

void DesktopScreen::pumpEvents(Input& input, FrameLoop& loop) {
    _window->pumpEvents(input, loop);
    const bool exposed = _window->takeExposed();
    if (_gl) {
        if (exposed) {
            _gl->forgetPicture();
        }
        return;
    }
    if (_window->surfaceChanges() != _lentChanges) {
        lendPixels();
    } else if (exposed) {
        // The display lost what it showed of the window, but the pixels still hold all of it.
        _window->showAll();
    }
}

void DesktopScreen::present() {
    if (_gl) {
        _window->present();
        return;
    }
    const std::span<const ScreenRect> changed = _processor->changedRects();
    if (changed.empty()) {
        return;
    }
    const ScreenRect whole{0, 0, _window->width(), _window->height()};
    const std::span<const ScreenRect> shown =
        Savings::current().showOnlyChanges ? changed : std::span<const ScreenRect>(&whole, 1);
    if (_drawsInWindow) {
        _window->show(shown);
    } else {
        _window->showFrom(_processor->screenSurface(), shown);
    }
}

Image DesktopScreen::readScreenDrawnWhole() {
    if (_gl) {
        return _gl->readScreenDrawnWhole();
    }
    return _processor->readScreenDrawnWhole();
}

bool DesktopScreen::recordedLastFrame() const {
    if (_gl) {
        return _gl->recordedLastFrame();
    }
    return _processor->recordedLastFrame();
}

} // namespace duzeva::host
