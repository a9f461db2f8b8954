/*
 * Carries an answer from a controller to its opener. The controller is held weakly because it
 * keeps this responder; controller() gives null once it is gone.
 */
#include "game/model/gui/ActionResponder.h"

namespace duzeva::game {

ActionResponder::ActionResponder(Ref<IViewController> controller, Ref<IViewData> data)
    : _controller(controller), _data(std::move(data)) {}

IViewController* ActionResponder::controller() const {
    return _controller.get();
}

void ActionResponder::setController(Ref<IViewController> controller) {
    _controller = controller;
}

void ActionResponder::close() {
    _onAction.dispatch(this, ACTION_CLOSE);
}

} // namespace duzeva::game
