#pragma once

#include "runtime/Ref.h"

#include <string>
#include <vector>

namespace duzeva::ui {
class RichLabel;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

/// A panel of text for developers, above all else of a UI. The hidden debug settings open and close it.
class DebugConsole {
public:
    /// Read when the panel opens.
    static inline std::vector<std::string> lines;

    static bool isOpen() { return richLabel != nullptr; }

    /// Each does nothing when the panel is that way already.
    static void open(ui::UIFactory* uiFactory);
    static void close();

private:
    static inline Ref<ui::RichLabel> richLabel;
};

} // namespace duzeva::game
