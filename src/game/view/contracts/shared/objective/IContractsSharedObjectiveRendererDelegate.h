#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

namespace duzeva::ui {
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

/// What an objective row asks of the panel that lists it.
class IContractsSharedObjectiveRendererDelegate : public virtual Object {
public:
    /// Dispatched when the panel is taken down; the rows then let their pictures go.
    virtual core::Signal0& onDeinitedSignal() = 0;
    virtual ui::UIFactory* uiFactory() const = 0;
};

} // namespace duzeva::game
