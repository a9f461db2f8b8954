/*
 * Holds a window's state in plain fields without opening one, so the getters return whatever was
 * last set and a test can read the two flags directly.
 */
#pragma once

#include "host/Window.h"

namespace duzeva::host {

/// A window that is only a size and a clipboard.
class FakeWindow : public Window {
public:
    explicit FakeWindow(int width = 1280, int height = 720) : _width(width), _height(height) {}

    // Only the stored numbers change and nothing is notified; callers see the new size when they
    // next ask.
    void resize(int width, int height) {
        _width = width;
        _height = height;
    }

    int width() const override { return _width; }
    int height() const override { return _height; }
    void setKeepAwake(bool keepAwake) override { keptAwake = keepAwake; }
    std::string clipboardText() const override { return _clipboard; }
    void setClipboardText(const std::string& text) override { _clipboard = text; }
    void setTextInputActive(bool active) override { textInputActive = active; }

    bool keptAwake = false;
    bool textInputActive = false;

private:
    int _width;
    int _height;
    std::string _clipboard;
};

} // namespace duzeva::host
