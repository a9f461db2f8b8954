#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

namespace duzeva::ui {
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

/// What a list row or another part of a screen may ask of the controller that owns it: its UI factory, its injection,
/// and when it is shown.
class IViewControllerDelegate : public virtual Object {
public:
    virtual ui::UIFactory* uiFactory() const = 0;
    /// Dispatched at the end of each `init`, and at the start of each `deinit`.
    virtual core::Signal0& onInitedSignal() = 0;
    virtual core::Signal0& onDeinitedSignal() = 0;
    /// Fills the target's injected members from the game's context, and returns it.
    virtual Object* injectInto(Object* target) = 0;
};

} // namespace duzeva::game
