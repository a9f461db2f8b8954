/*
 * Carries out a script's gestures in one of two ways behind the `Gestures` interface. `Scripted`
 * passes each one straight to the scripted input, turning y over on the way. `Desktop` builds SDL
 * events and queues them in steps, and each `beginFrame` pushes one step into SDL's event queue.
 * Gestures made in a row therefore play one after another, and `hasStepsLeft` tells when the last
 * step has gone out.
 */
#include "Gestures.h"

#include "PlayError.h"

#include "host/Window.h"
#include "host/testing/ScriptedInput.h"

#include <SDL.h>

#include <cmath>
#include <deque>
#include <vector>

namespace duzeva::play {

namespace {

class Scripted final : public Gestures {
public:
    explicit Scripted(host::ScriptedInput& input) : _input(input) {}

    void click(host::Vector2 at) override { _input.click(flipped(at)); }
    using Gestures::drag;
    void drag(host::Vector2 from, host::Vector2 to, int moves) override {
        _input.drag(flipped(from), flipped(to), moves);
    }
    void moveMouse(host::Vector2 at) override { _input.moveMouse(flipped(at)); }
    void setButton(bool down) override { _input.setButton(0, down); }
    void scroll(float notches) override { _input.scroll({0, notches}); }
    void typeText(const std::string& text) override { _input.typeText(text); }
    void pressKey(host::Key key) override { _input.pressKey(key); }
    bool hasStepsLeft() const override { return _input.hasStepsLeft(); }

private:
    /// The input counts from the bottom left.
    static host::Vector2 flipped(host::Vector2 at) {
        // In a window 800 high, a y of 100 from the top becomes 700 from the bottom. The height is
        // read at each call, so a resized window is followed.
        return {at.x, static_cast<float>(host::window().height()) - at.y};
    }

    host::ScriptedInput& _input;
};

/// One frame's events.
using Step = std::vector<SDL_Event>;

class Desktop final : public Gestures {
public:
    explicit Desktop(Uint32 windowId) : _windowId(windowId) {}

    // A drag without moves: motion, press and release at one point, spread over three frames.
    void click(host::Vector2 at) override { drag(at, at, 0); }

    using Gestures::drag;

    void moveMouse(host::Vector2 at) override { _steps.push_back({motion(at)}); }

    // Presses where the latest queued motion points, even if that motion hasn't been sent yet.
    void setButton(bool down) override { _steps.push_back({button(_pointer, down)}); }

    void scroll(float notches) override {
        SDL_Event event{};
        event.wheel.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = _windowId;
        // The whole-number field drops fractions, so 0.5 becomes 0 here; `preciseY` carries the
        // exact amount.
        event.wheel.y = static_cast<Sint32>(notches);
        event.wheel.preciseY = notches;
        _steps.push_back({event});
    }

    void typeText(const std::string& text) override {
        // A text event holds a few bytes; longer text comes in pieces, cut between characters.
        constexpr std::size_t MOST_BYTES = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
        Step step;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t length = std::min(MOST_BYTES, text.size() - at);
            // In UTF-8 a byte of the form 10xxxxxx continues a character, so the cut moves back
            // until the next piece starts on a character. With room for 31 bytes, 30 letters and a
            // three-byte character split into 30 and 3.
            while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
                --length;
            }
            SDL_Event event{};
            event.text.type = SDL_TEXTINPUT;
            event.text.windowID = _windowId;
            text.copy(event.text.text, length, at);
            step.push_back(event);
            at += length;
        }
        // All pieces share one step, so the whole text arrives in the same frame.
        _steps.push_back(step);
    }

    void pressKey(host::Key key) override {
        if (key != host::Key::Escape) {
            throw PlayError("a window takes only the back key from a script");
        }
        SDL_Event event{};
        event.key.type = SDL_KEYDOWN;
        event.key.windowID = _windowId;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        event.key.keysym.sym = SDLK_ESCAPE;
        _steps.push_back({event});
    }

    bool hasStepsLeft() const override { return !_steps.empty(); }

    void beginFrame() override {
        if (_steps.empty()) {
            return;
        }
        for (SDL_Event& event : _steps.front()) {
            // SDL copies the event into its own queue, so the step can be dropped afterwards.
            if (SDL_PushEvent(&event) < 0) {
                throw PlayError(std::string("the window took no event: ") + SDL_GetError());
            }
        }
        _steps.pop_front();
    }

    void drag(host::Vector2 from, host::Vector2 to, int moves) override {
        _steps.push_back({motion(from)});
        _steps.push_back({button(from, true)});
        for (int move = 1; move <= moves; ++move) {
            // Starts past `from` and ends exactly on `to`: four moves from 0 to 100 give 25, 50,
            // 75 and 100. With no moves the loop is skipped, so nothing is divided by zero.
            const float progress = static_cast<float>(move) / static_cast<float>(moves);
            _steps.push_back({motion({std::lerp(from.x, to.x, progress), std::lerp(from.y, to.y, progress)})});
        }
        _steps.push_back({button(to, false)});
    }

private:
    SDL_Event motion(host::Vector2 at) {
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.windowID = _windowId;
        event.motion.x = static_cast<Sint32>(std::lround(at.x));
        event.motion.y = static_cast<Sint32>(std::lround(at.y));
        // Remembered for `setButton`, which is given no position.
        _pointer = at;
        return event;
    }

    SDL_Event button(host::Vector2 at, bool down) const {
        SDL_Event event{};
        event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = _windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(std::lround(at.x));
        event.button.y = static_cast<Sint32>(std::lround(at.y));
        return event;
    }

    Uint32 _windowId;
    host::Vector2 _pointer{};
    std::deque<Step> _steps;
};

} // namespace

// The result keeps a reference to `input`, which must outlive it.
std::unique_ptr<Gestures> scriptedGestures(host::ScriptedInput& input) {
    return std::make_unique<Scripted>(input);
}

std::unique_ptr<Gestures> windowGestures(std::uint32_t windowId) {
    return std::make_unique<Desktop>(windowId);
}

} // namespace duzeva::play
