/*
 * Runs a frame as a fixed series of steps: input, finished file and HTTP work, the start of new
 * components, updates, drawing, preferences and garbage collection. Components move from
 * `_waiting` to `_started`, and the hooks other than `start` go to the started ones through
 * `callStarted`. A step run through `guarded` has its exception reported rather than passed on, so
 * the rest of the frame goes ahead. Pausing and quitting use the same walk over the components and
 * then save the preferences.
 */
#include "host/FrameLoop.h"

#include "host/Clock.h"
#include "host/Console.h"
#include "host/Files.h"
#include "host/GraphicsDevice.h"
#include "host/Http.h"
#include "host/Input.h"
#include "host/Preferences.h"
#include "host/overlay/Overlay.h"

#include <algorithm>
#include <cstdlib>

#include <chrono>
#include <cxxabi.h>
#include <thread>

namespace duzeva::host {

namespace {

/// A thrown exception keeps no record of its stack, so its type is the best clue to where it came from.
std::string currentExceptionType() {
    // Needs an exception that is being handled; outside a handler the type pointer is null.
    const char* mangled = abi::__cxa_current_exception_type()->name();
    // `__cxa_demangle` allocates its result with malloc, hence `free`, and gives null on failure,
    // when the mangled name has to do.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : mangled;
}

void takeInput() {
    Input* source = findService<Input>();
    if (!source) {
        return;
    }
    InputSnapshot& snapshot = source->beginFrame();
    if (Overlay* widgets = findService<Overlay>()) {
        // The overlay gets the snapshot here, before any component's `update` in this frame.
        widgets->handleInput(snapshot);
    }
}

void savePreferences() {
    if (Preferences* store = findService<Preferences>()) {
        store->save();
    }
}

} // namespace

FrameLoop::~FrameLoop() = default;

void FrameLoop::add(const Ref<Component>& component) {
    // Looking in both lists keeps a component from being started or called twice.
    if (std::ranges::count(_waiting, component) + std::ranges::count(_started, component) == 0) {
        _waiting.push_back(component);
    }
}

void FrameLoop::remove(const Ref<Component>& component) {
    std::erase(_waiting, component);
    std::erase(_started, component);
}

void FrameLoop::setUncaughtErrorHandler(ErrorHandler handler) {
    _errorHandler = std::move(handler);
}

void FrameLoop::runFrame() {
    const double now = clock().elapsedMs();
    // The first frame has no predecessor and lasts 0 ms; frames that start at 100 and 116.5 give
    // 16.5.
    _frameDurationMs = now - _frameStartMs.value_or(now);
    _frameStartMs = now;

    guarded("input", takeInput);
    deliverCompletions();
    startNewComponents();
    callStarted("update", &Component::update);
    render();
    guarded("preferences", savePreferences);
    collectGarbage();
}

void FrameLoop::setPaused(bool paused) {
    if (std::exchange(_paused, paused) == paused) {
        return;
    }
    callStarted("pause", [paused](Component& component) { component.onPause(paused); });
    guarded("preferences", savePreferences);
}

void FrameLoop::quit() {
    // Set before the hooks run, so one that calls `quit` itself returns here instead of starting a
    // second round.
    if (std::exchange(_quitting, true)) {
        return;
    }
    callStarted("quit", &Component::onQuit);
    guarded("preferences", savePreferences);
}

void FrameLoop::awaitOpenRequests(double limitMs) {
    constexpr auto POLL_INTERVAL = std::chrono::milliseconds(10);
    Http* client = findService<Http>();
    const double start = clock().elapsedMs();
    // The limit is tested between rounds, so the wait can exceed it by one sleep and the callbacks
    // of that round.
    while (client && client->openRequestCount() > 0 && clock().elapsedMs() - start < limitMs) {
        std::this_thread::sleep_for(POLL_INTERVAL);
        // Callbacks run here outside a frame, with no update or drawing between them.
        deliverCompletions();
        collectGarbage();
    }
}

void FrameLoop::reportLowMemory() {
    callStarted("low memory", &Component::onLowMemory);
}

void FrameLoop::deliverCompletions() {
    if (Files* disk = findService<Files>()) {
        guarded("file completion", [disk] { disk->poll(); });
    }
    if (Http* client = findService<Http>()) {
        guarded("HTTP completion", [client] { client->poll(); });
    }
}

void FrameLoop::startNewComponents() {
    while (!_waiting.empty()) {
        const Ref<Component> component = _waiting.front();
        // Moved to `_started` before `start` runs, as that hook may add or remove components and
        // so change both lists. Taking the front afresh each time also starts components added
        // meanwhile within this frame.
        _waiting.erase(_waiting.begin());
        _started.push_back(component);
        guarded("start", [&] { component->start(); });
    }
}

void FrameLoop::render() {
    // With drawing off or no device, the `postRender` hooks still run, but the overlay isn't
    // drawn.
    GraphicsDevice* device = _drawing ? findService<GraphicsDevice>() : nullptr;
    if (device) {
        device->beginFrame();
    }
    callStarted("post-render", &Component::postRender);
    if (Overlay* widgets = findService<Overlay>(); widgets && device) {
        guarded("overlay", [widgets] { widgets->draw(); });
    }
    // Cleared first, so that it stays false if `endFrame` throws.
    _newPicture = false;
    if (device) {
        guarded("drawing", [this, device] { _newPicture = device->endFrame(); });
    }
    _drawnSinceLoading = _drawnSinceLoading || (_drawing && !_loading);
}

void FrameLoop::callStarted(const char* stepName, const std::function<void(Component&)>& hook) {
    // Hooks may add and remove components, and call this again.
    for (const Ref<Component>& component : _componentWalks.take(_started)) {
        // An earlier hook in this walk may have removed the component, so the current list decides
        // whether it is still called.
        if (std::ranges::count(_started, component) > 0) {
            guarded(stepName, [&] { hook(*component); });
        }
    }
}

void FrameLoop::guarded(const char* stepName, const std::function<void()>& step) {
    // A function rather than a string, as the exception's type can only be read once a handler
    // below has caught it.
    const auto origin = [stepName] { return currentExceptionType() + " in the frame's " + stepName + " step"; };
    try {
        step();
    } catch (const std::exception& error) {
        reportUncaught(error.what(), origin());
    } catch (...) {
        reportUncaught("Unknown error", origin());
    }
}

void FrameLoop::reportUncaught(const std::string& message, const std::string& stackTrace) {
    console().write(Severity::Error, message + " (" + stackTrace + ")");
    // A copy, as the handler may replace itself.
    const ErrorHandler handler = _errorHandler;
    if (!handler) {
        return;
    }
    // A failure of the handler goes to the console alone; reporting it through `reportUncaught`
    // would call the same handler again.
    try {
        handler(message, stackTrace);
    } catch (const std::exception& error) {
        console().write(Severity::Error, std::string("The error handler failed as well: ") + error.what());
    } catch (...) {
        console().write(Severity::Error, "The error handler failed as well.");
    }
}

} // namespace duzeva::host
