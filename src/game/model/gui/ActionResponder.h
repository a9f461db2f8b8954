#pragma once

#include "core/signals/Signal.h"
#include "game/model/gui/IViewData.h"
#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class IViewController;

/// Links one opening of a screen, popup or dialog to its opener, who hears the player's choice through it.
class ActionResponder final : public Object {
public:
    // The common actions. A controller may answer with others of its own.
    static constexpr const char* ACTION_CLOSE = "close";
    static constexpr const char* ACTION_OK = "ok";
    static constexpr const char* ACTION_YES = "yes";
    static constexpr const char* ACTION_NO = "no";

    using ActionSignal = core::Signal2<ActionResponder*, std::string>;

    ActionResponder(Ref<IViewController> controller, Ref<IViewData> data);

    /// The controller that answers. Null while a popup still waits for its turn.
    IViewController* controller() const;
    void setController(Ref<IViewController> controller);

    /// What the opening was made with. A dialog may leave a result in it.
    const Ref<IViewData>& data() const { return _data; }

    /// The answer. Whoever showed the controller listens first, so it is closed by the time that the opener hears.
    ActionSignal& onAction() { return _onAction; }

    /// Answers with `ACTION_CLOSE`.
    void close();

private:
    // The controller keeps its responder.
    Weak<IViewController> _controller;
    Ref<IViewData> _data;
    ActionSignal _onAction;
};

} // namespace duzeva::game
