#pragma once

#include "host/Component.h"
#include "host/Services.h"
#include "runtime/WalkCopies.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace duzeva::host {

/// Runs the program one frame at a time, on whichever services are installed. A frame takes the input snapshot,
/// delivers file and HTTP completions, starts new components, updates all of them, lets them draw, draws the
/// overlay, and last frees the objects that were let go.
class FrameLoop {
public:
    using Service = FrameLoop;
    using ErrorHandler = std::function<void(const std::string& message, const std::string& stackTrace)>;

    virtual ~FrameLoop();

    /// Components are called in the order added, and kept alive until they are removed.
    void add(const Ref<Component>& component);
    void remove(const Ref<Component>& component);

    /// Hears of each exception that leaves a hook or a completion; the frame then goes on with its next step.
    /// They go to the console as well.
    void setUncaughtErrorHandler(ErrorHandler handler);

    void runFrame();

    /// The time between the starts of this frame and the one before; 0 in the first.
    double frameDurationMs() const { return _frameDurationMs; }

    /// While off, frames go on updating but nothing is drawn: the graphics device begins no frame, the overlay is not
    /// drawn, and components that draw in `postRender` ask `isDrawing` first. On by default.
    void setDrawing(bool drawing) { _drawing = drawing; }
    bool isDrawing() const { return _drawing; }

    /// Whether the last frame drew something that the screen did not show yet, and so needs showing.
    bool hasNewPicture() const { return _newPicture; }

    /// While on, the desktop runs frames as fast as they come, without waiting for the display: a loading program
    /// shows little but its progress, and many of its steps wait for the next frame. Off by default.
    void setLoading(bool loading) {
        _loading = loading;
        _drawnSinceLoading = _drawnSinceLoading && !loading;
    }
    bool isLoading() const { return _loading; }
    /// Whether a frame has been drawn while not loading since the load last ended: the first one that a player could
    /// use. The frame in which a load ends is not drawn when the desktop leaves it undrawn, so it may be the next.
    bool hasDrawnSinceLoading() const { return _drawnSinceLoading; }

    /// A scroll moves in this frame, as a list gliding on after a flick: the desktop then draws at the display's
    /// rate, as it does while the player acts. `takeDisplayRateAsked` tells whether it
    /// was asked since the last time, and forgets it.
    void askDisplayRate() { _displayRateAsked = true; }
    bool takeDisplayRateAsked() { return std::exchange(_displayRateAsked, false); }

    /// Something is due this many milliseconds from now, as a timer: a frame must run by then, also where the
    /// desktop runs fewer frames while nothing on the screen changes. The earliest of those asked in a frame holds;
    /// `takeFrameWanted` tells it, and forgets it.
    void askFrameWithin(double ms) { _frameWantedWithinMs = std::min(_frameWantedWithinMs.value_or(ms), ms); }
    std::optional<double> takeFrameWanted() { return std::exchange(_frameWantedWithinMs, std::nullopt); }

    void setPaused(bool paused);
    bool isPaused() const { return _paused; }

    /// Tells the components, once, and makes this frame the last.
    void quit();
    /// After `quit`: delivers the answers of the HTTP requests that are still out, until none is left or the clock
    /// has run `limitMs` on, so that what the player did last can reach the server. No frame runs meanwhile.
    void awaitOpenRequests(double limitMs);
    bool isQuitting() const { return _quitting; }

    void reportLowMemory();

private:
    void deliverCompletions();
    void startNewComponents();
    void render();
    void callStarted(const char* stepName, const std::function<void(Component&)>& hook);
    void guarded(const char* stepName, const std::function<void()>& step);
    void reportUncaught(const std::string& message, const std::string& stackTrace);

    std::vector<Ref<Component>> _waiting;
    std::vector<Ref<Component>> _started;
    WalkCopies<Ref<Component>> _componentWalks;
    ErrorHandler _errorHandler;
    std::optional<double> _frameStartMs;
    double _frameDurationMs = 0;
    bool _paused = false;
    bool _loading = false;
    bool _drawnSinceLoading = false;
    bool _displayRateAsked = false;
    std::optional<double> _frameWantedWithinMs;
    bool _quitting = false;
    bool _drawing = true;
    bool _newPicture = false;
};

inline FrameLoop& loop() {
    return requireService<FrameLoop>("frame loop");
}

/// `FrameLoop::setLoading` on the frame loop, when there is one.
inline void setLoading(bool loading) {
    if (FrameLoop* frames = findService<FrameLoop>()) {
        frames->setLoading(loading);
    }
}

/// `FrameLoop::askFrameWithin` on the frame loop, when there is one.
inline void askFrameWithin(double ms) {
    if (FrameLoop* frames = findService<FrameLoop>()) {
        frames->askFrameWithin(ms);
    }
}

/// `FrameLoop::askDisplayRate` on the frame loop, when there is one.
inline void askDisplayRate() {
    if (FrameLoop* frames = findService<FrameLoop>()) {
        frames->askDisplayRate();
    }
}

} // namespace duzeva::host
